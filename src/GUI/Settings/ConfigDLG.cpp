/*
 * Shows a Config store as a tree and turns keys, clicks, menu commands and buttons into changes of
 * its records. An action starts from a tree handle, which Resolve maps to a section, record or
 * key; the action changes the store and then rebuilds or relabels the tree. A value is edited by
 * the chooser that the schema names for it, or else in one text field laid over its row. The
 * handles are kept in the store, so the tree must be built before they are used, and Close has the
 * store forget them before the close handler runs.
 */
#include "GUI/Settings/ConfigDLG.h"

#include "Config/ConfigBase.h"
#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/HelpPages.h"
#include "GUI/Kit/InputDialogs.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/Resources.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "GUI/Settings/ChangeValueDLG.h"
#include "GUI/Settings/FileChoosers.h"
#include "GUI/Settings/SettingsTreeWidget.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/SystemInfo.h"
#include "Zan/Assert.h"
#include "Zan/CaseFolding.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

constexpr std::uint32_t kDialogId = 179;
constexpr auto kHelpInterval = std::chrono::seconds(2);
constexpr std::string_view kRightClick = "RCLICK:";
constexpr const char* kIniFilter = ".INI files (*.INI)|*.INI|All Files (*.*)|*.*||";

// Shared by the editors of the process: while one rebuilds its tree, a nested RefreshTree or one
// of another editor returns false and does nothing.
bool g_refreshing = false;

/// The help pages lie beside the program; a missing one is told to the user.
void OpenHelpBesideProgram(std::string_view page) {
    // "a.htm#b" opens the page "a.htm" at "b". Without a mark, substr(0, npos) is the whole text
    // and the second part is empty.
    const size_t mark = page.find('#');
    OpenHelpPage(page.substr(0, mark), mark == std::string_view::npos ? std::string_view() : page.substr(mark + 1));
}

// The opener is made on first use and shared by the editors, so it can be replaced before one
// exists.
ConfigDLG::HelpOpener& HelpOpenerSlot() {
    static ConfigDLG::HelpOpener opener = OpenHelpBesideProgram;
    return opener;
}

/// The keys that are the editor's, in the tree or while a value is typed in the field.
bool IsEditorKey(int key, bool editing, bool fromTree) {
    // This must agree with HandleKey: a key claimed here is kept from the widget that has the
    // focus. Letters and Delete are therefore left to the field during an edit, and Up and Down to
    // the tree outside one.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
    case Qt::Key_Escape: return true;
    case Qt::Key_Up:
    case Qt::Key_Down: return editing;
    case Qt::Key_F1: return fromTree;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_U:
    case Qt::Key_D:
    case Qt::Key_Delete: return fromTree && !editing;
    default: return false;
    }
}

QPushButton* MakeButton(const char* text, const char* id, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(id);
    // Buttons in a QDialog are auto-default unless told otherwise, and Return would press one of
    // them; here Return edits the selected item.
    button->setAutoDefault(false);
    return button;
}

} // namespace

/// What an item of the tree stands for.
struct ConfigDLG::Selected {
    // The kind decides which members may be read: `object` is null for None, `record` is below 0
    // for a section header, and `key` counts for a key alone.
    enum class Kind { None, Section, Record, Key } kind = Kind::None;
    TreeItem item = 0;
    int section = -1;
    int record = -1;
    int key = -1;
    Config::Base* object = nullptr; ///< The record, or the prototype of a section header.
};

