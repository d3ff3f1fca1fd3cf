/*
 * Lets the user edit the values of one configuration record in a table of keys and values. Typed
 * text and chooser results go into the record at once, so Cancel has to write back the values
 * copied when the dialog was built. The table is rebuilt from the record after a change, with a
 * flag that keeps the rebuild from being taken for user input. Open dialogs stand in a shared
 * list, newest last, which closing relies on. The entry point repeats the dialog until the record
 * validates or the user cancels.
 */
#include "GUI/Settings/ChangeValueDLG.h"

#include "Config/ConfigBase.h"
#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "GUI/Kit/WindowPlacement.h"
#include "GUI/Settings/ConfigDLG.h"
#include "General/Translator.h"
#include "Zan/Assert.h"
#include "Zan/CaseFolding.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

// The number under which the window's rectangle is saved and restored.
constexpr std::uint32_t kDialogId = 143;
// Begins the schema keys whose chooser answers a right click instead of a left one.
constexpr std::string_view kRightClick = "RCLICK:";

// The pointers are not owned. A dialog enters in its constructor and leaves when it is accepted,
// rejected or destroyed.
std::vector<ChangeValueDLG*> g_instances;
// A count and not a flag, because a chooser may open another dialog that runs a chooser of its
// own.
int g_choosersRunning = 0;

} // namespace

ChangeValueDLG::ChangeValueDLG(Config::Base& record, Config& store, std::string_view prompt, QWidget* parent)
    : QDialog(parent), m_record(record), m_store(store) {
    setObjectName("143");
    setWindowTitle(QString::fromUtf8(Tr("Change setting")));
    setSizeGripEnabled(true);
    setMinimumSize(250, 230);
    // Copies of the texts, since the strings in the record are overwritten during editing.
    for (const String* value : record.GetValues(false))
        m_openingValues.emplace_back(value->View());

    m_prompt = new QLabel(ToQt(Tr(std::string(prompt).c_str())), this);
    m_prompt->setObjectName("1096");
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setTextFormat(Qt::PlainText);
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName("1095");
    m_list->setHorizontalHeaderLabels({QString::fromUtf8(Tr("Key")), QString::fromUtf8(Tr("Value"))});
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    for (QAbstractButton* button : buttons->buttons())
        static_cast<QPushButton*>(button)->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &ChangeValueDLG::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ChangeValueDLG::reject);
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { RunChooser(row, false); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](QPoint point) {
        // Gives -1 for a click below the last row, which then has no effect.
        const int row = m_list->rowAt(point.y());
        if (row >= 0) {
            m_list->selectRow(row);
            RunChooser(row, true);
        }
    });
    connect(m_list, &QTableWidget::cellChanged, this, &ChangeValueDLG::OnCellChanged);

    FillList();
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    // A long value counts for 400 at most: columns of 120 and 700 ask for 120 + 400 + 60 = 580.
    // The window starts no smaller than 319 by 278.
    const int width = m_list->columnWidth(0) + std::min(400, m_list->columnWidth(1)) + 60;
    resize(std::max(319, width),
           std::max(278, m_list->rowCount() * m_list->verticalHeader()->defaultSectionSize() + 160));
    TranslateWindow(this);
    g_instances.push_back(this);
    // A saved rectangle replaces the size worked out above, so fitting to the screen has to come
    // after it.
    DlgValueKeeper::Instance().RestoreWindowRect(*this, kDialogId);
    KeepOnScreen(*this); // a record of many keys is taller than a small screen
}

ChangeValueDLG::~ChangeValueDLG() {
    // Does nothing if closing has already taken the dialog out of the list.
    std::erase(g_instances, this);
}

const std::vector<ChangeValueDLG*>& ChangeValueDLG::Instances() {
    return g_instances;
}

bool ChangeValueDLG::IsShown(int key) const {
    return !m_record.IsKeyHidden(m_record.GetKeyAt(key).View());
}

// Row and key numbers part ways once a key is hidden: with key 1 hidden, row 1 shows key 2. The
// key's index is therefore stored in the row's first item. It is checked against the record as it
// is now, and -1 means that the row can't be used.
int ChangeValueDLG::KeyOfRow(int row) const {
    const QTableWidgetItem* item = m_list->item(row, 0);
    if (!item)
        return -1;
    const int key = item->data(Qt::UserRole).toInt();
    const int count = static_cast<int>(std::min(m_record.GetKeys().Amount(), m_record.GetValues(false).Amount()));
    return key >= 0 && key < count ? key : -1;
}

