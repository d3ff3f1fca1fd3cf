#pragma once

#include "Config/Config.h"

#include <QDialog>
#include <QTimer>

#include <chrono>
#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;

namespace ZanLib {

class SettingsTreeWidget;

/// The settings editor: a store shown as a tree of sections, records and "key=value" lines, in which the user types
/// values, runs the choosers of the store's schema, edits, inserts, copies, removes and moves records, loads and saves
/// the store and opens help. Every edit changes the store at once; undoing them is the opener's business, through the
/// close handler. The store must outlive the dialog. Main thread only.
class ConfigDLG : public QDialog {
    Q_OBJECT

public:
    enum Command {
        Insert = 1054,
        Remove = 1055,
        Copy = 1056,
        MoveUp = 1057,
        MoveDown = 1058,
        Properties = 1059,
        Help = 1060,
    };

    using ButtonHandler = std::function<void()>;
    /// Asked with 1 for OK and 2 for Cancel; false keeps the dialog open.
    using CloseHandler = std::function<bool(int code)>;
    using ValueChangedHandler = std::function<void(Config::Base& record, int keyIndex)>;
    using TimerHandler = std::function<void(ConfigDLG& dialog, bool moved)>;
    /// Opens a help page, with "#anchor" when there is one.
    using HelpOpener = std::function<void(std::string_view page)>;

    ConfigDLG(QWidget* parent, Config& store);
    ~ConfigDLG() override;

    void SetButton1(ButtonHandler handler, std::string_view label);
    void SetButton2(ButtonHandler handler, std::string_view label);
    /// Replace what Save and Load do. An empty label hides the button.
    void SetSaveHandler(ButtonHandler handler, std::string_view label);
    void SetLoadHandler(ButtonHandler handler, std::string_view label);
    void SetCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }
    /// Asks the close handler as for Cancel; the dialog stays as it is.
    void NotifyCancel();
    /// Told of every value that the user has typed, in the tree or in a record's editor.
    void SetValueChangedHandler(ValueChangedHandler handler) { m_valueChanged = std::move(handler); }
    void SetInitialExpansion(int section, int record);
    void SetTimerHandler(int periodMs, TimerHandler handler);
    void SetTitle(std::string_view title);

    /// Rebuilds the tree and keeps the selection. False without a store or while a rebuild runs.
    bool RefreshTree();

    /// Asks for a file and replaces the store's records with its own. A file that fails to load leaves the store as it
    /// was. The viewer's settings are then applied to the viewer.
    static bool LoadFromIniFile(Config& store, QWidget* parent = nullptr);
    static bool SaveToIniFile(Config& store, QWidget* parent = nullptr);
    /// The folder and name that the file dialogs start from.
    [[nodiscard]] static std::string StartName(const Config& store);

    static void SetHelpOpener(HelpOpener opener);
    static void OpenHelp(std::string_view page);

    [[nodiscard]] Config& Store() const { return *m_store; }
    [[nodiscard]] SettingsTreeWidget& Tree() const { return *m_tree; }
    [[nodiscard]] bool IsEditing() const { return m_editing; }
    [[nodiscard]] QLineEdit& ValueField() const { return *m_valueField; }

    /// Opens the item, 0 for the selected one: the record's editor, a chooser, or typing in place. With `rightClick`
    /// only a right-click chooser runs; the result tells whether one did.
    bool EditItem(TreeItem item, bool selectAll, bool rightClick);
    void EndValueEdit(bool cancel);

    /// Runs a command of the context menu on the selected item.
    void RunCommand(int command);
    /// The context menu of an item, or null if it has no entries.
    [[nodiscard]] QMenu* BuildContextMenu(TreeItem item);
    void ShowItemHelp();

    /// Handles a key as the tree does; false if it was not one of the editor's.
    bool HandleKey(int key, bool fromTree);

signals:
    void closed(int result);

protected:
    virtual std::unique_ptr<Config::Base> CreateRecord(const Config::Base& prototype);

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void accept() override;
    void reject() override;

private:
    /// Shows a record's value after an edit, in its own line and in the record's label.
    void ShowEditedValue(TreeItem item, Config::Base& record, int key);
    struct Selected;
    [[nodiscard]] Selected Resolve(TreeItem item) const;
    void OnContextMenu(QPoint point);
    void OpenProperties();
    void InsertRecord(bool copy);
    void RemoveRecord();
    void MoveRecord(int step);
    /// Opens the editor of a record just inserted; Cancel takes it out again and selects `previous`.
    bool FinishNewRecord(int section, int index, const Config::Base& previous);
    bool Close(int code);
    void OnTimer();
    static void SetButton(QPushButton* button, ButtonHandler& slot, ButtonHandler handler, std::string_view label);

    Config* m_store;
    SettingsTreeWidget* m_tree;
    QLineEdit* m_valueField;
    QPushButton* m_loadButton;
    QPushButton* m_saveButton;
    QPushButton* m_button1;
    QPushButton* m_button2;
    ButtonHandler m_button1Handler, m_button2Handler, m_saveHandler, m_loadHandler;
    CloseHandler m_closeHandler;
    ValueChangedHandler m_valueChanged;
    TimerHandler m_timerHandler;
    QTimer m_timer;
    bool m_editing = false;
    TreeItem m_editedItem = 0;
    bool m_moved = true;
    bool m_opened = false;
    int m_expandSection = -1;
    int m_expandRecord = -1;
    std::chrono::steady_clock::time_point m_lastHelp;
};

} // namespace ZanLib
