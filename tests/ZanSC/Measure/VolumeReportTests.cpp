/*
 * Works out dig and fill volumes between a triangulated surface and a level plane, and checks the
 * group lookup, surface building and report templates that go with them. The tests share one small
 * model whose volumes can be done by hand: a 10 by 10 square lying 2 above the plane gives 100 * 2
 * = 200. A request and the model go into the calculation, and the figures come back in a table
 * read by key. The calculation also leaves measure lines outside its result, so some tests clear
 * them afterwards.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/Measure/MeshSurface.h"
#include "ZanSC/Measure/VolumeReport.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

/// Group "T" holds the square (0, 0) to (10, 10) at z 12, in two triangles; group "Other" a small triangle elsewhere.
struct SquareModel {
    SCFile model;

    // The triangles refer to points by index, in the order in which they were added: 0 to 3 are
    // the corners of the square, 4 to 6 belong to the small triangle. A point added earlier would
    // shift them all.
    explicit SquareModel(bool otherDiagonal = false) {
        model.EnsureDefaultGroup();
        const uint16_t group = model.GetGroupIdByPath("T");
        for (const Point3d& p : {Point3d(0, 0, 12), Point3d(10, 0, 12), Point3d(10, 10, 12), Point3d(0, 10, 12)})
            model.AddPoint(p);
        // These two share the edge from (0, 0) to (10, 10), the pair below the edge from (10, 0)
        // to (0, 10). Both cover the same flat square, so any volume must be the same for either.
        const uint32_t triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
        const uint32_t other[2][3] = {{0, 1, 3}, {1, 2, 3}};
        for (const auto& t : otherDiagonal ? other : triangles)
            model.Add<SCTriangle>(t[0], t[1], t[2], -1).groupId = group;
        const uint16_t elsewhere = model.GetGroupIdByPath("Other");
        for (const Point3d& p : {Point3d(50, 50, 0), Point3d(60, 50, 0), Point3d(50, 60, 0)})
            model.AddPoint(p);
        model.Add<SCTriangle>(4u, 5u, 6u, 3).groupId = elsewhere;
    }
};

// The named groups form the upper surface; the level plane takes the place of the lower one, which
// is why results carry a lower name such as "Z = 10.00".
TinVolumeRequest AgainstLevel(std::string names, double height) {
    TinVolumeRequest request;
    request.upperNames = std::move(names);
    request.levelPlane = true;
    request.planeHeight = height;
    return request;
}

TEST(VolumeReport, SquareAgainstALevelPlane) {
    for (const bool otherDiagonal : {false, true}) {
        SCOPED_TRACE(otherDiagonal);
        SquareModel square(otherDiagonal);
        const TinVolumeResult result = CalculateTinVolume(square.model, AgainstLevel("T", 10), PolyLine());
        EXPECT_TRUE(result.errors.empty());
        // 100 of area times 12 - 10 of height. The difference is fill minus dig, 0 - 200, hence
        // its sign.
        EXPECT_NEAR(result.table.Get("DIG"), 200, 1e-9);
        EXPECT_EQ(result.table.Get("FILL"), 0);
        EXPECT_NEAR(result.table.Get("VOL_DIF"), -200, 1e-9);
        EXPECT_EQ(result.lowerName, "Z = 10.00");
        EXPECT_EQ(result.upperName, "T");
        EXPECT_EQ(result.table.Get("DODIGAREA"), 0);
        EXPECT_FALSE(MeasureLines().lines.IsEmpty());
        ClearMeasureLines();
    }
}

TEST(VolumeReport, ATypedHeightIsAWorldHeight) {
    SquareModel square;
    // If the typed 20 were taken as a model height, the plane would lie 8 above the square at 12
    // and the result would be 800 of fill instead of 200 of dig.
    square.model.header.origin = {25496000, 6672000, 10};
    // The square lies at world height 22: a plane at world height 20 is 2 below it.
    const TinVolumeResult result = CalculateTinVolume(square.model, AgainstLevel("T", 20), PolyLine());
    EXPECT_TRUE(result.errors.empty());
    EXPECT_NEAR(result.table.Get("DIG"), 200, 1e-9);
    EXPECT_EQ(result.table.Get("FILL"), 0);
    EXPECT_EQ(result.lowerName, "Z = 20.00");
    ClearMeasureLines();
}

TEST(VolumeReport, DigAreaAboveADepth) {
    SquareModel square;
    struct Case {
        double depth, area, volume;
    } cases[] = {{3, 100, 200}, {1, 0, 0}, {2.5, 100, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        TinVolumeRequest request = AgainstLevel("T", 10);
        request.digArea = true;
        request.digDepth = c.depth;
        const TinVolumeResult result = CalculateTinVolume(square.model, request, PolyLine());
        EXPECT_NEAR(result.table.Get("DIGDEPTHAREA"), c.area, 1e-9);
        EXPECT_NEAR(result.table.Get("DIGDEPTHVOLUME"), c.volume, 1e-9);
        EXPECT_EQ(result.table.Get("DODIGAREA"), 1);
    }
}

TEST(VolumeReport, NamesThatMatchNothingGiveAnEmptySurface) {
    SquareModel square;
    for (const char* names : {"Tx", ""}) {
        SCOPED_TRACE(names);
        const TinVolumeResult result = CalculateTinVolume(square.model, AgainstLevel(names, 10), PolyLine());
        // Stops the test here if there are fewer errors, since the next line indexes the list.
        ASSERT_EQ(result.errors.size(), 2u);
        EXPECT_EQ(result.errors[0], "Surface 1 contains no triangles");
        for (const auto& [key, value] : result.table.Values())
            EXPECT_EQ(value, 0) << key;
    }
}

TEST(VolumeReport, GroupNamesSelectGroupsAndTheirSubgroups) {
    SquareModel square;
    const uint16_t sub = square.model.GetGroupIdByPath("T/Sub");
    const uint16_t t = square.model.GetGroupIdByPath("T");
    const uint16_t other = square.model.GetGroupIdByPath("Other");
    // Case is ignored, and a group brings its subgroups along; the next line shows that naming a
    // subgroup does not bring its parent.
    EXPECT_EQ(GroupIdsByNames(square.model, {"t"}), (GroupIdSet{t, sub}));
    EXPECT_EQ(GroupIdsByNames(square.model, {"T/Sub", "other"}), (GroupIdSet{sub, other}));
    EXPECT_TRUE(GroupIdsByNames(square.model, {"Tx"}).empty());
    // Starts as true so that the check below proves that the call cleared it. The flag matters
    // because an empty set given to MakeSurfaceFromMesh means all groups, not none.
    bool matched = true;
    EXPECT_TRUE(SurfaceGroupsByNames(square.model, {"Tx"}, matched).empty());
    EXPECT_FALSE(matched);
    EXPECT_EQ(SurfaceGroupsByNames(square.model, {"<Default>"}, matched), (GroupIdSet{0}));
    EXPECT_TRUE(matched);
    // The group choice's own entry, in whatever language, names the same objects.
    EXPECT_EQ(SurfaceGroupsByNames(square.model, {DefaultGroupEntry(), "Other"}, matched), (GroupIdSet{0, other}));
    EXPECT_EQ(SplitNames(" T , ,Other"), (std::vector<std::string>{"T", "Other"}));
}

TEST(VolumeReport, SurfaceFromTheMeshTakesVisibleTrianglesAndTheirMaterial) {
    SquareModel square;
    Surface all;
    // No groups given, so both groups are taken: 2 + 1 triangles on 4 + 3 points.
    MakeSurfaceFromMesh(square.model, all, {});
    EXPECT_EQ(all.triangles.Amount(), 3u);
    EXPECT_EQ(all.Amount(), 7u);
    EXPECT_EQ(all.triangles[0].attribute, 0xFFFFu);
    EXPECT_EQ(all.triangles[2].attribute, 3u);

    square.model.At<SCTriangle>(0).hidden = true;
    Surface ofT;
    const SCTriangle* last = nullptr;
    int seedIndex = 0;
    // With triangle 0 hidden, only (0, 2, 3) is left and point 1 is dropped. Model triangle 1 thus
    // becomes surface triangle 0, which is the seed index expected back.
    MakeSurfaceFromMesh(square.model, ofT, {square.model.GetGroupIdByPath("T")}, &last, &square.model.At<SCTriangle>(1),
                        &seedIndex);
    EXPECT_EQ(ofT.triangles.Amount(), 1u);
    EXPECT_EQ(ofT.Amount(), 3u);
    EXPECT_EQ(last, &square.model.At<SCTriangle>(1));
    EXPECT_EQ(seedIndex, 0);
}

TEST(VolumeReport, TemplateTagsTakeTheirFormats) {
    SquareModel square;
    const TinVolumeResult result = CalculateTinVolume(square.model, AgainstLevel("T", 10), PolyLine());
    // A tag without a format gets eight decimals, and an unknown tag stays in the text as written.
    EXPECT_EQ(ExpandTags("#DIG# #FILL%.1f# #TIN_LLNAME# #NOPE#", result.table, result.upperName, result.lowerName),
              "200.00000000 0.0 Z = 10.00 #NOPE#");
    EXPECT_EQ(ExpandTags("#TIN_ULNAME%s#|#DIG%d#", result.table, "up", "low"), "up|200.00000000");
    const std::string report = ExpandTags("", result.table, result.upperName, result.lowerName);
    EXPECT_NE(report.find("Z = 10.00"), std::string::npos);
    EXPECT_NE(report.find("200.000"), std::string::npos);
    // An unknown tag would have kept its '#' signs, so a report without any has had all its tags
    // filled.
    EXPECT_EQ(report.find('#'), std::string::npos);
}

} // namespace
} // namespace ZanLib