// Makes the widgets and connections, but leaves the tree empty until showEvent. The help clock
// starts at the present, so ShowItemHelp opens nothing in the first two seconds.
ConfigDLG::ConfigDLG(QWidget* parent, Config& store)
    : QDialog(parent), m_store(&store), m_lastHelp(std::chrono::steady_clock::now()) {
    setObjectName("179");
    setWindowTitle(QString::fromUtf8(Tr("Configuration")));
    setSizeGripEnabled(true);
    setWindowIcon(LoadIconResource(ResourceId::SmallIcon));

    m_tree = new SettingsTreeWidget(this);
    // As a child of the viewport the field shares its coordinates, so EditItem can place it with
    // the rectangle that visualItemRect gives.
    m_valueField = new QLineEdit(m_tree->viewport());
    m_valueField->setObjectName("1086");
    m_valueField->hide();
    m_tree->installEventFilter(this);
    m_valueField->installEventFilter(this);

    auto* ok = MakeButton("OK", "1", this);
    auto* cancel = MakeButton("Cancel", "2", this);
    m_loadButton = MakeButton(Tr("Load..."), "1066", this);
    m_saveButton = MakeButton(Tr("Save..."), "1067", this);
    m_button1 = MakeButton("", "1068", this);
    m_button2 = MakeButton("", "1069", this);
    m_button1->hide();
    m_button2->hide();

    // Two rows, so that a narrow pane shows every label whole.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {ok, cancel, m_loadButton, m_saveButton})
        buttons->addWidget(button);
    auto* extraButtons = new QHBoxLayout;
    extraButtons->addWidget(m_button1);
    extraButtons->addWidget(m_button2);
    extraButtons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    layout->addLayout(extraButtons);

    connect(ok, &QPushButton::clicked, this, &ConfigDLG::accept);
    connect(cancel, &QPushButton::clicked, this, &ConfigDLG::reject);
    connect(m_loadButton, &QPushButton::clicked, this, [this] {
        // A handler set by SetLoadHandler takes the button over entirely; the file dialog and the
        // refresh below belong to the default action.
        if (m_loadHandler)
            return m_loadHandler();
        QWidget* owner = parentWidget();
        // The owner takes no input while the file is chosen and loaded, and gets it back whether
        // or not the load succeeded.
        if (owner)
            owner->setEnabled(false);
        if (LoadFromIniFile(*m_store, this))
            RefreshTree();
        if (owner)
            owner->setEnabled(true);
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (m_saveHandler)
            return m_saveHandler();
        SaveToIniFile(*m_store, this);
    });
    connect(m_button1, &QPushButton::clicked, this, [this] {
        if (m_button1Handler)
            m_button1Handler();
    });
    connect(m_button2, &QPushButton::clicked, this, [this] {
        if (m_button2Handler)
            m_button2Handler();
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditItem(m_tree->HandleOf(item), true, false); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, &ConfigDLG::OnContextMenu);
    connect(&m_timer, &QTimer::timeout, this, &ConfigDLG::OnTimer);
}

// The store may be gone by now: a close handler may delete it. Its handles were forgotten on closing, and a handle
// that was not is never used again for another item.
ConfigDLG::~ConfigDLG() = default;

// A new record starts with the values of its section's prototype, which itself stays as it is.
std::unique_ptr<Config::Base> ConfigDLG::CreateRecord(const Config::Base& prototype) {
    return prototype.Clone();
}

// An empty label hides the button, though its handler stays stored. For Load and Save an empty
// handler brings back the default action, since the click tests the slot.
void ConfigDLG::SetButton(QPushButton* button, ButtonHandler& slot, ButtonHandler handler, std::string_view label) {
    slot = std::move(handler);
    button->setText(ToQt(label));
    button->setVisible(!label.empty());
}

void ConfigDLG::SetButton1(ButtonHandler handler, std::string_view label) {
    SetButton(m_button1, m_button1Handler, std::move(handler), label);
}

void ConfigDLG::SetButton2(ButtonHandler handler, std::string_view label) {
    SetButton(m_button2, m_button2Handler, std::move(handler), label);
}

void ConfigDLG::SetSaveHandler(ButtonHandler handler, std::string_view label) {
    SetButton(m_saveButton, m_saveHandler, std::move(handler), label);
}

void ConfigDLG::SetLoadHandler(ButtonHandler handler, std::string_view label) {
    SetButton(m_loadButton, m_loadHandler, std::move(handler), label);
}

// Tells the close handler of a cancel with the code that reject uses. Its answer is ignored, and
// the dialog itself is neither hidden nor changed.
void ConfigDLG::NotifyCancel() {
    if (m_closeHandler)
        m_closeHandler(2);
}

// Read once, by the first showEvent, so it has to be called before the dialog is shown.
void ConfigDLG::SetInitialExpansion(int section, int record) {
    m_expandSection = section;
    m_expandRecord = record;
}

// Before the first show just the handler and period are kept, and showEvent starts the timer.
// After it the timer starts here.
void ConfigDLG::SetTimerHandler(int periodMs, TimerHandler handler) {
    m_timerHandler = std::move(handler);
    m_timer.setInterval(periodMs);
    if (m_opened && m_timerHandler)
        m_timer.start();
}

void ConfigDLG::SetTitle(std::string_view title) {
    setWindowTitle(ToQt(title));
}

// An empty opener restores the default one. The change holds for the editors already open too.
void ConfigDLG::SetHelpOpener(HelpOpener opener) {
    HelpOpenerSlot() = opener ? std::move(opener) : HelpOpener(OpenHelpBesideProgram);
}

void ConfigDLG::OpenHelp(std::string_view page) {
    HelpOpenerSlot()(page);
}

void ConfigDLG::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event comes at each showing. The later ones keep the tree, its selection and the
    // window's place as the user left them.
    if (m_opened)
        return;
    m_opened = true;
    // The handles read below are given out by this build, so it has to come first.
    RefreshTree();
    if (m_store->SectionCount() > 0)
        m_tree->SetExpanded(m_store->Prototype(0).treeItem, true);
    // Positions out of range are passed over: with three records, a record position of 3 opens the
    // section but selects nothing. The record's position counts only when the section's is valid.
    if (m_expandSection >= 0 && m_expandSection < m_store->SectionCount()) {
        m_tree->SetExpanded(m_store->Prototype(m_expandSection).treeItem, true);
        if (m_expandRecord >= 0 && m_expandRecord < m_store->RecordCount(m_expandSection)) {
            const TreeItem record = m_store->Record(m_expandSection, m_expandRecord).treeItem;
            m_tree->SetExpanded(record, true);
            m_tree->SelectItem(record);
        }
    }
    TranslateWindow(this);
    // In a pane the tree may get short, so that two editors and the control window fit on a small screen.
    if (isWindow()) {
        setMinimumSize(314, 200);
        // A pane's place is set by the window round it, so only a window of its own restores the
        // rectangle that Close saved under this id.
        DlgValueKeeper::Instance().RestoreWindowRect(*this, kDialogId);
    }
    if (m_timerHandler)
        m_timer.start();
}

