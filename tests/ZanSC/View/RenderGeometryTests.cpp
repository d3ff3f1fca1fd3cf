#include "GeomEnts/Angles.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "ZanSC/View/Render/Boards/BoardGeometry.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Model/MeshSmoothing.h"
#include "ZanSC/View/Render/Transparency/TriangleOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ZanLib::Testing {
namespace {

double Dot(const Point3d& a, const Point3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// A triangle square to the view, `depth` ahead of the eye, shifted sideways by `side`.
DepthTriangle Facing(double depth, double side = 0) {
    DepthTriangle triangle;
    triangle.corners = {Point3d(side - 1, depth, -1), Point3d(side + 1, depth, -1), Point3d(side, depth, 1)};
    triangle.depth = depth;
    return triangle;
}

TEST(TriangleOrder, FarTrianglesComeFirstByEveryMethodAndNoneAnswersZero) {
    const DepthTriangle nearer = Facing(5);
    const DepthTriangle farther = Facing(9);
    for (const auto compare : {CompareByDepth, CompareByOverlap, CompareByPlane}) {
        EXPECT_EQ(compare(farther, nearer), -1);
        EXPECT_EQ(compare(nearer, farther), 1);
        EXPECT_NE(compare(nearer, nearer), 0);
    }
    EXPECT_EQ(SortMethodFromText("2"), SortMethod::Overlap);
    EXPECT_EQ(SortMethodFromText("3"), SortMethod::Plane);
    EXPECT_EQ(SortMethodFromText("x"), SortMethod::Depth);
}

TEST(TriangleOrder, OverlapFollowsThePlaneWhereCentresMislead) {
    // A floor whose centre is nearer than a post that stands on it near its far end. The eye sees the post over the
    // floor, so the floor must come first, which the centres alone get wrong.
    DepthTriangle floor;
    floor.corners = {Point3d(-5, 2, -1), Point3d(5, 2, -1), Point3d(0, 12, -1)};
    floor.depth = (2 + 2 + 12) / 3.0;
    DepthTriangle post;
    post.corners = {Point3d(-0.5, 11, -1), Point3d(0.5, 11, -1), Point3d(0, 11, 0)};
    post.depth = 11;
    EXPECT_EQ(CompareByDepth(floor, post), 1);
    EXPECT_EQ(CompareByOverlap(floor, post), -1);
    EXPECT_EQ(CompareByOverlap(post, floor), 1);
    // The post's foot lies on the floor's plane, so the plane test cannot tell, and falls back to the centres.
    EXPECT_EQ(CompareByPlane(floor, post), 1);
}

TEST(BoardGeometry, ABoardTurnsAsItsFlagsSay) {
    SCTexBoard board;
    board.position = {0, 10, 0};
    board.width = 2;
    board.height = 4;
    const BoardView view{{0, 0, 1}, {0, 1, 0}, 3, 5};

    // By its heading: at 0 it faces +x, its width along y.
    std::optional<BoardQuad> quad = ComputeBoardQuad(board, view, 0);
    ASSERT_TRUE(quad);
    EXPECT_NEAR(quad->corners[0].y, 11, 1e-9);
    EXPECT_NEAR(quad->corners[1].y, 9, 1e-9);
    EXPECT_NEAR(quad->corners[3].z, 4, 1e-9);
    EXPECT_NEAR(quad->normal.x, 1, 1e-9);
    EXPECT_FLOAT_EQ(quad->texCoords[0][0], 0.9999f);
    EXPECT_FLOAT_EQ(quad->texCoords[2][1], 0.9999f);

    // Facing the camera, whatever the heading: the width runs square to the line of sight, and so does the normal.
    board.flags = BoardFlag::Crossed;
    board.heading = 37;
    quad = ComputeBoardQuad(board, view, 0);
    ASSERT_TRUE(quad);
    const Point3d across = quad->corners[0] - quad->corners[1];
    EXPECT_NEAR(across.y, 0, 1e-9);
    EXPECT_NEAR(std::fabs(across.x), 2, 1e-9);
    EXPECT_NEAR(Dot(quad->normal, across), 0, 1e-9);
    EXPECT_NEAR(std::fabs(quad->normal.y), 1, 1e-9);

    // Pitched back by 30 degrees, the top leans away and the normal stays square to the board.
    board.flags = BoardFlag::Pitched;
    board.heading = 0;
    board.pitch = 30;
    quad = ComputeBoardQuad(board, view, 0);
    ASSERT_TRUE(quad);
    const Point3d up = quad->corners[3] - quad->corners[0];
    EXPECT_NEAR(up.Length(), 4, 1e-9);
    EXPECT_NEAR(up.z, 4 * std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(Dot(quad->normal, up), 0, 1e-9);

    // The back of a one-sided board, a hidden one and one without size.
    EXPECT_FALSE(ComputeBoardQuad(board, view, 1));
    board.flags = BoardFlag::TwoSided;
    quad = ComputeBoardQuad(board, view, 1);
    ASSERT_TRUE(quad);
    EXPECT_NEAR(quad->corners[0].y, 9, 1e-9) << "the back is seen from behind";
    board.width = board.height = 0;
    quad = ComputeBoardQuad(board, view, 0);
    ASSERT_TRUE(quad);
    EXPECT_NEAR((quad->corners[0] - quad->corners[1]).Length(), 3, 1e-9);
    board.hidden = true;
    EXPECT_FALSE(ComputeBoardQuad(board, view, 0));
    board.hidden = false;
    board.position.x = NAN;
    EXPECT_FALSE(ComputeBoardQuad(board, view, 0));
}

TEST(BoardGeometry, TheWindSwaysTheTopOfABoardGentlyHoweverLongTheProgramRuns) {
    double least = 0;
    double most = 0;
    for (const double seconds : {0.0, 0.7, 2.0, 61.0, 3600.0, 86400.0 * 7})
        for (std::uint32_t bundle = 0; bundle < 14; ++bundle) {
            const double shear = WindSwayShear(seconds, bundle);
            EXPECT_LE(std::fabs(shear), 1.0 / 70 + 1.0 / 40) << seconds << " s, bundle " << bundle;
            least = std::min(least, shear);
            most = std::max(most, shear);
        }
    EXPECT_LT(least, -0.01);
    EXPECT_GT(most, 0.01);
    EXPECT_NE(WindSwayShear(5, 0), WindSwayShear(5, 1)) << "each bundle in its own phase";
}

void ExpectNear(const Point3d& actual, const Point3d& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

TEST(MeshSmoothing, CornersAtOnePlaceShareANormalWhenTheirFacesTurnLittleEnough) {
    // A flat triangle facing up, and one folded 40 degrees down from it about their shared edge on the x axis.
    const double fold = ToRadians(40);
    const Point3d up(0, 0, 1);
    const Point3d folded(0, std::sin(fold), std::cos(fold));
    const Point3d between(0, std::sin(fold / 2), std::cos(fold / 2));
    const std::vector<std::array<Point3d, 3>> triangles = {
        {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0)},
        {Point3d(1, 0, 0), Point3d(0, 0, 0), Point3d(0, -std::cos(fold), std::sin(fold))},
    };
    struct Case {
        double degrees;
        bool shared;
    };
    for (const Case& c : {Case{33, false}, Case{45, true}, Case{0, true}}) {
        const std::vector<Point3d> normals = SmoothCornerNormals(triangles, ToRadians(c.degrees));
        ASSERT_EQ(normals.size(), 6u);
        const std::string what = std::to_string(c.degrees) + " degrees";
        for (const int corner : {0, 1})
            ExpectNear(normals[corner], c.shared ? between : up, what.c_str());
        for (const int corner : {3, 4})
            ExpectNear(normals[corner], c.shared ? between : folded, what.c_str());
        // A corner that no other shares keeps its face's normal.
        ExpectNear(normals[2], up, what.c_str());
        ExpectNear(normals[5], folded, what.c_str());
    }

    // A flat mesh has no extent across it, and a triangle without area gets no normal.
    const std::vector<std::array<Point3d, 3>> flat = {
        {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0)},
        {Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0)},
        {Point3d(2, 0, 0), Point3d(2, 0, 0), Point3d(2, 0, 0)},
    };
    const std::vector<Point3d> normals = SmoothCornerNormals(flat, ToRadians(33));
    for (int corner = 0; corner < 6; ++corner)
        ExpectNear(normals[corner], up, "flat");
    for (int corner = 6; corner < 9; ++corner)
        ExpectNear(normals[corner], Point3d(), "without area");
}

TEST(LightColors, ScalingKeepsTheHueAndTakesBlackAsWhite) {
    const std::array<float, 4> scaled = ScaleColorToIntensity(0.5, {0.2f, 0.4f, 0.6f, 0.3f});
    EXPECT_FLOAT_EQ(scaled[0], 0.25f);
    EXPECT_FLOAT_EQ(scaled[1], 0.5f);
    EXPECT_FLOAT_EQ(scaled[2], 0.75f);
    EXPECT_FLOAT_EQ(scaled[3], 1);
    EXPECT_EQ(ScaleColorToIntensity(0.3, {0, 0, 0, 1}), (std::array<float, 4>{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(ScaleColorToIntensity(0, {1, 1, 1, 1})[0], 0.001f);
    EXPECT_FLOAT_EQ(ColorByte(255), 255 / 256.0f);
}

} // namespace
} // namespace ZanLib::Testing
