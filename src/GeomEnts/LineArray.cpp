/*
 * Orders loose segments and clears out those that repeat. Both clean-ups end in one `DoSort` call,
 * which drops lines as it sorts; they differ in its mode and compare.
 */
#include "GeomEnts/LineArray.h"

#include <algorithm>

namespace ZanLib {

LineArray::LineArray(Array<Line> lines) : Array(std::move(lines)) {
    // Lines have padding, which the usual compare of bytes would see.
    compare = [](const Line* a, const Line* b) {
        if (const int order = CompareBytes(&a->GetStart(), &b->GetStart()))
            return order;
        if (const int order = CompareBytes(&a->GetEnd(), &b->GetEnd()))
            return order;
        // The flag decides last, so equal ends with different flags still compare as different.
        return int(a->GetFlag()) - int(b->GetFlag());
    };
}

void LineArray::CancelShared() {
    DoSort(*this, SortMode::CancelPairs, CompareLines2D);
}

void LineArray::Normalize(bool orderEndpoints, bool in2D, bool dropDegenerate) {
    const auto endOrder = [in2D](const Line& line) {
        return (in2D ? ComparePoint2D : ComparePoint3d)(line.GetEnd(), line.GetStart());
    };
    if (dropDegenerate)
        SetLogicalLength(std::remove_if(begin(), end(), [&](const Line& line) { return endOrder(line) == 0; }) - data);
    if (orderEndpoints)
        for (Line& line : *this)
            if (endOrder(line) < 0)
                line.Reverse();
    // This has to come after the turning, or a line and its reverse would both stay.
    DoSort(*this, SortMode::Unique, in2D ? &CompareLines2D : &CompareLines3D);
}

} // namespace ZanLib
