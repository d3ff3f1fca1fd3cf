/*
 * Turns group names into id sets and copies a model's geometry into a surface to be measured. The
 * name functions compare typed names with the model's group paths and give ids, which the surface
 * builders then use as a filter on each object's group. To those builders an empty set means no
 * filter, so a caller must keep "nothing matched" apart from "everything wanted". The stop flag is
 * shared state that cuts the triangle scan short.
 */
#include "ZanSC/Measure/MeshSurface.h"

#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cctype>

namespace ZanLib {
namespace {

/// The group itself, or one below it: group names are paths with "/" between the levels.
bool NameSelects(std::string_view name, std::string_view group) {
    if (name.empty())
        return false;
    if (EqualsAsciiNoCase(name, group))
        return true;
    // The character after the prefix must be "/", so "Roads" selects "roads/kerbs" but not
    // "Roadside".
    return group.size() > name.size() && group[name.size()] == '/' &&
           EqualsAsciiNoCase(group.substr(0, name.size()), name);
}

// Ids run from 1 because id 0 stands for the objects without a group, which no group path names.
// The set drops duplicates when two names select the same group.
GroupIdSet MatchGroups(const SCFile& model, const std::vector<std::string>& names) {
    GroupIdSet ids;
    const uint32_t count = model.Count<SCGroup>();
    for (const std::string& name : names)
        for (uint32_t id = 1; id < count; ++id)
            if (NameSelects(name, model.At<SCGroup>(id).name))
                ids.insert(uint16_t(id));
    return ids;
}

} // namespace

std::atomic<bool>& ClashStopFlag() {
    static std::atomic<bool> flag = false;
    return flag;
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the end is the text's size, so start becomes size + 1 and the
        // loop ends after the last name. " A, B ,,C" gives "A", "B" and "C".
        const size_t end = std::min(text.find(',', start), text.size());
        std::string_view name = text.substr(start, end - start);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
            name.remove_prefix(1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.remove_suffix(1);
        if (!name.empty())
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

GroupIdSet GroupIdsByNames(const SCFile& model, const std::vector<std::string>& names) {
    return MatchGroups(model, names);
}

std::string DefaultGroupEntry() {
    return "<" + std::string(Tr("Default")) + ">";
}

GroupIdSet SurfaceGroupsByNames(const SCFile& model, const std::vector<std::string>& names, bool& matched) {
    GroupIdSet ids = MatchGroups(model, names);
    const std::string entry = DefaultGroupEntry();
    if (std::ranges::any_of(names, [&entry](const std::string& name) {
            return EqualsAsciiNoCase(name, kDefaultGroupName) || EqualsAsciiNoCase(name, entry);
        }))
        ids.insert(0);
    // An empty set would make MakeSurfaceFromMesh take every group, so callers need this flag to
    // tell a failed choice from an open one.
    matched = !ids.empty();
    return ids;
}

void MakeSurfaceFromMesh(const SCFile& model, Surface& surface, const GroupIdSet& groups,
                         const SCTriangle** lastTriangle, const SCTriangle* seed, int* seedIndex) {
    if (seedIndex)
        *seedIndex = -1;
    const uint32_t pointCount = model.Count<SCPoint>();
    std::vector<const SCTriangle*> taken;
    // Holds -1 for a point that no taken triangle uses, 0 for one that is used, and later the
    // point's index in the surface. Only used points are copied, in model order: if points 4 and 9
    // alone are used, an empty surface gets them as 0 and 1.
    std::vector<int64_t> newIndex(pointCount, -1);
    for (const SCTriangle& triangle : model.Objects<SCTriangle>()) {
        if (triangle.hidden || (!groups.empty() && !groups.contains(triangle.groupId)))
            continue;
        // A triangle that refers to a point beyond the model's points is left out, as its corners
        // would index past newIndex.
        if (triangle.p0 >= pointCount || triangle.p1 >= pointCount || triangle.p2 >= pointCount)
            continue;
        taken.push_back(&triangle);
        newIndex[triangle.p0] = newIndex[triangle.p1] = newIndex[triangle.p2] = 0;
        // A stop keeps the triangles taken so far, and the surface is still built from them.
        if (ClashStopFlag())
            break;
    }
    for (uint32_t i = 0; i < pointCount; ++i)
        if (newIndex[i] == 0)
            newIndex[i] = surface.Append(static_cast<const Point3d&>(model.At<SCPoint>(i)));
    for (const SCTriangle* triangle : taken) {
        const uint32_t index =
            surface.AddTriangle(uint32_t(newIndex[triangle->p0]), uint32_t(newIndex[triangle->p1]),
                                uint32_t(newIndex[triangle->p2]), uint32_t(uint16_t(triangle->material)));
        if (triangle == seed && seedIndex)
            *seedIndex = int(index);
    }
    if (lastTriangle)
        *lastTriangle = taken.empty() ? nullptr : taken.back();
    surface.DropCaches();
}

void AddSelectionGeometryToSurface(const SCFile& model, const GroupIdSet& groups, const std::set<int>& types,
                                   Surface& surface) {
    using namespace TypeId;
    for (int type = 0; type < kTypeCount; ++type) {
        if (type == Point || type == Material || type == Texture || type == Info || type == Metadata || type == Group ||
            (!types.empty() && !types.contains(type)))
            continue;
        for (SCObject* object : model.blocks[size_t(type)].Span())
            if (object && (groups.empty() || groups.contains(object->groupId)))
                object->GenerateGeometry(surface, model);
    }
}

} // namespace ZanLib
