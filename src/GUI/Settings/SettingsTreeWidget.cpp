/*
 * Shows the settings as a one-column Qt tree and lets its caller address the rows by number
 * instead of by pointer. AddItem gives a row its number, stores it in the row's data and enters it
 * in a map. The methods that take a handle reach the row through ItemOf, those that report a row
 * read the number back through HandleOf. Map and rows must change together, so rows may be added
 * and removed through this class alone.
 */
#include "GUI/Settings/SettingsTreeWidget.h"

#include "GUI/Kit/QtText.h"
#include "GUI/Settings/SettingsImages.h"

#include <QHeaderView>
#include <QScrollBar>

namespace ZanLib {
namespace {

constexpr int kHandleRole = Qt::UserRole + 1;

} // namespace

SettingsTreeWidget::SettingsTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("1084");
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(24, 24));
    // A right click then arrives as a signal with a position in the viewport, the coordinates that
    // ItemFromPos expects.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void SettingsTreeWidget::SetUpdatesEnabled(bool on) {
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void SettingsTreeWidget::RemoveAllItems() {
    // The map goes first, so that no handle leads to a row that clear() deletes. The counter runs
    // on, which keeps old handles unknown.
    m_items.clear();
    clear();
}

TreeItem SettingsTreeWidget::AddItem(TreeItem parent, const String& text, int image, ItemStyle style) {
    // Handle 0 or an unknown one finds no row, and the new item then goes to the top level.
    QTreeWidgetItem* above = ItemOf(parent);
    auto* item = above ? new QTreeWidgetItem(above) : new QTreeWidgetItem(this);
    item->setText(0, ToQt(text.View()));
    item->setIcon(0, SettingsImage(image));
    if (style == ItemStyle::Bold) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    } else if (style == ItemStyle::Greyed) {
        item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    const TreeItem handle = m_nextHandle++;
    item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(handle));
    m_items.emplace(handle, item);
    return handle;
}

void SettingsTreeWidget::SetItemText(TreeItem item, const String& text) {
    if (QTreeWidgetItem* found = ItemOf(item))
        found->setText(0, ToQt(text.View()));
}

TreeItem SettingsTreeWidget::SelectedItem() const {
    return HandleOf(currentItem());
}

void SettingsTreeWidget::SelectItem(TreeItem item) {
    QTreeWidgetItem* found = ItemOf(item);
    // An unknown handle leaves the tree without a current row, after which SelectedItem gives 0.
    setCurrentItem(found);
    if (found)
        scrollToItem(found);
}

bool SettingsTreeWidget::IsExpanded(TreeItem item) const {
    const QTreeWidgetItem* found = ItemOf(item);
    return found && found->isExpanded();
}

void SettingsTreeWidget::SetExpanded(TreeItem item, bool expanded) {
    if (QTreeWidgetItem* found = ItemOf(item))
        found->setExpanded(expanded);
}

SettingsTreeView::ScrollPlace SettingsTreeWidget::GetScrollPlace() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void SettingsTreeWidget::SetScrollPlace(ScrollPlace place) {
    // A scroll bar clamps to its present range, so the rows and their expansion must be back
    // before the place is restored.
    horizontalScrollBar()->setValue(place.horizontal);
    verticalScrollBar()->setValue(place.vertical);
}

QTreeWidgetItem* SettingsTreeWidget::ItemOf(TreeItem item) const {
    const auto found = m_items.find(item);
    return found == m_items.end() ? nullptr : found->second;
}

TreeItem SettingsTreeWidget::HandleOf(const QTreeWidgetItem* item) const {
    // 0 can stand for no row because the handles start at 1.
    return item ? static_cast<TreeItem>(item->data(0, kHandleRole).toULongLong()) : 0;
}

TreeItem SettingsTreeWidget::ItemFromPos(QPoint point) const {
    if (!viewport()->rect().contains(point))
        return 0;
    return HandleOf(itemAt(point));
}

} // namespace ZanLib
