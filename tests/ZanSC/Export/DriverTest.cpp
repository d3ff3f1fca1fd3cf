/*
 * Checks how an export is chosen, filtered and reported, whatever the format. The first item of a
 * parameter list is the target path, whose ending picks the writer; switches among the items and
 * the global ExportCommand narrow what is written. The tests go in at three levels: the whole
 * export, the parsing of switches, and the object filter alone. ExportCommand and ExportOptions
 * keep their values between calls within a test, so a test that exports twice has to change or
 * clear them itself.
 */
#include "ExportFixture.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ObjectFilter.h"

namespace ZanLib::Testing {
namespace {

Array<String> Items(std::initializer_list<std::string> values) {
    Array<String> items;
    for (const std::string& value : values)
        items.Append(String(value));
    return items;
}

// Copies the items into standard strings so that a whole list can be compared, and printed, in one
// check.
std::vector<std::string> Texts(const Array<String>& items) {
    std::vector<std::string> texts;
    for (const String& item : items)
        texts.emplace_back(item.View());
    return texts;
}

class Driver : public ExportFixture {};

TEST_F(Driver, RefusesWhatItCannotWriteAndLeavesNoFile) {
    struct Case {
        std::string path;
        std::string types;
        std::string groups;
        std::string message;
    };
    // The first two cases fail on the file ending and the third on a folder that does not exist.
    // The rest have a valid path, but a filter that matches nothing in a model with one ground
    // triangle.
    const Case cases[] = {
        {"a.ifc", "", "", "cannot be exported"},
        {"noextension", "", "", "cannot be exported"},
        {"missing/a.xml", "", "", "Could not open file"},
        {"a.xml", "building", "", "Nothing is selected"},
        {"a.obj", "", "roads", "Nothing is selected"},
        {"a.dae", "mesh", "", "Nothing is selected"},
        {"a.fbx", "building,mesh", "", "Nothing is selected"},
    };
    for (const Case& c : cases) {
        // Both filters are set on every pass, even to empty, so that no case inherits those of the
        // case before it.
        ExportCommand::Global().types = String(c.types);
        ExportCommand::Global().groups = String(c.groups);
        String error;
        EXPECT_FALSE(ExportWithParameters(Items({folder / c.path}), context, &error)) << c.path;
        EXPECT_NE(error.View().find(c.message), std::string_view::npos) << c.path << ": " << error.View();
        EXPECT_TRUE(folder.Read(c.path).empty()) << c.path;
    }
}

TEST_F(Driver, TheTypeOfTheGroundIsTriangle) {
    ExportCommand::Global().types = "Triangle";
    String error;
    EXPECT_TRUE(ExportWithParameters(Items({folder / "a.xml"}), context, &error)) << error.View();
}

TEST_F(Driver, AFailedExportLeavesTheOldFileAsItWas) {
    for (const std::string name : {"a.xml", "a.obj", "a.dae", "a.fbx"}) {
        const std::string old = folder.Write(name, "old contents");
        ExportCommand::Global().types = "building";
        String error;
        EXPECT_FALSE(ExportWithParameters(Items({old}), context, &error));
        EXPECT_EQ(folder.Read(name), "old contents");
        // The same export without the filter must replace the file. Otherwise a driver that never
        // wrote anything would pass the check above.
        ExportCommand::Global().types = String();
        EXPECT_TRUE(ExportWithParameters(Items({old}), context, &error)) << error.View();
        EXPECT_NE(folder.Read(name), "old contents");
    }
}

TEST_F(Driver, AModelFileTakesTheFilteredObjectsWithTheirSupportAndTheShiftedOrigin) {
    AddTriangle({500, 500, 0}, {501, 500, 0}, {500, 501, 0}, 0);
    ExportCommand::Global().origin = "1000,2000";
    // The area is given in site coordinates and measured against the model's own origin, not the
    // shifted one. Less (5000, 7000) it spans 0 to 100 both ways, so the triangle at (10, 20) is
    // inside and the one at (500, 500) is outside.
    ExportCommand::Global().area = "5000,7000 5100,7000 5100,7100 5000,7100";
    String error;
    ASSERT_TRUE(ExportWithParameters(Items({folder / "part.sc"}), context, &error)) << error.View();
    EXPECT_EQ(model.header.origin, Point3d(5000, 7000, 0)) << "the model keeps its own origin";
    SCFile back;
    ASSERT_TRUE(back.Read(folder / "part.sc"));
    // The written origin is the model's less the given one: 5000 - 1000 and 7000 - 2000.
    EXPECT_EQ(back.header.origin, Point3d(4000, 5000, 0));
    EXPECT_EQ(back.Count<SCTriangle>(), 1u) << "the far triangle lies outside the area";
    // Two triangles of three points each make six, although only one triangle is written. Leaving
    // points out would shift the indices by which triangles refer to them.
    EXPECT_EQ(back.Count<SCPoint>(), 6u) << "points are written whole";
    EXPECT_EQ(back.Count<SCMaterial>(), 1u);

    const std::string old = folder.Write("old.sc", "old contents");
    ExportCommand::Global().types = "building";
    EXPECT_FALSE(ExportWithParameters(Items({old}), context, &error));
    EXPECT_NE(error.View().find("Nothing is selected"), std::string_view::npos) << error.View();
    EXPECT_EQ(folder.Read("old.sc"), "old contents");
    ExportCommand::Global().types = String();
    // The type filter is cleared again and the near triangle still lies in the area, so only the
    // missing folder can make this fail.
    EXPECT_FALSE(ExportWithParameters(Items({folder / "missing/a.sc"}), context, &error));
    EXPECT_NE(error.View().find("Could not write the model file"), std::string_view::npos) << error.View();
}

TEST_F(Driver, TheCommandLineHandsTheResultAndTheErrorBack) {
    // The quotes keep a file name that contains a comma in one piece.
    ExportCommand::Global().command = String("\"" + (folder / "a,b.dae") + "\"");
    ExportResult result = RunCommandLineExport(context);
    EXPECT_TRUE(result.succeeded) << result.error.View();
    EXPECT_TRUE(result.error.IsEmpty());
    EXPECT_FALSE(folder.Read("a,b.dae").empty());

    // Here the bars separate the parameters. If they did not, the path would have no known ending
    // and the message would be a different one.
    ExportCommand::Global().command = String(folder / "a.fbx|1|no|secret");
    ExportCommand::Global().types = "building";
    result = RunCommandLineExport(context);
    EXPECT_FALSE(result.succeeded);
    EXPECT_NE(result.error.View().find("Nothing is selected"), std::string_view::npos);
}

TEST_F(Driver, TheFailureNamesTheParametersButNotTheUploadPassword) {
    String error;
    EXPECT_FALSE(
        ExportWithParameters(Items({"model", "harllive", "user", "secret", "", "described"}), context, &error));
    // The six letters of the password become eight asterisks, so the mask does not give away the
    // length. The empty item before the description leaves no extra space.
    EXPECT_NE(error.View().find("harllive user ******** described"), std::string_view::npos) << error.View();
    EXPECT_EQ(error.View().find("secret"), std::string_view::npos);
}

TEST_F(Driver, OnlyTheSevenWordsAreSwitches) {
    Array<String> items = Items({"/tmp/out.dae", "-noviewpoints", "-area", "10,10 20,10 20,20", "x", "/secret",
                                 "-description", "-Center", "-types"});
    ExportOptions& options = ExportOptions::Global();
    // With true, recognised switches are taken out of the list together with their values. Case
    // does not matter, as "-Center" shows. Unknown words stay, and so does "-types" at the end,
    // which has no value after it.
    ParseExportParameters(items, true);
    EXPECT_FALSE(options.includeViewpoints);
    EXPECT_TRUE(options.center);
    EXPECT_EQ(ExportCommand::Global().area.View(), "10,10 20,10 20,20");
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"/tmp/out.dae", "x", "/secret", "-description", "-types"}));

    Array<String> kept = Items({"a.dae", "-groups", "-noobjectinfos", "-types", "mesh"});
    // Set beforehand so that the false checked below can only come from the switch.
    options.includeObjectInfos = true;
    ParseExportParameters(kept, false);
    // "-groups" takes no value here: the item after it still acts as a switch of its own.
    EXPECT_TRUE(options.includeGroups);
    EXPECT_FALSE(options.includeObjectInfos);
    EXPECT_EQ(ExportCommand::Global().types.View(), "mesh");
    // With false the switches take effect, but the list keeps all its five items.
    EXPECT_EQ(kept.Amount(), 5u);
}

