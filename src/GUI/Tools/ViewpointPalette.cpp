/*
 * Shows the rows of a `ViewpointList` as a table and turns buttons, menus, header clicks and keys
 * into calls on that list. The list owns the data, the current index and the sort order; the tree
 * is a copy that `Fill` rebuilds after changes. A timer polls the list for changes and is stopped
 * by `WithoutPolling` while a dialog works on an entry. The list reports back through three
 * callbacks, which the constructor sets and the destructor clears. Tree rows and logical columns
 * must therefore keep the same numbering as the list.
 */
#include "GUI/Tools/ViewpointPalette.h"

#include "GUI/Kit/ListColumns.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Tools/MarkerConfigurationWindow.h"
#include "GUI/Tools/ViewpointEditDialog.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Translator.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace ZanLib {
namespace {

/// Where the palette's column widths are kept.
constexpr std::string_view kColumnWidthsName = "ViewpointPaletteDLG";

// The button has no parent yet; the palette's layout adopts it when it is added.
QPushButton* Button(const char* text, const char* id) {
    auto* button = new QPushButton(ToQt(Tr(text)));
    button->setObjectName(id);
    return button;
}

} // namespace

ViewpointPalette::ViewpointPalette(ViewpointList& list, bool readOnly, QWidget* parent)
    : QWidget(parent), m_list(list), m_readOnly(readOnly), m_rows(new QTreeWidget), m_poll(new QTimer(this)),
      m_saveView(Button("Save View", "1067")), m_savePath(Button("Save Path", "4")), m_edit(Button("Edit", "6")),
      m_activate(Button("Activate", "2")), m_delete(Button("Delete", "5")), m_export(Button("Export List", "7")),
      m_addColumn(Button("Add Column", "3")), m_openTemplate(Button("Open Template", "8")),
      m_showMarkers(new QCheckBox(ToQt(Tr("Show markers")))), m_configureMarkers(Button("&Configure markers...", "9")) {
    setWindowTitle(ToQt(Tr("Viewer Viewpoints and Movement Paths")));
    setMinimumSize(303, 180);
    m_showMarkers->setObjectName("1149");
    m_showMarkers->setChecked(ShowMarkers());
    m_rows->setObjectName("1114");
    m_rows->setRootIsDecorated(false);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setAllColumnsShowFocus(true);
    // The tree must not sort by itself: a row's position in it is used as the index into the list.
    // Sorting goes through `SortByColumn` and a new `Fill`.
    m_rows->setSortingEnabled(false);
    m_rows->setContextMenuPolicy(Qt::CustomContextMenu);
    m_rows->header()->setSectionsClickable(true);
    m_rows->header()->setSectionsMovable(true);
    m_rows->header()->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* buttons = new QGridLayout;
    // The null entry marks the place in the grid that stays empty.
    const QPushButton* const grid[3][3] = {
        {m_saveView, m_savePath, m_edit}, {m_activate, m_delete, m_export}, {m_addColumn, m_openTemplate, nullptr}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (grid[row][column])
                buttons->addWidget(const_cast<QPushButton*>(grid[row][column]), row, column);
    buttons->addWidget(m_showMarkers, 3, 0);
    buttons->addWidget(m_configureMarkers, 3, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_rows, 1);

    connect(m_saveView, &QPushButton::clicked, this, &ViewpointPalette::OnSaveView);
    connect(m_savePath, &QPushButton::clicked, this, &ViewpointPalette::OnSavePath);
    connect(m_edit, &QPushButton::clicked, this, &ViewpointPalette::EditCurrent);
    connect(m_activate, &QPushButton::clicked, this, [this] { m_list.GoToCurrent(); });
    connect(m_delete, &QPushButton::clicked, this, &ViewpointPalette::DeleteCurrent);
    connect(m_export, &QPushButton::clicked, this, &ViewpointPalette::ExportList);
    connect(m_addColumn, &QPushButton::clicked, this, &ViewpointPalette::AddColumn);
    connect(m_openTemplate, &QPushButton::clicked, this, &ViewpointPalette::OpenColumnTemplate);
    connect(m_configureMarkers, &QPushButton::clicked, this, &ViewpointPalette::ConfigureMarkers);
    connect(m_showMarkers, &QCheckBox::toggled, this, [this](bool shown) { m_list.SetShowMarkers(shown); });
    connect(m_rows, &QTreeWidget::itemSelectionChanged, this, &ViewpointPalette::OnSelectionChanged);
    connect(m_rows, &QTreeWidget::itemDoubleClicked, this, [this] { m_list.GoToCurrent(); });
    connect(m_rows, &QWidget::customContextMenuRequested, this, &ViewpointPalette::ShowRowMenu);
    connect(m_rows->header(), &QWidget::customContextMenuRequested, this, &ViewpointPalette::ShowHeaderMenu);
    connect(m_rows->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_list.SortByColumn(column);
        Fill();
    });
    connect(m_rows->header(), &QHeaderView::sectionMoved, this, [this] {
        // After the drag has ended.
        QTimer::singleShot(0, this, &ViewpointPalette::OnColumnsReordered);
    });
    // The rows are rebuilt only when the list reports a change, since `Fill` clears the tree and
    // makes all items anew.
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_list.Refresh(false))
            Fill();
    });

    m_list.onPlaybackFinished = [this] {
        setEnabled(true);
        SetShown(true);
    };
    // Undoes the disabling and hiding that `OnSavePath` does when a recording starts. This runs
    // whatever the flag says, so the palette comes back in either case.
    m_list.onRecordingSaved = [this](bool) {
        setEnabled(true);
        SetShown(true);
        Fill();
    };
    // The list calls this when the marker display is switched. Without the blocker, ticking the
    // box would emit `toggled` and call `SetShowMarkers` again from inside that switch.
    m_list.onShowMarkers = [this](bool shown) {
        const QSignalBlocker quiet(m_showMarkers);
        m_showMarkers->setChecked(shown);
    };

    // The list is read before the first `Fill`, and the width below is summed after it, when the
    // columns have their final widths.
    m_list.Refresh(false);
    Fill();
    // Opens wide enough for the four fixed columns, which are then not cut at the right.
    int fixed = 2 * m_rows->frameWidth() + m_rows->verticalScrollBar()->sizeHint().width();
    // With the default widths and headings that fit, this adds 120 + 132 + 28 + 32 = 312 to the
    // frame and scroll bar, already more than the minimum width of 303.
    for (int column = 0; column < ViewpointList::kFixedColumns; ++column)
        fixed += m_rows->columnWidth(column);
    const QMargins margins = layout->contentsMargins();
    resize(std::max(sizeHint().width(), fixed + margins.left() + margins.right()), sizeHint().height());
    m_poll->start(kPollMilliseconds);
}