void ConfigDLG::moveEvent(QMoveEvent* event) {
    m_moved = true;
    QDialog::moveEvent(event);
}

void ConfigDLG::resizeEvent(QResizeEvent* event) {
    m_moved = true;
    QDialog::resizeEvent(event);
}

void ConfigDLG::OnTimer() {
    // The flag tells whether the dialog was moved or resized since the last tick. It is cleared
    // after the call, so a move that arrives while the handler runs is not reported at the next
    // tick.
    if (m_timerHandler)
        m_timerHandler(*this, m_moved);
    m_moved = false;
}

// Actions resolve a handle afresh instead of keeping a Selected, because a chooser, a handler or a
// reload may change the store in between.
ConfigDLG::Selected ConfigDLG::Resolve(TreeItem item) const {
    Selected selected;
    selected.item = item;
    if (!item)
        return selected;
    // Keys are tried first. This search yields the record and the key's position, and the second
    // one adds the record's position and its section.
    if (Config::Base* record = m_store->FindRecordByKeyItem(item, &selected.key)) {
        selected.kind = Selected::Kind::Key;
        selected.object = m_store->FindRecordByTreeItem(item, false, &selected.record, &selected.section, true);
        ZAN_ASSERT(selected.object == record);
        return selected;
    }
    selected.object = m_store->FindRecordByTreeItem(item, true, &selected.record, &selected.section, false);
    if (!selected.object)
        return selected;
    // A match without a record position is the section's prototype, which stands for the header.
    selected.kind = selected.record < 0 ? Selected::Kind::Section : Selected::Kind::Record;
    return selected;
}

