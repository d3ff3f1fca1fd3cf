/*
 * Loads small plug-in libraries from disk through a real PluginManager and checks what the
 * manager, the model build and the settings make of them. The fixture owns the manager, a model
 * and three configurations; a test steers the loaded library by naming a mode and then reads back
 * the log of calls that it received. Mode and log live in static variables of the library, so the
 * helpers must reach the very copy that the manager loaded. Setting a mode also empties the log,
 * so its place in a test decides which calls a later check sees.
 */
#include "General/EntryPoint.h"
#include "Sc/Builder/PluginSection.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Plugins/ModelBuild.h"
#include "Sc/Plugins/PluginManager.h"
#include "Support/ScriptedPrompts.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace ZanLib {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kFolder = SC_TEST_PLUGIN_FOLDER;

/// A function of the test plug-in itself, found in the copy that the manager loaded.
template <class Function>
Function* PluginFunction(const SCPlugin& plugin, const char* name) {
    // RTLD_NOLOAD gives a handle only if the library is already loaded. A fresh copy would have
    // its own mode and log, and the checks would look at the wrong one.
    void* handle = dlopen(plugin.GetPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    auto* function = reinterpret_cast<Function*>(dlsym(handle, name));
    // Gives back just the reference taken above. The returned pointer stays valid as long as the
    // manager keeps the library loaded.
    dlclose(handle);
    return function;
}

/// The kinds that the plug-in was asked for, each run of the same kind once.
std::vector<std::string> KindsAsked(const std::string& log) {
    std::vector<std::string> kinds;
    std::istringstream words(log);
    // Only neighbours are compared: "Mesh Mesh Mesh" becomes one "Mesh", while "Pipe FreePipe:0.5
    // Pipe" keeps both pipes.
    for (std::string word; words >> word;)
        if (kinds.empty() || kinds.back() != word)
            kinds.push_back(word);
    return kinds;
}

struct PluginHost : ::testing::Test {
    Testing::ScriptedPrompts prompts;
    PluginManager manager;
    SCFile model;
    // One key, "cfg", whose value "0", "1" or "2" tells the plug-in which configuration it is
    // working on.
    SCFileLib_WChar keys[1][4] = {{'c', 'f', 'g', 0}};
    SCFileLib_WChar values[3][2] = {{'0', 0}, {'1', 0}, {'2', 0}};
    SCFileLib_WChar* keyPointers[3] = {keys[0], keys[0], keys[0]};
    SCFileLib_WChar* valuePointers[3] = {values[0], values[1], values[2]};
    SCFileLib_Config configurations[3] = {{1, &keyPointers[0], &valuePointers[0]},
                                          {1, &keyPointers[1], &valuePointers[1]},
                                          {1, &keyPointers[2], &valuePointers[2]}};

    // Uses EXPECT because the fatal ASSERT macros need a function that returns void. The reference
    // points into the manager's list and ends with the plug-in's entry there.
    SCPlugin& LoadOne() {
        EXPECT_TRUE(manager.LoadPluginsFromFolder(kFolder + "/plugins-one"));
        manager.InitializeAll();
        EXPECT_EQ(manager.Plugins().size(), 1u);
        return *manager.Plugins().front();
    }
    void SetMode(SCPlugin& plugin, const char* mode) {
        PluginFunction<void(const char*)>(plugin, "TestPlugin_SetMode")(mode);
    }
    std::string Log(SCPlugin& plugin) { return PluginFunction<const char*()>(plugin, "TestPlugin_Log")(); }
    // Stores pointers into the fixture's own array, so count may be 3 at most.
    void Configure(SCPlugin& plugin, int count) {
        for (int i = 0; i < count; ++i)
            plugin.configurations.push_back(&configurations[i]);
    }
};

TEST_F(PluginHost, LoadsAPluginAndTellsWhatItReads) {
    SCPlugin& plugin = LoadOne();
    // Nothing has emptied the log yet, so it holds the whole start-up, in order.
    EXPECT_EQ(Log(plugin), "GetPluginName ReceiveFunctionAddresses IsMultiThreadAware InitializePlugin "
                           "GetPluginApiVersion");
    // The plug-in got this number by calling through the host's function table, which shows that
    // the table was usable when it was handed over.
    EXPECT_EQ(PluginFunction<int()>(plugin, "TestPlugin_HostVersion")(), 23);
    EXPECT_EQ(plugin.GetPluginApiVersion(), 23);
    EXPECT_EQ(manager.FindByName("TestPlugin"), &plugin);
    EXPECT_EQ(manager.GetListText(), "Scapelor Modeler Plugins:\n\nTestPlugin version \n");
    EXPECT_EQ(manager.GetFileFilter(), "Test files (*.tst)|*.tst|");
    manager.CollectProbeHeaders();
    // The plug-in answers for index 0 and 1 and returns false for 2, which ends the list.
    EXPECT_THAT(plugin.probeSignatures, ElementsAre("TESTFORMAT", "<TestModel"));

    // Loading the folder again skips the file that is loaded.
    EXPECT_TRUE(manager.LoadPluginsFromFolder(kFolder + "/plugins-one"));
    EXPECT_EQ(manager.Plugins().size(), 1u);

    // In this mode the plug-in refuses the filter without naming the size it needs, so asking
    // again can't help; the filter must come out empty.
    SetMode(plugin, "stubborn");
    EXPECT_EQ(manager.GetFileFilter(), "");
    // Takes the plug-in out of the list, so the reference must not be used after this.
    manager.UnloadAll();
    EXPECT_TRUE(manager.Plugins().empty());
}

// A library that can't be used costs one message box and doesn't stop the rest of the folder: the
// call still returns true and the first twin stays loaded.
TEST_F(PluginHost, RefusesDuplicatesAndLibrariesThatAreNoPlugins) {
    EXPECT_TRUE(manager.LoadPluginsFromFolder(kFolder + "/plugins-twins"));
    ASSERT_EQ(manager.Plugins().size(), 1u);
    EXPECT_THAT(manager.Plugins()[0]->GetPath(), HasSubstr("TwinA.so"));
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("NotAPlugin.so\" failed: doesn't define any SC Plugin API"));
    EXPECT_THAT(prompts.boxes[1].text, HasSubstr("Plugin named \"Twin\" ("));
    EXPECT_THAT(prompts.boxes[1].text, HasSubstr("TwinA.so) already loaded,\ncan't load \""));
    EXPECT_THAT(prompts.boxes[1].text, HasSubstr("TwinB.so\" that has the same name."));

    PluginManager empty;
    EXPECT_FALSE(empty.LoadPluginsFromFolder(kFolder + "/no-such-folder"));
    EXPECT_EQ(empty.GetListText(), "No plugins installed.\n");
}

