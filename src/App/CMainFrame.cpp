/*
 * Builds the main window round a central view pane and a control dock, and turns the table from
 * Commands() into menus, shortcuts and tool buttons. The constructor creates the dock before the
 * menus, because building them puts buttons on it. Running a command refreshes the enabled and
 * checked states afterwards, and a timer repeats that for changes made elsewhere. Further windows
 * are docked at the right, either the program's own widgets or foreign native windows.
 * RestoreLayout has to run before ResetLayout, since it records the arrangement that a reset goes
 * back to.
 */
#include "App/CMainFrame.h"

#include "App/CZanSCDlg.h"
#include "App/Display.h"
#include "App/Shell.h"
#include "App/ViewPane.h"
#include "App/ViewerTools.h"
#include "Config/Language.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "GUI/Kit/WindowPlacement.h"
#include "General/EntryPoint.h"
#include "General/Locations.h"
#include "General/Translator.h"
#include "Platform/UserStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QWindow>

namespace ZanLib {

namespace {

/// The menu state is refreshed shortly after start and then now and then, besides after each command.
constexpr int kFirstMenuRefresh = 100;
// Milliseconds, as QTimer takes them.
constexpr int kMenuRefresh = 5000;

constexpr const char* kLayoutValue = "MainFrame";
constexpr const char* kGeometryValue = "MainFrameGeometry";

// Saving and restoring both take the key from here, so that they cannot drift apart.
std::string LayoutKey() {
    return NormalizeRegistryKey() + "\\Layout";
}

// A missing value and one of another type both give an empty array, which callers take as nothing
// saved. The bytes are copied, so the result may outlive the tree.
QByteArray ReadBytes(const KeyTree& tree, const char* name) {
    const KeyTree::Value* value = tree.FindValue(LayoutKey(), name);
    const auto* bytes = value ? std::get_if<KeyTree::Bytes>(value) : nullptr;
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())) : QByteArray();
}

KeyTree::Bytes ToBytes(const QByteArray& array) {
    return {array.begin(), array.end()};
}

// The order here is the order on the menu bar. The titles stay English and are translated when the
// menu is made.
constexpr std::pair<MenuName, const char*> kMenus[] = {{MenuName::File, "&File"},
                                                       {MenuName::View, "&View"},
                                                       {MenuName::Navigation, "&Navigation"},
                                                       {MenuName::Viewpoints, "View&points"},
                                                       {MenuName::Tools, "&Tools"},
                                                       {MenuName::Help, "&Help"}};

QString Text(const char* english) {
    return ToQt(Tr(english));
}

} // namespace

// Gives null while no main window exists, so callers have to check.
CMainFrame* CMainFrame::Find() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<CMainFrame*>(widget))
            return frame;
    return nullptr;
}

CMainFrame::CMainFrame() {
    setObjectName("mainFrame");
    setWindowTitle("sc-viewer");
    m_pane = new ViewPane(this);
    setCentralWidget(m_pane);
    m_control = new CZanSCDlg(this);
    addDockWidget(Qt::TopDockWidgetArea, m_control);
    BuildMenus();

    // Single shot, and started again only after a refresh has ended, so a slow refresh cannot
    // queue up further ones.
    m_menuTimer.setSingleShot(true);
    connect(&m_menuTimer, &QTimer::timeout, this, [this] {
        RefreshMenuState();
        m_menuTimer.start(kMenuRefresh);
    });
    m_menuTimer.start(kFirstMenuRefresh);
    SetLanguageListener([this] { TranslateWindow(this); });
    qApp->installEventFilter(this);
}

// The language listener holds a bare pointer to this window and must not outlast it.
CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    SetLanguageListener({});
}

// Decides by exclusion: the view pane, whatever lies inside it, the main window itself and foreign
// top-level windows are out. Other widgets of this window or of its floating docks count as in a
// pane.
bool CMainFrame::IsInAPane(const QWidget& widget) const {
    if (&widget == m_pane || m_pane->isAncestorOf(&widget))
        return false;
    // A floating pane is a window of its own, still a child of this one; a menu or a dialog is not a pane.
    const QWidget* window = widget.window();
    if (window != this && (!qobject_cast<const QDockWidget*>(window) || window->parentWidget() != this))
        return false;
    return &widget != this;
}

