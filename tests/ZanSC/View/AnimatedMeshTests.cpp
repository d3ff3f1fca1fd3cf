/*
 * Draws an animated mesh in a real window and checks the pixels, and queries the same mesh with
 * picks and line segments. Script writes a small animation as text, the fixture supplies a red
 * square named "car", and Play opens the view, loads the script and steps it once. A tick of the
 * view's timer comes between a change of the animation and the check of its effect. The animation
 * belongs to the view, so the reference that Play returns is good only while the view keeps that
 * animation.
 */
#include "Sc/Animation/Animation.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Render/Model/AnimatedMeshes.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <sstream>

namespace ZanLib::Testing {
namespace {

// The material's emission of 255 arrives in the picture as 254, whereas a tint of 1 arrives as
// 255, so the exact counts of red need this value.
constexpr Pixel kRed = {254, 0, 0};
constexpr Pixel kBlack = {0, 0, 0};

/// A car that stands still at `x` for as long as a test runs, and a thing that the model lacks.
std::string Script(double x, std::string_view object, std::string_view startingKeys = {}) {
    std::ostringstream text;
    // Both keys of the movement have 0 as their second value, so the object makes no progress
    // between time 0 and 100000. The path still has two slightly different points, which give it a
    // direction. Extra starting keys must be whole lines with their line break, such as
    // "TINTCOLOR=0,0,1\n", because END STARTING follows directly.
    text << "PATH stand\nABSOLUTE_COORDS=no\n"
         << x << " 0 0\n"
         << x << " 0.001 0\nEND PATH\n"
         << "MOVEMENT wait\nPATH=stand\n0 0\n100000 0\nEND MOVEMENT\n"
         << "STARTING\nOBJECT=" << object << "\nMOVEMENT=wait\n"
         << startingKeys << "END STARTING\n";
    return text.str();
}

struct AnimatedMeshPictures : ViewTest {
    AnimatedMeshPictures() {
        Settings().SetValue("viewport.0.near_plane_z", "0.1");
        SCMaterial& material = Model().Add<SCMaterial>();
        material.name = "red";
        // With nothing but emission left, the colour does not depend on lights or on the angle of
        // view, and pixels can be compared exactly.
        material.ambient = material.diffuse = material.specular = {0, 0, 0, 255};
        material.emission = {255, 0, 0, 255};
        Model().IncMaterialUseCount(0);
        // An upright square of 4 m facing -y, drawn only where the animation puts it.
        SCMesh& car = Model().Add<SCMesh>();
        car.flags = MeshFlag::Moving | MeshFlag::HasName;
        // The scripts find the mesh by this name; "bus" in a later test matches nothing.
        car.name = "car";
        car.material = 0;
        // The corners run anticlockwise as seen from -y, where the camera stands. Triangle 0 is
        // the half where x is at least z, and triangle 1 the half where z is at least x.
        car.points = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
        car.triangles = {MeshTriangle::FromIndices(0, 1, 2, 0), MeshTriangle::FromIndices(0, 2, 3, 0)};
        // The points were assigned directly to the mesh, so the model's bounds are marked as out
        // of date.
        Model().boundsValid = false;
    }

