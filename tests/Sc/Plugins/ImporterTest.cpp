/*
 * Exercises model import from end to end with a real plug-in loaded from a shared library.
 * ImportFile chooses an importer, finds its configuration and a material list, inserts the result
 * into the current model, records the source and tells the view what to frame. The plug-in
 * manager, the current model and the source list are shared by the whole program, so the fixture
 * fills them before each test and empties them afterwards. Failures are told apart by the error
 * text and by whether they count as cancelled.
 */
#include "General/RunMode.h"
#include "Sc/Builder/SCConfig.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Sc/Plugins/ModelImporter.h"
#include "Sc/Plugins/PluginManager.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace ZanLib {
namespace {

/// Switches the behaviour of the loaded test plug-in.
using SetModeFunction = void(const char*);
// RTLD_NOLOAD yields a handle only if the library is already loaded, so this reaches the very copy
// that the manager uses. The call adds a reference, which dlclose gives back; the function stays
// valid until the manager unloads the plug-in.
SetModeFunction* PluginFunction(PluginManager& manager, const char* name) {
    void* handle = dlopen(manager.Plugins().front()->GetPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto* function = reinterpret_cast<SetModeFunction*>(dlsym(handle, name));
    dlclose(handle);
    return function;
}

/// Stands for the view: keeps what it was asked to frame.
struct FramingHost : ImportHost {
    SCFile* model = nullptr;
    std::vector<std::pair<bool, BoundingBox>> framed;

    // Registers itself for as long as it lives and withdraws on destruction, so the importer is
    // never left with a pointer to a host that is gone.
    FramingHost() { Install(this); }
    ~FramingHost() override { Install(nullptr); }
    SCFile* ViewModel() override { return model; }
    void RefreshAfterImport(bool wasEmpty, const BoundingBox& imported) override {
        framed.emplace_back(wasEmpty, imported);
    }
};

/// The program's manager with the test plug-in, and a current model with one material.
struct Importer : ::testing::Test {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    PluginManager& manager = PluginManager::Default();
    SCFile& model = SCFile::Default();

    Importer() {
        manager.LoadPluginsFromFolder(std::string(SC_TEST_PLUGIN_FOLDER) + "/plugins-one");
        manager.InitializeAll();
        model.Clear();
        // With one material present, an import does not have to ask for a material list. Tests
        // about that question clear the model again.
        model.Add<SCMaterial>().name = String("Ground");
    }
    ~Importer() override {
        manager.UnloadAll();
        // Destroys the object that the model member refers to, so nothing may use that reference
        // after this point. The next test gets a new model from Default().
        SCFile::DestroyDefault();
        SCSourceFileList::Default().Clear();
    }
    std::string Write(const char* name, const std::string& text) {
        std::string path = folder.Path() + "/" + name;
        // Binary mode keeps the \r\n line ends as written. The temporary stream closes at the end
        // of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(Importer, ChoosesThePluginByExtensionOrSignature) {
    std::string name;
    EXPECT_TRUE(ChooseImporter(Write("model.xml", "<?xml?>\n<testMODEL>"), name));
    EXPECT_EQ(name, "TestPlugin");
    // No such file was written, so the extension alone decides here, whatever its case. The XML
    // file above is recognised by the signature in its content.
    EXPECT_TRUE(ChooseImporter(folder.Path() + "/PLAN.DWG", name));
    EXPECT_EQ(name, "CadImportPlugin");
    EXPECT_FALSE(ChooseImporter(Write("other.txt", "nothing to see"), name));
    EXPECT_FALSE(ChooseImporter(folder.Path() + "/missing.txt", name));

    ModelImporter importer;
    String configuration, error;
    bool cancelled = false;
    EXPECT_FALSE(importer.ImportFile(folder.Path() + "/other.txt", configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "Format probing failed.");
    EXPECT_FALSE(importer.ImportFile(folder.Path() + "/gone.txt", configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "File not found: " + folder.Path() + "/gone.txt");
    EXPECT_FALSE(importer.ImportFile("PLUGIN://Nobody", configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "Plugin 'Nobody' was not found or was not initialized");
}

TEST_F(Importer, ImportsFromAPluginWithAConfigurationText) {
    FramingHost view;
    view.model = &model;
    ModelImporter importer;
    // The section is headed by the plug-in's name followed by the word plugin, and tabs separate
    // the fields of a record. The number after cfg counts from 0, so cfg:1 is the second
    // configuration.
    String configuration("[plugin TestPluginplugin]\r\ncfg:1\tWidth:3\t\r\n");
    String error;
    // Starts as true to show that a successful import resets it.
    bool cancelled = true;
    ASSERT_TRUE(importer.ImportFile("plugin://TestPlugin", configuration, {}, &error, &cancelled)) << error.CStr();
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(model.Count<SCMesh>(), 1u);
    // The second configuration's material C follows the model's own.
    EXPECT_EQ(std::string_view(model.GetMaterial(model.At<SCMesh>(0).triangles[0].material).name), "C");
    ASSERT_FALSE(SCSourceFileList::Default().files.empty());
    EXPECT_EQ(std::string_view(SCSourceFileList::Default().files.back()->name), "Imported from TestPlugin");
    EXPECT_TRUE(model.loaded);
    // The view frames what came in.
    ASSERT_EQ(view.framed.size(), 1u);
    // The model held a material but no mesh, and that still counts as empty.
    EXPECT_TRUE(view.framed[0].first);
    BoundingBox holdingTheMesh = view.framed[0].second;
    // Including a box can only enlarge the result. If it stays equal to the framed box, the mesh
    // lay within that box already.
    holdingTheMesh.Include(model.At<SCMesh>(0).GetBounds(model));
    EXPECT_TRUE(view.framed[0].second.IsSet());
    EXPECT_EQ(holdingTheMesh, view.framed[0].second);
}

TEST_F(Importer, TakesTheRecordOfAModelerIniThatNamesTheFile) {
    std::string data = Write("a.tst", "TESTFORMAT");
    std::string ini = Write("modeler.ini", "[plugin TestPluginplugin]\r\n"
                                           "Filename:elsewhere/x.tst\tcfg:0\t\r\n"
                                           "Filename:a.tst\tcfg:1\t\r\n"
                                           "Filename:old/a.dat\tcfg:0\t\r\n");
    // Two records name the file's base name; the one that names its path from the ini's folder wins.
    ModelImporter importer;
    String configuration, error;
    bool cancelled = false;
    ASSERT_TRUE(importer.ImportFile(data, configuration, ini, &error, &cancelled)) << error.CStr();
    ASSERT_EQ(model.Count<SCMesh>(), 1u);
    // Material C belongs to cfg:1. Had either of the other two records been chosen, cfg:0 would
    // have been used.
    EXPECT_EQ(std::string_view(model.GetMaterial(model.At<SCMesh>(0).triangles[0].material).name), "C");

    std::string unrelated = Write("b.tst", "TESTFORMAT");
    EXPECT_FALSE(importer.ImportFile(unrelated, configuration, ini, &error, &cancelled));
    EXPECT_EQ(std::string_view(error),
              "Failed to find plugin-configuration for file: " + unrelated + ", while looking in: " + ini);
}

TEST_F(Importer, AFailedBuildKeepsTheRecordOfWhatItInserted) {
    // Makes the plug-in fail at its meshes, after it has already delivered materials. What came in
    // by then is not rolled back, which is why its source record has to stay.
    PluginFunction(manager, "TestPlugin_SetMode")("failmesh");
    ModelImporter importer;
    String configuration("[plugin TestPluginplugin]\r\ncfg:0\t\r\n"), error;
    bool cancelled = false;
    const size_t records = SCSourceFileList::Default().files.size();
    EXPECT_FALSE(importer.ImportFile("plugin://TestPlugin", configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "bad config");
    // The materials and the ground came in before the meshes failed, and still name their source.
    EXPECT_GT(model.GetMaterialCount(), 1u);
    ASSERT_EQ(SCSourceFileList::Default().files.size(), records + 1);
    EXPECT_EQ(std::string_view(SCSourceFileList::Default().files.back()->name), "Imported from TestPlugin");
}

TEST_F(Importer, UnattendedImportsNeedAConfiguration) {
    RunMode::Current().batch = true;
    ModelImporter importer;
    String configuration, error;
    bool cancelled = false;
    // Neither a configuration text nor an ini is given, and in batch mode nobody can be asked for
    // one. The refusal is reported as an error and counts as cancelled too.
    EXPECT_FALSE(importer.ImportFile(Write("a.tst", "TESTFORMAT"), configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "No modeler ini specified!");
    EXPECT_TRUE(cancelled);
}

TEST_F(Importer, AModelWithoutMaterialsAsksForThem) {
    model.Clear();
    prompts.answer = BoxResult::Cancel;
    ModelImporter importer;
    // The configuration is complete, so the material list is the one thing left to ask for, and
    // the scripted answer cancels that question.
    String configuration("[plugin TestPluginplugin]\r\ncfg:0\t\r\n"), error;
    bool cancelled = false;
    EXPECT_FALSE(importer.ImportFile("plugin://TestPlugin", configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "No valid material list found (User cancelled material selection)");
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(prompts.boxes.empty());
    EXPECT_EQ(prompts.boxes.back().title, "Note");
}

TEST_F(Importer, MergesAModelFileWithoutAnyPlugin) {
    // With no plug-in loaded, the import below can succeed only through the program's own reader.
    manager.UnloadAll();
    std::string path = folder.Path() + "/part.sc";
    {
        SCFile part;
        // DoInsertTriangleMesh takes no model and writes to the one set here. The target has to be
        // reset before part leaves the block, or it would point to a destroyed model.
        SetInsertTargetModel(&part);
        part.Add<SCMaterial>().name = String("Stone");
        // The corners span x from 10 to 13, y from 20 to 23 and z from 1 to 4, which is where the
        // 3 m in the checks below come from.
        SCFileLib_Point vertices[3] = {{10, 20, 1}, {13, 20, 1}, {10, 23, 4}};
        SCFileLib_IdxTriangle triangle{{0, 1, 2}, 0};
        SCFileLib_TriangleMesh mesh{3, vertices, nullptr, nullptr, 1, &triangle, nullptr, nullptr, 0};
        ASSERT_EQ(DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false), 0);
        SetInsertTargetModel(nullptr);
        ASSERT_GT(part.Write(path), 0u);
    }
    FramingHost view;
    view.model = &model;
    ModelImporter importer;
    String configuration, error;
    bool cancelled = false;
    ASSERT_TRUE(importer.ImportFile(path, configuration, {}, &error, &cancelled)) << error.CStr();
    EXPECT_TRUE(manager.Plugins().empty());
    ASSERT_EQ(model.Count<SCMesh>(), 1u);
    // The camera is sent to the merged mesh, which is 3 m wide, deep and high.
    ASSERT_EQ(view.framed.size(), 1u);
    EXPECT_TRUE(view.framed[0].first);
    EXPECT_NEAR(view.framed[0].second.maxX - view.framed[0].second.minX, 3, 1e-6);
    EXPECT_NEAR(view.framed[0].second.maxZ - view.framed[0].second.minZ, 3, 1e-6);
    EXPECT_EQ(std::string_view(SCSourceFileList::Default().files.back()->name), path);

    // An sc-viewer.ini in the folder of the model file is read along with it, and one without a
    // section makes the import fail.
    Write("sc-viewer.ini", "no section here\r\n");
    EXPECT_FALSE(importer.ImportFile(path, configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "Unable to load config file \"" + folder.Path() + "/sc-viewer.ini\".");
    // Without this removal the next import could fail on the ini and never show the error for the
    // absent model file.
    std::remove((folder.Path() + "/sc-viewer.ini").c_str());
    EXPECT_FALSE(importer.ImportFile(folder.Path() + "/none.sc", configuration, {}, &error, &cancelled));
    EXPECT_EQ(std::string_view(error), "Unable to load file \"" + folder.Path() + "/none.sc\".");
}

TEST_F(Importer, TheShippedMaterialListServesAModelWithoutMaterials) {
    model.Clear();
    prompts.answer = BoxResult::Ok;
    // The scripted user accepts the question and then enters this path. The model was cleared
    // first, so the count below starts from nothing and does not include the fixture's material.
    prompts.typed.push_back(std::string(SC_SOURCE_FOLDER) + "/resources/materials.ini");
    ModelImporter importer;
    String configuration("[plugin TestPluginplugin]\r\ncfg:0\t\r\n"), error;
    bool cancelled = false;
    ASSERT_TRUE(importer.ImportFile("plugin://TestPlugin", configuration, {}, &error, &cancelled)) << error.CStr();
    EXPECT_EQ(std::string_view(model.At<SCMaterial>(1).name), "Grass");
    // The plug-in's own materials A and B follow the ten of the list.
    EXPECT_EQ(model.GetMaterialCount(), 12u);
}

} // namespace
} // namespace ZanLib
