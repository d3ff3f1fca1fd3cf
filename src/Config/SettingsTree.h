#pragma once

#include "Config/ConfigBase.h"

namespace ZanLib {

/// What a store needs of a tree control to show itself in the settings editor. The editor's window implements it;
/// tests use a list in memory. Handles are never 0 and never used again for another item, so an old one finds nothing.
class SettingsTreeView {
public:
    enum class ItemStyle { Plain, Bold, Greyed };

    struct ScrollPlace {
        int horizontal = 0;
        int vertical = 0;
    };

    virtual ~SettingsTreeView() = default;

    virtual void SetUpdatesEnabled(bool on) = 0;
    virtual void RemoveAllItems() = 0;

    /// Appends an item as the last child of `parent`, 0 for the top level.
    virtual TreeItem AddItem(TreeItem parent, const String& text, int image, ItemStyle style) = 0;
    virtual void SetItemText(TreeItem item, const String& text) = 0;

    [[nodiscard]] virtual TreeItem SelectedItem() const = 0;
    virtual void SelectItem(TreeItem item) = 0; ///< 0 clears the selection.

    [[nodiscard]] virtual bool IsExpanded(TreeItem item) const = 0;
    virtual void SetExpanded(TreeItem item, bool expanded) = 0;

    [[nodiscard]] virtual ScrollPlace GetScrollPlace() const = 0;
    virtual void SetScrollPlace(ScrollPlace place) = 0;
};

} // namespace ZanLib
