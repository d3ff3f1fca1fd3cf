/*
 * Holds the view's native window in a Qt container and turns key events and dropped files into
 * calls to the view and the application. The container takes no focus, so keys arrive at the pane
 * itself. `HandKey` translates them, offers presses to the movement path first and hands the rest
 * to `theView`. `Embed` also puts an event filter on the top-level window, which has the view's
 * earlier input delivered before a key is handled.
 */
#include "App/ViewPane.h"

#include "App/ModelFiles.h"
#include "App/ViewerTools.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWindow>

namespace ZanLib {

namespace {

int ModifiersOf(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= KeyModifier::Shift;
    if (modifiers & Qt::ControlModifier)
        bits |= KeyModifier::Control;
    if (modifiers & Qt::AltModifier)
        bits |= KeyModifier::Alt;
    return bits;
}

} // namespace

ViewPane::ViewPane(QWidget* parent) : QWidget(parent) {
    setObjectName("viewPane");
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMinimumSize(64, 48);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ViewPane::Embed(NativeWindow window) {
    // Lets go of an earlier window first, so embedding again replaces it rather than adding a
    // second container to the layout.
    Release();
    m_window = QWindow::fromWinId(static_cast<WId>(window));
    m_container = QWidget::createWindowContainer(m_window, this);
    m_container->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(m_container);
    setFocus();
    WatchKeysOfMainWindow();
}

void ViewPane::WatchKeysOfMainWindow() {
    // Null while the top-level window has no native window yet; then nothing is watched until the
    // next `Embed`.
    QWindow* keys = window()->windowHandle();
    if (keys == m_watchedKeys)
        return;
    if (m_watchedKeys)
        m_watchedKeys->removeEventFilter(this);
    m_watchedKeys = keys;
    if (m_watchedKeys)
        m_watchedKeys->installEventFilter(this);
}

// Shortcuts are tried before the key is delivered, so both must wait for the render window's input.
bool ViewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedKeys && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress))
        DeliverEarlierViewInput();
    return QWidget::eventFilter(watched, event);
}

void ViewPane::Release() {
    if (!m_container)
        return;
    // The window belongs to the view, which destroys it: only let go of it here.
    m_window->setParent(nullptr);
    // A window container owns the window embedded in it and would delete it too, so the detaching
    // above must come first.
    delete m_container;
    m_container = nullptr;
    m_window = nullptr;
}

bool ViewPane::Translate(int qtKey, const QString& text, int& key, bool& special) {
    special = true;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // Relies on both sets of function keys being consecutive: F5 lies 4 after `Qt::Key_F1` and
        // becomes `SpecialKey::F1 + 4`.
        key = SpecialKey::F1 + (qtKey - Qt::Key_F1);
        return true;
    }
    switch (qtKey) {
    case Qt::Key_Left: key = SpecialKey::Left; return true;
    case Qt::Key_Right: key = SpecialKey::Right; return true;
    case Qt::Key_Up: key = SpecialKey::Up; return true;
    case Qt::Key_Down: key = SpecialKey::Down; return true;
    case Qt::Key_PageUp: key = SpecialKey::PageUp; return true;
    case Qt::Key_PageDown: key = SpecialKey::PageDown; return true;
    case Qt::Key_Home: key = SpecialKey::Home; return true;
    case Qt::Key_End: key = SpecialKey::End; return true;
    case Qt::Key_Insert: key = SpecialKey::Insert; return true;
    default: break;
    }
    special = false;
    switch (qtKey) {
    case Qt::Key_Escape: key = KeyChar::Escape; return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = KeyChar::Enter; return true;
    case Qt::Key_Tab: key = KeyChar::Tab; return true;
    default: break;
    }
    // Takes printable ASCII only, with the case as typed. Control+A may come with the text 0x01,
    // which fails here and becomes 'a' below.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) {
        key = text[0].unicode();
        return true;
    }
    // With Alt or Control, the text may be empty: take the letter.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        key = 'a' + (qtKey - Qt::Key_A);
        return true;
    }
    return false;
}

void ViewPane::HandKey(QKeyEvent* event, bool released) {
    int key = 0;
    bool special = false;
    // Repeats of a held key are not passed on, so the view gets one press and one release for it.
    if (!View::IsReady() || event->isAutoRepeat() || !Translate(event->key(), event->text(), key, special))
        return QWidget::keyPressEvent(event);
    // Only the press of a character key can control a movement path. Space while a path plays
    // pauses it, and that press never reaches the view.
    if (!released && !special && HandlePathKey(key))
        return;
    // Set before the call, so that the view handles the key with the modifiers of this very event.
    theView->modifiers = ModifiersOf(event->modifiers());
    theView->OnKeyboard(key, special, released);
}

void ViewPane::keyPressEvent(QKeyEvent* event) {
    HandKey(event, false);
}

void ViewPane::keyReleaseEvent(QKeyEvent* event) {
    HandKey(event, true);
}

void ViewPane::focusOutEvent(QFocusEvent* event) {
    // The release of a key held now would go to another widget, so key 0 is sent as released to
    // let go of held keys.
    if (View::IsReady())
        theView->OnKeyboard(0, false, true);
    QWidget::focusOutEvent(event);
}

// Tab belongs to the view's keys, not to moving the focus.
bool ViewPane::focusNextPrevChild(bool /*next*/) {
    return false;
}

void ViewPane::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Links that are not local files are skipped. The paths are passed on in the encoding of the file
// system, together in one call.
void ViewPane::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    event->acceptProposedAction();
    OpenDroppedFiles(paths);
}

} // namespace ZanLib
