#pragma once

#include "DataStruct/Array.h"
#include "GeomEnts/Line.h"

namespace ZanLib {

/// A set of loose segments.
class LineArray : public Array<Line> {
public:
    LineArray() : LineArray(10) {}
    explicit LineArray(uint32_t step) : LineArray(Array<Line>(step)) {}
    LineArray(Array<Line> lines);

    /// Sorts, and lets lines that are equal in plan cancel in pairs, as the edge between two triangles does.
    /// A line and its reverse are not equal, so make the lines ordered.
    void CancelShared();

    /// Sorts and drops duplicates. `orderEndpoints` first turns each line so that its start sorts before its end, and
    /// `dropDegenerate` drops those without length. `in2D` ignores z throughout.
    void Normalize(bool orderEndpoints, bool in2D, bool dropDegenerate);

    /// For the owner's use.
    Point3d extraPoint;
};

} // namespace ZanLib
