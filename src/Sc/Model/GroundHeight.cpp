/*
 * Finds the ground height at a point, with the material, normal and object found there.
 * `SCFile::InterpolateZ` builds the quad trees if they are missing, then shows the meshes and
 * after them the triangles around the point to one `GroundSearch`. The search holds a single best
 * surface, and a newcomer replaces it unless the reject rules, which compare it with the held
 * height and the probe, turn it down.
 */
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCMesh.h"

namespace ZanLib {
namespace {

/// How far above the probe a surface still counts as below it.
constexpr double kMeshTolerance = 0.5;
constexpr double kTerrainTolerance = 0.001;

/// Where there is no surface, the ground lies this far above the model's floor.
constexpr double kFloorClearance = 0.001;

/// Keeps the best of the surfaces that it is shown. The meshes must come before the terrain.
class GroundSearch {
public:
    GroundSearch(const SCFile& model, const Point3d& probe, bool stayBelow, const Array<String>* patterns)
        : m_model(model), m_probe(probe), m_stayBelow(stayBelow), m_patterns(patterns) {}

    void Consider(SCMesh& mesh, bool wantsNormal) {
        constexpr uint32_t kGroundFlags = MeshFlag::Placed | MeshFlag::BeingPlaced | MeshFlag::NotGround;
        if ((mesh.flags & kGroundFlags) != MeshFlag::Placed || !Counts(mesh))
            return;
        // The box test spares the costly interpolation for meshes that could not win at any height
        // they span. The exact height goes through the same rule below, as a range with equal
        // ends.
        if (const BoundingBox box = mesh.GetBounds(m_model); RejectsMesh(box.minZ, box.maxZ))
            return;

        double z = 0;
        int32_t meshMaterial = kNoMaterial;
        Point3d normal;
        if (!mesh.InterpolateZ(m_probe, z, m_model, &meshMaterial, wantsNormal ? &normal : nullptr, m_stayBelow,
                               m_patterns) ||
            !std::isfinite(z) || RejectsMesh(z, z))
            return;
        Take(mesh, z, meshMaterial, kMeshTolerance);
        meshNormal = normal;
    }

    void Consider(SCTriangle& triangle) {
        if (!Counts(triangle))
            return;
        // The finite test must come before the comparisons: a NaN makes each of them false, so it
        // would pass as not rejected and become the held height.
        const double z = triangle.HeightAt(m_probe, m_model);
        if (std::isfinite(z) && !RejectsTerrain(z) &&
            (!m_patterns || m_model.MaterialMatches(triangle.material, *m_patterns)))
            Take(triangle, z, triangle.material, kTerrainTolerance);
    }

    SCObject* surface = nullptr;
    double height = 0;
    int32_t material = kNoMaterial;
    Point3d meshNormal;

private:
    /// Where objects come to stand must not depend on the groups that happen to be shown while a model loads.
    bool Counts(const SCObject& object) const { return !m_model.prepared || object.IsVisible(m_model); }

    bool RejectsMesh(double low, double high) const {
        return surface && SCFile::RejectGroundCandidate(m_stayBelow, low, high, height, m_probe.z);
    }

    bool RejectsTerrain(double z) const {
        if (!surface)
            return false;
        if (!m_stayBelow)
            return z < height;
        // With the probe at 10 and 8 held, 9 is taken while 7 and 11 are refused. With 12 held,
        // which is above the probe, 11 is taken and 13 refused, so the search works its way down.
        return m_isBelowProbe ? z < height || z > m_probe.z + kTerrainTolerance : z > height;
    }

    void Take(SCObject& object, double z, int32_t objectMaterial, double tolerance) {
        surface = &object;
        height = z;
        material = objectMaterial;
        // The tolerance depends on the kind of surface: 0.4 above the probe, a mesh still counts
        // as below it, but a triangle does not.
        m_isBelowProbe = z <= m_probe.z + tolerance;
    }

    const SCFile& m_model;
    const Point3d m_probe;
    const bool m_stayBelow;
    const Array<String>* m_patterns;
    bool m_isBelowProbe = false;
};

} // namespace

bool SCFile::RejectGroundCandidate(bool stayBelow, double low, double high, double current, double probeZ) {
    if (!stayBelow)
        return current > high;
    const double ceiling = probeZ + kMeshTolerance;
    // With the probe at 10 and 8 held, a range of 9 to 12 stays in the running, while 5 to 7 is
    // too low and 11 to 12 lies wholly above the ceiling of 10.5. If the held surface is itself at
    // or above the ceiling, only what starts higher is refused. Equal heights pass, so the later
    // surface wins a tie.
    return ceiling > current ? current > high || low > ceiling : low > current;
}

double SCFile::InterpolateZ(const Point3d& point, int32_t* material, Point3d* normal, bool stayBelow,
                            const Array<String>* materialPatterns, SCObject** object) {
    if (!m_index->ObjectTree())
        BuildObjectQuadTree(false);
    if (!m_index->TriangleTree())
        BuildTriangleQuadTree(false);

    GroundSearch search(*this, point, stayBelow, materialPatterns);
    const BoundingBox place = BoundingBox(point, point).Grown(kLookupMargin);
    if (Count<SCMesh>() != 0) {
        const auto consider = [&](SCObject* mesh) { search.Consider(static_cast<SCMesh&>(*mesh), normal != nullptr); };
        m_index->ObjectTree()->ForEach(place, consider, *this, SCMesh::kTypeId);
    }
    m_index->TriangleTree()->ForEach(
        place, [&](SCTriangle* triangle) { search.Consider(*triangle); }, *this, point);

    if (object)
        *object = search.surface;
    // Here `material` and `normal` keep whatever the caller put in them; only `object` has been
    // set, to null. Without usable bounds the floor is taken as 0.
    if (!search.surface)
        return (HasBounds() && boundsMin.z <= boundsMax.z ? boundsMin.z : 0) + kFloorClearance;
    if (material)
        *material = search.material;
    if (normal) {
        const SCTriangle* triangle = search.surface->As<SCTriangle>();
        *normal = triangle ? triangle->GetNormal(*this) : search.meshNormal;
    }
    return search.height;
}

} // namespace ZanLib
