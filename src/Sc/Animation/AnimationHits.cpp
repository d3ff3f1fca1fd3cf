/*
 * Finds where the line from a to b meets an animated object. The test itself is handed in by the
 * caller; this code picks the STARTINGs to try and compares their hits by squared distance from a.
 */
#include "Sc/Animation/Animation.h"
#include "Sc/Model/Collision/CollisionMode.h"

#include <limits>

namespace ZanLib {

bool Animation::FindIntersection(const Point3d& a, const Point3d& b, Point3d& hit, uint32_t flags, SCMesh*& mesh,
                                 int32_t& triangle, const MeshTest& test) const {
    mesh = nullptr;
    if (!m_running)
        return false;
    constexpr double kFar = std::numeric_limits<double>::max();
    hit = {kFar, kFar, kFar};
    double best = kFar;
    bool found = false;
    // A STARTING that waits for its start or is hidden is not there to be hit.
    for (const Starting* starting : Shown()) {
        SCMesh* candidate = m_objects.at(starting->object).mesh;
        if (!candidate)
            continue;
        Point3d point;
        int32_t index = -1;
        // A miss leaves the results as they were; triangle is set only along with mesh.
        if (!test(*starting, *candidate, a, b, point, index))
            continue;
        found = true;
        if (const double squared = SquaredDistance(a, point); squared < best) {
            best = squared;
            hit = point;
            mesh = candidate;
            triangle = index;
        }
        // Without the Nearest flag the first hit ends the search, even if another lies closer.
        if (!(flags & CollisionMode::Nearest))
            break;
    }
    return found;
}

} // namespace ZanLib