// Rebuilds the whole tree from the store. False means that nothing was done, because a rebuild is
// under way or there is no store.
bool ConfigDLG::RefreshTree() {
    if (g_refreshing || !m_store)
        return false;
    g_refreshing = true;
    const Selected before = Resolve(m_tree->SelectedItem());
    m_store->BuildTree(*m_tree);
    // A key has to be selected again through the handle that its record holds after the build,
    // found by position. The check allows for a record that now has fewer keys or no row for this
    // one. Callers that need a record selected do it themselves.
    if (before.kind == Selected::Kind::Key) {
        const std::vector<TreeItem>& keys = before.object->GetTreeItems();
        if (before.key < static_cast<int>(keys.size()) && keys[before.key])
            m_tree->SelectItem(keys[before.key]);
    }
    g_refreshing = false;
    return true;
}

// True means that a chooser was run, even if the user cancelled it, and OnContextMenu then shows
// no menu. False covers the rest, including an edit begun in the field. A zero item stands for the
// selected one.
bool ConfigDLG::EditItem(TreeItem item, bool selectAll, bool rightClick) {
    // There is one field for all rows, so an open edit is stored before the field moves to
    // another.
    if (m_editing)
        EndValueEdit(false);
    if (!item)
        item = m_tree->SelectedItem();
    m_tree->SelectItem(item);
    const Selected selected = Resolve(item);
    if (selected.kind == Selected::Kind::None)
        return false;
    // OpenProperties works on the selection, which is why the item was selected above. A right
    // click on a record passes by and returns false, which leads to the context menu.
    if (selected.kind == Selected::Kind::Section || (selected.kind == Selected::Kind::Record && !rightClick)) {
        OpenProperties();
        return false;
    }
    if (selected.kind != Selected::Kind::Key)
        return false;
    Config::Base& record = *selected.object;
    String& value = *record.GetValueAt(selected.key);
    if (Config::Base::IsReadOnly(value.View()))
        return false;

    const std::string_view key = record.GetKeyAt(selected.key).View();
    // Names and actions are parallel lists, so the shorter one bounds the search. The first entry
    // that fits the key and has a handler wins.
    const int count = static_cast<int>(std::min(size_t(m_store->schemaKeys.Amount()), m_store->schemaActions.size()));
    for (int entry = 0; entry < count; ++entry) {
        std::string_view name = m_store->schemaKeys[entry].View();
        if (rightClick) {
            // A right click looks at prefixed entries alone and cuts the prefix: "RCLICK:x" serves
            // the key "x". Other edits compare the name whole, so that entry does not fit "x"
            // there.
            if (!name.starts_with(kRightClick))
                continue;
            name.remove_prefix(kRightClick.size());
        }
        const Config::Action::Handler handler = m_store->schemaActions[entry].handler;
        if (!handler || !EqualsAsciiNoCase(name, key))
            continue;
        // The scope ends with the lambda, so IsBusy counts the chooser while it runs and no longer
        // when its result is stored.
        const std::optional<String> result = [&] {
            const ChangeValueDLG::ChooserScope running;
            return handler(value, this, *m_store, &record);
        }();
        if (!result)
            return true;
        // The chooser may have reloaded the store: find the record again.
        const Selected again = Resolve(item);
        // Until this test passes, `record` may refer to an object that is gone, so its address is
        // compared and nothing is read through it. On a mismatch the result is dropped and the
        // tree rebuilt.
        if (again.object != &record)
            return RefreshTree(), true;
        *record.GetValueAt(selected.key) = *result;
        // Validate runs before the row is relabelled, so that the tree shows the value as the
        // check left it.
        record.Validate(*m_store);
        ShowEditedValue(item, record, selected.key);
        return true;
    }
    if (rightClick)
        return false;

    QTreeWidgetItem* row = m_tree->ItemOf(item);
    const QRect rect = m_tree->visualItemRect(row);
    m_tree->setFocus();
    m_valueField->setText(ToQt(value.View()));
    // With a row starting at 20 in a viewport 300 wide, the field starts at 22 and is 276 wide,
    // which leaves 2 free at the right edge. Its height is at least its own size hint, so it may
    // cover part of the next row.
    m_valueField->setGeometry(rect.left() + 2, rect.top(), m_tree->viewport()->width() - rect.left() - 4,
                              std::max(rect.height(), m_valueField->sizeHint().height()));
    // With all text selected, the first typed character replaces the value; otherwise the user
    // continues from the old one.
    if (selectAll)
        m_valueField->selectAll();
    else
        m_valueField->deselect();
    m_valueField->show();
    m_valueField->raise();
    m_valueField->setFocus();
    // Set last, because eventFilter ends an edit when the field loses the focus, and focus changes
    // while the field is being placed must not end this one.
    m_editing = true;
    m_editedItem = item;
    return false;
}

