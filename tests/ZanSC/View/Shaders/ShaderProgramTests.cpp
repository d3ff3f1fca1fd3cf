/*
 * Checks that a view draws its model through the shader sources named in the settings, reports
 * sources that are missing, and drops the program when shaders are switched off. Each test puts
 * its settings and scripted prompts in place before it opens the view, because the message boxes
 * it examines come up while the view opens. Where the driver runs no shaders a test is skipped,
 * which it can tell only after opening.
 */
#include "Sc/Model/Objects/SCMaterial.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/Shaders/ShaderProgram.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {
namespace {

// Red is fixed at 1 and blue carries the head light count, so the pure red pixel expected below
// also needs that count to be 0.
constexpr const char* kVertexShader = "uniform int headLightCount;\n"
                                      "void main() {\n"
                                      "    gl_FrontColor = vec4(1.0, 0.0, float(headLightCount), 1.0);\n"
                                      "    gl_Position = ftransform();\n"
                                      "}\n";
// Both uniforms are multiplied by 0.0: the source refers to them, yet the colour stays the one
// from the vertex shader.
constexpr const char* kFragmentShader =
    "uniform int streetLightCount;\n"
    "uniform vec3 streetLightLocations[100];\n"
    "void main() {\n"
    "    gl_FragColor = gl_Color + vec4(0.0, float(streetLightCount) * 0.0 +\n"
    "                                   streetLightLocations[0].x * 0.0, 0.0, 0.0);\n"
    "}\n";

struct Shaders : ViewTest {
    Shaders() { Settings().SetValue("viewport.0.near_plane_z", "0.1"); }
};

TEST_F(Shaders, WithoutFilesBothAreReportedMissingAndTheViewGoesOn) {
    ScriptedPrompts prompts;
    Settings().SetValue("rendering.enable_shaders", "yes");
    View& view = Open();
    ASSERT_TRUE(view.shaderProgram);
    if (!ShaderProgram::Available())
        GTEST_SKIP() << "the driver runs no shaders";
    std::vector<std::string> titles;
    for (const ScriptedPrompts::Box& box : prompts.boxes)
        titles.push_back(box.title);
    // Searching by title leaves the order of the boxes open and lets others appear among them.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Unable to find vertex shader file."), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Unable to find fragment shader file."), titles.end());
    Frame();
}

TEST_F(Shaders, TheModelIsDrawnThroughTheUsersProgramAndALoadReplacesTheLast) {
    const TempFolder folder;
    Settings().SetValue("rendering.vertex_shader_filename", folder.Write("light.vert", kVertexShader));
    Settings().SetValue("rendering.fragment_shader_filename", folder.Write("light.frag", kFragmentShader));
    Settings().SetValue("rendering.enable_shaders", "yes");
    ScriptedPrompts prompts;
    AddGround(50, 0);
    View& view = Open();
    if (!ShaderProgram::Available())
        GTEST_SKIP() << "the driver runs no shaders";
    ASSERT_TRUE(view.shaderProgram->IsLoaded());
    for (const ScriptedPrompts::Box& box : prompts.boxes)
        ADD_FAILURE() << box.title << ": " << box.text;
    Look({0, -10, 5}, {0, 0, 0});
    EXPECT_EQ(Frame().Centre(), (Pixel{255, 0, 0}));

    const std::uint32_t first = view.shaderProgram->Program();
    view.shaderProgram->Load();
    // OpenGL may give a new program the number of a deleted one, so a live old number counts
    // against the reload only if the current program has a different one.
    EXPECT_FALSE(glIsProgram(first) && first != view.shaderProgram->Program());

    // Switched off, the ground has its own colour again, and the program is gone.
    Set("rendering.enable_shaders", "no");
    EXPECT_FALSE(view.shaderProgram->IsLoaded());
    EXPECT_NE(Frame().Centre(), (Pixel{255, 0, 0}));
}

} // namespace
} // namespace ZanLib::Testing
