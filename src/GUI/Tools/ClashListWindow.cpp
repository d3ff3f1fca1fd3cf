/*
 * Shows clashes as a table and reports the user's choice through callbacks. ClashRows turns the
 * clashes into plain texts first, so the window itself never touches a clash, only row indexes. A
 * double-click and Enter both lead to ChooseCurrent, while closing and destruction both lead to
 * Closed.
 */
#include "GUI/Tools/ClashListWindow.h"

#include "DataStruct/StringBase.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "ZanSC/Measure/Clash.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZanLib {

std::vector<ClashRow> ClashRows(const SCFile& model, const ClashList& list) {
    std::vector<ClashRow> rows;
    rows.reserve(list.clashes.size());
    for (size_t i = 0; i < list.clashes.size(); ++i) {
        ClashRow row;
        // Numbering starts at 0, so the first row reads "Clash 0" and the number equals the index
        // handed to `choose`.
        row[0] = std::string(String::Formatted(Tr("Clash %i"), int(i)).View());
        list.clashes[i]->GetDescription(model, row[1], row[2], row[3], row[4]);
        rows.push_back(std::move(row));
    }
    return rows;
}

ClashListWindow::ClashListWindow(const std::vector<ClashRow>& rows, std::function<void(int)> choose,
                                 std::function<void()> closed, QWidget* parent)
    : QWidget(parent), m_list(new QTreeWidget(this)), m_choose(std::move(choose)), m_closed(std::move(closed)) {
    setWindowTitle(ToQt(Tr("Collision List")));
    setMinimumSize(303, 180);
    m_list->setObjectName(QString::number(1140));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels(
        {ToQt(Tr("Clash")), ToQt(Tr("Object A")), ToQt(Tr("Object B")), ToQt(Tr("Type")), ToQt(Tr("Location"))});
    for (const ClashRow& row : rows) {
        QStringList texts;
        for (const std::string& text : row)
            texts << ToQt(text);
        m_list->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    // Five columns, to match the size of ClashRow and the header labels.
    for (int column = 0; column < 5; ++column)
        m_list->resizeColumnToContents(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(m_list);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseCurrent(); });
}

// Covers a window that is destroyed without having been closed.
ClashListWindow::~ClashListWindow() {
    Closed();
}

void ClashListWindow::ChooseCurrent() {
    const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
    if (chosen.isEmpty() || !m_choose)
        return;
    // The row's position serves as the clash index, which holds only while the rows stay in the
    // order they were added.
    const int index = m_list->indexOfTopLevelItem(chosen.front());
    if (index >= 0)
        m_choose(index);
}

void ClashListWindow::Closed() {
    // Empties m_closed before calling it, so a second arrival, from the destructor after
    // closeEvent or from inside the callback, finds nothing to call.
    if (auto closed = std::exchange(m_closed, nullptr))
        closed();
}

void ClashListWindow::keyPressEvent(QKeyEvent* event) {
    switch (DialogKeyOf(*event)) {
    case DialogKey::Enter: ChooseCurrent(); return;
    case DialogKey::Escape: close(); return;
    case DialogKey::Other: break;
    }
    QWidget::keyPressEvent(event);
}

void ClashListWindow::closeEvent(QCloseEvent* event) {
    Closed();
    QWidget::closeEvent(event);
}

} // namespace ZanLib