ViewpointPalette::~ViewpointPalette() {
    // The list outlives the palette.
    m_list.onPlaybackFinished = nullptr;
    m_list.onRecordingSaved = nullptr;
    m_list.onShowMarkers = nullptr;
    // The tree still exists here; it is deleted later, by the base class, as a child widget.
    SaveListColumnSizes(kColumnWidthsName, *m_rows, ColumnNames());
}

// Gives the fixed columns their own widths and field columns 100, and hides the clip planes field.
// The name is compared for field columns only, so a fixed column is not hidden whatever its
// heading. `widths` needs an entry for each fixed column.
void ViewpointPalette::ApplyDefaultWidths(const std::vector<String>& headers) {
    const int widths[] = {120, 132, 28, 32};
    for (int column = 0; column < static_cast<int>(headers.size()); ++column) {
        const bool clipPlanes = column >= ViewpointList::kFixedColumns && headers[column] == Path::kClipPlanesField;
        m_rows->setColumnHidden(column, clipPlanes);
        m_rows->setColumnWidth(column, column < ViewpointList::kFixedColumns ? widths[column] : 100);
    }
    FitFixedColumnsToHeadings();
}

// Widens but never narrows: a width of 28 under a heading that needs 41 becomes 41, while 132 over
// a need of 90 stays. The lower of the two counts keeps the loop within the columns that the tree
// has.
void ViewpointPalette::FitFixedColumnsToHeadings() {
    // The widths above are too small for some headings in our font; a width saved from them is too.
    for (int column = 0; column < std::min(ViewpointList::kFixedColumns, m_rows->columnCount()); ++column)
        m_rows->setColumnWidth(column,
                               std::max(m_rows->columnWidth(column), m_rows->header()->sectionSizeHint(column)));
}

