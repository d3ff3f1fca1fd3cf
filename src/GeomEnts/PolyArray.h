#pragma once

#include "GeomEnts/LineArray.h"
#include "GeomEnts/PolyLine.h"

namespace ZanLib {

/// A list that owns its polylines; a copy is deep. Whoever takes an entry out with the plain array operations owns it.
class PolyArray : public Array<PolyLine*> {
public:
    PolyArray() : PolyArray(10) {}
    explicit PolyArray(uint32_t capacity) : Array(capacity) {}

    /// Chains loose segments whose ends lie within `tolerance` in x and y, and with `matchZ` in z too.
    /// Segments without length, and duplicates in plan, are dropped.
    PolyArray(const Array<Line>& lines, bool matchZ, double tolerance);

    PolyArray(const PolyArray& source);
    PolyArray(PolyArray&&) = default;
    PolyArray& operator=(PolyArray source);
    ~PolyArray() override;

    /// Deletes the polylines.
    void Clear() override;

    /// Appends `polyline` as a new entry.
    void Add(PolyLine polyline);

    /// Inserts a copy of each polyline of `other` directly behind `index`, or at the end when that is negative.
    void InsertCopies(const PolyArray& other, int index = -1);

    /// Sets `extraPoint` in every polyline.
    void SetExtraPoint(const Point3d& point);

    /// The segments of all polylines, in order.
    [[nodiscard]] Array<Line> GetLines() const;
};

} // namespace ZanLib
