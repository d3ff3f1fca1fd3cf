/*
 * Asks which groups and object types to measure and turns the typed answers into names and type
 * ids. The dialogs offer entries made from the model and join the picked ones with commas;
 * AskClashRequest splits that text again and looks the types up with TypeIdsByNames. The list
 * entries and the lookup must therefore agree on how a type is written, including the translated
 * word for the ground. ShowOnlySelectedGroups later applies the same group names to the model's
 * visibility.
 */
#include "ZanSC/Measure/ModelChoice.h"

#include "General/InputBox.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"
#include "ZanSC/Measure/MeshSurface.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// Every occurrence of `from`, found in any letter case, replaced by `to`.
std::string ReplaceNoCase(std::string_view text, std::string_view from, std::string_view to) {
    // An empty needle would be found at every start without moving on, and the loop below would
    // never end.
    if (from.empty())
        return std::string(text);
    // Positions found in the folded copy are used to cut the original text, so folding must keep
    // each character at its place. The search goes on behind each match, so text that was put in
    // is not searched again.
    const std::string lower = FoldedLower(text);
    const std::string needle = FoldedLower(from);
    std::string result;
    size_t start = 0;
    for (size_t found; (found = lower.find(needle, start)) != std::string::npos; start = found + needle.size())
        result.append(text.substr(start, found - start)).append(to);
    return result.append(text.substr(start));
}

bool HoldsObjects(const SCFile& model, int type) {
    return !model.blocks[size_t(type)].IsEmpty();
}

/// The types that are never measured on their own.
bool IsListedType(int type) {
    using namespace TypeId;
    return type != Point && type != Material && type != Texture && type != Info && type != Metadata && type != Group;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

} // namespace

// The part after the last comma counts too: "a,,b," gives "a", "", "b", "" with keepEmpty and "a",
// "b" without. Empty text gives one empty part or none.
std::vector<std::string> SplitAtCommas(std::string_view text, bool keepEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (keepEmpty || !part.empty())
            parts.emplace_back(part);
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

std::vector<int> TypeIdsByNames(const SCFile& model, const std::vector<std::string>& names) {
    // The list shows the ground as the translated "Surface"; in any language "surface" and "triangle" stand for it.
    std::vector<std::string> classNames;
    for (const std::string& name : names) {
        // Typed "surface" becomes "Triangle" and then "SCTriangle", the class name that is
        // compared below. The translated word needs its own test, since the replacement knows only
        // the English one.
        std::string typed = ReplaceNoCase(name, "surface", "Triangle");
        if (EqualsAsciiNoCase(name, Tr("Surface")))
            typed = "Triangle";
        classNames.push_back("SC" + typed);
    }
    std::vector<int> ids;
    // Walking the types rather than the names gives each id once and in ascending order, however
    // often or in whatever order the names were typed.
    for (int type = 0; type < kTypeCount; ++type) {
        if (!HoldsObjects(model, type))
            continue;
        const std::string_view className = SCObject::ClassNameOf(type);
        if (std::ranges::any_of(classNames,
                                [&](const std::string& name) { return EqualsAsciiNoCase(name, className); }))
            ids.push_back(type);
    }
    return ids;
}

// "SCTriangle" loses its "SC", then becomes the translated "Surface", then goes to lower case.
// TypeIdsByNames has to accept what this writes, so change the two together.
std::vector<std::string> ObjectTypeEntries(const SCFile& model) {
    std::vector<std::string> entries;
    for (int type = 0; type < kTypeCount; ++type)
        if (IsListedType(type) && HoldsObjects(model, type))
            entries.push_back(FoldedLower(
                ReplaceNoCase(ReplaceAll(SCObject::ClassNameOf(type), "SC", ""), "Triangle", Tr("Surface"))));
    return entries;
}

std::string SelectGroupsDialog(const SCFile& model, std::string_view current, bool withDefault) {
    std::vector<std::string> entries;
    if (withDefault)
        entries.push_back(DefaultGroupEntry());
    for (uint32_t id = 1; id < model.Count<SCGroup>(); ++id)
        entries.emplace_back(std::string_view(model.At<SCGroup>(id).name));
    return ListDialog(current, Tr("Select Groups"), std::move(entries), false, true);
}

std::string SelectObjectTypesDialog(const SCFile& model, std::string_view current) {
    return ListDialog(current, Tr("Select Object Types"), ObjectTypeEntries(model), false, true);
}

bool AskClashRequest(const SCFile& model, bool show, ClashRequest& request) {
    // The request is reset first, so it holds the defaults both without a dialog and after Cancel.
    request = {};
    if (!show)
        return true;
    const auto groups = [&model](const std::string& text) { return SelectGroupsDialog(model, text, false); };
    const auto types = [&model](const std::string& text) { return SelectObjectTypesDialog(model, text); };
    InputForm form;
    form.title = Tr("Clash Detection");
    form.okCaption = Tr("Calculate");
    form.groupCaptions = {Tr("First Selection"), Tr("Second Selection")};
    const auto row = [&form](const char* label, int group, std::function<std::string(const std::string&)> onButton) {
        InputField field;
        field.label = Tr(label);
        field.group = group;
        // A row without a button function, such as the clearance, stays a plain text field.
        if (onButton) {
            field.buttonCaption = Tr("Select");
            field.onButton = std::move(onButton);
        }
        form.fields.push_back(std::move(field));
    };
    // The order of these rows is fixed by the code below, which reads them by index: 0 and 1 are
    // the first selection, 2 and 3 the second, 4 the clearance.
    row("First groups:", 1, groups);
    row("First object types:", 1, types);
    row("Second groups:", 2, groups);
    row("Second object types:", 2, types);
    row("Clearance distance:", 0, nullptr);
    form.checks.push_back({.caption = Tr("Show only selected groups")});
    if (!InputBoxN(form))
        return false;

    const auto selection = [&model, &form](size_t groupRow) {
        ClashSelection chosen;
        // Splitting and joining again drops empty parts, so "A,,B" is kept as "A,B".
        chosen.groupNames = JoinNames(SplitAtCommas(form.fields[groupRow].value, false));
        chosen.typeIds = TypeIdsByNames(model, SplitAtCommas(form.fields[groupRow + 1].value, false));
        return chosen;
    };
    request.first = selection(0);
    request.second = selection(2);
    request.clearance = ClearanceFromText(form.fields[4].value);
    request.onlySelectedGroups = form.checks[0].checked;
    return true;
}

void ShowOnlySelectedGroups(SCFile& model, const ClashRequest& request) {
    const SCBlock& groups = model.blocks[TypeId::Group];
    // Everything is hidden before anything is shown; done the other way round, a later step would
    // hide a group that a selection had just shown.
    for (uint32_t id = 1; id < model.Count<SCGroup>(); ++id)
        model.At<SCGroup>(id).SetVisible(false);
    for (const ClashSelection* selection : {&request.first, &request.second})
        for (const std::string& name : SplitAtCommas(selection->groupNames, false))
            if (SCGroup* group = model.FindGroup(name))
                group->SetVisible(true, &groups);
}

} // namespace ZanLib
