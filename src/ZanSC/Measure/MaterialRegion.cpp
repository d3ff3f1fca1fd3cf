/*
 * Measures the connected patch of equal attribute around a triangle and reports its area as text.
 * AreaOfSelectionReport builds the surface and learns the seed, MaterialRegionArea spreads from
 * there over neighbours and adds up the areas. The measuring also adds the patch's edges to the
 * measure lines, so asking for a report changes what those hold.
 */
#include "ZanSC/Measure/MaterialRegion.h"

#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/Measure/MeshSurface.h"

#include <cstdio>
#include <vector>

namespace ZanLib {

RegionArea MaterialRegionArea(Surface& surface, int seed) {
    RegionArea region;
    // Has to come first, as the walk below follows the `neighbours` of each triangle.
    surface.Neighbourize();
    LineArray edges;
    std::vector<int> stack;
    stack.reserve(5000);
    stack.push_back(seed);
    const Point3d raise(0, 0, 0.01);
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        // A triangle can be pushed once by each of its neighbours. The first visit clears
        // `active`, so later ones end here and no area is counted twice. A seed of -1 ends here
        // too, leaving an empty region.
        if (index < 0 || uint32_t(index) >= surface.triangles.Amount() || !surface.triangles[uint32_t(index)].active)
            continue;
        Triangle& triangle = surface.triangles[uint32_t(index)];
        const Triangle3d corners = triangle.Corners(surface);
        region.area2d += corners.Area2D();
        region.area3d += corners.Area3D();
        ++region.triangles;
        triangle.active = false;
        // The patch ends where the attribute changes, so an equal one beyond a gap isn't reached.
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

std::string AreaOfSelectionReport(const SCFile& model, const SCObject& picked) {
    Surface surface;
    int seed = -1;
    const auto* triangle = picked.GetTypeId() == TypeId::Triangle ? static_cast<const SCTriangle*>(&picked) : nullptr;
    // `seed` is filled in here; if it stays -1, the report shows zero areas and no triangles.
    MakeSurfaceFromMesh(model, surface, {}, nullptr, triangle, &seed);
    const RegionArea region = MaterialRegionArea(surface, seed);

    // The low 16 bits name the material; those at or above the count, -1 among them, the default one.
    const SCMaterial& material = model.GetMaterial(picked.GetMaterialIndex());
    // Without a group the report shows an empty name between the quotes.
    const SCGroup* group = picked.groupId != 0 ? model.Find<SCGroup>(picked.groupId) : nullptr;
    const std::string groupName = group ? std::string(std::string_view(group->name)) : std::string();

    char text[2048];
    std::snprintf(text, sizeof text, "%s %s: %2.2f\n%s %s: %2.2f\n%s: %i\n%s: \"%s\"\n%s: \"%s\"\n\n", "2D",
                  Tr("Area of selection"), region.area2d, "3D", Tr("Area of selection"), region.area3d,
                  Tr("Number of triangles"), int(region.triangles), Tr("Area material"),
                  std::string(std::string_view(material.name)).c_str(), Tr("Area group"), groupName.c_str());
    return text;
}

} // namespace ZanLib
