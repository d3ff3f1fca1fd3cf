/*
 * Stores the column widths of a list as one registry string per dialog and applies them again. The
 * string holds pairs of column name and width, so widths are found by name and survive a change in
 * the order of the columns. When loading, default widths go in first and stored ones replace them.
 */
#include "GUI/Kit/ListColumns.h"

#include "General/DebugLog.h"
#include "General/Registry.h"

#include <QHeaderView>
#include <QTreeView>

#include <cstdlib>

namespace ZanLib {
namespace {

/// Column widths belong to the installation's fixed key, whatever the program's own key is.
std::string ColumnSizesKey(std::string_view dialogName) {
    return "Software\\Quelder\\Kestrubal\\Scapelor\\6.0\\Dialogs\\" + std::string(dialogName);
}

constexpr const char* kValueName = "ColumnSizes";
constexpr int kSmallestWidth = 4;

// Empty parts are kept so that names and widths stay in step: "Name;120;" gives "Name", "120" and
// an empty last part.
std::vector<std::string> SplitKeepingEmpty(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char character : text) {
        if (character == ';')
            parts.emplace_back();
        else
            parts.back() += character;
    }
    return parts;
}

} // namespace

void SaveListColumnSizes(std::string_view dialogName, const QTreeView& list, const std::vector<std::string>& names) {
    std::string text;
    const int columns = list.header()->count();
    // Writes for instance "Name;120;Size;60;". A name must not contain a semicolon, since that
    // would shift the pairs after it.
    for (int column = 0; column < columns && static_cast<std::size_t>(column) < names.size(); ++column)
        text += names[static_cast<std::size_t>(column)] + ';' + std::to_string(list.columnWidth(column)) + ';';
    WinRegistryWriteString("HKCU", ColumnSizesKey(dialogName), kValueName, text);
}

void LoadListColumnSizes(std::string_view dialogName, QTreeView& list, const std::vector<std::string>& names,
                         std::vector<int>* defaults, bool recordDefaults) {
    const std::string value = WinRegistryReadString("HKCU", ColumnSizesKey(dialogName), kValueName);
    const std::vector<std::string> parts = SplitKeepingEmpty(value);
    DebugLogWrite("Loading dialog settings: %s - %s\n", std::string(dialogName).c_str(), value.c_str());
    // Recording comes before any width is set, so it catches the widths the list has on entry.
    // Entries already present are kept, so a later call does not overwrite them.
    if (defaults && recordDefaults)
        for (std::size_t column = defaults->size(); column < names.size(); ++column)
            defaults->push_back(list.columnWidth(static_cast<int>(column)));
    if (defaults)
        for (std::size_t column = 0; column < names.size() && column < defaults->size(); ++column)
            list.setColumnWidth(static_cast<int>(column), (*defaults)[column]);
    // The empty part after the last semicolon has no partner and is left out. An empty value gives
    // a single part and so no pair.
    for (std::size_t pair = 0; pair + 1 < parts.size(); pair += 2) {
        for (std::size_t column = 0; column < names.size(); ++column) {
            if (names[column] != parts[pair])
                continue;
            // Text that is not a number gives 0, which the limit below turns away, so the column
            // keeps its width.
            const int width = std::atoi(parts[pair + 1].c_str());
            if (width > kSmallestWidth)
                list.setColumnWidth(static_cast<int>(column), width);
            break;
        }
    }
}

} // namespace ZanLib
