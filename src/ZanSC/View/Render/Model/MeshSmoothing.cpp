/*
 * Computes face normals and averages them over the corners that meet at one place, so that a
 * faceted mesh is lit as a curved one. Corners are first found through a hash of their grid cell,
 * then compared exactly by position and by the angle between faces. A place with a sharp edge can
 * therefore hold several groups, each with its own mean.
 */
#include "ZanSC/View/Render/Model/MeshSmoothing.h"

#include "GeomEnts/Angles.h"
#include "GeomEnts/BoundingBox.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace ZanLib {

namespace {

/// Corners this close on every axis stand at one place.
constexpr double kSamePlace = 0.0001;
/// Positions are bucketed on a grid of this many steps across the mesh on each axis.
constexpr double kGridSteps = 1000;

bool SamePlace(const Point3d& a, const Point3d& b) {
    return std::fabs(a.x - b.x) <= kSamePlace && std::fabs(a.y - b.y) <= kSamePlace &&
           std::fabs(a.z - b.z) <= kSamePlace;
}

/// A flat mesh has no extent on one axis; every corner then takes step 0 there.
int64_t GridStep(double coordinate, double minimum, double extent) {
    // Rounds to the nearest step: 2.5 on an axis from 0 to 10 gives floor(250 + 0.5) = 250.
    return extent > 0 ? int64_t(std::floor((coordinate - minimum) * kGridSteps / extent + 0.5)) : 0;
}

class PlaceKeys {
public:
    explicit PlaceKeys(std::span<const std::array<Point3d, 3>> triangles) {
        for (const std::array<Point3d, 3>& corners : triangles)
            for (const Point3d& corner : corners)
                m_bounds.Include(corner);
    }

    [[nodiscard]] int64_t operator()(const Point3d& p) const {
        const int64_t kx = GridStep(p.x, m_bounds.minX, m_bounds.maxX - m_bounds.minX);
        const int64_t ky = GridStep(p.y, m_bounds.minY, m_bounds.maxY - m_bounds.minY);
        const int64_t kz = GridStep(p.z, m_bounds.minZ, m_bounds.maxZ - m_bounds.minZ);
        // Steps run from 0 to 1000, so keys can coincide: x step 1000 with y step 0 gives 1000, as
        // does x step 0 with y step 1. The search therefore still compares the positions.
        return kz * 1000000 + ky * 1000 + kx;
    }

private:
    BoundingBox m_bounds;
};

struct SharedVertex {
    Point3d place;
    // Later corners are measured against this one and not the running mean, so a group cannot
    // drift round a curve.
    Point3d firstNormal;
    Point3d sum;
    std::vector<uint32_t> corners;
};

} // namespace

Point3d MeshFaceNormal(const std::array<Point3d, 3>& corners) {
    const Point3d cross = CrossProduct(corners[1] - corners[0], corners[2] - corners[0]);
    const double length = cross.Length();
    return length >= 1e-7 ? cross / length : Point3d();
}

std::vector<Point3d> SmoothCornerNormals(std::span<const std::array<Point3d, 3>> triangles, double angle) {
    std::vector<Point3d> normals;
    normals.reserve(triangles.size() * 3);
    for (const std::array<Point3d, 3>& corners : triangles) {
        const Point3d face = MeshFaceNormal(corners);
        normals.insert(normals.end(), {face, face, face});
    }

    const PlaceKeys keyOf(triangles);
    const bool joinAll = std::fabs(angle) <= kSamePlace;
    std::vector<SharedVertex> vertices;
    std::unordered_map<int64_t, std::vector<uint32_t>> byPlace;
    for (uint32_t corner = 0; corner < normals.size(); ++corner) {
        const Point3d& normal = normals[corner];
        // Corners without a face normal stay out of the groups and keep their zero.
        if (normal.SquaredLength() <= kSamePlace * kSamePlace)
            continue;
        const Point3d& place = triangles[corner / 3][corner % 3];
        std::vector<uint32_t>& listed = byPlace[keyOf(place)];
        SharedVertex* joined = nullptr;
        for (const uint32_t v : listed) {
            SharedVertex& vertex = vertices[v];
            if (SamePlace(vertex.place, place) &&
                (joinAll || std::fabs(SignedAngle(normal, vertex.firstNormal)) <= angle)) {
                joined = &vertex;
                break;
            }
        }
        if (!joined) {
            listed.push_back(uint32_t(vertices.size()));
            // Growing the vector can move its elements, so `joined` is taken from the new element,
            // and `listed` holds indices instead of pointers.
            joined = &vertices.emplace_back(SharedVertex{place, normal, {}, {}});
        }
        joined->sum += normal;
        joined->corners.push_back(corner);
    }

    // Written only after the grouping is done, as the grouping reads the face normals from this
    // same vector.
    for (const SharedVertex& vertex : vertices) {
        const Point3d mean = (vertex.sum / double(vertex.corners.size())).Normalized();
        for (const uint32_t corner : vertex.corners)
            normals[corner] = mean;
    }
    return normals;
}

} // namespace ZanLib
