/*
 * Edits the columns of the viewpoint list, which exist both in m_fieldColumns and as the leading
 * fields of the path files in the folder. An edit changes the column list, has ApplyColumnsToFiles
 * rewrite the files to match, and then forces a refresh. Removing or renaming writes the marker
 * configuration before anything else, and stops with the columns untouched if that fails. The
 * result of an edit that got as far as the files tells whether the loaded ones could all be
 * written back.
 */
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Paths/ViewpointList.h"
#include "Sc/Paths/ViewpointNames.h"
#include "Zan/CaseFolding.h"

#include <algorithm>

namespace ZanLib {
namespace {

void ShowColumnError(const char* text) {
    ShowError(Tr("Error"), "%s", text);
}

// Letter case does not count, so "Note" and "note" are one column, and a rename from one to the
// other is refused as a duplicate.
bool IsColumn(const std::vector<String>& columns, std::string_view name) {
    return std::ranges::any_of(columns, [name](const String& column) { return EqualsNoCase(column, name); });
}

/// Writes a changed configuration, or says that it could not.
bool ReplaceConfiguration(std::string_view folder, const MarkerConfiguration& configuration) {
    if (ReplaceMarkerConfiguration(folder, configuration))
        return true;
    TitledMessageBox(Tr("Could not save marker's format information"), Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
    return false;
}

} // namespace

// Rebuilds the fields of the files so that a field's position equals its column's index, with
// other fields behind. For columns A, B and stored fields B=2, X=9, A=1 the file gets A=1, B=2,
// X=9. `dropped` names a column just removed; without it, that field would be kept as one of the
// others.
bool ViewpointList::ApplyColumnsToFiles(std::optional<size_t> renamed, std::string_view newName,
                                        std::string_view dropped) {
    String unsaved;
    for (const String& file : ListPathFiles(m_folder)) {
        Path path;
        // A file that cannot be loaded is passed over and does not affect the result.
        if (!LoadEntry(path, file))
            continue;
        Array<MarkerField> fields;
        for (const String& column : m_fieldColumns)
            fields.Append({column, FieldValue(path.fields, column.View())});
        // A field that is no column yet, such as the clip planes, stays behind the columns.
        for (const MarkerField& stored : path.fields)
            if (!IsColumn(m_fieldColumns, stored.name) && !(!dropped.empty() && EqualsNoCase(stored.name, dropped)) &&
                !FindField(fields, stored.name.View()))
                fields.Append(stored);
        // The new name goes in after the values were looked up, since the files still hold them
        // under the old one. m_fieldColumns must therefore keep the old name during this call.
        if (renamed && *renamed < fields.Amount())
            fields[*renamed].name = newName;
        path.fields = std::move(fields);
        // One failure does not end the loop; the message names the first file that could not be
        // written.
        if (!WriteEntry(path, file) && unsaved.IsEmpty())
            unsaved = file;
        UpdateMarkerOfFile(file, path);
    }
    if (!unsaved.IsEmpty())
        ShowError(Tr("Error"), Tr("Unable to save the movement path file\n\"%s\"."), unsaved.CStr());
    return unsaved.IsEmpty();
}

bool ViewpointList::AddColumn(std::string_view name) {
    const String column(Trimmed(name, " \t\r\n"));
    if (IsColumn(m_fieldColumns, column)) {
        ShowColumnError(Tr("A column with that name already exists."));
        return false;
    }
    // The column is added before the files are rewritten, so a field of that name which a file
    // kept behind the columns moves into place with its value.
    m_fieldColumns.push_back(column);
    const bool applied = ApplyColumnsToFiles(std::nullopt, {});
    Refresh(/*force*/ true);
    return applied;
}

bool ViewpointList::RemoveColumn(size_t field) {
    if (field >= m_fieldColumns.size())
        return false;
    // A copy, because the name is needed as `dropped` after the column itself is erased.
    const String name = m_fieldColumns[field];
    MarkerConfiguration configuration = ReadMarkerConfiguration(m_folder);
    // A column need not be in the configuration; then there is nothing to write there.
    if (const auto found = std::ranges::find(configuration.fields, name, &MarkerConfiguration::Field::name);
        found != configuration.fields.end()) {
        configuration.fields.erase(found);
        if (!ReplaceConfiguration(m_folder, configuration))
            return false;
    }
    m_fieldColumns.erase(m_fieldColumns.begin() + static_cast<std::ptrdiff_t>(field));
    const bool applied = ApplyColumnsToFiles(std::nullopt, {}, name);
    Refresh(/*force*/ true);
    return applied;
}

bool ViewpointList::RenameColumn(size_t field, std::string_view name) {
    if (field >= m_fieldColumns.size())
        return false;
    const String column(Trimmed(name, " \t\r\n"));
    if (column.IsEmpty()) {
        ShowColumnError(Tr("A column name cannot be empty."));
        return false;
    }
    if (IsColumn(m_fieldColumns, column)) {
        ShowColumnError(Tr("A column with that name already exists."));
        return false;
    }
    MarkerConfiguration configuration = ReadMarkerConfiguration(m_folder);
    if (const auto found =
            std::ranges::find(configuration.fields, m_fieldColumns[field], &MarkerConfiguration::Field::name);
        found != configuration.fields.end()) {
        found->name = column;
        if (!ReplaceConfiguration(m_folder, configuration))
            return false;
    }
    const bool applied = ApplyColumnsToFiles(field, column);
    // This has to follow the rewriting of the files, which looks values up by the old name.
    m_fieldColumns[field] = column;
    Refresh(/*force*/ true);
    return applied;
}

// `order` must list each present column's index once. With columns A, B, C, {2, 0, 1} gives C, A,
// B, while {2, 2, 1} leaves just two names after the repeat is skipped, and is refused before
// anything changes.
bool ViewpointList::ReorderColumns(const std::vector<size_t>& order) {
    std::vector<String> columns;
    for (const size_t field : order)
        if (field < m_fieldColumns.size() && std::ranges::find(columns, m_fieldColumns[field]) == columns.end())
            columns.push_back(m_fieldColumns[field]);
    if (columns.size() != m_fieldColumns.size())
        return false;
    m_fieldColumns = std::move(columns);
    const bool applied = ApplyColumnsToFiles(std::nullopt, {});
    Refresh(/*force*/ true);
    return applied;
}

bool ViewpointList::AddColumnsOfTemplate(std::string_view file) {
    Path path;
    if (!LoadEntry(path, String(file))) {
        TitledMessageBox(Tr("Unable to open template."), Tr("Unable to open template."),
                         BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    // Present columns keep their places and the template's new ones follow. The check sees names
    // added a moment ago, so spellings that differ in case add one column.
    for (const MarkerField& field : path.fields)
        if (!IsColumn(m_fieldColumns, field.name))
            m_fieldColumns.push_back(field.name);
    const bool applied = ApplyColumnsToFiles(std::nullopt, {});
    Refresh(/*force*/ true);
    return applied;
}

} // namespace ZanLib
