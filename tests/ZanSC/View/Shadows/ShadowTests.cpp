/*
 * Tests shadows at two levels: the arithmetic that sizes the map, places the sun's light and
 * balances the shade, and whole views whose pixels show where a shadow falls. The view tests build
 * a lit plate over level ground, draw a frame, update the shadow map and draw again, then compare
 * brightness or the column where the dark pixels lie. A map is either forced through
 * RenderShadowMap(true) or left to the frames themselves, and its update count tells the two apart
 * from doing nothing. Settings that the view needs from its start are written before it opens, and
 * later ones go through Set.
 */
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/RecordingHost.h"
#include "ZanSC/View/Shadows/ShadowMap.h"
#include "ZanSC/View/Shadows/ShadowRegion.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ZanLib::Testing {
namespace {

// A requested size goes up to a power of two, stays at 64 or more and ends at the limit: 1000
// becomes 1024, -5 becomes 64, and 4096 under a limit of 2048 becomes 2048. The request of 1 << 30
// makes sure that the rounding copes with very large numbers.
TEST(ShadowRegion, MapSizesAndTargets) {
    struct Case {
        int requested, limit, size;
    };
    for (const Case& c : {Case{1000, 16384, 1024}, Case{10, 16384, 64}, Case{4096, 16384, 4096}, Case{4096, 2048, 2048},
                          Case{-5, 16384, 64}, Case{1 << 30, 8192, 8192}})
        EXPECT_EQ(ShadowMapSize(c.requested, c.limit), c.size) << c.requested << " " << c.limit;

    EXPECT_EQ(AllowedShadowTargets(""), unsigned(ShadowTarget::All));
    EXPECT_EQ(AllowedShadowTargets("FBO"), unsigned(ShadowTarget::FramebufferObject));
    EXPECT_EQ(AllowedShadowTargets("PBUFFER"), unsigned(ShadowTarget::OffscreenCopy));
    EXPECT_EQ(AllowedShadowTargets("framebuffer"), unsigned(ShadowTarget::WindowCopy));
    // An unknown name yields an empty mask rather than a default, and a later test relies on this
    // to leave the view without a shadow method.
    EXPECT_EQ(AllowedShadowTargets("xyz"), 0u);
}

TEST(ShadowRegion, ARegionThatMovedLittleStillServes) {
    // The old region is 100 x 100. Moved by 10 it still shares 90 of 100 in x, which is enough;
    // moved by 50 it shares half, which is not.
    const BoundingBox last(0, 100, 0, 100, 0, 10);
    EXPECT_TRUE(RegionStillCovered(BoundingBox(10, 110, 0, 100, 0, 10), last));
    EXPECT_FALSE(RegionStillCovered(BoundingBox(50, 150, 0, 100, 0, 10), last));
    // A small new region inside a large old one covers too little of the old.
    EXPECT_FALSE(RegionStillCovered(BoundingBox(0, 30, 0, 30, 0, 10), last));
    // No overlap at all, and after it an old region that was never set: both must call for a new
    // map.
    EXPECT_FALSE(RegionStillCovered(BoundingBox(200, 300, 0, 100, 0, 10), last));
    EXPECT_FALSE(RegionStillCovered(BoundingBox(0, 100, 0, 100, 0, 10), BoundingBox()));
}

/// A camera at `eye` looking along `direction`, with a 60 degree view.
Frustum FrustumOf(const Point3d& eye, const Point3d& direction) {
    // The matrices are column by column, as OpenGL takes them: element column * 4 + row. The
    // projection has its near plane at 1 and its far plane at 1000, and the same factor f, about
    // 1.73, in both directions, so the view is square.
    std::array<double, 16> projection{};
    std::array<double, 16> modelView{};
    const double f = 1 / std::tan(std::numbers::pi / 6);
    projection[0] = f;
    projection[5] = f;
    projection[10] = -(1000 + 1.0) / (1000 - 1.0);
    projection[11] = -1;
    projection[14] = -2 * 1000 * 1.0 / (1000 - 1.0);
    const Point3d forward = direction.Normalized();
    // The cross product with the z axis vanishes for a vertical direction, so the direction given
    // must not point straight up or down.
    const Point3d side = CrossProduct(forward, {0, 0, 1}).Normalized();
    const Point3d up = CrossProduct(side, forward);
    const Point3d rows[3] = {side, up, forward * -1};
    for (int r = 0; r < 3; ++r) {
        modelView[0 * 4 + r] = rows[r].x;
        modelView[1 * 4 + r] = rows[r].y;
        modelView[2 * 4 + r] = rows[r].z;
        // The translation is the eye expressed in the camera's axes and negated, which brings the
        // eye itself to the origin.
        modelView[3 * 4 + r] = -DotProduct(rows[r], eye);
    }
    modelView[15] = 1;
    std::array<float, 16> p{};
    std::array<float, 16> m{};
    for (int i = 0; i < 16; ++i) {
        p[std::size_t(i)] = float(projection[std::size_t(i)]);
        m[std::size_t(i)] = float(modelView[std::size_t(i)]);
    }
    Frustum frustum;
    frustum.Extract(p.data(), m.data());
    return frustum;
}

TEST(ShadowRegion, TheSunLooksAtWhatTheEyeSeesFromBeyondIt) {
    const Point3d eye = {500, 100, 20};
    const Point3d direction = Point3d(0, 1, -0.2).Normalized();
    // The ground measures 1000 x 1000, so its level diagonal is 1414.2, the light's distance
    // expected below. The height of 50 takes no part: with it the diagonal would be 1415.1, far
    // outside the tolerance.
    const BoundingBox model(0, 1000, 0, 1000, 0, 50);
    const auto light = PlaceShadowLight({.eye = eye,
                                         .direction = direction,
                                         .frustum = FrustumOf(eye, direction),
                                         .model = model,
                                         .sun = {0, 0, 10},
                                         .groundHeight = [](const Point3d&) { return 0.0; }});
    ASSERT_TRUE(light);
    EXPECT_EQ(light->points.size(), 9u);
    // Region points may lie somewhat outside the model, by up to 11 on each side, but no farther.
    for (const Point3d& point : light->points)
        EXPECT_TRUE(model.Grown(11).Contains(point)) << point.x << " " << point.y << " " << point.z;
    // Ahead of the eye, within the model.
    EXPECT_GT(light->target.y, eye.y);
    EXPECT_TRUE(model.Contains(light->target));
    // The light stands the model's diagonal above the target and sees every region point in front of it.
    EXPECT_NEAR(light->distance, std::sqrt(2.0) * 1000, 1e-6);
    EXPECT_NEAR((light->position - light->target).Length(), light->distance, 1e-6);
    EXPECT_LT(light->nearDistance, light->farDistance);
    EXPECT_GE(light->regionSize, 15);

    // A model without extent gets no light.
    EXPECT_FALSE(PlaceShadowLight({.eye = eye,
                                   .direction = direction,
                                   .frustum = FrustumOf(eye, direction),
                                   .model = BoundingBox(5, 5, 5, 5, 0, 1),
                                   .sun = {0, 0, 10},
                                   .groundHeight = {}}));
}

TEST(ShadowRegion, TheGroundUnderTheEyeLiesWithinTheLightsReach) {
    // A hillside that rises towards the eye, which looks down it towards the sun: the ground below the eye lies
    // farther from the sun than the region's points on the planes of the model's lowest and highest points.
    const Point3d eye = {700, 700, 100};
    const Point3d direction = Point3d(-1, -1, -0.5).Normalized();
    const BoundingBox model(0, 1000, 0, 1000, 0, 95);
    // At (700, 700) the term is 700 + 300 = 1000, so the ground is 90 high and the eye at 100
    // stands 10 above it. From there on the minimum keeps the ground level, so the point at 705 is
    // 90 high as well.
    const auto hill = [](const Point3d& point) { return 0.09 * std::min(1000.0, (point.x + point.y) / 2 + 300); };
    const Point3d sun = {-640, -640, 420};
    const auto light = PlaceShadowLight({.eye = eye,
                                         .direction = direction,
                                         .frustum = FrustumOf(eye, direction),
                                         .model = model,
                                         .sun = sun,
                                         .groundHeight = hill});
    ASSERT_TRUE(light);
    const Point3d towardsSun = sun.Normalized();
    for (const Point3d& ground : {Point3d(700, 700, hill(eye)), Point3d(705, 705, hill({705, 705, 0}))}) {
        // Depth is measured along the sun's direction alone, as the light's near and far distances
        // are. The ground lies on the far side of the light from the sun, which makes the product
        // negative, hence the absolute value.
        const double depth = std::fabs(DotProduct(ground - light->position, towardsSun));
        EXPECT_LE(depth, light->farDistance) << ground.x;
        EXPECT_GE(depth, light->nearDistance) << ground.x;
    }
}

// Gives the view tests a near plane close to the eye and a map of 512 texels, the size that the
// tests of the map's width and of the saved image expect.
struct Shadows : ViewTest {
    Shadows() {
        Settings().SetValue("viewport.0.near_plane_z", "0.1");
        Settings().SetValue("rendering.shadows_texture_size", "512");
    }

