/*
 * Finds how far the near plane can be from the camera without cutting into the scene. `Get`
 * answers from its last result and calls `Measure` only when that has grown old; `Measure` tests
 * growing cubes round the camera, or uses the height when the camera is well above the model.
 */
#include "ZanSC/View/Frame/NearDistance.h"

#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/State/Camera.h"

#include <algorithm>

namespace ZanLib {

namespace {

constexpr int kCallsPerLook = 10;
constexpr float kNearest = 0.5f;
constexpr float kReaches[] = {3, 9, 15};

/// The sky dome's height for its radius.
constexpr double kDomeFlatness = 0.54;

// The lookups yield candidates; their bounds decide.
bool HoldsAnything(const BoundingBox& cube, SCFile& model) {
    const auto reachesIn = [&](SCObject* object) { return cube.Intersects(object->GetBounds(model)); };
    return std::ranges::any_of(model.LookupTriangles(cube), reachesIn) ||
           std::ranges::any_of(model.LookupObjects(cube), reachesIn);
}

double DistanceToDome(const Camera& camera) {
    // Stretching z turns the flattened dome into a sphere. At a height of 54 with radius 1000, z
    // becomes 100, the gap 900, and flattened again 486.
    Point3d point(camera.position.x, camera.position.y, camera.position.z / kDomeFlatness);
    point -= point.Normalized() * camera.horizonDistance;
    point.z *= kDomeFlatness;
    return point.Length();
}

} // namespace

float NearDistance::Get(const Camera& camera, SCFile& model) {
    // The count starts at 0, so the first call measures.
    if (--m_callsLeft <= 0 || !IsSamePoint(camera.position, m_position, m_distance / 2)) {
        m_callsLeft = kCallsPerLook;
        m_position = camera.position;
        m_distance = Measure(camera, model);
    }
    return m_distance;
}

float NearDistance::Measure(const Camera& camera, SCFile& model) const {
    const BoundingBox bounds = model.GetBoundingBox();
    const double aboveModel = bounds.IsSet() ? camera.position.z - bounds.maxZ : 0;
    // 100 m above the model and 486 m from the dome give 0.6 * 100 = 60.
    if (aboveModel > std::ranges::max(kReaches))
        return std::max(static_cast<float>(0.6 * std::min(DistanceToDome(camera), aboveModel)), kNearest);

    const ScopedValue client(model.lookupClient, this);
    float clear = kNearest;
    // The last empty cube wins: something first met at 9 gives 3, and something within 3 gives
    // `kNearest`.
    for (const float reach : kReaches) {
        if (HoldsAnything(BoundingBox(camera.position, camera.position).Grown(reach), model))
            break;
        clear = reach;
    }
    return clear;
}

} // namespace ZanLib
