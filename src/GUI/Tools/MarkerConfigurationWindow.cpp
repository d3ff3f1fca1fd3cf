/*
 * Edits a folder's marker fields and values in a tree that mirrors `m_edit`: insertions, removals
 * and colour changes go into `m_edit` and the tree is rebuilt from it, while a rename made in the
 * tree is copied back. Tree items carry indices into `m_edit`, where removed entries stay with a
 * flag, so these indices can differ from the visible rows. Files are left alone until `accept`,
 * which checks the texts and then passes the whole edit to `ApplyMarkerEdit`, with `AskAboutFile`
 * deciding what happens when a file fails.
 */
#include "GUI/Tools/MarkerConfigurationWindow.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/SystemInfo.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cerrno>

namespace ZanLib {
namespace {

constexpr int kIconSize = 24;
constexpr int kColourColumn = 1;
// Under this role column 0 of an item holds a QPoint: x is the field's index in `m_edit.fields`, y
// the value's index in that field or -1 for the field itself.
constexpr int kPlaceRole = Qt::UserRole;

enum class Glyph { AddField, AddValue, Delete, Edit };

/// The buttons' small pictures, drawn here.
QIcon DrawIcon(Glyph glyph) {
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    switch (glyph) {
    case Glyph::AddField:
    case Glyph::AddValue:
        // Both add buttons share the green plus sign; the larger rectangle stands for a field, the
        // smaller one for a value.
        painter.drawRect(glyph == Glyph::AddField ? QRect(3, 4, 12, 8) : QRect(8, 10, 10, 6));
        painter.setPen(QPen(QColor(0, 140, 0), 3));
        painter.drawLine(18, 14, 18, 22);
        painter.drawLine(14, 18, 22, 18);
        break;
    case Glyph::Delete:
        painter.setPen(QPen(QColor(200, 0, 0), 3));
        painter.drawLine(5, 5, 19, 19);
        painter.drawLine(19, 5, 5, 19);
        break;
    case Glyph::Edit:
        painter.drawLine(5, 19, 17, 7);
        painter.drawLine(17, 7, 20, 10);
        painter.drawLine(20, 10, 8, 22);
        break;
    }
    return QIcon(picture);
}

QPushButton* IconButton(Glyph glyph, const char* id, const char* tip) {
    auto* button = new QPushButton;
    button->setObjectName(id);
    button->setIcon(DrawIcon(glyph));
    button->setIconSize({kIconSize, kIconSize});
    button->setToolTip(ToQt(Tr(tip)));
    return button;
}

// Colour 0 means none was chosen and shows as the default. Red sits in the lowest byte, so
// 0xFF0080FF gives red 255, green 128, blue 0. The fill is one pixel smaller on each side than the
// black picture, which leaves a frame.
QIcon Swatch(MarkerColour colour) {
    const MarkerColour shown = colour != 0 ? colour : kDefaultMarkerColour;
    QPixmap cell(20, 14);
    cell.fill(Qt::black);
    QPainter painter(&cell);
    painter.fillRect(1, 1, 18, 12, QColor(shown & 0xFF, shown >> 8 & 0xFF, shown >> 16 & 0xFF));
    return QIcon(cell);
}

// The file's name decides the question: the configuration file can only be retried or given up,
// while a viewpoint file can also be passed over. The reason shown comes from `errno`, so it has
// to still hold the failed operation's error on entry.
FileFailure AskAboutFile(const String& file, bool saving) {
    const bool configuration = file.View().ends_with(MarkerConfiguration::kFileName);
    const String text = String::Formatted(
        "%s: %s '%s': %s\n%s", Tr("Error"), saving ? Tr("Failed to save file") : Tr("Failed to load file"), file.CStr(),
        GetSystemErrorText(errno).c_str(),
        configuration ? Tr("\nWould you like to retry operation ?\n")
                      : Tr("\nWould you like to retry failed operation ?\n(Yes retries, No passes over only this "
                           "viewpoint file, Cancel stops)\n"));
    const BoxResult answer =
        TitledMessageBox(text.View(), Tr("Error changing viewpoints..."),
                         (configuration ? BoxStyle::OkCancel : BoxStyle::YesNoCancel) | BoxStyle::IconExclamation);
    if (answer == BoxResult::Yes || answer == BoxResult::Ok)
        return FileFailure::Retry;
    // Only the box for viewpoint files has a No button, so the configuration file never yields
    // Skip; any other answer stops the run.
    return answer == BoxResult::No ? FileFailure::Skip : FileFailure::Stop;
}

} // namespace

// `m_addValue` is a member, unlike the other buttons, because `Fill` switches it on and off; both
// it and the tree must exist before the call to `Fill` at the end.
MarkerConfigurationWindow::MarkerConfigurationWindow(QWidget* parent, std::string_view folder)
    : QDialog(parent), m_folder(folder), m_edit(MarkerEdit::From(ReadMarkerConfiguration(folder))),
      m_tree(new QTreeWidget), m_addValue(IconButton(Glyph::AddValue, "12", "Add a value")) {
    setWindowTitle(ToQt(Tr("Configure markers...")));
    setSizeGripEnabled(true);
    resize(500, 400);
    setMinimumSize(200, 150);
    m_tree->setObjectName("10");
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    // With the last section not stretched, the name column takes the spare width and the colour
    // column keeps its 28 pixels.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->setColumnWidth(kColourColumn, 28);
    // Mouse clicks don't open the name editor, which leaves a click in the colour column free for
    // the colour dialog.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed);

    auto* addField = IconButton(Glyph::AddField, "11", "Add a field");
    auto* remove = IconButton(Glyph::Delete, "13", "Delete");
    auto* rename = IconButton(Glyph::Edit, "14", "Edit the name");
    auto* tools = new QHBoxLayout;
    for (QPushButton* button : {addField, m_addValue, remove, rename})
        tools->addWidget(button);
    tools->addStretch();
    QDialogButtonBox* const buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);

