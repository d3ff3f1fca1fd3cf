#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/ChildProcess.h"
#include "Support/SameMaterialShapes.h"
#include "Support/TempFolder.h"
#include "Zan/Random.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <utility>
#include <vector>

namespace ZanLib::Testing {
namespace {

/// A ground of `side` x `side` points with uneven heights, which compress poorly, so that its save takes a while.
void WriteBigModel(const std::string& path, int side) {
    SCFile model;
    model.EnsureDefaultGroup();
    Random heights(7);
    const uint32_t first = model.AddPoint({0, 0, heights.NextUnit()});
    for (int i = 1; i < side * side; ++i)
        model.AddPoint({double(i % side), double(i / side), heights.NextUnit() * 10});
    for (int row = 0; row + 1 < side; ++row) {
        for (int column = 0; column + 1 < side; ++column) {
            const uint32_t corner = first + uint32_t(row * side + column);
            model.Add<SCTriangle>(corner, corner + 1, corner + uint32_t(side));
            model.Add<SCTriangle>(corner + 1, corner + uint32_t(side) + 1, corner + uint32_t(side));
        }
    }
    ASSERT_GT(model.Write(path), 0u);
}

TEST(ViewerSave, KillingTheProgramWhileItSavesLeavesTheOldFileWhole) {
    const TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const std::string big = folder / "big.sc";
    WriteBigModel(big, 600);
    const std::string old = "the file as it was before the save\n";
    const std::string target = folder.Write("target.sc", old);

    ChildProcess viewer({SC_VIEWER_PROGRAM, big, "/onlyExport=" + target});
    // The save has begun once a file of its own lies beside the target.
    const auto saving = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path() != big && entry.path() != target)
                return true;
        return false;
    };
    ASSERT_TRUE(Eventually(saving, 120)) << viewer.Output();
    ::kill(viewer.Id(), SIGKILL);
    ASSERT_EQ(viewer.Wait(30), 128 + SIGKILL) << "the save ended before the program was killed";
    EXPECT_EQ(folder.Read("target.sc"), old);

    // What the killed save left behind does not stand in the way of the next one.
    ChildProcess again({SC_VIEWER_PROGRAM, big, "/onlyExport=" + target});
    ASSERT_EQ(again.Wait(120), 0) << again.Output();
    SCFile saved;
    ASSERT_TRUE(saved.Read(target));
    EXPECT_EQ(saved.Count<SCTriangle>(), 2u * 599 * 599);
}

TEST(ViewerSave, BuildingsAndBoardsKeepTheirIndicesThroughTwoSaves) {
    const TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const std::string original = folder / "town.sc";
    {
        SCFile model;
        model.EnsureDefaultGroup();
        AddSameMaterialShapes(model);
        ASSERT_GT(model.Write(original), 0u);
    }
    // Each save reads the file before it, as a user opening and saving it would.
    std::string previous = original;
    std::vector<std::vector<std::pair<int32_t, int>>> orders;
    for (const char* name : {"once.sc", "twice.sc"}) {
        const std::string target = folder / name;
        ChildProcess viewer({SC_VIEWER_PROGRAM, previous, "/onlyExport=" + target});
        ASSERT_EQ(viewer.Wait(120), 0) << viewer.Output();
        SCFile saved;
        ASSERT_TRUE(saved.Read(target));
        orders.push_back(ShapeOrder(saved));
        ASSERT_EQ(orders.back().size(), 120u);
        previous = target;
    }
    EXPECT_EQ(orders[1], orders[0]);
}

TEST(ViewerSave, ASavedModelComesBackAsItWasSaved) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    const TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const auto save = [&](const std::string& from, const std::string& to) {
        ChildProcess viewer({SC_VIEWER_PROGRAM, from, "/onlyExport=" + to});
        ASSERT_EQ(viewer.Wait(120), 0) << viewer.Output();
    };
    save(SC_SAMPLE_SCENE, folder / "once.sc");
    save(folder / "once.sc", folder / "twice.sc");
    // The first save stores what reading made of the generated buildings: set on the ground with their wall
    // heights, and a flat roof where there was none. Read again, every save gives the same buildings.
    SCFile generated, once, twice;
    ASSERT_TRUE(generated.Read(SC_SAMPLE_SCENE));
    ASSERT_TRUE(once.Read(folder / "once.sc"));
    ASSERT_TRUE(twice.Read(folder / "twice.sc"));
    ASSERT_EQ(once.Count<SCBuilding>(), generated.Count<SCBuilding>());
    ASSERT_EQ(twice.Count<SCBuilding>(), once.Count<SCBuilding>());
    const auto same = [](const SCBuilding& a, const SCBuilding& b) {
        if (a.roofPoints.size() != b.roofPoints.size())
            return false;
        for (size_t k = 0; k < a.roofPoints.size(); ++k)
            if (!IsSamePoint(a.roofPoints[k], b.roofPoints[k]))
                return false;
        return a.flags == b.flags && a.footprint == b.footprint && a.pointHeights == b.pointHeights &&
               a.height == b.height && a.baseHeight == b.baseHeight && a.wallMaterials == b.wallMaterials &&
               a.wallGroups == b.wallGroups && a.wallMaterial == b.wallMaterial && a.roofMaterial == b.roofMaterial &&
               a.groupId == b.groupId;
    };
    for (uint32_t i = 0; i < once.Count<SCBuilding>(); ++i) {
        EXPECT_TRUE(same(generated.At<SCBuilding>(i), once.At<SCBuilding>(i))) << i;
        EXPECT_TRUE(same(once.At<SCBuilding>(i), twice.At<SCBuilding>(i))) << i;
    }
}

} // namespace
} // namespace ZanLib::Testing
