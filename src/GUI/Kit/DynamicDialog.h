#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QTimer;

namespace ZanLib {

/// The kinds of control that a `DynamicDialog` builds.
enum class ControlType : std::uint32_t {
    Button = 128, ///< A push button, check box, radio button or group frame, after `ControlStyle`.
    Edit = 129,
    Static = 130,
    ListBox = 131,
    ComboBox = 133,
    Progress = 135,
    TreeView = 139,
};

/// Style bits of the controls.
namespace ControlStyle {
enum : std::uint32_t {
    CheckBox = 0x0003,
    GroupBox = 0x0007,
    RadioButton = 0x0009,
    ButtonKindMask = 0x000F,
    MultiLine = 0x0004, ///< Edit
    Password = 0x0020,  ///< Edit
    ReadOnly = 0x0800,  ///< Edit
    Disabled = 0x08000000,
    Hidden = 0x10000000, ///< Any control that is not to be shown at first.
};
}

/// Where a control's value goes on OK and comes from on opening: the text of an edit box, the state of a check box,
/// the chosen entry of a list or combo box, or the index of a radio button in its group.
using ControlBinding = std::variant<std::monostate, std::string*, int*>;

/// A dialog that callers fill with controls one by one, at places in dialog units, and with callbacks for what they
/// care about. Results are the identifiers of the buttons: 1, 3 and 6 end it as OK, 2 and 7 as Cancel, and 9 opens
/// the help target. Main thread only.
class DynamicDialog : public QDialog {
    Q_OBJECT

public:
    using Callback = std::function<void(DynamicDialog&)>;
    using CommandCallback = std::function<void(DynamicDialog&, int id)>;
    using SizeCallback = std::function<void(DynamicDialog&, QSize client)>;
    using CloseCallback = std::function<bool(DynamicDialog&)>;
    using EndCallback = std::function<void(DynamicDialog&, int result)>;
    /// Sees an event before the dialog or the control it is meant for; true ends its handling there.
    using EventCallback = std::function<bool(DynamicDialog&, QObject& target, QEvent& event)>;

    static constexpr int kLineHeight = 12;
    static constexpr int kFirstAutomaticId = 1024;

    explicit DynamicDialog(QWidget* parent = nullptr, bool resizable = false);

    /// Adds a control and gives its identifier; 0 takes the next automatic one. Without `place`, the control goes on
    /// the next line. Gives 0 for a control that cannot be made.
    int AddControl(ControlType type, const std::string& caption, std::uint32_t style = 0, const QRect* place = nullptr,
                   ControlBinding binding = {}, int id = 0, CommandCallback onCommand = {});
    int AddButton(int id, const std::string& caption, CommandCallback onCommand, const QRect* place = nullptr);

    [[nodiscard]] QWidget* FindItem(int id) const;

    /// The area in dialog units, from (left, top) to (right, bottom), that the controls cover with a margin of 5 to the
    /// right and below. Places of controls are given the same way.
    [[nodiscard]] QRect GetDlgRect() const { return m_area; }
    void SetDlgRect(const QRect& area) { m_area = area; }

    void SetWindowTitleText(const std::string& title);
    void SetAutoOkCancel(bool automatic) { m_autoOkCancel = automatic; }
    void SetHelpTarget(const std::string& target) { m_helpTarget = target; }
    void SetMinimumTrackSize(QSize size) { setMinimumSize(size); }

    /// The font of the dialog and its controls, which also sizes the dialog units. Without one, the application's.
    void SetFont(const QFont& font);
    /// A point size for every control but the buttons, check boxes, radio buttons and frames; they keep the font's.
    void SetFontSize(int points);

    /// Colours of the dialog and all its controls; a resizable dialog with them shows no size grip.
    void SetTextColor(const QColor& colour);
    /// `transparent`: the texts of labels and buttons show the background behind them rather than fill their own.
    void SetBkColor(const QColor& colour, bool transparent);

    void SetSizeCallback(SizeCallback callback) { m_onSize = std::move(callback); }
    void SetInitDialogCallback(Callback callback) { m_onInit = std::move(callback); }
    void SetCloseCallback(CloseCallback callback) { m_onClose = std::move(callback); }
    void SetEndDialogCallback(EndCallback callback) { m_onEnd = std::move(callback); }
    /// For the dialog and every control, also those added later.
    void SetEventCallback(EventCallback callback);
    /// Calls `callback` once, `milliseconds` after now or after the dialog opens.
    void SetTimerCallback(int milliseconds, Callback callback);

    /// Runs the dialog and gives the identifier of the button that ended it, or of the last of 1 to 7 pressed.
    int DoModal();

    /// Runs a command as a button with identifier `id` would.
    void Command(int id);

    /// The next line for a control without a place, in dialog units.
    int nextY = 10;

    /// Escape and the window's close give 2.
    void reject() override;

    /// True while a dynamic dialog or message box runs modally.
    [[nodiscard]] static bool IsModalRunning();
    static void SetModalRunning(bool running);

signals:
    /// A command that this dialog does not handle, for its parent.
    void commandForParent(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QWidget* widget;
        int id;
        QRect place;
        ControlBinding binding;
        CommandCallback onCommand;
    };

    QWidget* MakeControl(ControlType type, const std::string& caption, std::uint32_t style, int id);
    void LoadBindings();
    void SaveBindings();
    void End(int result);
    void Initialise();
    void Place(QWidget& control, const QRect& place) const;
    void ApplyFonts();
    void ApplyFont(const Item& item) const;
    void ApplyColours();
    void ApplyColours(QWidget& control) const;
    [[nodiscard]] int TickedRadioFrom(const Item& first) const;
    void TickRadio(std::size_t first, int chosen);

    std::vector<Item> m_items;
    QRect m_area{QPoint(0, 0), QPoint(0, 0)};
    std::string m_helpTarget;
    bool m_autoOkCancel = true;
    std::optional<QFont> m_font;
    int m_pointSize = 0; ///< 0: the font's own.
    bool m_customColours = false;
    QColor m_textColour;
    QColor m_bkColour;
    bool m_transparentBk = false;
    bool m_initialised = false;
    int m_pressedId = 0;
    SizeCallback m_onSize;
    Callback m_onInit;
    CloseCallback m_onClose;
    EndCallback m_onEnd;
    EventCallback m_onEvent;
    Callback m_onTimer;
    int m_timerPeriod = -1;
    QTimer* m_timer = nullptr;
};

} // namespace ZanLib