    connect(addField, &QPushButton::clicked, this, &MarkerConfigurationWindow::AddField);
    connect(m_addValue, &QPushButton::clicked, this, &MarkerConfigurationWindow::AddValue);
    connect(remove, &QPushButton::clicked, this, &MarkerConfigurationWindow::DeleteSelected);
    connect(rename, &QPushButton::clicked, this, &MarkerConfigurationWindow::RenameSelected);
    connect(m_tree, &QTreeWidget::itemChanged, this, &MarkerConfigurationWindow::OnItemChanged);
    connect(m_tree, &QTreeWidget::itemClicked, this, &MarkerConfigurationWindow::OnItemClicked);
    Fill();
}

bool MarkerConfigurationWindow::ConfigureMarkers(QWidget* parent, std::string_view folder) {
    MarkerConfigurationWindow window(parent, folder);
    return window.exec() == QDialog::Accepted;
}

// Gives an index into `m_edit.fields`, not a row: with field 0 removed and field 1 kept it is 1,
// and the values of field 1 are then the ones with colours. It is -1 when no field is left.
int MarkerConfigurationWindow::FirstShownField() const {
    for (size_t i = 0; i < m_edit.fields.size(); ++i)
        if (!m_edit.fields[i].entry.removed)
            return static_cast<int>(i);
    return -1;
}

