#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "ZanSC/View/Lighting/LightSources.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ZanLib::Testing {
namespace {

struct Lights : ViewTest {
    /// The light's value as set, with the model-view matrix left as identity while it was set.
    static std::array<float, 4> Get(GLenum light, GLenum what) {
        std::array<float, 4> value{};
        glGetLightfv(light, what, value.data());
        return value;
    }

    /// Runs the pass's set-up with the camera at `eye` looking along +y.
    static void SetUpAt(View& view, const Point3d& eye) {
        view.position = eye;
        view.direction = {0, 1, 0};
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        view.lights->SetUp();
        glPopMatrix();
    }
};

TEST_F(Lights, TheDefaultsLightNothingAndAnExtraLightTakesTheLowestFreeGLLight) {
    View& view = Open();
    ASSERT_TRUE(view.lights);
    SetUpAt(view, {0, 0, 10});
    ASSERT_EQ(view.lights->ExtraLights().size(), 4u);
    for (const LightSources::LightSource& light : view.lights->ExtraLights())
        EXPECT_FALSE(light.enabled);
    for (const GLenum light : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7})
        EXPECT_FALSE(glIsEnabled(light)) << light - GL_LIGHT0;
    EXPECT_TRUE(view.lights->StreetLightPlaces().empty());

    view.lights->ReleaseExtraLights();
    EXPECT_TRUE(view.lights->AddExtraLight("ENABLED=yes;position=0,0,100;diffuseColor=0.5,0.25;nonsense;local=no"));
    const LightSources::LightSource& light = view.lights->ExtraLights().back();
    EXPECT_EQ(light.glLight, std::uint32_t(GL_LIGHT1));
    EXPECT_TRUE(light.enabled);
    EXPECT_EQ(light.position, Point3d(0, 0, 100));
    EXPECT_FLOAT_EQ(light.diffuseColor[0], 0.5f);
    EXPECT_FLOAT_EQ(light.diffuseColor[1], 0.25f);
    EXPECT_FLOAT_EQ(light.diffuseColor[2], 0);
    // Seven lights at most besides the sun: lights 1 to 7 are free, but the headlights and street light take none yet.
    int added = 1;
    while (view.lights->AddExtraLight("enabled=no"))
        ++added;
    EXPECT_EQ(added, 7);
}

TEST_F(Lights, TwoHeadlightsSitBehindAndBesideTheCameraAndOneOnItsAxis) {
    Settings().SetValue("lighting.enable_headlights", "yes");
    View& view = Open();
    ASSERT_TRUE(view.headlights);
    SetUpAt(view, {0, 0, 10});
    ASSERT_TRUE(glIsEnabled(GL_LIGHT6));
    ASSERT_TRUE(glIsEnabled(GL_LIGHT7));
    const auto left = Get(GL_LIGHT6, GL_POSITION);
    const auto right = Get(GL_LIGHT7, GL_POSITION);
    EXPECT_NEAR(left[0], 1, 1e-5);
    EXPECT_NEAR(left[1], -10, 1e-5);
    EXPECT_NEAR(left[2], 9.5, 1e-5);
    EXPECT_NEAR(right[0], -1, 1e-5);
    const auto aim = Get(GL_LIGHT6, GL_SPOT_DIRECTION);
    EXPECT_NEAR(aim[0], -std::sin(std::numbers::pi / 180), 1e-5);
    std::array<float, 4> attenuation{};
    glGetLightfv(GL_LIGHT6, GL_LINEAR_ATTENUATION, attenuation.data());
    EXPECT_NEAR(attenuation[0], 0.01 / 0.6, 1e-6);
    EXPECT_NEAR(Get(GL_LIGHT6, GL_DIFFUSE)[0], 204 / 256.0 * 0.6, 1e-5);

    Set("lighting.headlight_count", "1");
    SetUpAt(view, {0, 0, 10});
    EXPECT_TRUE(glIsEnabled(GL_LIGHT6));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT7)) << "the second lamp is off again";
    const auto single = Get(GL_LIGHT6, GL_POSITION);
    EXPECT_NEAR(single[0], 0, 1e-5);
    EXPECT_NEAR(Get(GL_LIGHT6, GL_SPOT_DIRECTION)[0], 0, 1e-6);

    // More than two would reach past GL's eighth light.
    Set("lighting.headlight_count", "5");
    SetUpAt(view, {0, 0, 10});
    EXPECT_EQ(view.lights->shaderHeadlights, 2);
}

TEST_F(Lights, StreetLightsAreTheBoardsOfTheirMaterialsNearOrAheadOfTheCamera) {
    SCMaterial& lamp = Model().Add<SCMaterial>();
    lamp.name = String("Lamp post");
    const auto lampIndex = std::int32_t(Model().Count<SCMaterial>() - 1);
    for (const double y : {20.0, -20.0, -40.0}) {
        SCTexBoard& board = Model().Add<SCTexBoard>();
        board.material = lampIndex;
        board.position = {0, y, 0};
        board.height = 6;
    }
    Settings().SetValue("lighting.streetlight_element_materials", "tree*,lamp*");
    Settings().SetValue("lighting.streetlight_max_amount", "5");
    Settings().SetValue("rendering.enable_shaders", "yes");
    View& view = Open();
    ASSERT_TRUE(view.streetLights);
    view.lights->AddVehicleLight({3, 4, 1}, {0, 1, 0});
    EXPECT_EQ(view.lights->VehicleLamps().size(), 1u);
    SetUpAt(view, {0, 0, 2});
    EXPECT_EQ(view.lights->StreetLightPlaces().size(), 3u);
    EXPECT_EQ(view.lights->shaderStreetLights, 5);
    const auto& block = view.lights->shaderBlock;
    // The nearest two, which are the one ahead and the one 20 m behind, in either order; not the one 40 m behind.
    EXPECT_FLOAT_EQ(block[2], 6);
    EXPECT_FLOAT_EQ(std::fabs(block[1]), 20);
    EXPECT_FLOAT_EQ(std::fabs(block[4]), 20);
    EXPECT_FLOAT_EQ(block[1] + block[4], 0);
    // The vehicle's lamp fills the end of the block, direction first, and is gone for the next frame.
    EXPECT_FLOAT_EQ(block[295], 1);
    EXPECT_FLOAT_EQ(block[297], 3);
    EXPECT_FLOAT_EQ(block[298], 4);
    EXPECT_TRUE(view.lights->VehicleLamps().empty());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT5)) << "street lights act through the shader only";

    // A new model drops the old model's places.
    view.ClearModel();
    SetUpAt(view, {0, 0, 2});
    EXPECT_TRUE(view.lights->StreetLightPlaces().empty());
}

} // namespace
} // namespace ZanLib::Testing