    static int AddLitMaterial() {
        // The count before adding is the index of the new material, so nothing may add a material
        // between these two lines.
        const auto index = int(Model().Count<SCMaterial>());
        SCMaterial& material = Model().Add<SCMaterial>();
        material.name = String("lit " + std::to_string(index));
        material.ambient = material.diffuse = {255, 255, 255, 255};
        // Without gloss or glow of its own, the surface shows just the ambient and diffuse light,
        // so a darker pixel means less light.
        material.specular = material.emission = {0, 0, 0, 255};
        Model().IncMaterialUseCount(uint16_t(index));
        return index;
    }

    /// Ground round the origin, `reach` metres each way, and a level plate of 2 x 2 m, 3 m above it, at the origin.
    static void AddPlateOverGround(double reach = 40) {
        const int lit = AddLitMaterial();
        AddGround(reach, 0, std::uint16_t(lit));
        SCMesh& plate = Model().Add<SCMesh>();
        plate.position = {0, 0, 3};
        plate.material = lit;
        // The points run counter-clockwise seen from above, so both triangles face up towards the
        // sun.
        plate.points = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        plate.triangles = {MeshTriangle::FromIndices(0, 1, 2, lit), MeshTriangle::FromIndices(0, 2, 3, lit)};
        // The plate was put straight into the model, so bounds worked out earlier would not
        // include it.
        Model().boundsValid = false;
    }

