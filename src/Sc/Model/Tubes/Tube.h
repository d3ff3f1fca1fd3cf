#pragma once

#include "GeomEnts/Point3d.h"
#include "Sc/Model/Tubes/GLEntryTable.h"

#include <span>

namespace ZanLib {

/// How a tube is put together.
struct TubeStyle {
    enum class Join { Raw, Angle, Cut, Round };
    enum class Normals { Facet, Edge, PathEdge };
    enum class Mapping { None, Flat, Cylinder };

    Join join = Join::Angle;
    Normals normals = Normals::Edge;
    Mapping mapping = Mapping::None;
    bool caps = false;
    int sides = 0; ///< Of a round section. Not above 0: the usual number.
};

/// One place along a tube. The first and the last of a path are not drawn: they set the slant of its ends.
struct TubeStation {
    Point3d point;
    double radius = 0;
    double secondRadius = 0; ///< Scales the y of a contour.
};

/// Sends a tube of round section to `table`. Main thread only.
void EmitRoundTube(std::span<const TubeStation> path, const TubeStyle& style, const GLEntryTable& table);

/// Sends a tube whose section is the chain `contour`, in x and y with y up, to `table`. Main thread only.
void EmitContourTube(std::span<const TubeStation> path, std::span<const Point3d> contour, const TubeStyle& style,
                     const GLEntryTable& table);

} // namespace ZanLib