    /// Opens the view with an animation of `script`, started and stepped once.
    static Animation& Play(const std::string& script) {
        View& view = Open();
        Look({0, -10, 0}, {0, 0, 0});
        // The view must own the animation before the script is read, since reading, restarting and
        // ticking all go through the view's pointer.
        view.animation.Adopt(std::make_unique<Animation>(*view.map));
        std::istringstream stream(script);
        view.animation->ReadStream(stream, /*allowRedefinition*/ false);
        view.animation->Restart();
        // One tick applies the starting, so that the first frame already has the mesh in its
        // place.
        view.OnTimer();
        return *view.animation;
    }
};

TEST_F(AnimatedMeshPictures, AMeshStandsWhereItsStartingPutsItAndGoesWhenItStops) {
    Animation& animation = Play(Script(0, "car"));
    ASSERT_TRUE(animation.IsRunning());
    EXPECT_EQ(Frame().Centre(), kRed);
    EXPECT_TRUE(theView->IsActive(Activity::AnimationPlaying));
    // A click picks it where it stands.
    const std::optional<NavigationWorld::Hit> under = theView->navigator->PointUnder(kWidth / 2, kHeight / 2);
    ASSERT_TRUE(under);
    EXPECT_EQ(under->object, &Model().At<SCMesh>(0));
    EXPECT_NEAR(under->point.y, 0, 1e-6);

    animation.StopAll();
    theView->OnTimer();
    // At x = 0 the animated place is also the place where the mesh is modelled, so no red at all
    // shows that a stopped mesh does not fall back to its resting place.
    EXPECT_EQ(Frame().Count(kRed), 0);
}

TEST_F(AnimatedMeshPictures, ATintPaintsTheWholeMeshInItsColour) {
    Play(Script(0, "car", "TINTCOLOR=0,0,1\n"));
    const Picture picture = Frame();
    EXPECT_EQ(picture.Centre(), (Pixel{0, 0, 255}));
    EXPECT_EQ(picture.Count(kRed), 0) << "nothing of the material's own colour shows";
    EXPECT_GT(picture.Count({0, 0, 255}), 1000);
}

TEST_F(AnimatedMeshPictures, ATintHidesTheTextureToo) {
    Play(Script(0, "car", "TINTCOLOR=0,0,1\n"));
    // The GL calls below act on whichever context is current, so the view's own must be chosen
    // first.
    theView->window->MakeCurrent();
    // A green texture of one pixel, which the mesh's list turns on for itself.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char green[4] = {0, 255, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    // The default minifying filter needs mipmaps. This texture has none, and GL would treat it as
    // incomplete and draw without it, so the test would pass without a texture to hide.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    SCMaterial& material = Model().GetMaterial(0);
    material.texture.state = TextureState::Own;
    material.texture.name = texture;
    material.texture.solidColor = false;
    // Makes the view take in the changed material; the frame drawn next is discarded and the one
    // after it is measured.
    theView->geometryChanged = true;
    Frame();

    const Picture picture = Frame();
    EXPECT_EQ(picture.Centre(), (Pixel{0, 0, 255}));
    EXPECT_EQ(picture.Count({0, 191, 0}), 0) << "nothing of the texture shows";
    // The material lets go of the texture before GL deletes it, so the model keeps no name that is
    // no longer valid.
    material.texture = {};
    glDeleteTextures(1, &texture);
}

TEST_F(AnimatedMeshPictures, AnObjectThatTheModelLacksShowsItsPlaceAndName) {
    Play(Script(0, "bus"));
    const Picture picture = Frame();
    // The car is absent as well, because no starting in the script refers to it.
    EXPECT_EQ(picture.Count(kRed), 0);
    // A pin in the tint colour, which is black without one.
    EXPECT_GT(picture.Count(kBlack), 200);
}

TEST_F(AnimatedMeshPictures, SegmentsHitTheMeshWhereItStandsAndNothingOnceItStops) {
    Animation& animation = Play(Script(10, "car"));
    const AnimatedMeshes& meshes = *theView->FindFeature<AnimatedMeshes>();
    Point3d hit;
    SCMesh* mesh = nullptr;
    std::int32_t triangle = -1;
    // The segment runs along y and crosses the square's plane y = 0 at (10.5, 0, 1).
    EXPECT_TRUE(meshes.FindIntersection({10.5, -5, 1}, {10.5, 5, 1}, hit, 0, &mesh, &triangle));
    EXPECT_TRUE(IsSamePoint(hit, {10.5, 0, 1}, 1e-6)) << hit.x << "," << hit.y << "," << hit.z;
    EXPECT_EQ(mesh, &Model().At<SCMesh>(0));
    // Less the 10 of the pose, the hit lies at x = 0.5 and z = 1. There z is greater than x, which
    // is the half of triangle 1.
    EXPECT_EQ(triangle, 1);
    // Where the mesh would stand without its pose there is nothing.
    EXPECT_FALSE(meshes.FindIntersection({0, -5, 1}, {0, 5, 1}, hit, 0, &mesh));
    // A miss resets the pointer, which still held the car from the hit before.
    EXPECT_EQ(mesh, nullptr);

    animation.StopAll();
    theView->OnTimer();
    EXPECT_FALSE(meshes.FindIntersection({10.5, -5, 1}, {10.5, 5, 1}, hit, 0));
}

} // namespace
} // namespace ZanLib::Testing