// Closes the field and stores its text, or drops the text if `cancel` is set. Without an open edit
// it does nothing, so callers need not be exact about the state.
void ConfigDLG::EndValueEdit(bool cancel) {
    if (!m_editing)
        return;
    // Cleared before the field is hidden: hiding it and focusing the tree send it a FocusOut, on
    // which eventFilter would otherwise call this method again.
    m_editing = false;
    const std::string text = FromQt(m_valueField->text());
    m_valueField->hide();
    m_tree->setFocus();
    // If the edited key has left the store in the meantime, the handle resolves to something else
    // or to nothing, and the typed text is dropped.
    const Selected selected = Resolve(m_editedItem);
    if (selected.kind != Selected::Kind::Key)
        return;
    Config::Base& record = *selected.object;
    if (!cancel) {
        String& value = *record.GetValueAt(selected.key);
        if (value.View() != text) {
            value = String(text);
            m_store->MarkChanged();
        }
        // The callback is told of each edit that was not cancelled, even when the text stayed the
        // same, whereas MarkChanged needs a real difference.
        if (m_valueChanged)
            m_valueChanged(record, selected.key);
    }
    // After a cancel too, the record is checked and its row written again.
    record.Validate(*m_store);
    ShowEditedValue(m_editedItem, record, selected.key);
}

// Relabels the key's row and its record's row in place. Without a rebuild the handles, the
// selection and the expanded rows stay as they are.
void ConfigDLG::ShowEditedValue(TreeItem item, Config::Base& record, int key) {
    m_tree->SetItemText(item, m_store->KeyItemText(record, key));
    // The record's own label may show the value too, as a material's shows its file.
    if (!record.IsSingleRecord())
        m_tree->SetItemText(record.treeItem, String(record.GetSummary().View().substr(0, 1023)));
}

// Acts on the selected item: a key goes to EditItem, a record to its own dialog, and a section
// header has nothing to open.
void ConfigDLG::OpenProperties() {
    const Selected selected = Resolve(m_tree->SelectedItem());
    if (selected.kind == Selected::Kind::Key) {
        EditItem(selected.item, true, false);
        return;
    }
    if (selected.kind != Selected::Kind::Record)
        return;
    Config::Base& record = *selected.object;
    const bool expanded = m_tree->IsExpanded(record.treeItem);
    // The dialog edits the record in place, so the old values have to be copied to tell afterwards
    // which keys changed.
    std::vector<std::string> before;
    for (const String* value : record.GetValues(false))
        before.emplace_back(value->View());
    if (!record.EditDialog(*m_store, this, true))
        return;
    if (m_valueChanged) {
        const Array<String*>& values = record.GetValues(false);
        // With "1", "5" before and "1", "7" after, the callback is called once, for key 1. The
        // double bound covers a dialog that changed the number of values.
        for (size_t key = 0; key < values.Amount() && key < before.size(); ++key) {
            if (values[key]->View() != before[key])
                m_valueChanged(record, static_cast<int>(key));
        }
    }
    // The rebuild comes after the callbacks, so what they change in the record shows as well. The
    // record's row is then opened or folded as it was.
    RefreshTree();
    m_tree->SetExpanded(record.treeItem, expanded);
}

