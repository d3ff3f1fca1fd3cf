#include "Sc/Import/SurfaceImport.h"

#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZanLib {
namespace {

constexpr double kMergeTolerance = 2e-8;

bool IsUsable(const Triangle& triangle, uint32_t pointCount) {
    return triangle.active && triangle.points[0] < pointCount && triangle.points[1] < pointCount &&
           triangle.points[2] < pointCount;
}

bool SamePlace(const Point3d& a, const Point3d& b) {
    return std::fabs(a.x - b.x) <= kMergeTolerance && std::fabs(a.y - b.y) <= kMergeTolerance &&
           std::fabs(a.z - b.z) <= kMergeTolerance;
}

/// Calls `visit` for the points after `head` in `sorted` whose x and y lie within the tolerance of its own. Those
/// of one x lie in the order of y, so each run of one x is searched from head's y less the tolerance.
template <class Candidate, class Visit>
void ForEachTwinAfter(const std::vector<Candidate>& sorted, size_t head, Visit&& visit) {
    const Point3d& place = sorted[head].place;
    const auto byX = [](const Candidate& c) { return c.place.x; };
    const auto byY = [](const Candidate& c) { return c.place.y; };
    for (auto run = sorted.begin() + ptrdiff_t(head) + 1;
         run != sorted.end() && run->place.x - place.x <= kMergeTolerance;) {
        const auto runEnd = std::ranges::upper_bound(run, sorted.end(), run->place.x, {}, byX);
        for (auto twin = std::ranges::lower_bound(run, runEnd, place.y - kMergeTolerance, {}, byY);
             twin != runEnd && twin->place.y - place.y <= kMergeTolerance; ++twin)
            visit(*twin);
        run = runEnd;
    }
}

} // namespace

int ComparePointsByCoordinates(const Point3d& a, const Point3d& b) {
    if (std::fabs(a.x - b.x) > kMergeTolerance)
        return a.x < b.x ? -1 : 1;
    if (std::fabs(a.y - b.y) > kMergeTolerance)
        return a.y < b.y ? -1 : 1;
    if (std::fabs(a.z - b.z) > kMergeTolerance)
        return a.z < b.z ? -1 : 1;
    return 0;
}

void AddSurfaceToModel(SCFile& model, const Surface& surface, const Point3d* offset) {
    const uint32_t pointCount = surface.Amount();
    std::vector<bool> used(pointCount, false);
    for (const Triangle& triangle : surface.triangles)
        if (IsUsable(triangle, pointCount))
            for (uint32_t corner : triangle.points)
                used[corner] = true;

    struct Candidate {
        Point3d place;
        uint32_t surfaceIndex;
    };
    std::vector<Candidate> candidates;
    for (uint32_t i = 0; i < pointCount; ++i)
        if (used[i])
            candidates.push_back({offset ? surface[i] + *offset : surface[i], i});

    // A compare with a tolerance is no strict order, so the sort is exact, by x, then y, then z. A point's twins
    // within the tolerance then lie after it within the tolerance in x, though other points may lie between them.
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.place.x != b.place.x)
            return a.place.x < b.place.x;
        if (a.place.y != b.place.y)
            return a.place.y < b.place.y;
        return a.place.z < b.place.z;
    });

    std::vector<int64_t> modelIndex(pointCount, -1);
    const uint32_t first = model.Count<SCPoint>();
    std::vector<Point3d> survivors;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (modelIndex[candidates[i].surfaceIndex] >= 0)
            continue;
        const Point3d& head = candidates[i].place;
        const auto index = int64_t(first + survivors.size());
        survivors.push_back(head);
        modelIndex[candidates[i].surfaceIndex] = index;
        ForEachTwinAfter(candidates, i, [&](const Candidate& twin) {
            int64_t& mapped = modelIndex[twin.surfaceIndex];
            if (mapped < 0 && SamePlace(twin.place, head))
                mapped = index;
        });
    }
    for (const Point3d& point : survivors)
        model.AddPoint(point);

    for (const Triangle& triangle : surface.triangles) {
        if (!IsUsable(triangle, pointCount))
            continue;
        auto& added =
            model.Add<SCTriangle>(uint32_t(modelIndex[triangle.points[0]]), uint32_t(modelIndex[triangle.points[1]]),
                                  uint32_t(modelIndex[triangle.points[2]]), int32_t(triangle.material));
        added.infoIndex = triangle.info;
        added.groupId = triangle.group;
    }
}

} // namespace ZanLib
