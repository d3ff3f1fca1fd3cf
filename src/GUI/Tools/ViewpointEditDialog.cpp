/*
 * Runs the entry form for a viewpoint or movement path and keeps the marker shown in the view in
 * step with it. The constructor builds one input line per marker field or list column. A click on
 * the marker button changes a position held by the dialog and the shared marker list, while the
 * path receives the entered values in `accept`. OK and Cancel both end in `done`, which puts the
 * shared marker list back as it was at construction. Saving to the list is left to the caller, who
 * reads the name and the group-state choice after `exec`.
 */
#include "GUI/Tools/ViewpointEditDialog.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ZanLib {

// One hook shared by all dialogs and created on first use. It is empty until someone assigns it,
// so `ToggleMarker` tests it before the call.
std::function<std::optional<Point3d>()>& ViewpointEditDialog::PickPoint() {
    static std::function<std::optional<Point3d>()> pick;
    return pick;
}

std::optional<Point3d> ViewpointEditDialog::WaitForPick(const std::function<void(PickDone)>& start) {
    QEventLoop loop;
    std::optional<Point3d> picked;
    bool done = false;
    // The callback refers to locals of this call, so it must not run after `WaitForPick` has
    // returned.
    start([&](std::optional<Point3d> point) {
        picked = point;
        done = true;
        loop.quit();
    });
    // `start` may end the pick at once. `quit` has no effect on a loop that is not yet running, so
    // `exec` would then wait for a second end that does not come.
    if (!done)
        loop.exec();
    return picked;
}

// `m_entryName` is initialised from `m_name`, so `m_name` must stay declared before it in the
// class.
ViewpointEditDialog::ViewpointEditDialog(QWidget* parent, ViewpointList& list, bool isNew, std::string_view kind,
                                         String name, Path& path, bool storeGroupState)
    : QDialog(parent), m_list(list), m_path(path), m_isNew(isNew),
      m_name(isNew ? list.DefaultName(kind) : std::move(name)), m_storeGroupState(storeGroupState),
      m_markerPosition(path.marker.position), m_entryName(isNew ? String() : m_name),
      m_markersBefore(ViewpointMarkers()), m_nameEdit(new QLineEdit(ToQt(m_name.View()))),
      m_comment(new QPlainTextEdit(ToQt(path.comment.View()))), m_markerButton(new QPushButton),
      m_groupState(new QCheckBox(ToQt(Tr("Save group state")))) {
    const String kindText(kind);
    setWindowTitle(ToQt(isNew ? String::Formatted(Tr("New %s..."), kindText.CStr()).View()
                              : String::Formatted("%s %s...", Tr("Edit"), kindText.CStr()).View()));
    // Must come before the lines are built, because the loop further down reads `m_path.fields`.
    m_list.AddConfiguredFields(m_path);
    m_nameEdit->setObjectName("20");
    m_comment->setObjectName("21");
    m_markerButton->setObjectName("202");
    m_groupState->setObjectName("100");
    // An existing entry starts ticked only if its path already holds group states.
    m_groupState->setChecked(isNew || !path.groupStates.IsEmpty());

    auto* form = new QFormLayout;
    form->addRow(
        ToQt(String::Formatted(isNew ? Tr("Enter name for the new %s:") : Tr("Rename %s:"), kindText.CStr()).View()),
        m_nameEdit);
    form->addRow(ToQt(isNew ? Tr("Comment:") : Tr("Edit comment:")), m_comment);
    form->addRow(m_markerButton);

    const MarkerConfiguration& configuration = ReadMarkerConfiguration(list.Folder());
    // Adds a drop-down for a field with configured values and a text line for the rest. With
    // "open" and "closed" offered, the items are blank, "open", "closed": the value "closed"
    // selects 2, while "lost" gives -1 and so the blank item 0.
    const auto addLine = [&](const String& key, const String& value, bool isColumn) {
        QWidget* input = nullptr;
        const auto configured = std::ranges::find(configuration.fields, key, &MarkerConfiguration::Field::name);
        if (configured != configuration.fields.end() && !configured->values.empty()) {
            auto* choices = new QComboBox;
            choices->addItem(QString());
            for (const MarkerConfiguration::Value& offered : configured->values)
                choices->addItem(ToQt(offered.text.View()));
            // A value that is not offered shows as none.
            choices->setCurrentIndex(std::max(0, choices->findText(ToQt(value.View()))));
            input = choices;
        } else {
            input = new QLineEdit(ToQt(value.View()));
        }
        // Numbers follow the name (20) and the comment (21): the first line is 22, the next 23.
        // The size is read before the line is appended.
        input->setObjectName(QString::number(20 + 2 + static_cast<int>(m_lines.size())));
        form->addRow(ToQt(key.View()), input);
        m_lines.push_back({key, input, isColumn});
    };
    for (const MarkerField& field : m_path.fields)
        if (field.name != Path::kClipPlanesField)
            addLine(field.name, field.value, false);
    // Columns that the path has no field for get an empty line. The names are compared without
    // case, so a field "Status" and a column "status" give one line, not two.
    for (const String& column : list.FieldColumns()) {
        const bool known = std::ranges::any_of(m_path.fields, [&](const MarkerField& field) {
            return EqualsAsciiNoCase(field.name.View(), column.View());
        });
        if (!known && column != Path::kClipPlanesField)
            addLine(column, {}, true);
    }
    form->addRow(m_groupState);

    QDialogButtonBox* const buttons = OkCancelButtons(*this);
    // Enter is OK even while the marker button has the focus, as it has right after a pick.
    m_markerButton->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_markerButton, &QPushButton::clicked, this, &ViewpointEditDialog::ToggleMarker);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ShowMarkerButton();
}