    static int Brightness(const Pixel& pixel) { return pixel.red + pixel.green + pixel.blue; }
};

/// The pixels darker than the brightest, and the mean column of them.
struct Shade {
    int count = 0;
    double column = 0;
};

// Compares each pixel with nine tenths of the brightest: at a brightest sum of 765 the limit is
// 688 in whole numbers. It cannot tell a shadow from any other dark surface, so the view has to be
// filled with evenly lit ground.
Shade FindShade(const Picture& picture) {
    int brightest = 0;
    for (const Pixel& pixel : picture.pixels)
        brightest = std::max(brightest, pixel.red + pixel.green + pixel.blue);
    Shade shade;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Pixel pixel = picture.At(x, y);
            if (pixel.red + pixel.green + pixel.blue < brightest * 9 / 10) {
                ++shade.count;
                shade.column += x;
            }
        }
    // Without dark pixels the column stays 0, which would pass for a shadow at the far left. A
    // test for a western shadow therefore has to check the count as well.
    if (shade.count > 0)
        shade.column /= shade.count;
    return shade;
}

TEST_F(Shadows, ALevelPlateCastsItsShadowAwayFromTheSun) {
    AddPlateOverGround();
    View& view = Open();
    // The camera looks north, so east is on the right of the picture and a larger column means
    // farther east.
    Look({0, -10, 18}, {0, 2, 0});
    EXPECT_EQ(FindShade(Frame()).count, 0) << "without shadows the ground is lit alike";

    Set("rendering.shadows", "yes");
    ASSERT_TRUE(view.shadowMap);
    std::vector<Shade> shades;
    // The sun in the east, then in the west, at 45 degrees: the shadow lies 3 m west, then 3 m east of the plate.
    for (const Point3d& sun : {Point3d(1000, 0, 1000), Point3d(-1000, 0, 1000)}) {
        view.lightPosition = sun;
        // Each round draws once from this camera, forces the map for the new sun and draws again,
        // so the shade measured belongs to this sun and not to the one before.
        Look({0, -10, 18}, {0, 2, 0});
        Frame();
        view.RenderShadowMap(true);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        ASSERT_NE(view.shadowMap->Texture(), 0u);
        EXPECT_EQ(view.shadowMap->Width(), 512);
        EXPECT_EQ(view.shadowMap->GetMethod(), ShadowMap::Method::FramebufferObject);
        shades.push_back(FindShade(Frame(true)));
    }
    // A plate of 2 x 2 m seen from 20 m fills some tens of pixels of this small window.
    for (const Shade& shade : shades) {
        EXPECT_GT(shade.count, 40);
        EXPECT_LT(shade.count, 1500);
    }
    // The two shadows must lie more than ten columns apart, besides falling on opposite sides of
    // the middle.
    EXPECT_LT(shades[0].column + 10, shades[1].column);
    EXPECT_LT(shades[0].column, kWidth / 2.0);
    EXPECT_GT(shades[1].column, kWidth / 2.0);
}

