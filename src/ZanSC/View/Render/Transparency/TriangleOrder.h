#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <string_view>

namespace ZanLib {

/// A transparent triangle as the sorter orders it: its corners relative to the eye, and its depth along the view.
struct DepthTriangle {
    std::array<Point3d, 3> corners;
    double depth = 0;
};

/// How far-to-near order is decided. The numbers are those of "rendering.enable_transparency_sort_method".
enum class SortMethod { Depth = 1, Overlap = 2, Plane = 3 };

[[nodiscard]] SortMethod SortMethodFromText(std::string_view text);

/// -1 puts `a` before `b`, that is, draws it first; 1 puts it after. Never 0, and not a strict order: sort with the
/// array's own sort, which copes with that. The eye is at the origin.
[[nodiscard]] int CompareByDepth(const DepthTriangle& a, const DepthTriangle& b);
[[nodiscard]] int CompareByOverlap(const DepthTriangle& a, const DepthTriangle& b);
[[nodiscard]] int CompareByPlane(const DepthTriangle& a, const DepthTriangle& b);

} // namespace ZanLib
