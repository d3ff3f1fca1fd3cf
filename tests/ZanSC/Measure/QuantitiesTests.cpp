/*
 * Checks the quantity report of a small site as display text and as a table with semicolons.
 * CalculateQuantities takes the model, a border line, a set of groups and a set of type numbers,
 * and the tests limit one or more of these at a time. The expected figures follow from the sizes
 * in Site. Later tests hide ground, move objects to a group or change materials before they
 * calculate, so each test builds a Site of its own.
 */
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/Quantities.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

/// Ground of 40 x 40 in two triangles, a building of 10 x 10 and a level fence 20 long.
struct Site {
    SCFile model;

    Site() {
        for (const Point3d& p : {Point3d(0, 0, 0), Point3d(40, 0, 0), Point3d(40, 40, 0), Point3d(0, 40, 0)})
            model.AddPoint(p);
        // The first four points are the ground corners, so indices 0 to 3 hold only while the
        // ground is added before the other objects.
        model.Add<SCTriangle>(0u, 1u, 2u, -1);
        model.Add<SCTriangle>(0u, 2u, 3u, -1);
        SCBuilding& building = model.Add<SCBuilding>();
        for (const Point3d& corner : {Point3d(5, 5), Point3d(15, 5), Point3d(15, 15), Point3d(5, 15)})
            building.footprint.push_back(model.AddPoint({corner.x, corner.y, 0}));
        building.flags = 0;
        // Height 9 at 3 per floor makes three floors. Over the footprint of 100 this gives a
        // floorage of 300 and a volume of 900.
        building.height = 9;
        building.floorHeight = 3;
        SCFence& fence = model.Add<SCFence>();
        fence.line = {model.AddPoint({20, 30, 0}), model.AddPoint({40 - 0.0, 30, 0})};
        // Comes last, when all objects have their points and sizes.
        model.Prepare();
    }
};

