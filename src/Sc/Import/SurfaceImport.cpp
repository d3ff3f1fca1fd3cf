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

    // A compare with a tolerance is no strict order, so sort exactly; runs of neighbours in that order merge.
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
    for (size_t i = 0; i < candidates.size();) {
        const Point3d& head = candidates[i].place;
        const auto index = int64_t(first + survivors.size());
        survivors.push_back(head);
        size_t j = i;
        for (; j < candidates.size() && SamePlace(candidates[j].place, head); ++j)
            modelIndex[candidates[j].surfaceIndex] = index;
        i = j;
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