// The mode has to be set between loading and InitializeAll, because InitializePlugin reads it;
// LoadOne would be too late. The reference is dead once the plug-in is dropped.
TEST_F(PluginHost, DropsAPluginThatRefusesToStart) {
    EXPECT_TRUE(manager.LoadPluginsFromFolder(kFolder + "/plugins-one"));
    SCPlugin& plugin = *manager.Plugins().front();
    SetMode(plugin, "refuse");
    manager.InitializeAll();
    EXPECT_TRUE(manager.Plugins().empty());
}

TEST_F(PluginHost, BuildsEveryKindInOrderAndTranslatesIds) {
    SCPlugin& plugin = LoadOne();
    // The empty mode means normal behaviour; setting it clears the start-up calls from the log.
    SetMode(plugin, "");
    Configure(plugin, 3);
    ASSERT_TRUE(RunModelBuild(manager, model, nullptr)) << manager.GetErrorText();

    std::string log = Log(plugin);
    // A kind runs through all three configurations before the next kind starts, so most runs
    // shrink to one word. The pipes don't, because each record is freed, and logs that, before the
    // next is asked for.
    EXPECT_THAT(KindsAsked(log),
                ElementsAre("StartModelBuild", "AttributeType", "Attribute", "Info", "Group", "Material", "Surface",
                            "Mesh", "Pipe", "FreePipe:0.5", "Pipe", "FreePipe:0.5", "Pipe", "FreePipe:0.5", "Text",
                            "Building", "Fence", "TexBoard", "EndModelBuild"));

    // Materials A and B of the first configuration, C of the second; the meshes name B, C and the model's third.
    ASSERT_EQ(model.GetMaterialCount(), 3u);
    // Configuration 2 gives A and B once more, yet the count stays at three, so materials that
    // come again add nothing.
    EXPECT_EQ(std::string_view(model.At<SCMaterial>(1).name), "B");
    // The plug-in gives 0.5; 0.5 * 255 = 127.5, cut down to 127 and not rounded up to 128.
    EXPECT_EQ(model.At<SCMaterial>(1).diffuse[0], 127);
    EXPECT_EQ(model.At<SCMaterial>(1).defaultWidth, 2);
    ASSERT_EQ(model.Count<SCMesh>(), 3u);
    // Material numbers in a mesh count within its own configuration: 1 is B, model index 1; 0 in
    // the second configuration is C, model index 2. The third mesh gives -3, which means index 2
    // of the model itself.
    EXPECT_EQ(model.At<SCMesh>(0).triangles[0].material, 1);
    EXPECT_EQ(model.At<SCMesh>(1).triangles[0].material, 2);
    EXPECT_EQ(model.At<SCMesh>(2).triangles[0].material, 2);
    EXPECT_EQ(std::string_view(model.GetGroupName(model.At<SCMesh>(0).groupId)), "Roads/Main");

    // The ground came first, so it set the origin; its pieces of three configurations share four points.
    EXPECT_EQ(model.header.origin, Point3d(101, 201, 0));
    ASSERT_EQ(model.Count<SCPoint>() >= 4, true);
    std::vector<Point3d> ground;
    for (uint32_t i = 0; i < 4; ++i)
        ground.push_back(model.At<SCPoint>(i));
    // Corners are stored relative to the origin, the middle of the ground's box in x and y: (100,
    // 200, 5) less (101, 201, 0) is (-1, -1, 5). They are ordered by x, then by y.
    EXPECT_THAT(ground, ElementsAre(Point3d(-1, -1, 5), Point3d(-1, 1, 5), Point3d(1, -1, 5), Point3d(1, 1, 5)));
    // Two triangles from each of three configurations.
    ASSERT_EQ(model.Count<SCTriangle>(), 6u);
    // Corners that differ by rounding are one point too.
    for (const SCTriangle& triangle : model.Objects<SCTriangle>())
        EXPECT_THAT(triangle.Indices(), testing::Each(testing::Lt(4u)));
    // The surface gives no information or group ids, so both stay 0.
    EXPECT_EQ(model.At<SCTriangle>(0).infoIndex, 0u);
    EXPECT_EQ(model.At<SCTriangle>(0).groupId, 0);

    // Plug-ins give pipe diameters; the plug-in gets its own record back unchanged.
    ASSERT_EQ(model.Count<SCPipe>(), 3u);
    // Half of the 0.5 that the plug-in gave, while "FreePipe:0.5" in the log above shows that its
    // record still held the full value.
    EXPECT_EQ(model.At<SCPipe>(0).radii[0], 0.25);
    ASSERT_EQ(model.Count<SCTexBoard>(), 3u);
    EXPECT_EQ(model.At<SCTexBoard>(0).backMaterial, 0);
    EXPECT_TRUE(model.At<SCTexBoard>(0).flags & BoardFlag::TwoSided);
    ASSERT_EQ(model.Count<SCBuilding>(), 3u);
    EXPECT_TRUE(model.At<SCBuilding>(0).flags & BuildingFlag::Placed);
    // Information 0 is the empty one; each configuration's record names its attribute.
    ASSERT_EQ(model.Count<SCInfo>(), 4u);
    EXPECT_EQ(model.At<SCInfo>(1).attributes.size(), 1u);
    EXPECT_TRUE(model.loaded);
}

