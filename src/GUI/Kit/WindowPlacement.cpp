/*
 * Moves and cuts windows to fit a screen, and holds helpers for dialogs, menus and numeric fields.
 * The placing functions build on one another: the pure rectangle calculation is applied to a
 * window, then to the screen nearest to it, and centring ends with that same step. As a window's
 * frame may arrive only after it is shown, an event filter can repeat the fitting once.
 */
#include "GUI/Kit/WindowPlacement.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Zan/FormatText.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ZanLib {
namespace {

// The centre of the frame decides. If it lies on no screen, the primary one is taken, which is
// null when there is no screen at all.
QScreen* ScreenNearest(const QRect& frame) {
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

/// Waits for the window's frame and then fits the whole onto the screen, once.
class FrameWatch final : public QObject {
public:
    // The window is the parent, so a watch that never sees a frame is deleted along with it.
    explicit FrameWatch(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A frame geometry that differs in size from the window itself is the sign that the
        // decoration is there. Until then the watch stays and looks again at the next move, resize
        // or show.
        if (watched == &m_window && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            m_window.isVisible() && !m_window.isFullScreen() && m_window.frameGeometry().size() != m_window.size()) {
            // Taken off first, because the fitting moves and resizes the window and would
            // otherwise come back in here.
            m_window.removeEventFilter(this);
            ClipRectToMonitor(m_window, true);
            // The object is still running its own method, so it can't be deleted on the spot.
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

QRect FitRectToArea(const QRect& window, const QRect& area, bool mayResize) {
    // Right and bottom are taken past the last pixel, as widths are.
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    // In an area from 0 to 1000, a window at 900 that is 300 wide moves to 700. One that is 1200
    // wide would land at -200, so the outer maximum puts it at 0 and its left edge stays visible.
    // If it may be resized, its width is then cut to 1000.
    const int x = std::max(area.x(), std::min(window.x(), right - window.width()));
    const int y = std::max(area.y(), std::min(window.y(), bottom - window.height()));
    if (!mayResize)
        return {x, y, window.width(), window.height()};
    return {x, y, std::min(right - x, window.width()), std::min(bottom - y, window.height())};
}

QRect FitWindowToArea(QWidget& window, const QRect& area, bool mayResize) {
    const QRect frame = window.frameGeometry();
    // The fitting counts the frame, but resize takes the size without it, so the difference is
    // subtracted again below. The move takes the frame's corner and needs no such correction.
    const QSize decoration = frame.size() - window.size();
    const QRect placed = FitRectToArea(frame, area, mayResize);
    if (placed.size() != frame.size())
        window.resize(placed.size() - decoration);
    window.move(placed.topLeft());
    return placed;
}

QRect ClipRectToMonitor(QWidget& window, bool mayResize) {
    const QScreen* screen = ScreenNearest(window.frameGeometry());
    return screen ? FitWindowToArea(window, screen->availableGeometry(), mayResize) : window.frameGeometry();
}

void KeepOnScreen(QWidget& window) {
    ClipRectToMonitor(window, true);
    new FrameWatch(window);
}

void CentreWindow(QWidget& window, const QWidget* over) {
    const QScreen* screen = over ? over->screen() : ScreenNearest(window.frameGeometry());
    // A hidden `over` still chooses the screen, but the window is then centred on that screen's
    // free area.
    const QRect target = over && over->isVisible() ? over->frameGeometry()
                         : screen                  ? screen->availableGeometry()
                                                   : QRect();
    QRect frame = window.frameGeometry();
    frame.moveCenter(target.center());
    window.move(frame.topLeft());
    // Centring over something near a screen edge can push the window past that edge, so it is
    // fitted afterwards.
    ClipRectToMonitor(window, true);
}

QRect GetDlgItemClientRect(const QWidget& dialog, int id) {
    const QWidget* control = FindControl(dialog, id);
    if (!control)
        return {};
    return {control->mapTo(&dialog, QPoint(0, 0)), control->size()};
}

void ForEachWindowInTree(QWidget* window, const std::function<void(QWidget&)>& visit) {
    if (!window)
        return;
    visit(*window);
    // The children are listed after the visit, so widgets that `visit` adds to this one are
    // reached too.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ForEachWindowInTree(child, visit);
}

int FindMenuItemByText(const QMenu& menu, const QString& text) {
    const QList<QAction*> items = menu.actions();
    for (qsizetype position = 0; position < items.size(); ++position)
        if (items[position]->text() == text)
            return static_cast<int>(position);
    return -1;
}

void RemoveRedundantSeparators(QMenu* menu) {
    if (!menu)
        return;
    // Going backwards, a removal leaves the positions still to come as they were. From separator,
    // A, separator, separator, B, separator, the last one goes, then the second of the pair, then
    // the first one, which leaves A, separator, B. The list is read anew each time because the
    // test for the last item depends on earlier removals.
    for (qsizetype position = menu->actions().size() - 1; position >= 0; --position) {
        const QList<QAction*> items = menu->actions();
        if (position >= items.size())
            continue;
        QAction* item = items[position];
        if (item->menu()) {
            RemoveRedundantSeparators(item->menu());
            continue;
        }
        const bool last = position == items.size() - 1;
        if (item->isSeparator() && (last || position == 0 || items[position - 1]->isSeparator()))
            menu->removeAction(item);
    }
}

std::string FilterNumericText(std::string_view text, bool negative, bool decimals, double minimum, double maximum) {
    std::string cleaned(text);
    std::ranges::replace(cleaned, ',', '.');
    bool pointKept = false;
    // Running from the end makes the last point the one that stays: "1.234,5" becomes "1.234.5"
    // and then "1234.5". Position 0 is still the original first character when it is reached, so a
    // minus after a blank is dropped.
    for (std::size_t position = cleaned.size(); position-- > 0;) {
        const char character = cleaned[position];
        const bool keep = (character >= '0' && character <= '9') || (character == '-' && position == 0 && negative) ||
                          (character == '.' && decimals && !pointKept);
        if (character == '.')
            pointKept = true;
        if (!keep)
            cleaned.erase(position, 1);
    }
    const char* format = decimals ? "%2.2f" : "%2.0f";
    // A text within the bounds stays as typed, without reformatting. With decimals, "250" against
    // a maximum of 100 becomes "100.00". An empty text counts as 0, so it stays empty unless 0 is
    // out of bounds.
    if (std::atof(cleaned.c_str()) > maximum)
        cleaned = FormatText(format, maximum);
    if (minimum > std::atof(cleaned.c_str()))
        cleaned = FormatText(format, minimum);
    return cleaned;
}

std::string FilterNumericEdit(QLineEdit& field, bool negative, bool decimals, double minimum, double maximum) {
    const QString before = field.text();
    const std::string cleaned = FilterNumericText(FromQt(before), negative, decimals, minimum, maximum);
    if (ToQt(cleaned) != before) {
        // Read before the text is set, since setText drops the selection and moves the cursor to
        // the end. A selection start of -1 means that nothing was selected.
        const int cursor = field.cursorPosition();
        const int start = field.selectionStart();
        const int length = field.selectionLength();
        field.setText(ToQt(cleaned));
        if (start >= 0)
            field.setSelection(start, length);
        else
            field.setCursorPosition(std::min(cursor, static_cast<int>(field.text().size())));
    }
    return cleaned;
}

bool CheckFileExists(std::string_view path) {
    const std::string file(path);
    if (FileExists(file))
        return true;
    TitledMessageBoxF({}, BoxStyle::IconExclamation, Tr("File \"%s\" not found."), file.c_str());
    return false;
}

bool AddDialogToolBar(QDialog& dialog, QToolBar& toolBar) {
    if (toolBar.actions().isEmpty())
        return false;
    // A new parent hides the toolbar, so it is shown explicitly at the end.
    toolBar.setParent(&dialog);
    const int height = toolBar.sizeHint().height();
    if (QLayout* layout = dialog.layout()) {
        // A layout keeps its menu bar place above its contents and moves them down itself. Without
        // a layout the direct children are shifted by hand.
        layout->setMenuBar(&toolBar);
    } else {
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != &toolBar)
                child->move(child->pos() + QPoint(0, height));
        toolBar.setGeometry(0, 0, dialog.width(), height);
    }
    dialog.resize(dialog.width(), dialog.height() + height);
    toolBar.show();
    return true;
}

bool GetVirtualScreenSize(int& width, int& height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen both sizes become 0, and the result is true then as well.
    const QRect all = screen ? screen->virtualGeometry() : QRect();
    width = all.width();
    height = all.height();
    return true;
}

unsigned GetScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<unsigned>(screen->logicalDotsPerInchX()) : std::numeric_limits<unsigned>::max();
}

} // namespace ZanLib