void ChangeValueDLG::FillList() {
    // Setting items raises cellChanged, which would write the displayed texts back into the
    // record.
    m_filling = true;
    // Emptying the table loses the current row, so it is remembered and set again if that row
    // still exists.
    const int current = m_list->currentRow();
    m_list->setRowCount(0);
    const Array<String>& keys = m_record.GetKeys();
    const Array<String*>& values = m_record.GetValues(false);
    // Keys and values are separate lists; the shorter one sets the end, so that neither is read
    // past it.
    for (int key = 0; key < static_cast<int>(std::min(keys.Amount(), values.Amount())); ++key) {
        if (!IsShown(key))
            continue;
        // The mark is part of the stored value. It is stripped for display, and the key is put in
        // angle brackets instead.
        const bool readOnly = Config::Base::IsReadOnly(values[key]->View());
        const std::string name = Tr(keys[key].CStr());
        auto* keyItem = new QTableWidgetItem(ToQt(readOnly ? "<" + name + ">" : name));
        keyItem->setData(Qt::UserRole, key);
        keyItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        const String shown = m_record.GetValueTextAt(key, m_store);
        auto* valueItem = new QTableWidgetItem(ToQt(Config::Base::WithoutReadOnlyMark(shown.View())));
        valueItem->setFlags(readOnly ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                     : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        m_list->setItem(row, 0, keyItem);
        m_list->setItem(row, 1, valueItem);
    }
    if (current >= 0 && current < m_list->rowCount())
        m_list->setCurrentCell(current, 1);
    m_filling = false;
}

// Looks for the first schema entry that matches the row's key and the kind of click, and runs its
// handler. True means that a handler ran, even if the user cancelled it; false means that the row
// has no chooser or can't be changed.
bool ChangeValueDLG::RunChooser(int row, bool rightClick) {
    const int key = KeyOfRow(row);
    if (key < 0)
        return false;
    String& value = *m_record.GetValueAt(key);
    if (Config::Base::IsReadOnly(value.View()))
        return false;
    const std::string_view name = m_record.GetKeyAt(key).View();
    // Schema keys and actions belong together by index, so the search stops at the end of the
    // shorter list.
    const int count = static_cast<int>(std::min(size_t(m_store.schemaKeys.Amount()), m_store.schemaActions.size()));
    for (int entry = 0; entry < count; ++entry) {
        std::string_view schemaKey = m_store.schemaKeys[entry].View();
        if (rightClick) {
            // A right click considers only prefixed entries and compares what follows the prefix.
            // On a left click the prefix stays in the name, so such an entry doesn't match the
            // plain key.
            if (!schemaKey.starts_with(kRightClick))
                continue;
            schemaKey.remove_prefix(kRightClick.size());
        }
        const Config::Action::Handler handler = m_store.schemaActions[entry].handler;
        if (!handler || !EqualsAsciiNoCase(schemaKey, name))
            continue;
        // The scope object counts the chooser as running for exactly as long as the handler takes.
        // An empty result leaves the value as it was.
        const std::optional<String> result = [&] {
            const ChooserScope running;
            return handler(value, this, m_store, &m_record);
        }();
        if (!result)
            return true;
        *m_record.GetValueAt(key) = *result;
        // The handler is given the whole record, so all rows are read again and not just this one.
        FillList();
        m_list->setCurrentCell(row, 1);
        return true;
    }
    return false;
}

// Stores a typed value in the record. For a key with a translated vocabulary nothing is stored,
// and the rebuild puts the old word back in place of what was typed.
void ChangeValueDLG::OnCellChanged(int row, int column) {
    if (m_filling || column != 1)
        return;
    const int key = KeyOfRow(row);
    if (key < 0 || Config::Base::IsReadOnly(m_record.GetValueAt(key)->View()))
        return;
    // A word of a fixed vocabulary is shown translated and changes only through its chooser.
    if (!m_store.IsTranslatedKey(m_record.GetKeyAt(key).View()))
        *m_record.GetValueAt(key) = String(FromQt(m_list->item(row, 1)->text()));
    // The list's delegate is still storing the edit into the item: the rows are rebuilt once it has done.
    QTimer::singleShot(0, this, &ChangeValueDLG::FillList);
}

void ChangeValueDLG::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && !helpPage.IsEmpty())
        return ConfigDLG::OpenHelp(helpPage.View());
    // Enter ends typing in the list, not the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_list->hasFocus())
        return;
    QDialog::keyPressEvent(event);
}

// Both ways of closing pass through here before the dialog hides. The newest dialog has to close
// first, which the assertion checks.
void ChangeValueDLG::Pop() {
    ZAN_ASSERT(!g_instances.empty() && g_instances.back() == this);
    std::erase(g_instances, this);
    DlgValueKeeper::Instance().SaveWindowRect(*this, kDialogId);
}

void ChangeValueDLG::accept() {
    // Moving the focus to the list closes the open cell editor. Its text then reaches the record
    // through OnCellChanged before the dialog ends and the record is validated.
    if (QWidget* editor = m_list->focusWidget(); editor && editor != m_list) // take what is being typed
        m_list->setFocus();
    Pop();
    QDialog::accept();
}

// Puts the opening texts back by index, within the bounds of both lists. The copies date from
// construction, so this also undoes changes from earlier rounds that failed validation.
void ChangeValueDLG::reject() {
    Pop();
    const Array<String*>& values = m_record.GetValues(true);
    for (size_t key = 0; key < values.Amount() && key < m_openingValues.size(); ++key)
        *values[key] = String(m_openingValues[key]);
    QDialog::reject();
}

// `parent` must be null or have been converted from a QWidget pointer, as it is cast back without
// a check. On true the record holds the new values; on false it has its opening values again.
bool ChangeValueDLG::EditRecord(Config::Base& record, Config& store, std::string_view prompt, void* parent) {
    ChangeValueDLG dialog(record, store, prompt, static_cast<QWidget*>(parent));
    dialog.helpPage = record.GetHelpPage();
    for (;;) {
        // OK takes the dialog out of the list even if validation then fails. It has to be entered
        // again before the next round, or the assertion on closing would fail. In the first round
        // the constructor has already entered it.
        if (std::ranges::find(g_instances, &dialog) == g_instances.end())
            g_instances.push_back(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (record.Validate(store))
            return true;
    }
}

// The counter also covers a chooser that runs while no dialog is in the list.
bool ChangeValueDLG::IsBusy() {
    return !g_instances.empty() || g_choosersRunning > 0;
}

ChangeValueDLG::ChooserScope::ChooserScope() {
    ++g_choosersRunning;
}

ChangeValueDLG::ChooserScope::~ChooserScope() {
    --g_choosersRunning;
}

// Hands the editor to the configuration code as a plain function, so the dialog is reached through
// that hook once this has run.
void ChangeValueDLG::Install() {
    Config::Base::SetValueEditor(&ChangeValueDLG::EditRecord);
}

} // namespace ZanLib
