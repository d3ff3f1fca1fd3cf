/*
 * Shows a modal menu at the pointer and returns the picked entry's index, which travels as the
 * action's data, so translated captions play no part in the result.
 */
#include "GUI/Kit/PopupChooser.h"

#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QCursor>
#include <QMenu>

namespace ZanLib {

int ChooseFromList(const std::vector<std::string>& entries, std::string_view current, QWidget* parent, bool translate) {
    QMenu menu(parent);
    menu.setObjectName("PopupChooser");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        // A single "&" would mark a shortcut and vanish from the item.
        QString caption = ToQt(translate ? std::string_view(Tr(entry.c_str())) : std::string_view(entry));
        caption.replace("&", "&&");
        QAction* action = menu.addAction(caption);
        action->setData(static_cast<int>(i));
        action->setCheckable(true);
        // Compares the untranslated entry, so `current` must be untranslated too; duplicates of it
        // are all checked.
        action->setChecked(entry == current);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
}

} // namespace ZanLib
