/*
 * Offers material names in a list and returns the picked ones as one string. The constructor marks
 * the rows named in `current`; after the dialog is accepted, by OK or a double click, the caller
 * reads ChosenNames, which uses the same comma form that the constructor takes.
 */
#include "GUI/Settings/MaterialSelectDialog.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <set>

namespace ZanLib {
namespace {

// For a single choice the whole text is one name, commas included. For several it is cut at each
// comma without trimming, so "a, b" gives "a" and " b", and an empty text gives one empty name.
std::set<std::string, std::less<>> Preselected(bool several, std::string_view current) {
    std::set<std::string, std::less<>> names;
    if (!several) {
        names.emplace(current);
        return names;
    }
    for (std::size_t start = 0;;) {
        const std::size_t comma = current.find(',', start);
        // For "ab,c" the first round takes 2 characters from 0, the second starts at 3 and finds
        // no comma. The length is then huge, and substr cuts it to the end of the text.
        names.emplace(current.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return names;
        start = comma + 1;
    }
}

} // namespace

MaterialSelectDialog::MaterialSelectDialog(bool several, const std::vector<std::string>& names,
                                           std::string_view current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQt(Tr(several ? "Select materials" : "Select material")));
    // Has no parent yet; adding it to the layout makes this dialog its owner.
    m_list = new QListWidget;
    m_list->setObjectName("15");
    m_list->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    const auto preselected = Preselected(several, current);
    QListWidgetItem* first = nullptr;
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(ToQt(name), m_list);
        if (preselected.contains(name)) {
            item->setSelected(true);
            if (!first)
                first = item;
        }
    }
    if (first)
        m_list->scrollToItem(first);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(OkCancelButtons(*this));
    resize(sizeHint().width(), 400);
}

std::string MaterialSelectDialog::ChosenNames() const {
    std::string chosen;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (!item->isSelected())
            continue;
        if (!chosen.empty())
            chosen += ',';
        chosen += FromQt(item->text());
    }
    return chosen;
}

} // namespace ZanLib
