/*
 * Walks a widget tree and replaces the texts it finds with what the translator gives for them.
 * Menus are followed from the menu bar's actions down, with the action and menu functions calling
 * each other for each level of submenu.
 */
#include "GUI/Kit/TranslateWidgets.h"

#include "GUI/Kit/QtText.h"
#include "GUI/Kit/WindowPlacement.h"
#include "General/Translator.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace ZanLib {
namespace {

QString Translated(const QString& text) {
    if (text.isEmpty())
        return text;
    // The named copy lives until the return, so the pointer given to the translator stays valid
    // while the result is converted.
    const std::string english = FromQt(text);
    return ToQt(Tr(english.c_str()));
}

void TranslateActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        action->setText(Translated(action->text()));
        // An action without a submenu gives null here, which ends the descent.
        TranslateMenu(action->menu());
    }
}

} // namespace

void TranslateMenu(QMenu* menu) {
    if (!menu)
        return;
    menu->setTitle(Translated(menu->title()));
    TranslateActions(menu->actions());
}

void TranslateWindow(QWidget* window) {
    // A widget gets the first branch that fits its class, and classes outside the chain, such as
    // line edits, keep their text. The window title is handled apart, as a dialog further down the
    // tree has one too.
    ForEachWindowInTree(window, [](QWidget& widget) {
        if (widget.isWindow())
            widget.setWindowTitle(Translated(widget.windowTitle()));
        if (auto* label = qobject_cast<QLabel*>(&widget))
            label->setText(Translated(label->text()));
        else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            button->setText(Translated(button->text()));
        else if (auto* group = qobject_cast<QGroupBox*>(&widget))
            group->setTitle(Translated(group->title()));
        else if (auto* tabs = qobject_cast<QTabWidget*>(&widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                tabs->setTabText(tab, Translated(tabs->tabText(tab)));
        else if (auto* bar = qobject_cast<QMenuBar*>(&widget))
            TranslateActions(bar->actions());
    });
}

} // namespace ZanLib
