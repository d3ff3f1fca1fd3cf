#pragma once

#include "Config/SettingsTree.h"

#include <QTreeWidget>

#include <unordered_map>

namespace ZanLib {

/// The tree of the settings editor. Its handles are numbers that it never gives out twice, so a handle that a store
/// kept from an earlier build finds nothing instead of a deleted item.
class SettingsTreeWidget final : public QTreeWidget, public SettingsTreeView {
    Q_OBJECT

public:
    explicit SettingsTreeWidget(QWidget* parent);

    void SetUpdatesEnabled(bool on) override;
    void RemoveAllItems() override;
    TreeItem AddItem(TreeItem parent, const String& text, int image, ItemStyle style) override;
    void SetItemText(TreeItem item, const String& text) override;
    [[nodiscard]] TreeItem SelectedItem() const override;
    void SelectItem(TreeItem item) override;
    [[nodiscard]] bool IsExpanded(TreeItem item) const override;
    void SetExpanded(TreeItem item, bool expanded) override;
    [[nodiscard]] ScrollPlace GetScrollPlace() const override;
    void SetScrollPlace(ScrollPlace place) override;

    /// Null for an unknown handle.
    [[nodiscard]] QTreeWidgetItem* ItemOf(TreeItem item) const;
    [[nodiscard]] TreeItem HandleOf(const QTreeWidgetItem* item) const;

    /// The item of the row at a point of the viewport, or 0.
    [[nodiscard]] TreeItem ItemFromPos(QPoint point) const;

private:
    std::unordered_map<TreeItem, QTreeWidgetItem*> m_items;
    TreeItem m_nextHandle = 1;
};

} // namespace ZanLib