void ViewpointPalette::ResetColumnWidths() {
    ApplyDefaultWidths(m_list.ColumnHeaders());
    // Saved at once, because the next `Fill` loads the stored widths over the defaults and would
    // bring the old ones back.
    SaveListColumnSizes(kColumnWidthsName, *m_rows, ColumnNames());
}

// The names come in the list's order, which is also the logical order of the tree's columns, so
// loading and saving pair widths with the same names.
std::vector<std::string> ViewpointPalette::ColumnNames() const {
    std::vector<std::string> names;
    for (const String& header : m_list.ColumnHeaders())
        names.emplace_back(header.View());
    return names;
}

// Runs `work` with the poll timer stopped. A modal dialog still runs timers, so a tick could
// otherwise refresh the list and rebuild the rows while an entry is being edited. `Fill` follows
// in any case, also after a cancelled dialog, and picks up what the skipped ticks would have
// shown.
template <class Work>
void ViewpointPalette::WithoutPolling(Work work) {
    m_poll->stop();
    work();
    m_poll->start(kPollMilliseconds);
    Fill();
}

// Rebuilds header and rows from the list. `m_filling` makes `OnSelectionChanged` ignore the
// signals that this causes: clearing a tree with a selected row would otherwise call `Select(-1)`,
// and the current entry would be lost before the loop below can select it again.
void ViewpointPalette::Fill() {
    m_filling = true;
    // Whoever else switched the markers may have done so without the list.
    {
        const QSignalBlocker quiet(m_showMarkers);
        m_showMarkers->setChecked(ShowMarkers());
    }
    const std::vector<String> headers = m_list.ColumnHeaders();
    QStringList labels;
    for (const String& header : headers)
        labels << ToQt(header.View());
    m_rows->clear();
    m_rows->setColumnCount(static_cast<int>(headers.size()));
    m_rows->setHeaderLabels(labels);
    // The order matters: defaults first, so that columns without a stored width have one, then the
    // stored widths over them, then the widening for headings, which has to see the result of
    // both.
    ApplyDefaultWidths(headers);
    LoadListColumnSizes(kColumnWidthsName, *m_rows, ColumnNames());
    FitFixedColumnsToHeadings();
    for (size_t row = 0; row < m_list.Rows().size(); ++row) {
        auto* item = new QTreeWidgetItem(m_rows);
        for (int column = 0; column < static_cast<int>(headers.size()); ++column)
            item->setText(column, ToQt(m_list.CellText(row, column).View()));
        if (static_cast<int>(row) == m_list.CurrentIndex())
            item->setSelected(true);
    }
    m_filling = false;
    UpdateButtons();
}

// Activate and Export stay available in read-only mode, as they do not change an entry. What
// writes needs a writable list, and Edit and Delete need a current row too.
void ViewpointPalette::UpdateButtons() {
    const bool selected = m_list.CurrentIndex() >= 0;
    m_activate->setEnabled(selected);
    m_export->setEnabled(true);
    m_edit->setEnabled(selected && !m_readOnly);
    m_delete->setEnabled(selected && !m_readOnly);
    for (QPushButton* writing : {m_saveView, m_savePath, m_addColumn, m_openTemplate, m_configureMarkers})
        writing->setEnabled(!m_readOnly);
}

void ViewpointPalette::OnSelectionChanged() {
    if (m_filling)
        return;
    const QList<QTreeWidgetItem*> selected = m_rows->selectedItems();
    // No selection is passed on as -1, which `UpdateButtons` then reads as "no current entry".
    m_list.Select(selected.isEmpty() ? -1 : m_rows->indexOfTopLevelItem(selected.first()));
    UpdateButtons();
}

void ViewpointPalette::OnSaveView() {
    WithoutPolling([this] {
        Path path(false);
        // The empty name is not used: for a new entry the dialog offers the list's default name.
        // By the time `exec` returns, the dialog has written comment, fields and marker into
        // `path` and restored the marker list.
        ViewpointEditDialog dialog(this, m_list, /*isNew*/ true, Tr("viewpoint"), {}, path, true);
        if (dialog.exec() == QDialog::Accepted)
            m_list.SaveViewpoint(path, dialog.Name().View(), path.comment.View(), dialog.StoreGroupState(),
                                 ViewpointList::OtherSpellings::Replaced);
    });
}