// Expects the new record to be in the store already, since it needs a row to be selected while its
// dialog is open. Cancel takes it out again and goes back to `previous`, the item selected before;
// the store is marked as changed only after OK.
bool ConfigDLG::FinishNewRecord(int section, int index, const Config::Base& previous) {
    Config::Base& record = m_store->Record(section, index);
    RefreshTree();
    m_tree->SelectItem(record.treeItem);
    if (!record.EditDialog(*m_store, this, true)) {
        m_store->RemoveRecord(section, index);
        m_tree->SelectItem(previous.treeItem);
        RefreshTree();
        return false;
    }
    m_store->MarkChanged();
    RefreshTree();
    m_tree->SelectItem(m_store->Record(section, index).treeItem);
    return true;
}

// A new record goes right behind the selected one, so with record 2 selected it becomes record 3;
// with a section header selected it becomes the first. Copying from a header clones the prototype.
void ConfigDLG::InsertRecord(bool copy) {
    const Selected selected = Resolve(m_tree->SelectedItem());
    if (selected.kind != Selected::Kind::Section && selected.kind != Selected::Kind::Record)
        return;
    const Config::Base& prototype = m_store->Prototype(selected.section);
    if (prototype.IsSingleRecord() || !prototype.CanInsert())
        return;
    std::unique_ptr<Config::Base> record = copy ? selected.object->Clone() : CreateRecord(prototype);
    // The record's own header decides its section, not the selection. A record whose header no
    // section has is destroyed on return.
    const int section = m_store->FindSectionByHeader(record->GetHeader());
    if (section < 0)
        return;
    const int index = selected.kind == Selected::Kind::Record ? selected.record + 1 : 0;
    m_store->InsertRecord(section, index, std::move(record));
    FinishNewRecord(section, index, *selected.object);
}

// Removes the record without asking the user. Section headers, single records and records that
// refuse removal are left alone.
void ConfigDLG::RemoveRecord() {
    const Selected selected = Resolve(m_tree->SelectedItem());
    if (selected.kind != Selected::Kind::Record || selected.object->IsSingleRecord() || !selected.object->CanRemove())
        return;
    m_store->RemoveRecord(selected.section, selected.record);
    m_store->MarkChanged();
    RefreshTree();
}

void ConfigDLG::MoveRecord(int step) {
    const Selected selected = Resolve(m_tree->SelectedItem());
    if (selected.kind != Selected::Kind::Record || selected.object->IsSingleRecord() || !selected.object->CanMove())
        return;
    // Moving stops at the ends: of three records, record 0 moved by -1 gives -1 and record 2 moved
    // by 1 gives 3, and both are refused.
    const int other = selected.record + step;
    if (other < 0 || other >= m_store->RecordCount(selected.section))
        return;
    m_store->SwapRecords(selected.section, selected.record, other);
    m_store->MarkChanged();
    RefreshTree();
    // The record is selected through its pointer instead of its old position, so that the
    // selection follows the move and the key can be pressed again.
    m_tree->SelectItem(selected.object->treeItem);
}

void ConfigDLG::RunCommand(int command) {
    switch (command) {
    case Insert: return InsertRecord(false);
    case Copy: return InsertRecord(true);
    case Remove: return RemoveRecord();
    case MoveUp: return MoveRecord(-1);
    case MoveDown: return MoveRecord(1);
    case Properties: return OpenProperties();
    case Help: return ShowItemHelp();
    default: return;
    }
}

