/*
 * Builds a modal window on the stack around a text browser, sizes it from the laid-out text and
 * returns once the user has closed it. The layout mode decides between HTML and unwrapped
 * fixed-width text before the size is measured.
 */
#include "GUI/Kit/TextWindow.h"

#include "GUI/Kit/QtText.h"
#include "GUI/Kit/WindowPlacement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace ZanLib {

void ShowTextWindow(std::string_view title, std::string_view text, TextLayout layout, QWidget* over,
                    std::string_view objectName) {
    QDialog window(over);
    window.setObjectName(ToQt(objectName));
    window.setWindowTitle(ToQt(title));
    // The window is the parent of the browser and the buttons, so they go with it when the
    // function returns.
    auto* browser = new QTextBrowser(&window);
    if (layout == TextLayout::Rich) {
        browser->setHtml(ToQt(text));
    } else {
        browser->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        browser->setLineWrapMode(QTextEdit::NoWrap);
        browser->setPlainText(ToQt(text));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    // The Close button has the reject role, so its click arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(browser);
    column->addWidget(buttons);

    // As large as the text wants, but no larger than most of the screen; the rest scrolls.
    browser->document()->adjustSize();
    // The extra 60 by 90 leaves room around the text for the margins and the button row.
    const QSize wanted = browser->document()->size().toSize() + QSize(60, 90);
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // On a free area of 1920 by 1040 the window gets at most 1728 by 832.
    window.resize(std::min(wanted.width(), area.width() * 9 / 10), std::min(wanted.height(), area.height() * 8 / 10));
    CentreWindow(window, over);
    window.exec();
}

} // namespace ZanLib