void ViewpointPalette::OnSavePath() {
    WithoutPolling([this] {
        // The dialog fills the list's own path through this reference, so `RecordPath` needs just
        // the name. After that the palette is disabled and hidden until `onRecordingSaved` brings
        // it back. A cancelled dialog leaves it visible and sends no signal.
        Path& path = m_list.PrepareRecording();
        ViewpointEditDialog dialog(this, m_list, /*isNew*/ true, Tr("movement path"), {}, path, false);
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_list.RecordPath(dialog.Name().View());
        setEnabled(false);
        SetShown(false);
        emit recordingStarted();
    });
}

void ViewpointPalette::SetShown(bool shown) {
    // In a pane only the pane hides, so that showing every pane again shows the palette and never an empty one.
    if (auto* pane = qobject_cast<QDockWidget*>(parentWidget()))
        pane->setVisible(shown);
    else
        setVisible(shown);
    emit shownChanged(shown);
}

// Loads the entry from its file anew, so the dialog edits a local copy and Cancel leaves the file
// as it was. A file that can't be loaded is reported before polling is stopped.
void ViewpointPalette::EditCurrent() {
    if (m_list.CurrentName().IsEmpty())
        return;
    const String file = m_list.GetViewpointFilePath();
    Path path;
    if (!path.Load(file.View(), m_list.Origin())) {
        ShowError(Tr("Error"), Tr("Unable to load the movement path file\n\"%s\"."), file.CStr());
        return;
    }
    WithoutPolling([&] {
        // One position makes a viewpoint, two or more a movement path. This picks the wording of
        // the dialog.
        const char* kind = path.Amount() < 2 ? Tr("viewpoint") : Tr("movement path");
        // After a failed save the dialog opens again with what was entered, the name too.
        std::optional<std::pair<String, bool>> entered;
        // Ends on Cancel or on a successful save. `path` lives outside the loop and carries
        // comment, fields and marker into the next round, while each dialog is destroyed at the
        // end of its own.
        for (;;) {
            ViewpointEditDialog dialog(this, m_list, /*isNew*/ false, kind, m_list.CurrentName(), path,
                                       !path.groupStates.IsEmpty());
            if (entered)
                dialog.OfferEntered(entered->first, entered->second);
            // The save is tried only after OK, because `||` stops at the first true operand.
            if (dialog.exec() != QDialog::Accepted ||
                m_list.SaveEditedViewpoint(path, dialog.Name().View(), dialog.StoreGroupState()))
                return;
            entered = {dialog.Name(), dialog.StoreGroupState()};
        }
    });
}

void ViewpointPalette::DeleteCurrent() {
    m_list.DeleteCurrent();
    Fill();
}

void ViewpointPalette::ExportList() {
    const String offered = ViewpointList::ExportFileName(RunMode::Current().modelPath);
    const std::string file = AskForFile({FileQuestion::Purpose::Save, Tr("Export Viewpoint List"), offered.CStr(),
                                         Tr("Comma separated text files (*.csv)|*.csv|All Files (*.*)|*.*||"), "csv"});
    if (!file.empty())
        m_list.ExportList(file);
}

void ViewpointPalette::AddColumn() {
    WithoutPolling([this] {
        // `name` lives across the rounds, so a name that the list refuses is offered again for
        // correction. The loop ends on Cancel or when the list takes the name.
        for (std::string name;;) {
            if (!InputBox(Tr("Name for new column"), Tr("Name for new column"), name) || m_list.AddColumn(name))
                return;
        }
    });
}

void ViewpointPalette::OpenColumnTemplate() {
    const std::string file = AskForFile(
        {FileQuestion::Purpose::Open, Tr("Open Column Template"), {}, Tr("Viewpoint files (*.pth)|*.pth||")});
    if (!file.empty())
        m_list.AddColumnsOfTemplate(file);
    Fill();
}

