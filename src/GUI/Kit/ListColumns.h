#pragma once

#include <string>
#include <string_view>
#include <vector>

class QTreeView;

// The widths of a list's columns, kept from one run of the program to the next.

namespace ZanLib {

/// Keeps the widths of `list`'s columns in the per-user store under the dialog's name. `names` names every column.
void SaveListColumnSizes(std::string_view dialogName, const QTreeView& list, const std::vector<std::string>& names);

/// Gives the columns the widths kept for them by name; a width of 4 pixels or less is not applied. With `defaults`,
/// each named column first gets its default width; `recordDefaults` first fills the missing defaults with the widths
/// the columns have now.
void LoadListColumnSizes(std::string_view dialogName, QTreeView& list, const std::vector<std::string>& names,
                         std::vector<int>* defaults = nullptr, bool recordDefaults = false);

} // namespace ZanLib