/// A grey image of 8 x 8 texels, opaque in its lower half and clear in its upper when `cut`.
void WriteGrey(const std::string& path, bool cut) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (const std::uint8_t component : {200, 200, 200, !cut || y < 4 ? 255 : 0})
                pixels.push_back(component);
    ilInit();
    ILuint image = 0;
    ilGenImages(1, &image);
    // DevIL's calls work on the image that is bound, so the binding has to come before the pixels
    // are set and saved.
    ilBindImage(image);
    ilTexImage(8, 8, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
    // DevIL refuses to save over an existing file unless this is enabled.
    ilEnable(IL_FILE_OVERWRITE);
    ASSERT_TRUE(ilSaveImage(path.c_str())) << path;
    ilDeleteImages(1, &image);
}

TEST_F(Shadows, ATexturedGroundTakesTheShadeAndABoardKeepsItsLight) {
    const TempFolder folder;
    WriteGrey(folder.Path() + "/ground.tga", false);
    WriteGrey(folder.Path() + "/tree.tga", true);
    const int ground = AddLitMaterial();
    Model().At<SCMaterial>(ground).SetFileName(folder.Path() + "/ground.tga");
    Model().At<SCMaterial>(ground).ambient = Model().At<SCMaterial>(ground).diffuse = {120, 120, 120, 255};
    // As water would be: its sphere mapping must not reach the shadow's coordinates.
    Model().At<SCMaterial>(ground).reflective = true;
    const int tree = AddLitMaterial();
    Model().At<SCMaterial>(tree).SetFileName(folder.Path() + "/tree.tga");
    AddPlateOverGround();
    // Only the ground is made of triangle objects here. The plate is a mesh and keeps the plain
    // lit material that AddPlateOverGround gave it.
    for (SCTriangle& triangle : Model().Objects<SCTriangle>())
        triangle.material = ground;
    SCTexBoard& board = Model().Add<SCTexBoard>();
    board.position = {0, 12, 0};
    board.width = 4;
    board.height = 8;
    board.material = tree;
    // Crossed turns the board towards the camera, so from the south its normal runs along y,
    // square to a sun that stands in the x-z plane.
    board.flags = BoardFlag::Crossed | BoardFlag::Placed;
    Model().boundsValid = false;

    View& view = Open();
    const auto look = [&] { Look({0, -6, 2}, {0, 12, 2}); };
    look();
    const Pixel unshaded = Frame().Centre();
    Set("rendering.shadows", "yes");
    // The sun stands beside the board, so that its face gets none of the sun's direct light.
    view.lightPosition = {1000, 0, 1000};
    look();
    Frame();
    view.RenderShadowMap(true);
    const Pixel shaded = Frame(true).Centre();
    // The shade may dim the board but not take its light away: at an unshaded sum of 300 the
    // shaded one must exceed 100.
    EXPECT_GT(Brightness(shaded), Brightness(unshaded) / 3) << "a board in the shade's light is not black: " << shaded;

    // The second look leaves the board and turns to the plate, to show that the textured and
    // reflective ground receives the shadow in its proper place.
    Look({0, -10, 18}, {0, 2, 0});
    Frame();
    view.RenderShadowMap(true);
    const Shade shade = FindShade(Frame(true));
    EXPECT_GT(shade.count, 40);
    EXPECT_LT(shade.column, kWidth / 2.0) << "west of the plate";
}

