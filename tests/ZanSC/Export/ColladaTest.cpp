/*
 * Exports the fixture's small model to COLLADA and checks the result as exact text, against the
 * schema and through an outside importer. The Export helper drives the path from parameter list to
 * written file and returns the text for the tests to search. The model, the context and the global
 * ExportCommand and ExportOptions must therefore be set before it is called. Those globals outlive
 * a single test, so the fixture resets them before and after each one. The last test checks the
 * escaping of text on its own, without a model.
 */
#include "ZanSC/Export/Collada.h"
#include "Config/ZanSCConfiguration.h"
#include "ExportFixture.h"
#include "General/Progress.h"
#include "Sc/Paths/Path.h"
#include "Support/ColladaSchema.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportFile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <set>

namespace ZanLib::Testing {
namespace {

class Collada : public ExportFixture {
protected:
    // The checks are non-fatal, so a failed export is reported here and the caller still goes on
    // with whatever text was read.
    std::string Export(const std::string& name = "site.dae") {
        Array<String> items;
        items.Append(String(folder / name));
        String error;
        EXPECT_TRUE(ExportWithParameters(items, context, &error)) << error.View();
        const std::string text = folder.Read(name);
        std::string problem;
        EXPECT_TRUE(IsWellFormedXml(text, &problem)) << problem;
        return text;
    }
};

TEST_F(Collada, PlacesTheGroundNodeAtTheModelOrigin) {
    const std::string text = Export();
    EXPECT_NE(text.find("<visual_scene id=\"site.dae-scene\">"), std::string::npos);
    EXPECT_NE(text.find("<geometry id=\"object_SCTriangle_0\" name=\"object_SCTriangle_0\">"), std::string::npos);
    // Nine numbers are three corners of three coordinates. They stay relative to the model origin,
    // and the node's matrix alone carries the site position, here 5000 in its x row.
    EXPECT_NE(text.find("count=\"9\">\n 10.000000 20.000000 1.000000"), std::string::npos);
    EXPECT_TRUE(HasLine(text, "       1 0 0 5000.000000"));
    EXPECT_EQ(text.find("\r"), std::string::npos);
    EXPECT_NE(text.find("<model_origin>0.000000 0.000000 0.000000</model_origin>"), std::string::npos);
}

TEST_F(Collada, TheGivenOriginMovesTheNodeAndIsNamed) {
    ExportCommand::Global().origin = "1000,2000";
    const std::string text = Export();
    // The given origin is subtracted from the model's: 5000 - 1000 = 4000 in x and 7000 - 2000 =
    // 5000 in y.
    EXPECT_TRUE(HasLine(text, "       1 0 0 4000.000000"));
    EXPECT_TRUE(HasLine(text, "       0 1 0 5000.000000"));
    EXPECT_NE(text.find("<model_origin>1000.000000 2000.000000 0.000000</model_origin>"), std::string::npos);
}

TEST_F(Collada, AnOutsideReaderFindsTheTrianglesBoundsAndTheCopiedTexture) {
    AddRoadTexture();
    model.At<SCMaterial>(0).name = "road & <kerb>";
    // A second triangle without a material lets the import show that the texture does not spread
    // to it. Its top at z = 5 also sets the upper bound.
    AddTriangle({20, 20, 0}, {21, 20, 0}, {20, 21, 5}, kNoMaterial);
    context.programVersion = "sc-viewer 7.1 \"beta\" & more";
    Export();
    // The source file is Road.JPG, but the copy and the reference to it are both in lower case, so
    // that they agree where file names are case-sensitive.
    EXPECT_FALSE(folder.Read("Textures/road.jpg").empty());
    const ImportedScene scene = Import(folder / "site.dae");
    // Bounds are in site coordinates: the lowest x is 5000 + 10 and the highest 5000 + 21, while y
    // runs from 7000 + 20 to 7000 + 21.
    ExpectSample(scene, {5010, 7020, 0}, {5021, 7021, 5});
    ASSERT_EQ(scene.textures.size(), 1u);
    EXPECT_NE(scene.textures[0].find("Textures/road.jpg"), std::string::npos) << scene.textures[0];
}

TEST_F(Collada, AMaterialThatSharesATextureNamesItAndTheFileIsCopiedOnce) {
    AddRoadTexture();
    SCMaterial& copy = model.Add<SCMaterial>();
    copy.name = "road2";
    copy.fileName = "Road.JPG";
    copy.texture.state = TextureState::Shared;
    // AddTriangle in the fixture makes no such call, so the use of the new material is counted by
    // hand.
    model.IncMaterialUseCount(1);
    AddTriangle({20, 20, 0}, {21, 20, 0}, {20, 21, 5}, 1);
    ExportOptions::Global().collectTextureFiles = true;
    const std::string text = Export();
    EXPECT_NE(text.find("<image id=\"road2_texture\" name=\"road2_texture\">\n <init_from>Textures/road.jpg"),
              std::string::npos);
    // Two materials refer to the image, yet it is collected once.
    EXPECT_EQ(ExportOptions::Global().textureFiles.Amount(), 1u);
}

TEST_F(Collada, TheSchemaTakesTheDocumentAndEveryIdIsUniqueWhateverTheNamesHold) {
    // An XML id may not begin with a digit or hold a space, so "1st site.dae" has to become
    // "_1st_site.dae" in ids.
    const std::string plain = Export("1st site.dae");
    EXPECT_EQ(plain.find("library_images"), std::string::npos) << "no images, no library";
    EXPECT_THAT(ColladaSchemaComplaints(folder / "1st site.dae"), testing::IsEmpty());
    EXPECT_NE(plain.find("<visual_scene id=\"_1st_site.dae-scene\">"), std::string::npos);

    AddRoadTexture();
    // The last byte is a Latin-1 letter. In the name attribute it must come out as the two UTF-8
    // bytes C3 A4, while in the id it becomes an underscore like the other characters that are
    // replaced.
    model.At<SCMaterial>(0).name = "R&D <1> \xE4";
    SCMaterial& twin = model.Add<SCMaterial>();
    twin.name = "R&D <1> \xE4";
    model.IncMaterialUseCount(1);
    AddTriangle({20, 20, 0}, {21, 20, 0}, {20, 21, 5}, 1);
    Path viewpoint;
    viewpoint.AddPoint({10, 20, 30}, {1, 0, 0}, 0);
    // The later ones are named like ids that the document gives to the earlier one, a material, a geometry and
    // the scene.
    for (const char* name : {"north view.pth", "sub/north view.pth", "north_view-camera.pth", "R_D__1____material.pth",
                             "object_SCTriangle_0_node.pth", "site.dae-scene.pth"}) {
        const std::string file = folder / name;
        // The entry below "sub" needs its folder before the viewpoint can be written; for the
        // others the parent already exists.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(viewpoint.Write(file, model.header.origin));
        ExportOptions::Global().viewpointFiles.Append(String(file));
    }
    const std::string text = Export();
    EXPECT_THAT(ColladaSchemaComplaints(folder / "site.dae"), testing::IsEmpty());
    EXPECT_NE(text.find("<material id=\"R_D__1____material\" name=\"R&amp;D &lt;1&gt; \xC3\xA4_material\">"),
              std::string::npos);
    EXPECT_NE(text.find("<material id=\"R_D__1____2_material\""), std::string::npos) << "two of one name";
    // Both "north view.pth" files give the same id, so the later one gets "_2". Only the id
    // changes, and the name shown to a user stays the same.
    EXPECT_NE(text.find("<camera id=\"north_view_2-camera\" name=\"north view\">"), std::string::npos);
    // The geometry's node keeps its plain id although a viewpoint is named exactly like it.
    EXPECT_NE(text.find("<node id=\"object_SCTriangle_0_node\" name=\"object_SCTriangle_0\">"), std::string::npos);
    const auto expectUniqueIds = [](const std::string& text) {
        std::set<std::string> ids;
        // The leading space in the pattern keeps sid attributes out, since these need not be
        // unique in the document. The pattern is five characters long, hence the start at + 5.
        for (size_t at = 0; (at = text.find(" id=\"", at)) != std::string::npos; ++at) {
            const size_t start = at + 5;
            EXPECT_TRUE(ids.insert(text.substr(start, text.find('"', start) - start)).second)
                << text.substr(start, text.find('"', start) - start);
        }
    };
    expectUniqueIds(text);
    const ImportedScene scene = Import(folder / "site.dae");
    ASSERT_TRUE(scene.loaded) << scene.error;
    EXPECT_EQ(scene.triangles, 2u);
    ASSERT_EQ(scene.textures.size(), 1u) << "the texture stays with its own material";

    String error;
    // Viewpoints can also be exported without the model through this separate call, and its ids
    // must follow the same rules.
    ASSERT_TRUE(ExportColladaViewpoints(folder / "1st views.dae", {}, context, &error)) << error.View();
    const std::string views = folder.Read("1st views.dae");
    EXPECT_NE(views.find("<visual_scene id=\"_1st_views.dae-scene\">"), std::string::npos) << views.substr(0, 200);
    expectUniqueIds(views);
}

TEST_F(Collada, ViewpointsBecomeCamerasAndNodes) {
    Path viewpoint;
    viewpoint.AddPoint({10, 20, 30}, {1, 0, 0}, 0);
    viewpoint.comment = "look <east> & see";
    const std::string file = folder / "east.pth";
    ASSERT_TRUE(viewpoint.Write(file, model.header.origin));
    ExportOptions::Global().viewpointFiles.Append(String(file));
    // A viewpoint file that does not exist must not fail the export. It is skipped with a message
    // that names it, and the other viewpoint is still written.
    ExportOptions::Global().viewpointFiles.Append(String(folder / "missing.pth"));
    const std::string text = Export();
    EXPECT_NE(text.find("<camera id=\"east-camera\" name=\"east\">"), std::string::npos);
    EXPECT_NE(text.find("<xfov sid=\"xfov\">60.000000</xfov>"), std::string::npos);
    EXPECT_NE(text.find("<comment>look &lt;east&gt; &amp; see</comment>"), std::string::npos);
    EXPECT_NE(text.find("<instance_camera url=\"#east-camera\"/>"), std::string::npos);
    EXPECT_NE(ExportOptions::Global().messages.View().find("missing.pth"), std::string_view::npos);
    const ImportedScene scene = Import(folder / "site.dae");
    EXPECT_TRUE(scene.loaded) << scene.error;
}

TEST_F(Collada, TheCamerasTakeTheViewAngleOfTheSettings) {
    ZanSCConfiguration settings;
    Config::Base* viewport = settings.GetRecordByHeader("[viewport]", 0);
    // This check is fatal because the pointer is dereferenced in the next step.
    ASSERT_NE(viewport, nullptr);
    *viewport->GetValueByKey("view_angle") = "25";
    context = MakeExportContext(model, settings, "site/A.sc", "sc-viewer 7.1");
    EXPECT_EQ(context.viewAngle, 25);
    *viewport->GetValueByKey("view_angle") = "0";
    // An angle of 0 is replaced by 30. The context is built anew here because it takes the setting
    // at the time of the call.
    EXPECT_EQ(MakeExportContext(model, settings, "", "").viewAngle, 30);
}

TEST_F(Collada, ACancelBetweenGeometriesLeavesNoFileAndNoError) {
    const std::string old = folder.Write("site.dae", "old");
    Progress& progress = Progress::Transfer();
    progress.Show();
    // The cancel is already pending when the export starts, so the export has to notice it by
    // itself and leave the target file untouched.
    progress.Cancel();
    Array<String> items;
    items.Append(String(old));
    String error("set");
    EXPECT_FALSE(ExportWithParameters(items, context, &error));
    progress.Hide();
    EXPECT_EQ(folder.Read("site.dae"), "old");
    EXPECT_NE(error.View().find("Failed to save model"), std::string_view::npos);
    // The general failure line is still reported, but without a cause that starts with "Could
    // not", because a cancel is not a write error.
    EXPECT_EQ(error.View().find("Could not"), std::string_view::npos);
}

TEST(ColladaText, ModelTextsAreEscapedIntoWhatAStrictReaderTakes) {
    // Line ends are reduced to single line feeds, control characters are dropped and a tab becomes
    // a reference. In the last case E5 opens a three-byte UTF-8 sequence that is cut short, so
    // each byte is written as its own number: E5 is 229 and 80 is 128.
    const std::pair<std::string, std::string> cases[] = {
        {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
        {"\"it's\"", "&quot;it&apos;s&quot;"},
        {"one\r\ntwo\n\nthree", "one\ntwo\nthree"},
        {"bell\x07\x1f", "bell"},
        {"tab\t\x7f", "tab&#9;\x7f"},
        {"\xe5\x80", "&#229;&#128;"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string escaped = EscapedXml(text);
        EXPECT_EQ(escaped, expected);
        // The text is tried both as an attribute value and as element content, since a bare quote
        // would break only the former.
        EXPECT_TRUE(IsWellFormedXml("<a b=\"" + escaped + "\">" + escaped + "</a>")) << escaped;
    }
}

} // namespace
} // namespace ZanLib::Testing
