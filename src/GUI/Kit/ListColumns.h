#pragma once

#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QToolBar;
class QTreeView;
class QWidget;

// What lists, dialogs and the screen share: remembered column widths, a toolbar added to a dialog, screen metrics.

namespace ZanLib {

/// Keeps the widths of `list`'s columns in the per-user store under the dialog's name. `names` names every column.
void SaveListColumnSizes(std::string_view dialogName, const QTreeView& list, const std::vector<std::string>& names);

/// Gives the columns the widths kept for them by name; a width of 4 pixels or less is not applied. With `defaults`,
/// each named column first gets its default width; `recordDefaults` first fills the missing defaults with the widths
/// the columns have now.
void LoadListColumnSizes(std::string_view dialogName, QTreeView& list, const std::vector<std::string>& names,
                         std::vector<int>* defaults = nullptr, bool recordDefaults = false);

/// Puts `toolBar` along the top of `dialog`, below which its controls move, and makes the dialog taller by as much.
/// False if the toolbar has no buttons; then nothing moved.
bool AddDialogToolBar(QDialog& dialog, QToolBar& toolBar);

/// The size of all screens together.
bool GetVirtualScreenSize(int& width, int& height);

/// Logical pixels per inch across, or the largest unsigned value without a screen.
[[nodiscard]] unsigned GetScreenDpi();

} // namespace ZanLib