// Rebuilds the tree from `m_edit`. Setting texts, data and icons on items in the tree emits
// `itemChanged`, so `m_filling` keeps `OnItemChanged` from taking these for renames. Clearing the
// tree also drops the current item, which is why the add methods call `Select` afterwards.
void MarkerConfigurationWindow::Fill() {
    m_filling = true;
    m_tree->clear();
    const int first = FirstShownField();
    for (size_t i = 0; i < m_edit.fields.size(); ++i) {
        const MarkerEdit::Field& field = m_edit.fields[i];
        if (field.entry.removed)
            continue;
        auto* fieldItem = new QTreeWidgetItem(m_tree, {ToQt(field.entry.name.View())});
        // The index counts removed fields too: if field 1 of three is removed, the second row
        // carries 2.
        fieldItem->setData(0, kPlaceRole, QPoint(static_cast<int>(i), -1));
        fieldItem->setFlags(fieldItem->flags() | Qt::ItemIsEditable);
        for (size_t j = 0; j < field.values.size(); ++j) {
            const MarkerEntry& value = field.values[j];
            if (value.removed)
                continue;
            auto* valueItem = new QTreeWidgetItem(fieldItem, {ToQt(value.name.View())});
            valueItem->setData(0, kPlaceRole, QPoint(static_cast<int>(i), static_cast<int>(j)));
            valueItem->setFlags(valueItem->flags() | Qt::ItemIsEditable);
            // Only the first field's values have colours.
            if (static_cast<int>(i) == first)
                valueItem->setIcon(kColourColumn, Swatch(value.colour));
        }
        fieldItem->setExpanded(true);
    }
    // A value needs a field to go into.
    m_addValue->setEnabled(first >= 0);
    m_filling = false;
}

// No item gives -1 for both parts, which callers take as nothing selected.
MarkerConfigurationWindow::Place MarkerConfigurationWindow::PlaceOf(const QTreeWidgetItem* item) const {
    if (!item)
        return {};
    const QPoint place = item->data(0, kPlaceRole).toPoint();
    return {place.x(), place.y()};
}

MarkerConfigurationWindow::Place MarkerConfigurationWindow::Selected() const {
    return PlaceOf(m_tree->currentItem());
}

// Finds the item by its stored indices, since rows shift when removed entries are left out. A
// negative value index asks for the field's own item; otherwise the children are searched, and
// comparing their field as well keeps value 0 of another field from matching. A place that isn't
// shown leaves the selection as it is.
void MarkerConfigurationWindow::Select(Place place, bool edit) {
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fieldItem = m_tree->topLevelItem(i);
        QTreeWidgetItem* found = PlaceOf(fieldItem).field == place.field && place.value < 0 ? fieldItem : nullptr;
        for (int j = 0; !found && j < fieldItem->childCount(); ++j)
            if (PlaceOf(fieldItem->child(j)).field == place.field && PlaceOf(fieldItem->child(j)).value == place.value)
                found = fieldItem->child(j);
        if (found) {
            m_tree->setCurrentItem(found);
            if (edit)
                m_tree->editItem(found, 0);
            return;
        }
    }
}

void MarkerConfigurationWindow::AddField() {
    const Place selected = Selected();
    const int first = FirstShownField();
    // The new field goes behind the selected one, or behind the first shown one when nothing is
    // selected: with field 2 selected it gets index 3. It therefore never pushes itself in front
    // of the field whose values have colours; only when no field is shown does it go to index 0.
    const int at = selected.field >= 0 ? selected.field + 1 : first >= 0 ? first + 1 : 0;
    m_edit.fields.insert(m_edit.fields.begin() + at, {{.added = true, .name = Tr("New key")}, {}});
    Fill();
    Select({at, -1}, /*edit*/ true);
}

void MarkerConfigurationWindow::AddValue() {
    Place selected = Selected();
    if (selected.field < 0)
        selected.field = FirstShownField();
    if (selected.field < 0)
        return;
    std::vector<MarkerEntry>& values = m_edit.fields[selected.field].values;
    // With the field itself selected the value index is -1, so the new value lands at 0, ahead of
    // the others; with value 2 selected it lands at 3.
    const int at = selected.value + 1;
    values.insert(values.begin() + at, {.added = true, .name = Tr("New value")});
    Fill();
    Select({selected.field, at}, /*edit*/ true);
}