// The plug-in reports the error while it takes its configuration. The build must fail with that
// text and still close what it started, so that the plug-in isn't left in an open build.
TEST_F(PluginHost, ARejectedConfigurationEndsTheBuildWithTheMessage) {
    SCPlugin& plugin = LoadOne();
    SetMode(plugin, "reject");
    Configure(plugin, 2);
    EXPECT_FALSE(RunModelBuild(manager, model, nullptr));
    EXPECT_EQ(manager.GetErrorText(), "bad config");
    EXPECT_THAT(Log(plugin), HasSubstr("EndModelBuild"));
    EXPECT_FALSE(plugin.IsBuildStarted());
}

// The body runs in a child process, so the memory fault and the installed reporting can't touch
// other tests. Failed expectations in the child don't reach the parent; the exit code carries the
// verdict, 0 only if the build succeeded, the message was shown, no mesh exists and the pipe does.
TEST_F(PluginHost, AFaultingPluginCostsOneMessageAndTheKind) {
    EXPECT_EXIT(
        {
            InstallReporting();
            prompts.answer = BoxResult::Cancel;
            SCPlugin& plugin = LoadOne();
            SetMode(plugin, "fault");
            Configure(plugin, 1);
            bool built = RunModelBuild(manager, model, nullptr);
            bool told = std::ranges::any_of(prompts.boxes, [](const auto& box) {
                return box.text == "Call ZanLib::SCPlugin::GenerateMesh -> Plugin TestPlugin failed." &&
                       box.title == "Plugin call failed.";
            });
            // The other kinds were built all the same.
            _exit(built && told && model.Count<SCMesh>() == 0 && model.Count<SCPipe>() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Carries the manager to ListedPlugins, which takes no arguments. It must be set before the
// settings ask for the list.
PluginManager* g_listed = nullptr;

std::vector<PluginSettingsPort*> ListedPlugins() {
    std::vector<PluginSettingsPort*> ports;
    for (const auto& plugin : g_listed->Plugins())
        ports.push_back(plugin.get());
    return ports;
}

TEST_F(PluginHost, EachPluginHasASectionOfSettingsWhoseRecordsItReceives) {
    SCPlugin& plugin = LoadOne();
    g_listed = &manager;
    (void)PluginManager::Default();
    // The list is shared by all settings, so the program's own is kept here and put back at the
    // end.
    const SCConfig::PluginList programList = SCConfig::GetPluginList();
    SCConfig::SetPluginList(ListedPlugins);
    // Must come before the settings are made, since a plug-in of one configuration gets its
    // default record at that time.
    SetMode(plugin, "single");
    {
        // Lives in an inner block so that its end can be checked too: afterwards the plug-in must
        // hold no configurations.
        SCConfig settings;
        int section = settings.FindSectionByHeader("[plugin TestPluginplugin]");
        ASSERT_GE(section, 0);
        EXPECT_EQ(std::string_view(settings.Prototype(section).GetName()), "TestPlugin");
        // A plug-in of one configuration starts with a record of its defaults.
        ASSERT_EQ(settings.RecordCount(section), 1);
        auto& record = static_cast<SCConfig::Plugin&>(settings.Record(section, 0));
        EXPECT_EQ(record.GetText("Width"), "1");
        // Fields read as key:value. A key that is left out, like Width, reads as empty and doesn't
        // take the default "1".
        Array<String> fields;
        fields.Append(String("cfg:2"));
        auto read = settings.Prototype(section).CreateFromFields(fields);
        EXPECT_EQ(read->GetText("cfg"), "2");
        EXPECT_EQ(read->GetText("Width"), "");
        settings.AddRecord(section, std::move(read));

        // Passing the settings twice must replace the configurations; adding them would give 4 and
        // not 2.
        settings.PassSettingsToPlugins();
        settings.PassSettingsToPlugins();
        ASSERT_EQ(plugin.configurations.size(), 2u);
        EXPECT_EQ(plugin.configurations[1]->values[0][0], u'2');

        // The dialog can end in four ways: cancelled, false without a message; failed, false with
        // the plug-in's message; answered without values, true with the record unchanged; answered
        // with values, true with the record updated.
        std::u16string error;
        SetMode(plugin, "cancel");
        EXPECT_FALSE(record.RunConfigDialog(error));
        EXPECT_TRUE(error.empty());
        SetMode(plugin, "dialogfail");
        EXPECT_FALSE(record.RunConfigDialog(error));
        EXPECT_EQ(error, u"bad config");
        SetMode(plugin, "novalues");
        EXPECT_TRUE(record.RunConfigDialog(error));
        EXPECT_EQ(record.GetText("Width"), "1");
        SetMode(plugin, "");
        EXPECT_TRUE(record.RunConfigDialog(error));
        // The answer spells the key "WIDTH" and also holds an unknown key: case doesn't matter,
        // and the stranger is passed over.
        EXPECT_EQ(record.GetText("Width"), "5");
        // The last SetMode emptied the log, so this shows that the answer was handed back to the
        // plug-in exactly once.
        EXPECT_EQ(Log(plugin), "FreeConfig");

        // A build takes the records of the section as its configurations.
        ASSERT_TRUE(RunModelBuild(manager, model, nullptr, &settings));
        // One mesh for each record, "cfg" 0 and 2.
        EXPECT_EQ(model.Count<SCMesh>(), 2u);
        EXPECT_EQ(model.At<SCMesh>(0).triangles[0].material, 1);
        // The second record names the model's third material, which this model lacks: an unknown id gives 0.
        EXPECT_EQ(model.GetMaterialCount(), 2u);
        EXPECT_EQ(model.At<SCMesh>(1).triangles[0].material, 0);
    }
    EXPECT_TRUE(plugin.configurations.empty());
    SCConfig::SetPluginList(programList);
}

} // namespace
} // namespace ZanLib