// Returns null if the item offers no command. The menu is not yet shown; the caller does that.
QMenu* ConfigDLG::BuildContextMenu(TreeItem item) {
    const Selected selected = Resolve(item);
    if (selected.kind == Selected::Kind::None)
        return nullptr;
    // The commands act on the selection when they are triggered, so the item under the mouse has
    // to be the selected one.
    m_tree->SelectItem(item);
    auto* menu = new QMenu(this);
    // The menu is shown without waiting for it, so it frees itself on closing instead of staying a
    // child of the dialog.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt shows the part of a text behind the tab in the shortcut column. It is a hint only; the
    // keys themselves are handled by HandleKey.
    const auto add = [this, menu](const std::string& text, int command) {
        QAction* action = menu->addAction(ToQt(text));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    };
    const Config::Base& prototype = m_store->Prototype(selected.section);
    if (!prototype.IsSingleRecord() && prototype.CanInsert())
        add(std::string(Tr("Insert ")) + prototype.GetName() + "...\tA", Insert);
    if (selected.kind == Selected::Kind::Record && !selected.object->IsSingleRecord()) {
        if (selected.object->CanInsert())
            add(Tr("Make copy\tC"), Copy);
        if (selected.object->CanRemove())
            add(Tr("Remove\tdel"), Remove);
        if (selected.object->CanMove()) {
            menu->addSeparator();
            add(Tr("Move up\tU"), MoveUp);
            add(Tr("Move down\tD"), MoveDown);
            menu->addSeparator();
        }
    }
    if (selected.kind == Selected::Kind::Record)
        add(Tr("Properties...\tspace"), Properties);
    else if (selected.kind == Selected::Kind::Key)
        add(Tr("Change...\tspace"), Properties);
    if (!selected.object->GetHelpPage().IsEmpty()) {
        menu->addSeparator();
        add(Tr("Help\tF1"), Help);
    }
    // This happens for a section that allows no insertion and has no help page.
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void ConfigDLG::OnContextMenu(QPoint point) {
    const TreeItem item = m_tree->ItemFromPos(point);
    // EditItem goes first, for a chooser that the schema gives to the right click. It also ends an
    // open edit, so the menu's commands meet stored values.
    if (!item || EditItem(item, false, true))
        return;
    activateWindow();
    if (QMenu* menu = BuildContextMenu(item))
        menu->popup(m_tree->viewport()->mapToGlobal(point));
}

void ConfigDLG::ShowItemHelp() {
    const auto now = std::chrono::steady_clock::now();
    // Ignores repeats within two seconds, such as those of a key held down, which would open the
    // page over and over.
    if (now - m_lastHelp < kHelpInterval)
        return;
    // Noted before the item is looked at, so a request for an item without help starts the
    // interval as well.
    m_lastHelp = now;
    const Selected selected = Resolve(m_tree->SelectedItem());
    if (selected.kind == Selected::Kind::None || selected.object->GetHelpPage().IsEmpty())
        return;
    std::string page(selected.object->GetHelpPage().View());
    // The key's name becomes the anchor: key "x" of page "a.htm" asks for "a.htm#x", which the
    // default opener splits again at the mark.
    if (selected.kind == Selected::Kind::Key)
        page += "#" + std::string(selected.object->GetKeyAt(selected.key).View());
    OpenHelp(page);
}

// True means that the key was used up. A false result lets the widget treat it in its usual way.
bool ConfigDLG::HandleKey(int key, bool fromTree) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        // During an edit these keys store the value. Outside one they begin an edit, where Return
        // and Enter select the whole text and Space and F2 do not.
        if (m_editing)
            EndValueEdit(false);
        else
            EditItem(0, key != Qt::Key_Space && key != Qt::Key_F2, false);
        return true;
    case Qt::Key_Escape:
        // The first Escape drops the typed text, and the next one closes the dialog as Cancel
        // does.
        if (m_editing)
            EndValueEdit(true);
        else
            reject();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!m_editing)
            return false;
        // The key ends the edit and then moves in the tree, as it would have there.
        EndValueEdit(false);
        if (QTreeWidgetItem* current = m_tree->currentItem()) {
            QTreeWidgetItem* next = key == Qt::Key_Up ? m_tree->itemAbove(current) : m_tree->itemBelow(current);
            if (next)
                m_tree->setCurrentItem(next);
        }
        return true;
    case Qt::Key_F1: ShowItemHelp(); return true;
    default: break;
    }
    // From here on keys are commands on records, which must not fire while the user types a value.
    if (!fromTree || m_editing)
        return false;
    switch (key) {
    case Qt::Key_A: InsertRecord(false); return true;
    case Qt::Key_C: InsertRecord(true); return true;
    case Qt::Key_U: MoveRecord(-1); return true;
    case Qt::Key_D: MoveRecord(1); return true;
    case Qt::Key_Delete: RemoveRecord(); return true;
    default: return false;
    }
}