// Turns a tree column into an index among the field columns. With four fixed columns, column 5 is
// field 1, while column 2 gives -2 and is ignored, as is an index past the last field.
void ViewpointPalette::RenameColumn(int column) {
    const int field = column - ViewpointList::kFixedColumns;
    if (field < 0 || static_cast<size_t>(field) >= m_list.FieldColumns().size())
        return;
    // Polling stays off while the box is open, so no poll can change the columns that `field`
    // counts.
    WithoutPolling([&] {
        for (std::string name(m_list.FieldColumns()[field].View());;) {
            if (!InputBox(Tr("Name for column"), Tr("Name for column"), name) || m_list.RenameColumn(field, name))
                return;
        }
    });
}

void ViewpointPalette::RemoveColumn(int column) {
    const int field = column - ViewpointList::kFixedColumns;
    if (field >= 0 && static_cast<size_t>(field) < m_list.FieldColumns().size())
        m_list.RemoveColumn(field);
    Fill();
}

void ViewpointPalette::ConfigureMarkers() {
    WithoutPolling([this] { MarkerConfigurationWindow::ConfigureMarkers(this, m_list.Folder().View()); });
}

// Reads the dragged order from the header and hands it to the list. With fields A, B, C and C
// dragged before A, `order` is 2, 0, 1. Moving only fixed columns leaves 0, 1, 2: the list is not
// touched and the header just springs back.
void ViewpointPalette::OnColumnsReordered() {
    std::vector<size_t> order;
    const QHeaderView* header = m_rows->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int field = header->logicalIndex(visual) - ViewpointList::kFixedColumns;
        if (field >= 0 && static_cast<size_t>(field) < m_list.FieldColumns().size())
            order.push_back(static_cast<size_t>(field));
    }
    bool moved = false;
    for (size_t i = 0; i < order.size(); ++i)
        moved = moved || order[i] != i;
    // The header shows the new order in its own places again.
    const QSignalBlocker quiet(m_rows->header());
    // Going from left to right, the columns before `logical` are already in place, so each move
    // takes a section leftwards or not at all. The blocker keeps these moves from scheduling this
    // method again.
    for (int logical = 0; logical < header->count(); ++logical)
        m_rows->header()->moveSection(header->visualIndex(logical), logical);
    if (moved)
        m_list.ReorderColumns(order);
    Fill();
}

void ViewpointPalette::ShowMarkerMenu(const ViewpointMarker& marker, const QPoint& at) {
    // The actions use this copy and not `marker`, since the marker list may be replaced while the
    // menu is open.
    const String name = marker.name;
    // The list's edit calls work on its current entry, so each action selects the marker's entry
    // first and skips its work if that fails.
    const auto select = [this, name] { return m_list.SelectViewpoint(name.View(), /*selectOnly*/ true); };
    QMenu menu(this);
    menu.addAction(ToQt(Tr("&Look from viewpoint attached to this marker")), this, [this, name] {
        // Looked up again by name, because the marker may be gone by the time the action runs.
        if (ViewpointMarker* shown = FindMarker(name.View()))
            shown->highlighted = false;
        m_list.SelectViewpoint(name.View(), /*selectOnly*/ false);
    });
    menu.addAction(ToQt(Tr("&Edit viewpoint...")), this,
                   [this, select] {
                       if (select())
                           EditCurrent();
                   })
        ->setEnabled(!m_readOnly);
    menu.addAction(ToQt(Tr("&Delete marker from viewpoint")), this,
                   [this, select] {
                       if (select())
                           m_list.DeleteMarkerFromViewpoint();
                       Fill();
                   })
        ->setEnabled(!m_readOnly);
    menu.addAction(ToQt(Tr("Delete viewpoint")), this,
                   [this, select] {
                       if (select())
                           DeleteCurrent();
                   })
        ->setEnabled(!m_readOnly);
    for (const MarkerConfiguration::Field& field : ReadMarkerConfiguration(m_list.Folder()).fields) {
        QMenu* values = menu.addMenu(ToQt(field.name.View()));
        values->setEnabled(!m_readOnly);
        // The strings are captured by copy: the actions run from `exec`, after both loops have
        // ended.
        for (const MarkerConfiguration::Value& value : field.values)
            values->addAction(ToQt(value.text.View()), this, [this, select, field = field.name, text = value.text] {
                if (select())
                    m_list.SetFieldValue(field.View(), text.View());
                Fill();
            });
    }
    // `at` is used as a screen position, unlike in the other two menus, which map theirs first.
    menu.exec(at);
}

