/*
 * Finds where a segment first meets the model, in up to three stages: objects, then visible ground
 * triangles, then a level plane. One `NearestHit` spans the first two stages and writes straight
 * to the caller's outputs, so a triangle replaces an object's hit only when it is strictly nearer.
 * The plane counts only when neither stage found anything.
 */
#include "Sc/Model/Collision/ModelCollision.h"

#include "GeomEnts/Line.h"
#include "GeomEnts/Plane.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"

#include <cfloat>

namespace ZanLib {
namespace {

/// Keeps the nearest of the hits that it is shown.
class NearestHit {
public:
    NearestHit(const Point3d& start, Point3d& hit, SCObject** object, Point3d* normal, int32_t* material)
        : m_start(start), m_hit(hit), m_object(object), m_normal(normal), m_material(material) {}

    bool Try(SCObject& candidate, const Point3d& end, const SCFile& model, uint32_t mode) {
        Point3d hit(FLT_MAX, FLT_MAX, FLT_MAX);
        Point3d normal;
        int32_t material = kUnset;
        if (!candidate.DetectCollision(m_start, end, hit, model, mode, &normal, &material))
            return false;
        const double distance = SquaredDistance(m_start, hit);
        // The first hit is taken whatever its distance, and on a tie the earlier one stays: of
        // squared distances 9, 4 and 4 the second is kept. A farther hit still returns true,
        // because the candidate was met.
        if (m_found && distance >= m_distance)
            return true;
        m_found = true;
        m_distance = distance;
        m_hit = hit;
        if (m_object)
            *m_object = &candidate;
        if (m_normal)
            *m_normal = normal;
        if (m_material && material != kUnset)
            *m_material = material;
        return true;
    }

    [[nodiscard]] bool Found() const { return m_found; }

private:
    // Marks a material that the candidate left unset, so that the marker never reaches the caller.
    static constexpr int32_t kUnset = INT32_MIN;

    // A copy, so distances are still measured from the original start when the caller passes one
    // variable as both `start` and `hit`.
    const Point3d m_start;
    Point3d& m_hit;
    SCObject** m_object;
    Point3d* m_normal;
    int32_t* m_material;
    bool m_found = false;
    double m_distance = DBL_MAX;
};

/// The lookups of the query keep caches of their own in the model.
const char kLookupClient = 0;

} // namespace

bool DetectCollision(SCFile& model, const Point3d& start, const Point3d& end, Point3d& hit, bool includeSurface,
                     uint32_t mode, SCObject** object, Point3d* normal, int32_t* material) {
    if (object)
        *object = nullptr;
    model.SetLookupClient(&kLookupClient);
    if (!model.Index().ObjectTree())
        model.BuildObjectQuadTree(false);
    const BoundingBox box = BoundingBox::FromPoints({start, end});

    NearestHit nearest(start, hit, object, normal, material);
    bool result = false;
    // `Try` stands to the left of `||` so that it runs for each candidate that passes the box
    // test. The other way round, the first hit would end the search and a nearer one could be
    // missed.
    for (SCObject* candidate : model.LookupObjects(box))
        if (candidate->IntersectsBox2D(box, model))
            result = nearest.Try(*candidate, end, model, mode) || result;
    if (!includeSurface)
        return result;

    for (SCTriangle* triangle : model.LookupTriangles(box))
        if (triangle->IntersectsBox2D(box, model) && triangle->IsVisible(model))
            result = nearest.Try(*triangle, end, model, mode) || result;
    if (nearest.Found())
        return result;

    const SceneContext& scene = SceneContext::Current();
    const Plane ground = Plane::FromNormalAndPoint({0, 0, 1}, {0, 0, scene.groundHeight});
    Point3d crossing;
    if (!ground.IntersectSegment(Line(start, end), crossing))
        return result;
    hit = crossing;
    if (normal)
        *normal = {0, 0, 1};
    if (material)
        *material = scene.groundTexture;
    return true;
}

} // namespace ZanLib
