/*
 * Offers the translator's languages below a fixed English entry and switches when the dialog is
 * accepted. A double click ends in the overridden accept(), which closes the dialog only after
 * SetLanguage has succeeded, the choice is remembered and the restart note was shown. An entry's
 * text is itself the name handed to SetLanguage.
 */
#include "GUI/Settings/LanguageDialog.h"

#include "Config/Language.h"
#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>

namespace ZanLib {

std::string CurrentLanguage() {
    const char* domain = Translator::CurrentDomain();
    return std::strcmp(domain, "messages") == 0 ? "English" : domain;
}

LanguageDialog::LanguageDialog(std::string_view current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(Tr("Select language")));
    m_list = new QListWidget;
    m_list->setObjectName("15");
    Array<String> codes;
    Translator::ListLanguages(codes);
    m_list->addItem("English");
    for (const String& code : codes)
        m_list->addItem(ToQt(code));
    const QList<QListWidgetItem*> found = m_list->findItems(ToQt(current), Qt::MatchFixedString);
    // Row 0 is English, added first. The search ignores case, and a language that is not listed
    // falls back to that row.
    m_list->setCurrentItem(found.isEmpty() ? m_list->item(0) : found.front());
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(OkCancelButtons(*this));
}

std::string LanguageDialog::Chosen() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item ? FromQt(item->text()) : std::string();
}

void LanguageDialog::accept() {
    const std::string chosen = Chosen();
    // Returning before the base accept keeps the dialog open.
    if (chosen.empty() || !SetLanguage(chosen))
        return;
    RememberLanguage();
    String note = String::Formatted(Tr("Translation into %s won't take effect until program has been restarted."),
                                    chosen.c_str());
    TitledMessageBox(note.View(), Tr("Note"));
    QDialog::accept();
}

} // namespace ZanLib