TEST_F(Shadows, SunlitGroundLooksAsItDoesWithoutShadowsUnderABrightSky) {
    // The lights that a bright bluish sky gives at noon.
    Settings().SetValue("lighting.ambient", "0.5,0.5,0.6,1");
    Settings().SetValue("lighting.global_ambient", "0.25,0.25,0.3,1");
    Settings().SetValue("lighting.diffuse", "0.95,0.95,0.95,1");
    const TempFolder folder;
    WriteGrey(folder.Path() + "/ground.tga", false);
    // This call lays the ground with its plain material first; the textured one is added
    // afterwards and handed to the ground's triangles below.
    AddPlateOverGround();
    const int ground = AddLitMaterial();
    Model().At<SCMaterial>(ground).SetFileName(folder.Path() + "/ground.tga");
    for (SCTriangle& triangle : Model().Objects<SCTriangle>())
        triangle.material = ground;

    View& view = Open();
    // The same sun and camera are set for both pictures, so only the shadows differ between them.
    // With the sun at 300 to 1000, the plate 3 m up throws its shadow only 0.9 m west.
    const auto look = [&] {
        view.lightPosition = {300, 0, 1000};
        Look({0, -10, 18}, {0, 2, 0});
    };
    look();
    const Picture plain = Frame();
    Set("rendering.shadows", "yes");
    look();
    Frame();
    view.RenderShadowMap(true);
    const Picture shadowed = Frame(true);
    // The corners of the window show ground far from the plate, in the sun.
    for (const auto& [x, y] : {std::pair{4, kHeight - 4}, std::pair{kWidth - 4, kHeight - 4}}) {
        const Pixel before = plain.At(x, y);
        const Pixel after = shadowed.At(x, y);
        EXPECT_NEAR(after.red, before.red, 20) << after << " against " << before;
        EXPECT_NEAR(after.green, before.green, 20) << after << " against " << before;
        EXPECT_NEAR(after.blue, before.blue, 20) << after << " against " << before;
    }
    EXPECT_GT(FindShade(shadowed).count, 40) << "and the plate's shadow still falls";
}