void ViewpointPalette::ShowHeaderMenu(const QPoint& at) {
    // The logical index matches the list's numbering even if sections have been moved. It is -1 to
    // the right of the last section, where no menu opens.
    const int column = m_rows->header()->logicalIndexAt(at);
    if (column < 0)
        return;
    QMenu menu(this);
    const bool fieldColumn = column >= ViewpointList::kFixedColumns;
    menu.addAction(ToQt(Tr("Rename...")), this, [=, this] { RenameColumn(column); })->setEnabled(fieldColumn);
    menu.addAction(ToQt(Tr("Remove Column")), this, [=, this] { RemoveColumn(column); })->setEnabled(fieldColumn);
    menu.addAction(ToQt(Tr("Add Column...")), this, &ViewpointPalette::AddColumn)->setEnabled(!m_readOnly);
    menu.addAction(ToQt(Tr("Sort By This Column...")), this, [=, this] {
        m_list.SortByColumn(column);
        Fill();
    });
    menu.exec(m_rows->header()->mapToGlobal(at));
}

// A click on a row makes it current before the menu opens, since the actions work on the list's
// current entry. On empty space the row is -1: the current entry stays, and Edit and the field
// values are disabled.
void ViewpointPalette::ShowRowMenu(const QPoint& at) {
    QTreeWidgetItem* item = m_rows->itemAt(at);
    const int row = item ? m_rows->indexOfTopLevelItem(item) : -1;
    const int column = m_rows->columnAt(at.x());
    if (row >= 0)
        m_list.Select(row);

    QMenu menu(this);
    menu.addAction(ToQt(Tr("Edit...")), this, &ViewpointPalette::EditCurrent)->setEnabled(row >= 0 && !m_readOnly);
    menu.addAction(ToQt(Tr("Update Location")), this, [this] { m_list.UpdateLocation(); })->setEnabled(!m_readOnly);
    menu.addAction(ToQt(Tr("Update Group State")), this,
                   [this] {
                       m_list.UpdateGroupState();
                       Fill();
                   })
        ->setEnabled(!m_readOnly);
    menu.addAction(ToQt(Tr("Load Group State")), this, [this] { m_list.LoadGroupState(); });
    menu.addSeparator();
    menu.addAction(ToQt(Tr("Remove Column")), this, [=, this] { RemoveColumn(column); })
        ->setEnabled(column >= ViewpointList::kFixedColumns && !m_readOnly);
    menu.addAction(ToQt(Tr("Add Column...")), this, &ViewpointPalette::AddColumn)->setEnabled(!m_readOnly);
    menu.addAction(ToQt(Tr("Sort By This Column")), this, [=, this] {
        // Right of the last column `column` is -1, and the sort falls back to column 0.
        m_list.SortByColumn(std::max(column, 0));
        Fill();
    });
    for (const MarkerConfiguration::Field& field : ReadMarkerConfiguration(m_list.Folder()).fields) {
        QMenu* values = menu.addMenu(ToQt(field.name.View()));
        values->setEnabled(row >= 0 && !m_readOnly);
        for (const MarkerConfiguration::Value& value : field.values)
            values->addAction(ToQt(value.text.View()), this, [this, name = field.name, text = value.text] {
                m_list.SetFieldValue(name.View(), text.View());
                Fill();
            });
    }
    // The position arrives in viewport coordinates, which start below the header, so the viewport
    // does the mapping and not the tree.
    menu.exec(m_rows->viewport()->mapToGlobal(at));
}

// Qt has separate codes for the main and the keypad Enter key. F2 is consumed in read-only mode as
// well, without opening the dialog. Keys not listed go to the base class, so that a parent can
// still handle them.
void ViewpointPalette::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: m_list.GoToCurrent(); return;
    case Qt::Key_F2:
        if (!m_readOnly)
            EditCurrent();
        return;
    case Qt::Key_Escape: SetShown(false); return;
    default: QWidget::keyPressEvent(event);
    }
}

} // namespace ZanLib
