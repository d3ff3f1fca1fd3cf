/*
 * Checks the export as a dialog requests it: a request with format, path and filters goes to
 * RunGeometryExport, and the outcome is read from the written file, the global options or the
 * origin handed back. Most filter checks count the faces in a LandXML file through the Faces
 * helper, which turns a failure into -1 and keeps its message. Other tests cover the texts offered
 * to the user, the search for viewpoint files and the scan of the origin.
 */
#include "ZanSC/Export/GeometryExport.h"
#include "ExportFixture.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/File/ZipWriter.h"
#include "ZanSC/Export/ExportOptions.h"

#include <algorithm>
#include <filesystem>

namespace ZanLib::Testing {
namespace {

class GeometryExport : public ExportFixture {
protected:
    // Leaves three triangles, one each in groups 0, 2 and 3. Group 1, "Roads", stays empty and
    // differs from group 3 only in case, so a match by name has to ignore case to find anything.
    GeometryExport() {
        model.Add<SCGroup>("", uint16_t(0));
        model.Add<SCGroup>("Roads", uint16_t(1));
        model.Add<SCGroup>("a,b", uint16_t(2));
        model.Add<SCGroup>("roads", uint16_t(3));
        AddTriangle({20, 20, 0}, {21, 20, 0}, {20, 21, 0}, 0);
        AddTriangle({30, 20, 0}, {31, 20, 0}, {30, 21, 0}, 0);
        model.At<SCTriangle>(1).groupId = 2;
        model.At<SCTriangle>(2).groupId = 3;
        request.path = folder / "out.xml";
        request.format = "LandXML v1.0";
    }

    /// The number of faces that the export wrote, or -1 when it failed.
    int Faces() {
        Point3d origin;
        String error;
        if (!RunGeometryExport(request, origin, context, &error)) {
            message = std::string(error.View());
            return -1;
        }
        const std::string text = folder.Read("out.xml");
        int faces = 0;
        for (size_t at = text.find("<F>"); at != std::string::npos; at = text.find("<F>", at + 1))
            ++faces;
        return faces;
    }