// Looks for a part of the text, so a test can pin one row without fixing the rest of the report or
// the order of its rows.
bool Holds(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

TEST(Quantities, WholeModel) {
    Site site;
    // An empty border, group set and type set put no limit on the result, so everything in the
    // site is counted.
    const QuantityReport report = CalculateQuantities(site.model, PolyLine(), {}, {});
    EXPECT_TRUE(Holds(report.display, "Buildings : 1 pieces, Area 100.00, Floorage 300.00, Volume 900.00\n"))
        << report.display;
    EXPECT_TRUE(Holds(report.display, "Fences : 1 pieces, Length 20.00\n")) << report.display;
    EXPECT_TRUE(Holds(report.display, "Surfaces : 2 pieces, Area 1600.00, 3D Area 1600.00\n")) << report.display;
    // The columns are label, material, pieces, one that is zero here, area, 3D area, floorage and
    // volume. Figures that do not apply to a type stand as 0.00, so the columns stay in place.
    EXPECT_TRUE(Holds(report.table, "Buildings; ; 1; 0.00; 100.00; 0.00; 300.00; 900.00\n")) << report.table;
    EXPECT_TRUE(Holds(report.table, "Surfaces; ; 2; 0.00; 1600.00; 1600.00; 0.00; 0.00\n")) << report.table;
    EXPECT_TRUE(report.display.starts_with("Area of selection 1600.")) << report.display;
}

TEST(Quantities, BorderAndTypeFilter) {
    Site site;
    // Open as drawn, round the building and off the fence.
    const PolyLine border{Point3d(0, 0, 0), Point3d(18, 0, 0), Point3d(18, 18, 0), Point3d(0, 18, 0)};
    // Type number 3 selects the building. The ground lies under the border too, so it is the type
    // filter that keeps "Surfaces" out.
    const QuantityReport report = CalculateQuantities(site.model, border, {}, {3});
    EXPECT_TRUE(Holds(report.display, "Buildings : 1 pieces")) << report.display;
    EXPECT_FALSE(Holds(report.display, "Fences")) << report.display;
    EXPECT_FALSE(Holds(report.display, "Surfaces")) << report.display;
}

TEST(Quantities, HiddenGroundGroupsAndMaterialRows) {
    Site site;
    site.model.EnsureDefaultGroup();
    const uint16_t houses = site.model.GetGroupIdByPath("Houses");
    for (SCBuilding& building : site.model.Objects<SCBuilding>())
        building.groupId = houses;
    for (SCTriangle& triangle : site.model.Objects<SCTriangle>()) {
        // Only the first triangle is hidden before the loop ends, which leaves one half of the
        // ground: 1600 / 2 = 800.
        triangle.hidden = true;
        break;
    }
    // Without materials, the ground's index -1 counts under the default one.
    const QuantityReport ground = CalculateQuantities(site.model, PolyLine(), {}, {1});
    EXPECT_TRUE(Holds(ground.display, "Surfaces : 1 pieces, Area 800.00, 3D Area 800.00\n"
                                      "      Material \"DefaultGrey\" : 1 pcs, Area 800.00, 3D Area 800.00\n"))
        << ground.display;
    EXPECT_TRUE(Holds(ground.table, "; DefaultGrey; 1; 0.00; 800.00; 800.00; 0.00; 0.00\n")) << ground.table;

    // Only the building was moved to this group, so the fence and the ground drop out although no
    // type filter is given.
    const QuantityReport grouped = CalculateQuantities(site.model, PolyLine(), {houses}, {});
    EXPECT_TRUE(Holds(grouped.display, "Buildings : 1 pieces")) << grouped.display;
    EXPECT_FALSE(Holds(grouped.display, "Fences")) << grouped.display;
    EXPECT_FALSE(Holds(grouped.display, "Surfaces")) << grouped.display;
}

TEST(Quantities, TheViewsOwnMaterialsAndIndicesPastTheModelsCountAsTheDefaultMaterial) {
    Site site;
    // The view adds its dashboard's material to a model that has none; the ground names index 0.
    site.model.AddViewMaterial().name = "dashboard";
    for (SCTriangle& triangle : site.model.Objects<SCTriangle>())
        triangle.material = 0;
    const QuantityReport bare = CalculateQuantities(site.model, PolyLine(), {}, {1});
    EXPECT_FALSE(Holds(bare.display, "dashboard")) << bare.display;
    EXPECT_TRUE(Holds(bare.display, "      Material \"DefaultGrey\" : 2 pcs")) << bare.display;

    // A material of the model's own after it counts under its name; an index past them under the default one.
    site.model.Add<SCMaterial>().name = "grass";
    site.model.At<SCTriangle>(0).material = 1;
    // Index 7 lies past the two materials there are, so this triangle falls back to the default
    // row, while the other one counts as grass.
    site.model.At<SCTriangle>(1).material = 7;
    const QuantityReport mixed = CalculateQuantities(site.model, PolyLine(), {}, {1});
    EXPECT_TRUE(Holds(mixed.display, "      Material \"grass\" : 1 pcs")) << mixed.display;
    EXPECT_TRUE(Holds(mixed.display, "      Material \"DefaultGrey\" : 1 pcs")) << mixed.display;
    EXPECT_FALSE(Holds(mixed.table, "dashboard")) << mixed.table;
}

TEST(Quantities, Labels) {
    // The label is the class name without "SC" and with a plural ending: "s", or "es" after "sh"
    // and "s".
    EXPECT_EQ(QuantityLabel("SCBuilding"), "Buildings");
    EXPECT_EQ(QuantityLabel("SCMesh"), "Meshes");
    // SCTexBoard and SCTriangle do not follow the plural rule and have labels of their own.
    EXPECT_EQ(QuantityLabel("SCTexBoard"), "Elements");
    EXPECT_EQ(QuantityLabel("SCTriangle"), "Surfaces");
    // The ending is added mechanically, even to a name that already looks plural.
    EXPECT_EQ(QuantityLabel("SCPipes"), "Pipeses");
}

} // namespace
} // namespace ZanLib