bool ConfigDLG::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        // Qt delivers both event types as QKeyEvent, so the cast holds. Keys with Ctrl or Alt are
        // let through below, so Ctrl+C is not taken for the copy command C.
        const auto* press = static_cast<QKeyEvent*>(event);
        const bool fromTree = watched == m_tree;
        // Typed text goes to the field; only the keys that end the edit are the editor's there.
        if ((!fromTree && !m_editing) || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
            !IsEditorKey(press->key(), m_editing, fromTree))
            return false;
        // Told first, the editor keeps its keys from the shortcuts of the window round it.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return HandleKey(press->key(), fromTree);
    }
    // Clicking elsewhere stores the text as Return does. The event still goes on, since the field
    // has to handle the loss of focus itself.
    if (watched == m_valueField && event->type() == QEvent::FocusOut && m_editing)
        EndValueEdit(false);
    return QDialog::eventFilter(watched, event);
}

// Common to OK (1) and Cancel (2); false means that the dialog stays open. Cancel drops the text
// in the field, but values stored earlier are not put back here.
bool ConfigDLG::Close(int code) {
    if (m_editing)
        EndValueEdit(code == 2);
    // The edit above needed the handles, so it ends first. They are forgotten before the handler
    // is called because it may delete the store, and after it has agreed the store is not touched
    // again.
    m_store->ForgetTreeItems();
    if (m_closeHandler && !m_closeHandler(code)) {
        // A refusal keeps the dialog in use, so the tree and the handles just forgotten are built
        // again.
        RefreshTree();
        return false;
    }
    if (isWindow())
        DlgValueKeeper::Instance().SaveWindowRect(*this, kDialogId);
    m_timer.stop();
    return true;
}

void ConfigDLG::accept() {
    if (!Close(1))
        return;
    QDialog::accept();
    // Sent last, when the dialog has been hidden and its result set.
    emit closed(1);
}

void ConfigDLG::reject() {
    if (!Close(2))
        return;
    QDialog::reject();
    emit closed(2);
}

std::string ConfigDLG::StartName(const Config& store) {
    std::string name =
        store.FilePath().IsEmpty() ? std::string(store.DefaultFileName().View()) : std::string(store.FilePath().View());
    // Doubled separators become one; a path of the form "//host" keeps its two.
    const bool network = name.size() > 2 && name.starts_with("//");
    // Searching from the start each time also shortens longer runs: "a///b" becomes "a//b" and
    // then "a/b". "//host//a" shrinks to "/host/a", and the return adds the slash that a network
    // path needs.
    for (size_t at; (at = name.find("//")) != std::string::npos;)
        name.erase(at, 1);
    return network ? "/" + name : name;
}

// False stands for a cancelled dialog as well as a failure. Failures are told to the user here, so
// the caller has only to refresh its view after a success.
bool ConfigDLG::LoadFromIniFile(Config& store, QWidget* parent) {
    (void)parent;
    const std::optional<std::string> path =
        AskForFileName(false, Tr("Open .INI file "), Tr(kIniFilter), StartName(store), "ini");
    if (!path)
        return false;
    if (!FileExists(*path)) {
        TitledMessageBoxF("", BoxStyle::IconExclamation, Tr("File \"%s\" not found."), path->c_str());
        return false;
    }
    if (!store.ReplaceFromFile(*path)) {
        TitledMessageBox(Tr("Unable to load config."), Tr("Kestrubal Scapelor"));
        return false;
    }
    // Other kinds of store can be loaded here too; the cast gives null for them, and nothing is
    // applied to the viewer.
    if (auto* settings = dynamic_cast<ZanSCConfiguration*>(&store))
        settings->ApplyToViewer(true);
    return true;
}

// Returns true only when the file was written. A cancel is silent, while a failed save shows the
// system's text for the error that the store kept.
bool ConfigDLG::SaveToIniFile(Config& store, QWidget* parent) {
    (void)parent;
    const std::optional<std::string> path =
        AskForFileName(true, Tr("Save .INI file "), Tr(kIniFilter), StartName(store), "ini");
    if (!path)
        return false;
    if (store.Save(*path))
        return true;
    TitledMessageBox(std::string(Tr("Unable to save config.")) + "\n" + GetSystemErrorText(store.SaveError()),
                     Tr("Kestrubal Scapelor"));
    return false;
}

} // namespace ZanLib
