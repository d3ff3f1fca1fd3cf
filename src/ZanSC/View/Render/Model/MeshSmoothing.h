#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <span>
#include <vector>

namespace ZanLib {

/// The unit normal that the view lights a triangle with, or (0, 0, 0) for a triangle without area.
[[nodiscard]] Point3d MeshFaceNormal(const std::array<Point3d, 3>& corners);

/// Normals for the corners of `triangles`, three per triangle in their order, each the mean of the face normals of
/// the corners that stand where it stands and whose faces turn by at most `angle` radians from the first of them.
/// An angle of 0 joins all corners at one place. Corners of triangles without area keep (0, 0, 0). No GL.
[[nodiscard]] std::vector<Point3d> SmoothCornerNormals(std::span<const std::array<Point3d, 3>> triangles, double angle);

/// A mesh's smoothed normals with the settings they were made for, so that a rebuild with the same settings and
/// triangles keeps them.
struct MeshSmoothing {
    bool made = false; ///< The settings below have been read once.
    bool on = false;
    double angle = 0;                   ///< Radians.
    std::vector<Point3d> cornerNormals; ///< Empty while smoothing is off.
};

} // namespace ZanLib
