#include "ZanSC/Measure/MaterialRegion.h"

#include "GeomStructs/Surface.h"
#include "ZanSC/Measure/MeasureLines.h"

#include <vector>

namespace ZanLib {

RegionArea MaterialRegionArea(Surface& surface, int seed) {
    RegionArea region;
    surface.Neighbourize();
    LineArray edges;
    std::vector<int> stack;
    stack.reserve(5000);
    stack.push_back(seed);
    const Point3d raise(0, 0, 0.01);
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        if (index < 0 || uint32_t(index) >= surface.triangles.Amount() || !surface.triangles[uint32_t(index)].active)
            continue;
        Triangle& triangle = surface.triangles[uint32_t(index)];
        const Triangle3d corners = triangle.Corners(surface);
        region.area2d += corners.Area2D();
        region.area3d += corners.Area3D();
        ++region.triangles;
        triangle.active = false;
        for (const int32_t neighbour : triangle.neighbours)
            if (neighbour >= 0 && uint32_t(neighbour) < surface.triangles.Amount() &&
                surface.triangles[uint32_t(neighbour)].attribute == triangle.attribute)
                stack.push_back(neighbour);
        const Point3d points[3] = {corners.p0, corners.p1, corners.p2};
        for (int k = 0; k < 3; ++k)
            edges.Append(Line(points[k] + raise, points[(k + 1) % 3] + raise));
    }
    // An edge between two triangles of the region is walked once each way; orienting makes both the same line.
    edges.Normalize(true, false, false);
    for (const Line& edge : edges)
        AddMeasureLine(edge, MeasureColour::kYellow);
    return region;
}

} // namespace ZanLib
