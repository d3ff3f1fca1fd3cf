/*
 * Copies the values of a dialog's controls into a map keyed by dialog and control number, and
 * writes them back later. Save and Restore both walk the dialog with ForEachControl, and CtrlData
 * reads or writes a single control according to its kind. The Set functions put values in the same
 * map without a dialog, ready for a later Restore. Window places have their own map, keyed by
 * dialog alone. Save empties both for its dialog first, so SaveWindowRect has to come after Save
 * if the place is to last.
 */
#include "GUI/Kit/DlgValueKeeper.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/WindowPlacement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace ZanLib {
namespace {

/// Calls `visit` with each control below `dialog` that carries an identifier and is not excluded.
template <typename Dialog, typename Visit>
void ForEachControl(Dialog& dialog, DlgValueKeeper::ExcludedIds excluded, Visit visit) {
    // The binary search below needs ascending order, and unique drops only equal neighbours: 7, 3,
    // 7 becomes 3, 7, 7 and then 3, 7.
    std::ranges::sort(excluded);
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
    // The tree walk takes a non-const widget; for a const dialog, the visitor in Save takes each
    // control as const again.
    ForEachWindowInTree(const_cast<QWidget*>(static_cast<const QWidget*>(&dialog)), [&](QWidget& control) {
        const int id = ControlId(&control);
        // ControlId gives -1 for a control without a number, so this test drops those along with
        // 0; usable identifiers start at 1.
        if (&control == &dialog || id < 1 || std::ranges::binary_search(excluded, id))
            return;
        visit(control, static_cast<std::uint32_t>(id));
    });
}

} // namespace

// Derived classes count as their base, and a null control is Other, because qobject_cast passes
// null through.
ControlKind GetControlKind(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::Edit;
    if (qobject_cast<const QComboBox*>(control))
        return ControlKind::Combo;
    if (qobject_cast<const QAbstractButton*>(control))
        return ControlKind::Button;
    return ControlKind::Other;
}

// The kind is settled first and the static casts below rely on it: an Edit that is not a QLineEdit
// can only be a QPlainTextEdit.
DlgValueKeeper::CtrlData::CtrlData(const QWidget& control)
    : kind(GetControlKind(&control)), enabled(control.isEnabled()) {
    switch (kind) {
    case ControlKind::Edit:
        if (const auto* line = qobject_cast<const QLineEdit*>(&control))
            text = line->text();
        else
            text = static_cast<const QPlainTextEdit&>(control).toPlainText();
        break;
    case ControlKind::Combo: {
        const auto& combo = static_cast<const QComboBox&>(control);
        selection = combo.currentIndex();
        text = combo.currentText();
        for (int index = 0; index < combo.count(); ++index) {
            items << combo.itemText(index);
            // Data that is missing or cannot be read as an unsigned number is kept as 0.
            itemData.push_back(combo.itemData(index).toUInt());
        }
        break;
    }
    case ControlKind::Button:
        // A box in the third state counts as ticked.
        if (const auto* box = qobject_cast<const QCheckBox*>(&control))
            checked = box->checkState() != Qt::Unchecked;
        else
            checked = static_cast<const QAbstractButton&>(control).isChecked();
        break;
    case ControlKind::Other: break;
    }
}

void DlgValueKeeper::CtrlData::Restore(QWidget& control) const {
    // On a mismatch nothing is touched, not even the enabled state.
    if (GetControlKind(&control) != kind || kind == ControlKind::Other)
        return;
    // The setters below send the control's usual change signals, so slots already connected may
    // run during a restore.
    switch (kind) {
    case ControlKind::Edit:
        if (auto* line = qobject_cast<QLineEdit*>(&control))
            line->setText(text);
        else
            static_cast<QPlainTextEdit&>(control).setPlainText(text);
        break;
    case ControlKind::Combo: {
        auto& combo = static_cast<QComboBox&>(control);
        combo.clear();
        // A value filled in by hand may have fewer data entries than items; the items beyond them
        // get no data.
        for (qsizetype index = 0; index < items.size(); ++index)
            combo.addItem(items[index], static_cast<std::size_t>(index) < itemData.size()
                                            ? QVariant(itemData[static_cast<std::size_t>(index)])
                                            : QVariant());
        // Adding items to an empty box may select the first one, so "no selection" has to be set
        // again. That also clears the edit field, which is why the typed text follows it.
        if (selection == -1) {
            combo.setCurrentIndex(-1);
            if (combo.isEditable())
                combo.setEditText(text);
        } else {
            combo.setCurrentIndex(selection);
        }
        break;
    }
    // A check box kept in its third state comes back fully ticked.
    case ControlKind::Button: static_cast<QAbstractButton&>(control).setChecked(checked); break;
    case ControlKind::Other: break;
    }
    control.setEnabled(enabled);
}

