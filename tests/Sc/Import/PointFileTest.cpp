/*
 * Checks how a text file of coloured points is read and how an imported surface is added to a
 * model. The reader skips lines that hold no point, makes the coordinates relative to a given
 * origin and picks a colour for each point, while the dialog around it reports failures in message
 * boxes. AddSurfaceToModel merges nearly equal points among the surface's own and makes the
 * triangles share the merged ones.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Import/ColoredPoints.h"
#include "Sc/Import/SurfaceImport.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ZanLib {
namespace {

using Rgb = std::array<uint8_t, 3>;

TEST(PointFile, ReadsWorldCoordinatesInDoublesAndColoursByGroup) {
    Testing::TempFolder folder;
    std::string path = folder.Path() + "/cloud.txt";
    std::ofstream(path) << "25496010.25 6672020.75 3\n"
                           "not a point\n"
                           "1 2\n"
                           "0 0 0 7 0 0 0\n"
                           "0 0 0 7 0 0 0\n"
                           "0 0 0 3 0 0 200\n"
                           "0 0 0 7 0 0 0\n"
                           "0 0 0 0 10 0 0\n"
                           "0 0 0 +12 010 -1 0x0A\n";
    // Near 25 million a float moves in steps of 2, so the fraction survives only in doubles:
    // 25496010.25 - 25496000 = 10.25.
    auto cloud = ReadColoredPointFile(path, {25496000, 6672000, 0});
    ASSERT_TRUE(cloud);
    // Nine lines less the two that lack three coordinates.
    ASSERT_EQ(cloud->points.size(), 7u);
    EXPECT_EQ(cloud->points[0], Point3d(10.25, 20.75, 3));
    EXPECT_EQ(cloud->colors[0], (Rgb{0, 255, 255}));
    EXPECT_EQ(cloud->colors[1], cloud->colors[2]);
    // The line in group 3 does not keep its own 0 0 200, whereas those in groups 0 and 12 do keep
    // their colours.
    EXPECT_NE(cloud->colors[3], (Rgb{0, 0, 200}));
    EXPECT_EQ(cloud->colors[4], cloud->colors[1]);
    EXPECT_EQ(cloud->colors[5], (Rgb{10, 0, 0}));
    // The integers are read as C reads them: octal after a 0, hexadecimal after 0x.
    EXPECT_EQ(cloud->colors[6], (Rgb{8, 255, 10}));

    EXPECT_FALSE(ReadColoredPointFile(folder.Path() + "/missing.txt", {}));
    // A .las in the name of a folder is enough, whatever the ending of the file itself.
    EXPECT_EQ(ClassifyPointFile("D:/data.las/points.txt"), PointFileKind::Las);
    EXPECT_EQ(ClassifyPointFile("/scan/points.XYZ"), PointFileKind::Text);
    EXPECT_EQ(ClassifyPointFile("/scan/points.ply"), PointFileKind::Other);
}

TEST(PointFile, TheDialogRefusesLasFilesAndReportsUnreadableOnes) {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    // With nothing typed there is no cloud at all. The failures below return an empty cloud
    // instead, so a caller has to tell the two apart.
    EXPECT_FALSE(OpenColoredPointFile({}));
    prompts.typed = {"/data/scan.las", folder.Path() + "/missing.xyz", folder.Path() + "/notes.doc"};
    // The empty title belongs to the .doc file, which gives an empty cloud without a box; three
    // files thus lead to two boxes.
    for (std::string title : {"Not supported", "Error", ""}) {
        auto cloud = OpenColoredPointFile({});
        ASSERT_TRUE(cloud);
        EXPECT_TRUE(cloud->points.empty());
        if (!title.empty()) {
            EXPECT_EQ(prompts.boxes.back().title, title);
        }
    }
    EXPECT_EQ(prompts.boxes.size(), 2u);
}

TEST(ImportedSurface, MergesRepeatedPointsOfTheSurfaceOnly) {
    SCFile model;
    model.AddPoint({0, 0, 0});
    Surface surface;
    for (Point3d p : {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(1, 0, 1e-8), Point3d(1, 1, 0),
                      Point3d(0, 1, 1e-7), Point3d(9, 9, 9)})
        surface.Append(p);
    surface.triangles.Append(Triangle(0, 1, 2, -2, -2, -2, 4));
    surface.triangles.Append(Triangle(3, 4, 5, -2, -2, -2, 4));
    // There is no point 99, so this triangle is left out and two remain.
    surface.triangles.Append(Triangle(0, 1, 99, -2, -2, -2, 4));
    AddSurfaceToModel(model, surface, nullptr);
    // The point 1e-8 away merges, the one 1e-7 away does not, the unused one is left out; none joins the model's.
    ASSERT_EQ(model.Count<SCPoint>(), 1u + 5);
    ASSERT_EQ(model.Count<SCTriangle>(), 2u);
    EXPECT_EQ(model.At<SCTriangle>(0).p1, model.At<SCTriangle>(1).p0);
    EXPECT_NE(model.At<SCTriangle>(0).p2, model.At<SCTriangle>(1).p2);
    EXPECT_EQ(model.At<SCTriangle>(0).material, 4);
    EXPECT_EQ(Point3d(model.At<SCPoint>(1)), Point3d(0, 0, 0));
}

TEST(ImportedSurface, MergesNearTwinsThatOtherPointsSeparateInTheSort) {
    // Two triangles of a ground that came in two pieces: their shared corners differ by rounding, and the corner
    // (1, 0) sorts between the twins at x = 1.
    SCFile model;
    Surface surface;
    for (Point3d p : {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 5, 0), Point3d(1e-9, -1e-9, 0),
                      Point3d(1 - 1e-9, 5 + 1e-9, 0), Point3d(0, 5, 0)})
        surface.Append(p);
    surface.triangles.Append(Triangle(0, 1, 2, -2, -2, -2, 1));
    surface.triangles.Append(Triangle(3, 4, 5, -2, -2, -2, 1));
    AddSurfaceToModel(model, surface, nullptr);
    // Six points less two twins, as 3 joins 0 and 4 joins 2. Sorted by x, (0, 5) also falls
    // between 0 and 3, so comparing direct neighbours alone would find neither pair.
    ASSERT_EQ(model.Count<SCPoint>(), 4u);
    EXPECT_EQ(model.At<SCTriangle>(0).p0, model.At<SCTriangle>(1).p0);
    EXPECT_EQ(model.At<SCTriangle>(0).p2, model.At<SCTriangle>(1).p1);
    // These corners share their x but lie 5 apart in y, so they must stay two points.
    EXPECT_NE(model.At<SCTriangle>(0).p1, model.At<SCTriangle>(0).p2);
}

} // namespace
} // namespace ZanLib