// Installed on the application, so it sees events for every object; the widget check makes the
// later cast valid. Shift is not among the command modifiers: in a pane, A and Shift+A go to the
// focus widget, while Ctrl+A and F5 can still act as shortcuts.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool commandKey = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
                            (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
    // Accepting the override hands the key to the focus widget as a plain key press instead of a shortcut.
    if (!commandKey && IsInAPane(*static_cast<QWidget*>(watched)))
        event->accept();
    return QMainWindow::eventFilter(watched, event);
}

// The actions keep pointers and references to the commands, so Commands() has to return storage
// that stays in place for the life of the window.
void CMainFrame::BuildMenus() {
    for (const auto& [name, title] : kMenus) {
        QMenu* menu = nullptr;
        for (const Command& command : Commands()) {
            if (command.menu != name)
                continue;
            // Made at its first command, so a title without commands leaves no empty menu.
            if (!menu)
                menu = menuBar()->addMenu(Text(title));
            if (command.separatorBefore && !menu->isEmpty())
                menu->addSeparator();
            QAction* action = nullptr;
            // The submenu is filled anew each time it opens. Its menu action stands in for the
            // command, so the refresh can enable or disable it like the others.
            if (command.choices) {
                QMenu* submenu = menu->addMenu(Text(command.text));
                connect(submenu, &QMenu::aboutToShow, this,
                        [this, submenu, &command] { FillChoices(*submenu, command); });
                action = submenu->menuAction();
            } else {
                action = menu->addAction(Text(command.text));
            }
            action->setObjectName(QString("command%1").arg(command.id));
            m_actions.emplace_back(&command, action);
        }
    }
    // Commands outside the menus still need an action for their shortcut or tool button.
    for (const Command& command : Commands()) {
        if (command.menu != MenuName::None)
            continue;
        auto* action = new QAction(Text(command.text), this);
        action->setObjectName(QString("command%1").arg(command.id));
        m_actions.emplace_back(&command, action);
    }
    for (auto& [command, action] : m_actions) {
        if (command->key) {
            action->setShortcut(QKeySequence(QString::fromLatin1(command->key)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setCheckable(command->checked != nullptr);
        addAction(action); // Its key works while the menu bar is hidden, too.
        if (command->toolbar)
            m_control->AddToolButton(*action, command->separatorBefore);
        if (!command->action)
            continue;
        // The pointer is copied into the handler, which therefore does not depend on the element
        // in m_actions.
        connect(action, &QAction::triggered, this, [this, command = command] {
            RunGuarded(command->action);
            RefreshMenuState();
        });
    }
}

void CMainFrame::FillChoices(QMenu& menu, const Command& command) {
    menu.clear();
    const std::vector<Choice> choices = command.choices();
    for (std::size_t index = 0; index < choices.size(); ++index) {
        const Choice& choice = choices[index];
        // A name is shown as it is, without an access key.
        QString text = choice.isName ? PathToQt(choice.text) : ToQt(choice.text);
        // Qt reads a single ampersand as an access key mark: "R&D" has to be passed as "R&&D" to
        // appear unchanged.
        QAction* action = menu.addAction(text.replace('&', "&&"));
        action->setObjectName(QString("command%1_%2").arg(command.id).arg(index));
        action->setCheckable(choice.check != Check::None);
        action->setChecked(choice.check == Check::On);
        // The list of choices dies when this function returns, so the handler keeps its own copy
        // of the choice.
        connect(action, &QAction::triggered, this, [this, &command, index, choice] {
            RunGuarded([&command, index, &choice] { command.choose(index, choice); });
            RefreshMenuState();
        });
    }
}

// Setting the check mark from code does not emit triggered, so a refresh never runs a command.
void CMainFrame::RefreshMenuState() {
    const bool modelInReach = !IsPickingMarker();
    for (auto& [command, action] : m_actions) {
        action->setEnabled(IsEnabled(*command, modelInReach));
        if (command->checked)
            action->setChecked(command->checked() == Check::On);
    }
}

// Applies to every dock alike: showing the bars also brings back a pane that had been hidden on
// its own.
void CMainFrame::HideControlBar(bool hide) {
    m_barHidden = hide;
    menuBar()->setVisible(!hide);
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        dock->setVisible(!hide);
    RefreshMenuState();
}

// In full screen the view alone fills the screen; the bars come back as they were.
void CMainFrame::SetFullScreen(bool on) {
    // Without this check a second switch to full screen would store the hidden state as the one to
    // return to, and the bars would stay away afterwards.
    if (on == isFullScreen())
        return;
    if (on) {
        m_barHiddenBeforeFullScreen = m_barHidden;
        HideControlBar(true);
        showFullScreen();
    } else {
        showNormal();
        HideControlBar(m_barHiddenBeforeFullScreen);
    }
}

// Returns the pane's index in m_hostedPanes, 0 for the first, or -1 when the window has no width
// or cannot be wrapped. Both checks come before the pane is created, so failure leaves nothing
// behind.
int CMainFrame::DockForeignWindow(unsigned long window, const char* title) {
    // Room for the pane's frame round the window.
    constexpr int kExtraWidth = 4;
    const WindowSize size = GetWindowSize(window);
    if (size.width <= 0)
        return -1;
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(window));
    if (!foreign)
        return -1;
    auto* pane = new QDockWidget(Text(title), this);
    pane->setObjectName(QString("hostedPane%1").arg(m_hostedPanes.size()));
    QWidget* container = QWidget::createWindowContainer(foreign, pane);
    container->setMinimumSize(size.width + kExtraWidth, size.height);
    pane->setWidget(container);
    addDockWidget(Qt::RightDockWidgetArea, pane);
    pane->show();
    m_hostedPanes.push_back(pane);
    return static_cast<int>(m_hostedPanes.size()) - 1;
}

// The pane is found again by a name made from the untranslated title, "Object List" giving
// "pane_Object_List". A second call with that title reuses the pane, and the saved layout
// recognises it in any language.
QDockWidget& CMainFrame::EmbedWindow(QWidget& widget, const char* title, bool hidden) {
    const QString name = QString("pane_") + QString::fromLatin1(title).simplified().replace(' ', '_');
    auto* pane = findChild<QDockWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!pane) {
        pane = new QDockWidget(Text(title), this);
        pane->setObjectName(name);
        addDockWidget(Qt::RightDockWidgetArea, pane);
    }
    pane->setWidget(&widget);
    TakePaneAwayWithItsContents(*pane, widget);
    pane->setVisible(!hidden);
    return *pane;
}

void CMainFrame::TakePaneAwayWithItsContents(QDockWidget& pane, QWidget& widget) {
    // Contents that close go, and so does their pane, so that showing every pane again shows no empty one.
    widget.setAttribute(Qt::WA_DeleteOnClose);
    connect(&widget, &QObject::destroyed, this, [held = QPointer<QDockWidget>(&pane)] {
        // The pane may be going itself, or given new contents before the loop comes round: judge it then.
        QTimer::singleShot(0, [held] {
            // Null once the pane is gone; a pane that EmbedWindow has refilled meanwhile has a
            // widget and stays.
            if (held && !held->widget())
                delete held.data();
        });
    });
}

// Qt stores docks by object name, so renaming one loses its saved place.
void CMainFrame::SaveLayout() const {
    const KeyTree::Bytes state = ToBytes(saveState());
    const KeyTree::Bytes geometry = ToBytes(saveGeometry());
    UserStore().Update([&](KeyTree& tree) {
        KeyTree::Values& values = tree.Create(LayoutKey());
        values[kLayoutValue] = state;
        values[kGeometryValue] = geometry;
        return true;
    });
}

void CMainFrame::RestoreLayout() {
    // Taken before anything saved is applied; later it would record the user's arrangement instead
    // of the built-in one.
    m_firstLayout = saveState();
    // The default size may be larger than the screen, as at a scale factor of 2.
    KeepOnScreen(*this);
    const KeyTree tree = UserStore().Read();
    // A place remembered on a larger screen is brought onto this one.
    if (const QByteArray geometry = ReadBytes(tree, kGeometryValue); !geometry.isEmpty() && restoreGeometry(geometry))
        ClipRectToMonitor(*this, true);
    // Comes after the geometry, so that the panes are laid out in a window that already has its
    // final size.
    if (const QByteArray state = ReadBytes(tree, kLayoutValue); !state.isEmpty())
        restoreState(state);
}

// Resets the arrangement of the docks but not the size or place of the window.
void CMainFrame::ResetLayout() {
    restoreState(m_firstLayout);
    HideControlBar(false);
}

// The event is refused so that Qt does not close the window by itself; ending is left to
// QuitProgram.
void CMainFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    Shell().QuitProgram();
}

} // namespace ZanLib