// Entries are only marked, not erased, so the other indices stay valid and `ApplyMarkerEdit` can
// still see what was removed. Marking a field leaves its values' own flags as they were; `Fill`
// skips them along with the field.
void MarkerConfigurationWindow::DeleteSelected() {
    const Place selected = Selected();
    if (selected.field < 0)
        return;
    if (selected.value < 0)
        m_edit.fields[selected.field].entry.removed = true;
    else
        m_edit.fields[selected.field].values[selected.value].removed = true;
    Fill();
}

void MarkerConfigurationWindow::RenameSelected() {
    m_tree->setFocus();
    if (QTreeWidgetItem* item = m_tree->currentItem())
        m_tree->editItem(item, 0);
}

// Copies a name typed into the tree back to `m_edit`. Any text is taken here, even an empty one;
// the check waits until `accept`.
void MarkerConfigurationWindow::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (m_filling || column != 0)
        return;
    const Place place = PlaceOf(item);
    if (place.field < 0)
        return;
    MarkerEntry& entry =
        place.value < 0 ? m_edit.fields[place.field].entry : m_edit.fields[place.field].values[place.value];
    entry.name = FromQt(item->text(0));
}

void MarkerConfigurationWindow::OnItemClicked(QTreeWidgetItem* item, int column) {
    const Place place = PlaceOf(item);
    // Only the colour cell of a value in the first shown field reacts, the same cells that `Fill`
    // gives a swatch.
    if (column != kColourColumn || place.value < 0 || place.field != FirstShownField())
        return;
    MarkerEntry& value = m_edit.fields[place.field].values[place.value];
    const MarkerColour shown = value.colour != 0 ? value.colour : kDefaultMarkerColour;
    const QColor chosen = QColorDialog::getColor(QColor(shown & 0xFF, shown >> 8 & 0xFF, shown >> 16 & 0xFF), this);
    // A cancelled colour dialog returns an invalid colour, and the old one stays.
    if (!chosen.isValid())
        return;
    // The top byte is always 0xFF, so a chosen black is stored as 0xFF000000 and isn't mistaken
    // for 0, no colour. Red 255, green 128, blue 0 becomes 0xFF0080FF.
    value.colour = 0xFF000000u | static_cast<MarkerColour>(chosen.red()) |
                   static_cast<MarkerColour>(chosen.green()) << 8 | static_cast<MarkerColour>(chosen.blue()) << 16;
    Fill();
}

void MarkerConfigurationWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Insert: {
        const Place selected = Selected();
        const bool hasValues =
            selected.field >= 0 && std::ranges::any_of(m_edit.fields[selected.field].values,
                                                       [](const MarkerEntry& value) { return !value.removed; });
        // Insert adds a field when nothing is selected or when the selected field already shows
        // values. On a value, or on a field whose values are all removed or absent, it adds a
        // value.
        if (selected.field < 0 || (selected.value < 0 && hasValues))
            AddField();
        else
            AddValue();
        return;
    }
    case Qt::Key_Delete: DeleteSelected(); return;
    case Qt::Key_Space:
    case Qt::Key_F2: RenameSelected(); return;
    default: QDialog::keyPressEvent(event);
    }
}

// Unusable text keeps the window open with the edit intact, so the user can correct it. After that
// the window closes either way: `ApplyMarkerEdit` returning false turns into a rejection, which
// makes `ConfigureMarkers` return false.
void MarkerConfigurationWindow::accept() {
    // The file has no escapes for these.
    if (const std::optional<String> invalid = m_edit.FindInvalidText()) {
        TitledMessageBox(String::Formatted(Tr("\"%s\" cannot be used: names and values may not be empty or hold "
                                              "\"|\" or a line break, and values may not hold \"#\"."),
                                           invalid->CStr())
                             .View(),
                         Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
        return;
    }
    if (ApplyMarkerEdit(m_folder.View(), m_edit, AskAboutFile))
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace ZanLib