DlgValueKeeper& DlgValueKeeper::Instance() {
    static DlgValueKeeper keeper;
    return keeper;
}

// Controls for which nothing is kept stay as the dialog set them up.
void DlgValueKeeper::Restore(QWidget& dialog, std::uint32_t dialogId, ExcludedIds excluded) const {
    ForEachControl(dialog, std::move(excluded), [&](QWidget& control, std::uint32_t id) {
        if (const CtrlData* value = Value(dialogId, id))
            value->Restore(control);
    });
}

void DlgValueKeeper::Save(const QWidget& dialog, std::uint32_t dialogId, ExcludedIds excluded) {
    // Without this, values of controls that are now excluded or no longer in the dialog would
    // linger. It also drops values that the Set functions gave for this dialog.
    RemoveDialog(dialogId);
    ForEachControl(dialog, std::move(excluded), [&](const QWidget& control, std::uint32_t id) {
        m_values[{dialogId, id}] = CtrlData(control);
    });
}

void DlgValueKeeper::SaveWindowRect(const QWidget& dialog, std::uint32_t dialogId) {
    // The place of the frame, which a window manager keeps as it is given; the inside's place would be taken as the
    // frame's by some, and the window would come back lower by its title bar each time.
    m_rectangles[dialogId] = QRect(dialog.frameGeometry().topLeft(), dialog.size());
}

bool DlgValueKeeper::RestoreWindowRect(QWidget& dialog, std::uint32_t dialogId) const {
    const auto kept = m_rectangles.find(dialogId);
    if (kept == m_rectangles.end())
        return false;
    // resize takes the size of the inside and move the corner of the frame, the same pair that
    // SaveWindowRect stored.
    dialog.resize(kept->second.size());
    dialog.move(kept->second.topLeft());
    // A dialog restored before it is shown takes the stored place unclipped.
    if (dialog.isVisible())
        ClipRectToMonitor(dialog, false);
    return true;
}

bool DlgValueKeeper::SetValue(std::uint32_t dialogId, std::uint32_t controlId, bool overwrite, const CtrlData& value) {
    // This lets a caller supply a starting value without replacing what an earlier Save kept.
    if (!overwrite && m_values.contains({dialogId, controlId}))
        return false;
    m_values[{dialogId, controlId}] = value;
    return true;
}

bool DlgValueKeeper::SetEditValue(std::uint32_t dialogId, std::uint32_t controlId, bool overwrite, const QString& text,
                                  bool enabled) {
    // Fields not set here keep their defaults; Restore does not read them for this kind.
    CtrlData value;
    value.kind = ControlKind::Edit;
    value.text = text;
    value.enabled = enabled;
    return SetValue(dialogId, controlId, overwrite, value);
}

bool DlgValueKeeper::SetCheckValue(std::uint32_t dialogId, std::uint32_t controlId, bool overwrite, bool checked,
                                   bool enabled) {
    CtrlData value;
    value.kind = ControlKind::Button;
    value.checked = checked;
    value.enabled = enabled;
    return SetValue(dialogId, controlId, overwrite, value);
}

void DlgValueKeeper::RemoveDialog(std::uint32_t dialogId) {
    // The key is the pair of dialog and control number, so its first half picks out every control
    // of the dialog.
    std::erase_if(m_values, [dialogId](const auto& entry) { return entry.first.first == dialogId; });
    m_rectangles.erase(dialogId);
}

// The pointer leads into the map: adding other entries leaves it valid, but Save or RemoveDialog
// for this dialog ends it, and an overwriting SetValue changes what it points to.
const DlgValueKeeper::CtrlData* DlgValueKeeper::Value(std::uint32_t dialogId, std::uint32_t controlId) const {
    const auto kept = m_values.find({dialogId, controlId});
    return kept == m_values.end() ? nullptr : &kept->second;
}

} // namespace ZanLib