TEST_F(Driver, SwitchesInTheItemsApplyToTheExport) {
    String error;
    ASSERT_TRUE(ExportWithParameters(Items({folder / "a.obj", "-center"}), context, &error)) << error.View();
    // Centred output has the bare model coordinates, without the 5000 and 7000 of the origin.
    EXPECT_TRUE(HasLine(folder.Read("a.obj"), "v  10.000000  20.000000  1.000000"));
    ExportOptions::Global().center = false;
    // Read as site coordinates, this area lies far from the triangle at (5010, 7020), so nothing
    // is left to export.
    EXPECT_FALSE(ExportWithParameters(Items({folder / "b.obj", "-area", "0,0 1,0 1,1"}), context, &error));
    EXPECT_NE(error.View().find("Nothing is selected"), std::string_view::npos);
}

TEST_F(Driver, TheFilterRefusesSupportTypesHiddenObjectsAndOtherGroupsAndPlaces) {
    Array<uint32_t> none;
    Array<uint32_t> groups;
    groups.Append(2);
    SCTriangle& triangle = model.At<SCTriangle>(0);
    // Empty lists and an empty area set no limit, so this filter shows what is refused in any
    // case.
    const ObjectFilter all(&model, false, none, none, PolyLine());
    EXPECT_TRUE(all.AcceptObject(triangle));
    EXPECT_FALSE(all.AcceptObjectType(TypeId::Point));
    EXPECT_FALSE(all.AcceptObjectType(TypeId::AttributeType));
    EXPECT_FALSE(all.AcceptObjectType(TypeId::Building));
    EXPECT_TRUE(all.AcceptObjectType(TypeId::Triangle));
    EXPECT_FALSE(ObjectFilter(&model, false, groups, none, PolyLine()).AcceptObject(triangle));
    groups[0] = 0;
    EXPECT_TRUE(ObjectFilter(&model, false, groups, none, PolyLine()).AcceptObject(triangle));

    // This area lies wholly within the triangle and contains none of its corners. It must still
    // count as a hit, so a test of the corners alone would not do. Unlike the area text of a
    // command, it is in model coordinates.
    PolyLine inside;
    for (Point3d p : {Point3d(10.2, 20.2, 0), Point3d(10.4, 20.2, 0), Point3d(10.3, 20.4, 0)})
        inside.Append(p);
    EXPECT_TRUE(ObjectFilter(&model, false, none, none, inside).AcceptObject(triangle));
    PolyLine away;
    for (Point3d p : {Point3d(100, 100, 0), Point3d(101, 100, 0), Point3d(101, 101, 0)})
        away.Append(p);
    EXPECT_FALSE(ObjectFilter(&model, false, none, none, away).AcceptObject(triangle));
    // The filter was built before this change and must see it, so it has to look at the object
    // itself on each call.
    triangle.hidden = true;
    EXPECT_FALSE(all.AcceptObject(triangle));
}

} // namespace
} // namespace ZanLib::Testing