// The zero point stands for "no marker" throughout the dialog.
void ViewpointEditDialog::ShowMarkerButton() {
    m_markerButton->setText(ToQt(IsSamePoint(m_markerPosition, {}) ? Tr("Attach marker...") : Tr("Remove marker")));
}

void ViewpointEditDialog::ToggleMarker() {
    if (!ShowMarkers())
        m_list.SetShowMarkers(true);
    if (!IsSamePoint(m_markerPosition, {})) {
        m_markerPosition = {};
    } else if (PickPoint()) {
        // Hidden as a window only: hiding the dialog itself would end its run, as Cancel does.
        QWidget::setVisible(false); // NOLINT(bugprone-parent-virtual-call)
        // Blocks until the pick ends. The result lacks the model's origin: a pick of (5, 2, 0)
        // with origin (100, 0, 0) is stored as (105, 2, 0). A cancelled pick leaves the zero
        // point, thus no marker.
        const std::optional<Point3d> picked = PickPoint()();
        QWidget::setVisible(true); // NOLINT(bugprone-parent-virtual-call)
        raise();
        activateWindow();
        // The marker lies in world coordinates.
        m_markerPosition = picked ? *picked + m_list.Origin().value_or(Point3d()) : Point3d();
    }
    ShowMarkerButton();
    ShowEditedMarker();
}

// Starts from the saved copy each time, so repeated attaching and removing does not pile up
// markers. The search comes after the assignment, which invalidates earlier iterators.
void ViewpointEditDialog::ShowEditedMarker() {
    std::vector<ViewpointMarker>& markers = ViewpointMarkers();
    markers = m_markersBefore;
    auto edited =
        m_entryName.IsEmpty() ? markers.end() : std::ranges::find(markers, m_entryName, &ViewpointMarker::name);
    if (IsSamePoint(m_markerPosition, {})) {
        if (edited != markers.end())
            markers.erase(edited);
    } else {
        // A new entry has no marker to find, and an existing one may have none yet. The added
        // marker takes the path's comment and fields, not the text now in the inputs.
        if (edited == markers.end()) {
            edited = markers.insert(markers.end(), ViewpointMarker());
            edited->name = m_entryName;
            edited->comment = m_path.comment;
            edited->fields = m_path.fields;
        }
        edited->position = m_markerPosition;
    }
    m_list.SetShowMarkers(true);
}

// `QDialog` calls this for both accept and reject, so one place restores the markers however the
// dialog ends.
void ViewpointEditDialog::done(int result) {
    ViewpointMarkers() = m_markersBefore;
    // Also what the view found under the pointer: the marker of the unnamed entry is gone.
    m_list.SetShowMarkers(ShowMarkers());
    QDialog::done(result);
}

void ViewpointEditDialog::OfferEntered(const String& name, bool storeGroupState) {
    m_nameEdit->setText(ToQt(name.View()));
    m_groupState->setChecked(storeGroupState);
}

// Both checks come before the first write to the path, so a refused name leaves the path untouched
// and the dialog open.
void ViewpointEditDialog::accept() {
    const String name = FromQt(m_nameEdit->text());
    if (!ViewpointList::IsValidName(name.View())) {
        TitledMessageBox(Tr("The name of the viewpoint can not\ncontain characters / \\ : * ? \" < > or | ."), {},
                         BoxStyle::Ok | BoxStyle::IconError);
        return;
    }
    if (m_list.WouldReplace(name.View(), m_isNew) &&
        TitledMessageBox(String(Tr("A viewpoint named \"")) + name + Tr("\" already exists.\n\nReplace?"),
                         Tr("Replace viewpoint?"), BoxStyle::YesNo | BoxStyle::IconExclamation) != BoxResult::Yes)
        return;

    m_name = name;
    m_path.marker.position = m_markerPosition;
    m_path.marker.name = name;
    std::string comment = FromQt(m_comment->toPlainText());
    std::erase(comment, '\r');
    m_path.comment = comment;
    // A field's line is written back even when emptied. A column's line adds a field only when
    // filled in, so untouched columns leave no empty fields in the path.
    for (const Line& line : m_lines) {
        String value;
        // The static cast relies on `addLine` making nothing but combo boxes and line edits.
        if (const auto* choices = qobject_cast<QComboBox*>(line.input))
            value = FromQt(choices->currentText());
        else
            value = FromQt(static_cast<QLineEdit*>(line.input)->text());
        if (!line.isColumn)
            m_path.SetField(line.key.View(), value.View());
        else if (!value.IsEmpty())
            m_path.fields.Append({line.key, value});
    }
    m_storeGroupState = m_groupState->isChecked();
    QDialog::accept();
}

} // namespace ZanLib