    GeometryExportRequest request;
    std::string message;
};

TEST_F(GeometryExport, GroupsTypesAndAreasSelectWhatTheTextsName) {
    EXPECT_EQ(Faces(), 3);
    request.groups = "-,Roads";
    EXPECT_EQ(Faces(), 2) << "group 0 and every group named roads";
    // The separator character encloses a name that itself contains a comma. The literal is split
    // because a hex escape takes in every hex digit after it, and the "a" would become part of the
    // number.
    request.groups = "\x1d"
                     "a,b"
                     "\x1d";
    EXPECT_EQ(Faces(), 1);
    request.groups = "nothing";
    EXPECT_EQ(Faces(), -1) << "a text that names nothing selects nothing";
    request.groups.clear();
    // A type that the model does not have is harmless beside one that it has.
    request.types = "surface,building";
    EXPECT_EQ(Faces(), 3);
    request.types = "building";
    EXPECT_EQ(Faces(), -1);
    request.types.clear();
    // Less the origin, this covers x from 0 to 15 and y from 0 to 25. That takes in the triangle
    // at x = 10 and leaves out those at 20 and 30.
    request.area = "5000,7000,0 5015,7000,0 5015,7025,0 5000,7025,0";
    EXPECT_EQ(Faces(), 3) << "without Select the area is not read";
    request.areaSelect = true;
    EXPECT_EQ(Faces(), 1) << message;
}

TEST_F(GeometryExport, TheDialogTextsFollowTheModel) {
    // The unnamed group 0 is shown as "-". "Roads" is listed although no triangle belongs to it.
    EXPECT_EQ(VisibleGroupsText(model), "-,\x1d"
                                        "a,b"
                                        "\x1d,Roads,roads");
    EXPECT_EQ(GroupChoices(model), (std::vector<std::string>{"-", "Roads", "a,b", "roads"}));
    EXPECT_EQ(TypeChoices(model), std::vector<std::string>{"surface"});
    EXPECT_EQ(GeometryExportFormats().front(), "Alias Wavefront Object File (OBJ)");
    // An empty path is built from the model's path with the ending of the format. A given path
    // keeps its folder and name, and only its ending is exchanged.
    EXPECT_EQ(GeometryExportPath("", "Alias Wavefront Object File (OBJ)", "/data/site/A.sc"), "/data/site/A.obj");
    EXPECT_EQ(GeometryExportPath("/out/x.obj", "Collada (.dae)", "/data/site/A.sc"), "/out/x.dae");
    EXPECT_EQ(GeometryExportPath("x.obj", "SC File", ""), "x.sc");
    const std::string own = folder.Write("A.sc", "model");
    context.modelPath = String(own);
    EXPECT_TRUE(IsOpenModelFile(own, context));
    EXPECT_FALSE(IsOpenModelFile(folder / "B.sc", context));
}

TEST_F(GeometryExport, TheViewpointsAreThoseBesideTheModelOrInItsBundle) {
    request.includeViewpoints = true;
    context.modelPath = String(folder.Write("site/A.sc", "model"));
    folder.Write("site/Bridge.pth", "view\n");
    folder.Write("site/notes.txt", "text\n");
    // Runs an export and returns the bare names of the viewpoint files it put in the global
    // options. They are sorted because a folder may be listed in any order.
    const auto listed = [&] {
        Point3d origin;
        String error;
        EXPECT_TRUE(RunGeometryExport(request, origin, context, &error)) << error.View();
        std::vector<std::string> names;
        for (const String& file : ExportOptions::Global().viewpointFiles)
            names.push_back(std::filesystem::path(std::string(file.View())).filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(listed(), std::vector<std::string>{"Bridge.pth"});

    const std::string archive = folder / "site/B.zip";
    WriteZip(archive, {{"b.sc", "model"}, {"viewpoints/Gate.pth", "view\n"}, {"viewpoints/Hill.pth", "view\n"}});
    std::string failure;
    model.bundle = ModelBundle::Open(archive, "", failure);
    ASSERT_TRUE(model.bundle) << failure;
    model.fromBundle = true;
    // Bridge.pth still lies in this folder, yet it must not appear: a model from a bundle takes
    // its viewpoints from there alone.
    context.modelPath = String(folder / "site/B.scz");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Gate.pth", "Hill.pth"}));
}

TEST_F(GeometryExport, OnlyVisibleObjectsAreJudgedAsTheFirstViewportShowsThem) {
    int asked = 0;
    // Counts how often the export asks for the first viewport. It may do so only when visibility
    // matters, and then once.
    context.useFirstViewport = [&] { ++asked; };
    EXPECT_EQ(Faces(), 3);
    EXPECT_EQ(asked, 0);
    request.visibleOnly = true;
    EXPECT_EQ(Faces(), 3);
    EXPECT_EQ(asked, 1);
}

TEST_F(GeometryExport, AnOriginThatDoesNotScanKeepsTheOldValues) {
    request.origin = "5000,junk";
    Point3d origin(1, 2, 3);
    String error;
    ASSERT_TRUE(RunGeometryExport(request, origin, context, &error)) << error.View();
    // The x was scanned before the text went wrong, so it is taken, while y and z keep the 2 and 3
    // passed in.
    EXPECT_EQ(origin, Point3d(5000, 2, 3));
    // LandXML puts north before east: 7000 + 20 - 2 = 7018, then 5000 + 10 - 5000 = 10, and the
    // height is 1 - 3 = -2.
    EXPECT_TRUE(HasLine(folder.Read("out.xml"), "\t\t\t\t\t<P id=\"1\">7018.000000 10.000000 -2.000000</P>"));
}

} // namespace
} // namespace ZanLib::Testing
