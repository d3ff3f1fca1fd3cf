#include "Config/ZanSCConfiguration.h"
#include "Platform/File.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "ZanSC/Package/ViewerPackage.h"

// Last: the X headers define names that the model uses.
#include "ViewerDriving.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

namespace ZanLib::Testing {
namespace {

/// An uncompressed Targa image of 4 x 4 pixels of one colour.
std::string PlainTarga(uint8_t red, uint8_t green, uint8_t blue) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = bytes[14] = 4;
    bytes[16] = 24;
    for (int i = 0; i < 16; ++i)
        bytes += {char(blue), char(green), char(red)};
    return bytes;
}

/// Two triangles of ground, 100 m square round (x, 0), that name material 0.
void AddGroundSquare(SCFile& model, double x = 0) {
    const uint32_t first = model.AddPoint({x - 50, -50, 0});
    model.AddPoint({x + 50, -50, 0});
    model.AddPoint({x + 50, 50, 0});
    model.AddPoint({x - 50, 50, 0});
    model.Add<SCTriangle>(first, first + 1, first + 2, 0);
    model.Add<SCTriangle>(first, first + 2, first + 3, 0);
}

/// A model of one square of ground, 100 m wide round (x, 0), whose material `name` is green without its texture
/// `file`.
void WriteSquare(const std::string& path, std::string_view name, std::string_view file, double x) {
    SCFile model;
    SCMaterial& material = model.Add<SCMaterial>();
    material.name = String(name);
    material.fileName = String(file);
    material.ambient = material.diffuse = material.color = {0, 200, 0, 255};
    material.defaultWidth = material.defaultHeight = 10;
    AddGroundSquare(model, x);
    EXPECT_GT(model.Write(path), 0u);
}

/// A square of ground whose material is green without its texture and red with it, zipped with that texture in a
/// folder of the archive, as a bundle carries it.
class BundleTextures : public ViewerTest {
protected:
    BundleTextures() {
        const std::string sc = folder / "square.sc";
        WriteSquare(sc, "paint", "red.tga", 0);
        scBytes = ReadBinaryFile(sc).value_or("");
        std::filesystem::remove(sc);

        int code = 0;
        zip_t* zip = zip_open(bundle.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        zip_file_add(zip, "square.sc", zip_source_buffer(zip, scBytes.data(), scBytes.size(), 0), 0);
        zip_file_add(zip, "textures/red.tga", zip_source_buffer(zip, image.data(), image.size(), 0), 0);
        EXPECT_EQ(zip_close(zip), 0);
    }

    const std::string bundle = folder / "square.zip";
    const std::string image = PlainTarga(255, 0, 0);
    std::string scBytes;
};

TEST_F(BundleTextures, TheViewDrawsTheTextureThatTheBundleCarries) {
    Start({bundle});
    EXPECT_TRUE(Eventually(
        [] {
            return RenderWindowShot().centre.IsNear({255, 0, 0}, 40);
        },
        30))
        << "the centre shows " << RenderWindowShot().centre.red << "," << RenderWindowShot().centre.green << ","
        << RenderWindowShot().centre.blue;
    EXPECT_EQ(Log().find("unable to load texture"), std::string::npos) << Log();
    QuitAndExpectSuccess();
}

/// A square of ground whose triangles name material 0, written with that material or with none at all.
std::string GroundSquare(const std::filesystem::path& folder, bool withMaterial) {
    SCFile model;
    if (withMaterial)
        model.Add<SCMaterial>().name = "grey";
    AddGroundSquare(model);
    const std::string path = folder / (withMaterial ? "grey.sc" : "bare.sc");
    EXPECT_GT(model.Write(path), 0u);
    return path;
}

class GroundMaterial : public ViewerTest {
protected:
    Colour CentreOf(const std::string& model) {
        Start({model});
        Colour centre{};
        // Wait for the picture to settle, as two like looks in a row tell.
        Eventually(
            [&] {
                const Colour seen = RenderWindowShot().centre;
                const bool settled = seen.IsNear(centre, 2);
                centre = seen;
                return settled;
            },
            30);
        QuitAndExpectSuccess();
        return centre;
    }
};

// The view adds a material of its own for the dashboard, at index 0 of a model that has none: the ground must not
// take its look.
TEST_F(GroundMaterial, GroundThatNamesNoneOfTheModelsMaterialsIsDrawnWithTheDefaultMaterial) {
    const Colour bare = CentreOf(GroundSquare(folder.Path(), false));
    const Colour grey = CentreOf(GroundSquare(folder.Path(), true));
    EXPECT_TRUE(bare.IsNear(grey, 8)) << "without materials " << bare.red << "," << bare.green << "," << bare.blue
                                      << "; with a default one " << grey.red << "," << grey.green << "," << grey.blue;
}

TEST_F(BundleTextures, ABatchExportAndAPackageCarryTheTextureOfTheBundle) {
    ChildProcess run({SC_VIEWER_PROGRAM, bundle, "/onlyExport=" + (folder / "square.obj")});
    ASSERT_EQ(run.Wait(120), 0) << run.Output();
    EXPECT_EQ(run.Output().find("could not be read"), std::string::npos) << run.Output();
    EXPECT_NE(ReadFile(folder / "square.mtl").find("map_Kd _textures/red.tga"), std::string::npos)
        << ReadFile(folder / "square.mtl");
    EXPECT_EQ(ReadFile(folder / "_textures/red.tga"), image);

    ScriptedPrompts prompts;
    SCFile opened;
    ASSERT_TRUE(opened.OpenModelBundle(bundle));
    const ZanSCConfiguration settings{ZanSCConfiguration::DefaultsOnly{}};
    PackageOptions options;
    options.mode = PackageMode::TexturesOnly;
    options.targetFolder = folder / "package";
    PackageSources sources;
    sources.model = &opened;
    sources.settings = &settings;
    sources.soundFiles = std::vector<String>();
    sources.executablePath = SC_VIEWER_PROGRAM;
    sources.programFolder = std::filesystem::path(SC_VIEWER_PROGRAM).parent_path().string();
    std::filesystem::create_directories(folder / "package");
    ViewerPackage(options, sources).Run();
    EXPECT_EQ(ReadFile(folder / "package/red.tga"), image);
}

TEST(TextureFolders, ABatchExportFindsATextureAlongARelativeFolderBesideEachModelAsTheViewDoes) {
    // The texture folder "../images" is looked for beside each model that is loaded: beside the second one it holds
    // the image.
    namespace fs = std::filesystem;
    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    for (const char* made : {"x/first", "y/second", "y/images"})
        fs::create_directories(folder / made);
    WriteSquare(folder / "x/first/first.sc", "near", "red.tga", 0);
    WriteSquare(folder / "y/second/second.sc", "far", "cyan.tga", 100);
    std::ofstream(folder / "x/first/red.tga", std::ios::binary) << PlainTarga(255, 0, 0);
    const std::string cyan = PlainTarga(0, 255, 255);
    std::ofstream(folder / "y/images/cyan.tga", std::ios::binary) << cyan;
    ChildProcess run({"sh", "-c",
                      "cd '" + (folder / "y/second") +
                          "' && '" SC_VIEWER_PROGRAM
                          "' ../../x/first/first.sc second.sc /paths.textures=../images /onlyExport=../../both.obj"});
    ASSERT_EQ(run.Wait(120), 0) << run.Output();
    EXPECT_EQ(run.Output().find("could not be read"), std::string::npos) << run.Output();
    const std::string mtl = ReadFile(folder / "both.mtl");
    EXPECT_NE(mtl.find("map_Kd _textures/red.tga"), std::string::npos) << mtl;
    EXPECT_NE(mtl.find("map_Kd _textures/cyan.tga"), std::string::npos) << mtl;
    EXPECT_EQ(ReadFile(folder / "_textures/cyan.tga"), cyan);
}

TEST(ShippedMaterials, APlugInImportIntoAnEmptyModelFindsEveryTextureThatTheyName) {
    // A copy of the program with a plug-in beside it, whose import starts from the shipped materials.
    namespace fs = std::filesystem;
    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const fs::path program(SC_VIEWER_PROGRAM);
    for (const char* file : {"sc-viewer", "libTUMB.so", "TessorWrapper.so", "materials.ini"})
        fs::copy_file(program.parent_path() / file, folder / file);
    if (fs::is_directory(program.parent_path() / "Textures"))
        fs::copy(program.parent_path() / "Textures", folder / "Textures", fs::copy_options::recursive);
    fs::create_directories(folder / "plugins");
    fs::copy_file(SC_TEST_PLUGIN, folder / "plugins/TestPlugin.so");
    std::ofstream(folder / "site.tst") << "TESTFORMAT\n";
    std::ofstream(folder / "modeler.ini") << "[plugin TestPluginplugin]\r\nFilename:site.tst\tcfg:1\t\r\n";
    ChildProcess run(
        {"sh", "-c",
         "cd '" + folder.Path() + "' && ./sc-viewer site.tst /importConfig=modeler.ini /onlyExport=out.obj"});
    ASSERT_EQ(run.Wait(60), 0) << run.Output();
    EXPECT_EQ(run.Output().find("could not be read"), std::string::npos) << run.Output();
}

} // namespace
} // namespace ZanLib::Testing