TEST(ShadowRegion, TheSunlitPassBringsGroundFacingTheSunBackToItsFullLight) {
    using Color = std::array<float, 4>;
    // Dim lights: the shade keeps 0.85 of the ambient 0.3 and 0.25 of the direct 0.5, the sun makes up the rest of 0.8.
    EXPECT_FLOAT_EQ(ShadeLightScale({0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1);
    // The shade has 0.85 * 0.3 + 0.25 * 0.5 = 0.38 of light. The result is what must be added as a
    // multiple of that: 0.8 / 0.38 - 1, about 1.105.
    EXPECT_NEAR(SunlitPassDiffuse({0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 1})[0],
                0.8f / 0.38f - 1, 1e-5);
    // Bright lights that pass white: the shade's come down by their sum first, and the sun brings back white alone.
    const Color ambient = {0.5f, 0.5f, 0.6f, 1};
    const Color global = {0.25f, 0.25f, 0.3f, 1};
    const Color diffuse = {0.95f, 0.95f, 0.95f, 1};
    // The channel with the largest sum sets the scale for all three: blue has 0.6 + 0.3 + 0.95 =
    // 1.85, while red has only 1.7.
    EXPECT_FLOAT_EQ(ShadeLightScale(ambient, global, diffuse), 1 / 1.85f);
    const Color sunlit = SunlitPassDiffuse(ambient, global, diffuse);
    // Red in the shade is 0.875 / 1.85, about 0.473, and multiplying by 1 + 1.114 brings it to 1,
    // which is white. Blue starts from a brighter shade and needs only 0.845 more.
    EXPECT_NEAR(sunlit[0], 1.85f / (0.85f * 0.75f + 0.25f * 0.95f) - 1, 1e-5);
    EXPECT_NEAR(sunlit[2], 1.85f / (0.85f * 0.9f + 0.25f * 0.95f) - 1, 1e-5);
    EXPECT_EQ(sunlit[3], 1);
    // With no light at all the shade is 0, and the division by it must not reach the result.
    EXPECT_EQ(SunlitPassDiffuse({0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}), (Color{0, 0, 0, 1}));
}

TEST_F(Shadows, TheMapFollowsTheCameraWhereItComesToRestAndTheSunWhereItMoves) {
    // The ground reaches 300 m each way so that the first camera place, 200 m out, still has
    // ground before it.
    AddPlateOverGround(300);
    Settings().SetValue("rendering.shadows", "yes");
    View& view = Open();
    view.lightPosition = {1000, 0, 1000};
    // The first map is made where the camera first looks, far from the plate.
    Look({200, 190, 18}, {200, 202, 0});
    Frame();
    Frame();
    // No update is forced in this test: the frames make the map themselves, and the second of two
    // equal frames must not make another.
    ASSERT_EQ(view.shadowMap->UpdateCount(), 1);
    Look({0, -10, 18}, {0, 2, 0});
    Frame();
    EXPECT_EQ(view.shadowMap->UpdateCount(), 2) << "the camera stands still elsewhere";
    EXPECT_GT(FindShade(Frame(true)).count, 40);
    Frame();
    EXPECT_EQ(view.shadowMap->UpdateCount(), 2) << "and once it has its map, no more are made";
    // A sun that moved, as the sky moves it when its time is set, makes a new map too.
    view.lightPosition = {-1000, 0, 1000};
    Frame();
    EXPECT_EQ(view.shadowMap->UpdateCount(), 3);
    EXPECT_GT(FindShade(Frame(true)).column, kWidth / 2.0) << "east of the plate";
}

TEST_F(Shadows, OffCostsNothingAndTheDepthPassLeavesTheViewAsItWas) {
    AddPlateOverGround();
    View& view = Open();
    Look({-3, -10, 18}, {-3, 2, 0});
    Frame();
    // Even a forced update must do nothing while the setting is off, neither making a texture nor
    // counting.
    view.RenderShadowMap(true);
    EXPECT_EQ(view.shadowMap->Texture(), 0u) << "shadows are off";
    EXPECT_EQ(view.shadowMap->UpdateCount(), 0);

    Set("rendering.shadows", "yes");
    Look({-3, -10, 18}, {-3, 2, 0});
    Frame();
    const Point3d position = view.position;
    const Point3d direction = view.direction;
    const Frustum frustum = view.currentViewport->frustum;
    // Set by hand so that the test can see whether the depth pass, which draws the model too, uses
    // up a change that the next ordinary frame still needs.
    view.geometryChanged = true;
    GLint framebuffer = 0;
    view.RenderShadowMap(true);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // Framebuffer 0 is the window's own. Had the map's framebuffer stayed bound, later frames
    // would be drawn into it.
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(view.position, position);
    EXPECT_EQ(view.direction, direction);
    EXPECT_TRUE(view.geometryChanged) << "what was pending is still pending";
    EXPECT_FALSE(view.shadowMapPass);
    // Compares the bytes, so a frustum that was worked out anew with the slightest rounding
    // difference would show as well.
    EXPECT_EQ(std::memcmp(&view.currentViewport->frustum, &frustum, sizeof frustum), 0);

    // Unforced updates wait for a change.
    const int updates = view.shadowMap->UpdateCount();
    view.RenderShadowMap(false);
    EXPECT_EQ(view.shadowMap->UpdateCount(), updates);
}

TEST_F(Shadows, WithNoTargetAllowedThereAreNoShadows) {
    AddPlateOverGround();
    Settings().SetValue("rendering.shadows_force_method", "xyz");
    Settings().SetValue("rendering.shadows", "yes");
    View& view = Open();
    Frame();
    view.RenderShadowMap(true);
    // The setting asks for shadows, but the forced method names no target, so the map ends without
    // a method and stays inactive instead of failing.
    EXPECT_EQ(view.shadowMap->GetMethod(), ShadowMap::Method::None);
    EXPECT_FALSE(view.shadowMap->IsActive());
}

// In the depth pass front and back change places, unless the caller asks to keep its side. Both
// sides together have no opposite and stay as they are, and outside the pass the face goes to
// OpenGL unchanged.
TEST_F(Shadows, TheDepthPassCullsTheOtherSideUnlessAskedToKeepIt) {
    // The view is opened for its OpenGL context, without which the culling state could be neither
    // set nor read.
    View& view = Open();
    struct Case {
        bool depthPass;
        GLenum face;
        bool keep;
        GLenum culled;
    };
    for (const Case& c : {Case{false, GL_FRONT, false, GL_FRONT}, Case{false, GL_BACK, false, GL_BACK},
                          Case{true, GL_FRONT, false, GL_BACK}, Case{true, GL_BACK, false, GL_FRONT},
                          Case{true, GL_FRONT_AND_BACK, false, GL_FRONT_AND_BACK}, Case{true, GL_FRONT, true, GL_FRONT},
                          Case{true, GL_BACK, true, GL_BACK}}) {
        view.shadowMapPass = c.depthPass;
        View::SetCullFace(view, c.face, c.keep);
        GLint culled = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &culled);
        EXPECT_EQ(GLenum(culled), c.culled) << c.depthPass << " " << c.face << " " << c.keep;
    }
    // The flag and the culled face were changed by hand, so both go back to their usual state;
    // GL_BACK is OpenGL's default.
    view.shadowMapPass = false;
    glCullFace(GL_BACK);
}

TEST_F(Shadows, WithCtrlAndShiftHeldTheDepthIsSavedInTheTemporaryFolder) {
    const TempFolder folder;
    const char* before = std::getenv("TEMP");
    // The text is copied at once, because setenv may overwrite or free what getenv returned.
    // Afterwards the old pointer serves only to tell whether the variable was set.
    const std::string oldTemp = before ? before : "";
    setenv("TEMP", folder.Path().c_str(), 1);
    AddPlateOverGround();
    Settings().SetValue("rendering.shadows", "yes");
    View& view = Open();
    Look({-3, -10, 18}, {-3, 2, 0});
    RecordingHost host;
    Frame();
    const std::string path = folder.Path() + "/shadow_texture0.png";
    // The same forced update runs twice, without the keys and with them, so the file's appearance
    // can only be due to the keys.
    view.RenderShadowMap(true);
    EXPECT_FALSE(std::filesystem::exists(path)) << "not without the keys";
    host.ctrlAndShift = true;
    view.RenderShadowMap(true);
    ASSERT_TRUE(std::filesystem::exists(path));
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ASSERT_TRUE(ilLoadImage(path.c_str()));
    EXPECT_EQ(ilGetInteger(IL_IMAGE_WIDTH), 512);
    EXPECT_EQ(ilGetInteger(IL_IMAGE_HEIGHT), 512);
    EXPECT_EQ(ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL), 1);
    const ILubyte* depth = ilGetData();
    // One byte per texel, as checked above, makes the picture exactly 512 * 512 bytes long, and
    // the search must not run beyond that.
    const auto [lowest, highest] = std::minmax_element(depth, depth + 512 * 512);
    EXPECT_LT(*lowest + 10, *highest) << "the plate lies nearer the sun than the ground";
    ilDeleteImages(1, &image);
    // The environment belongs to the whole process, so later tests would inherit the folder. A
    // variable that was not set before is removed rather than left empty.
    if (before)
        setenv("TEMP", oldTemp.c_str(), 1);
    else
        unsetenv("TEMP");
}

} // namespace
} // namespace ZanLib::Testing
