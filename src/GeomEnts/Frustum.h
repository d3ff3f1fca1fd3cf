#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Plane.h"

namespace ZanLib {

/// The space that a camera sees, as six planes whose unit normals point inwards; plain data.
/// A new frustum sees nothing. The tests use the four side planes, and with `nearAndFar` all six.
class Frustum {
public:
    enum PlaneIndex { Right, Left, Bottom, Top, Far, Near, PlaneCount };

    /// Sets the planes from two matrices of 16 floats in OpenGL's column-major layout.
    void Extract(const float* projection, const float* modelView);

    /// `Extract` with the current OpenGL matrices. The renderer defines it.
    void ExtractFromGL();

    /// `plane` is a `PlaneIndex`.
    [[nodiscard]] Plane GetPlane(int plane) const;

    /// The unit direction, away from the eye, of edge 0 (right, bottom), 1 (left, top), 2 (left, bottom) or 3 (right,
    /// top).
    [[nodiscard]] Point3d GetCornerRay(int ray) const;

    /// The direction of view.
    [[nodiscard]] Point3d GetNearNormal() const { return GetPlane(Near).Normal(); }

    [[nodiscard]] bool ContainsPoint(const Point3d& point, bool nearAndFar) const;

    /// A quick test for an upright board that faces the camera.
    [[nodiscard]] bool IntersectsUprightRect(const Point3d& centre, float width, float height, bool nearAndFar) const;

    /// False only when the whole box lies behind one plane, so a box off a corner may pass.
    [[nodiscard]] bool IntersectsBox(const BoundingBox& box, bool nearAndFar) const;

private:
    struct FloatPlane {
        float a = 0;
        float b = 0;
        float c = 0;
        float d = 0;

        [[nodiscard]] float ValueAt(float x, float y, float z) const { return a * x + b * y + c * z + d; }
    };

    FloatPlane m_planes[PlaneCount];
};

} // namespace ZanLib
