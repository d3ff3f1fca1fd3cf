#pragma once

#include "DataStruct/Array.h"
#include "GeomEnts/PolyLine.h"

#include <cstdint>

namespace ZanLib {

class SCBlock;
class SCFile;
class SCObject;
class Surface;
class Triangle;

/// Decides which objects of a model an export takes: by type, by group, by an area in plan, and optionally only what
/// the view shows. A plain value for the length of one export; it copies what it is given.
class ObjectFilter {
public:
    /// Empty `groups` or `types` accept every group or type; an `area` without points accepts every place. The area
    /// is closed if its last point does not repeat its first.
    ObjectFilter(const SCFile* model, bool includeSupportObjects, const Array<uint32_t>& groups,
                 const Array<uint32_t>& types, const PolyLine& area);

    /// Points, materials, textures, information records, metadata, groups, attributes and their types: what others
    /// name by index and that has no geometry of its own.
    [[nodiscard]] static bool IsSupportType(int typeId);

    [[nodiscard]] bool AcceptObjectType(int typeId) const;
    [[nodiscard]] bool AcceptObject(SCObject& object) const;
    /// For triangles that objects generate: inside the area or crossing its outline.
    [[nodiscard]] bool AcceptTriangle(const Triangle& triangle, const Surface& surface) const;

    const SCFile* model;
    Array<uint32_t> groups;
    Array<uint32_t> types;
    PolyLine area;
    bool includeSupportObjects;
    bool visibleOnly = false;
    /// Set when a types or groups text named nothing that the model has: the filter then takes nothing.
    bool selectsNothing = false;
};

} // namespace ZanLib
