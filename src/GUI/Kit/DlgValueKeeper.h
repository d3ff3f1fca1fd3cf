#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace ZanLib {

/// What kind of value a control holds, as the keeper stores it.
enum class ControlKind : std::uint32_t {
    Edit = 0,   ///< `QLineEdit` or `QPlainTextEdit`
    Combo = 1,  ///< `QComboBox`
    Button = 2, ///< `QAbstractButton`, check boxes and radio buttons included
    Other = 3,
};

[[nodiscard]] ControlKind GetControlKind(const QWidget* control);

/// Remembers, for the life of the program, what the user left in each dialog: the texts, lists and states of its
/// controls, which carry numeric identifiers, and its window's place. Dialogs restore them when they open and save
/// them on OK. Main thread only.
class DlgValueKeeper {
public:
    /// The value of one control.
    struct CtrlData {
        ControlKind kind = ControlKind::Other;
        QString text;
        QStringList items;
        std::vector<std::uint32_t> itemData;
        int selection = -1;
        bool checked = false;
        bool enabled = true;

        CtrlData() = default;
        /// Reads `control`.
        explicit CtrlData(const QWidget& control);
        /// Writes the value back, if `control` is of the same kind.
        void Restore(QWidget& control) const;
    };

    using ExcludedIds = std::vector<int>;

    /// The program's keeper.
    [[nodiscard]] static DlgValueKeeper& Instance();

    void Restore(QWidget& dialog, std::uint32_t dialogId, ExcludedIds excluded = {}) const;

    /// Forgets what was kept of the dialog, its place too, and keeps its controls' values anew.
    void Save(const QWidget& dialog, std::uint32_t dialogId, ExcludedIds excluded = {});

    /// Keeps the place of the dialog's frame and the size of its inside.
    void SaveWindowRect(const QWidget& dialog, std::uint32_t dialogId);

    /// False if no place is kept for the dialog.
    bool RestoreWindowRect(QWidget& dialog, std::uint32_t dialogId) const;

    /// Without `overwrite`, a value already kept stays and the result is false.
    bool SetValue(std::uint32_t dialogId, std::uint32_t controlId, bool overwrite, const CtrlData& value);
    bool SetEditValue(std::uint32_t dialogId, std::uint32_t controlId, bool overwrite, const QString& text,
                      bool enabled = true);
    bool SetCheckValue(std::uint32_t dialogId, std::uint32_t controlId, bool overwrite, bool checked,
                       bool enabled = true);

    void RemoveDialog(std::uint32_t dialogId);

    /// Null if nothing is kept for the control.
    [[nodiscard]] const CtrlData* Value(std::uint32_t dialogId, std::uint32_t controlId) const;

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    std::map<Key, CtrlData> m_values;
    std::map<std::uint32_t, QRect> m_rectangles;
};

} // namespace ZanLib
