/*
 * Computes one shared normal per vertex in three steps: sum the face normals, bring the sums to
 * unit length, then turn the triangles that disagree. Both ends of the range count, and the order
 * of the triangles matters, as each is compared with the sums so far.
 */
#include "ZanSC/Export/SurfaceNormals.h"

namespace ZanLib {

std::vector<Point3d> SmoothVertexNormals(Surface& surface, uint32_t first, uint32_t last, size_t count,
                                         const std::function<uint32_t(uint32_t)>& vertexOf) {
    std::vector<Point3d> normals(count);
    std::vector<uint32_t> uses(count);
    for (uint32_t i = first; i <= last; ++i) {
        const Triangle& t = surface.triangles[i];
        Point3d n = FaceNormal(t, surface);
        if (IsNearZero(n))
            continue;
        for (uint32_t corner : t.points) {
            Point3d& sum = normals[vertexOf(corner)];
            if (uses[vertexOf(corner)] == 0 || DotProduct(n.Normalized(), sum.Normalized()) >= -0.9)
                continue;
            if (sum.z < 0)
                sum = -sum;
            else
                n = -n;
        }
        // The normals go in with their full length, twice the triangle's area, so larger triangles
        // weigh more in the mean.
        for (uint32_t corner : t.points) {
            normals[vertexOf(corner)] += n;
            ++uses[vertexOf(corner)];
        }
    }
    for (Point3d& n : normals) {
        if (IsNearZero(n))
            n.z = 1;
        n.Normalize();
    }
    for (uint32_t i = first; i <= last; ++i) {
        Triangle& t = surface.triangles[i];
        const Point3d n = FaceNormal(t, surface);
        if (!IsNearZero(n) && DotProduct(n.Normalized(), normals[vertexOf(t.points[0])]) < 0)
            std::swap(t.points[1], t.points[2]);
    }
    return normals;
}

} // namespace ZanLib
