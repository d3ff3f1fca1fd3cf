/*
 * Turns a configuration into an editable list, then carries the finished edit into a folder's
 * viewpoint files and its configuration. From pairs the old name of a field or value with its
 * current one, and Result gives back what is not removed. ChangePath looks up the old names in a
 * path, so they must stay untouched during the edit. ApplyMarkerEdit loads, changes and saves the
 * files one after another, and replaces the configuration last.
 */
#include "Sc/Paths/MarkerEdit.h"

#include "General/Files/PathText.h"
#include "Sc/Paths/ViewpointList.h"

#include <algorithm>

namespace ZanLib {

MarkerEdit MarkerEdit::From(const MarkerConfiguration& configuration) {
    MarkerEdit edit;
    for (const MarkerConfiguration::Field& field : configuration.fields) {
        Field& edited = edit.fields.emplace_back();
        edited.entry = {.oldName = field.name, .name = field.name};
        for (const MarkerConfiguration::Value& value : field.values)
            edited.values.push_back({.colour = value.colour, .oldName = value.text, .name = value.text});
    }
    return edit;
}

MarkerConfiguration MarkerEdit::Result() const {
    MarkerConfiguration configuration;
    for (const Field& field : fields) {
        if (field.entry.removed)
            continue;
        MarkerConfiguration::Field& result = configuration.fields.emplace_back();
        result.name = field.entry.name;
        for (const MarkerEntry& value : field.values)
            if (!value.removed)
                result.values.push_back({value.name, value.colour});
    }
    return configuration;
}

// Counts what the viewpoint files have to follow. A renamed field with one of its values removed
// gives 2. A new colour or an added value gives 0, since a path stores neither colours nor the
// list of offered values, and ApplyMarkerEdit then leaves the viewpoint files alone.
int MarkerEdit::CountChanges() const {
    const auto changed = [](const MarkerEntry& entry) {
        return entry.removed || (!entry.added && entry.name != entry.oldName);
    };
    int count = 0;
    for (const Field& field : fields)
        count += changed(field.entry) + static_cast<int>(std::ranges::count_if(field.values, changed));
    return count;
}

bool MarkerEdit::ChangePath(Path& path) const {
    bool changed = false;
    for (const Field& field : fields) {
        if (field.entry.added)
            continue;
        // The lookup ignores letter case, so a path that spells the old name differently still
        // follows and takes the new spelling.
        MarkerField* stored = FindField(path.fields, field.entry.oldName.View());
        if (!stored)
            continue;
        if (field.entry.removed) {
            path.fields.RemoveAt(static_cast<int>(stored - path.fields.begin()));
            changed = true;
            continue;
        }
        if (stored->name != field.entry.name) {
            stored->name = field.entry.name;
            changed = true;
        }
        for (const MarkerEntry& value : field.values) {
            if (value.added || value.oldName != stored->value)
                continue;
            // The field outlives its value: where the value is removed, the path keeps the field
            // with an empty text.
            const String now = value.removed ? String() : value.name;
            if (now != stored->value) {
                stored->value = now;
                changed = true;
            }
            // Going on could change the value twice: with "open" renamed to "closed" and "closed"
            // to "done", an open path would end as done.
            break;
        }
    }
    return changed;
}

std::optional<String> MarkerEdit::FindInvalidText() const {
    for (const Field& field : fields) {
        if (field.entry.removed)
            continue;
        if (!IsValidMarkerText(field.entry.name.View(), /*isValue*/ false))
            return field.entry.name;
        for (const MarkerEntry& value : field.values)
            if (!value.removed && !IsValidMarkerText(value.name.View(), /*isValue*/ true))
                return value.name;
    }
    return std::nullopt;
}

bool ApplyMarkerEdit(std::string_view folder, const MarkerEdit& edit,
                     const std::function<FileFailure(const String& file, bool saving)>& onFailure) {
    if (edit.CountChanges() > 0) {
        for (const String& file : ListPathFiles(folder)) {
            Path path;
            FileFailure answer = FileFailure::Retry;
            // Loading and saving without a model origin shifts nothing, so the points keep the
            // file's coordinates. A success leaves the answer at Retry, which passes both tests
            // below.
            while (!path.Load(file.View(), std::nullopt) && (answer = onFailure(file, false)) == FileFailure::Retry) {
            }
            if (answer == FileFailure::Stop)
                return false;
            if (answer == FileFailure::Skip || !edit.ChangePath(path))
                continue;
            answer = FileFailure::Retry;
            while (!path.Write(file.View(), std::nullopt) && (answer = onFailure(file, true)) == FileFailure::Retry) {
            }
            if (answer == FileFailure::Stop)
                return false;
        }
    }
    const String configuration = JoinPath(folder, MarkerConfiguration::kFileName);
    while (!ReplaceMarkerConfiguration(folder, edit.Result()))
        if (onFailure(configuration, true) != FileFailure::Retry)
            return false;
    return true;
}

} // namespace ZanLib
