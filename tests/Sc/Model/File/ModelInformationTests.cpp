/*
 * Checks the text reports that GetModelInformation builds for a whole model and
 * GetObjectInformation for one object in it. Each test fills an SCFile in memory and looks for
 * fragments of the report, so the spaces and line ends in the expected strings are part of what is
 * checked. Two tests also use state outside the model: the default SCSourceFileList, and a
 * registry value that adds developer lines and is set back to 0 at the end.
 */
#include "General/Registry.h"
#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMetadata.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(ModelInformation, CountsTheSurfaceAndShowsOnlyPublicMetadata) {
    SCFile model;
    for (const Point3d& p : {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0)})
        model.AddPoint(p);
    // Takes index 0, so that grass gets index 1 and a lookup that is off by one shows the wrong
    // name.
    model.Add<SCMaterial>().name = "unused zero";
    model.Add<SCMaterial>().name = "grass";
    model.Add<SCTriangle>(0, 1, 2, 1);
    model.Add<SCTriangle>(0, 2, 3, 1);
    auto meta = [&](const char* key, const char* value, uint32_t flags) {
        SCMetadata& record = model.Add<SCMetadata>();
        record.key = key, record.value = value, record.flags = flags;
    };
    // With flags 0 the record is shown, but only up to the line break in its value. The author
    // record with flags 8 must stay out altogether.
    meta("sc-modeler version", "4.2\nbuild 77", 0);
    meta("author", "ann", 8);
    const String text = GetModelInformation(model, {});
    EXPECT_THAT(text.CStr(), HasSubstr("   2 triangles\n   4 points\n"));
    EXPECT_THAT(text.CStr(), HasSubstr("      grass: 2\n"));
    EXPECT_THAT(text.CStr(), HasSubstr("   sc-modeler version: 4.2\n"));
    EXPECT_THAT(text.CStr(), Not(HasSubstr("build 77")));
    EXPECT_THAT(text.CStr(), Not(HasSubstr("ann")));
    EXPECT_THAT(text.CStr(), HasSubstr("   0 buildings\n"));

    // The two points at the end lie 3 apart along z, which gives the distance of 3.0. The ID line
    // is expected only in the last test, where IsDeveloper is 1.
    const String about = GetObjectInformation(model, nullptr, model.At<SCTriangle>(1), -1, {0, 0, 3}, {0, 0, 0});
    EXPECT_THAT(about.CStr(), HasSubstr("Triangle"));
    EXPECT_THAT(about.CStr(), Not(HasSubstr("SCTriangle")));
    EXPECT_THAT(about.CStr(), HasSubstr("Material: grass\n"));
    EXPECT_THAT(about.CStr(), HasSubstr("Material id: 1\n"));
    EXPECT_THAT(about.CStr(), HasSubstr("Distance:      3.0\n"));
    EXPECT_THAT(about.CStr(), Not(HasSubstr("ID:")));

    // What names a material that the view added for itself counts and shows as the model's default material.
    model.AddViewMaterial().name = "dashboard";
    // Two materials were added before the view's own one, so index 2 means "dashboard".
    model.At<SCTriangle>(1).material = 2;
    EXPECT_THAT(GetModelInformation(model, {}).CStr(), Not(HasSubstr("dashboard")));
    const String onDashboard = GetObjectInformation(model, nullptr, model.At<SCTriangle>(1), -1, {}, {});
    EXPECT_THAT(onDashboard.CStr(), HasSubstr("Material: DefaultGrey\n"));
}

TEST(ModelInformation, AnEmptiedViewNamesNoFileAndHasNoExtents) {
    SCSourceFileList::Default().modelName = "/models/closed.sc";
    SCSourceFileList::Default().Clear();
    SCFile empty;
    const String text = GetModelInformation(empty, {});
    EXPECT_THAT(text.CStr(), Not(HasSubstr("closed.sc")));
    EXPECT_THAT(text.CStr(), HasSubstr("Model extents:\n   none\n"));
    EXPECT_THAT(text.CStr(), HasSubstr("   0 triangles\n"));
}

TEST(ModelInformation, ShowsADeveloperWhereAnObjectIsPlaced) {
    ASSERT_TRUE(WinRegistrySet(nullptr, 0, "SOFTWARE\\Quelder", "IsDeveloper=%d", 1));
    SCFile model;
    model.header.origin = {100, 200, 0};
    // This reference is still used after a second SCBuilding is added, so Add must not move
    // objects that it has already handed out.
    SCBuilding& building = model.Add<SCBuilding>();
    for (const Point3d& corner : {Point3d(5, 6, 7), Point3d(9, 6, 7), Point3d(9, 9, 7)})
        building.footprint.push_back(model.AddPoint(corner));
    SCFence& fence = model.Add<SCFence>();
    fence.line = {0, 1};
    const SCBuilding& empty = model.Add<SCBuilding>();

    // The origin is printed on its own and not added in: the first corner stays 5, 6, 7 although
    // the origin is 100, 200, 0.
    EXPECT_THAT(GetObjectInformation(model, nullptr, building, -1, {}, {}).CStr(),
                HasSubstr("\nLOC: 5.000000,6.000000,7.000000\n\nORIGIN: 100.000000,200.000000,0.000000\n"));
    // The fence starts at the same point 5, 6, 7, yet its location is printed as zeros.
    EXPECT_THAT(GetObjectInformation(model, nullptr, fence, -1, {}, {}).CStr(),
                HasSubstr("\nLOC: 0.000000,0.000000,0.000000\n"));
    EXPECT_THAT(GetObjectInformation(model, nullptr, empty, -1, {}, {}).CStr(),
                HasSubstr("\nID: 1 3\n\nLOC: 0.000000,0.000000,0.000000\n"));
    // The EXPECT checks above do not leave the test when they fail, so this reset is still reached
    // and later tests see no developer lines.
    ASSERT_TRUE(WinRegistrySet(nullptr, 0, "SOFTWARE\\Quelder", "IsDeveloper=%d", 0));
}

} // namespace
} // namespace ZanLib
