/*
 * Measures a volume and runs a clash detection on the sample scene that the build writes, to check
 * both against a file read from disk. The scene has to be prepared after reading and before
 * measuring.
 */
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/Clash.h"
#include "ZanSC/Measure/VolumeReport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ZanLib {
namespace {

TEST(SampleScene, PlatformNeedsCutAndFillAndTheDrainHitsAHouse) {
    // A build without the scene skips the test instead of failing it.
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    SCFile model;
    ASSERT_TRUE(model.Read(SC_SAMPLE_SCENE));
    model.Prepare();

    TinVolumeRequest request;
    request.upperNames = "Terrain";
    request.lowerNames = "Design/Platform";
    const TinVolumeResult result = CalculateTinVolume(model, request, PolyLine());
    EXPECT_TRUE(result.errors.empty());
    EXPECT_GT(result.table.Get("DIG"), 100);
    EXPECT_GT(result.table.Get("FILL"), 100);
    // The measured part of the lower surface covers the full 180 x 140 = 25200, to within 1.
    EXPECT_NEAR(result.table.Get("TIN2UA_INB"), 180 * 140, 1);

    // Stops the test when nothing is found, since the first clash is read next.
    ASSERT_GE(RunClashDetection(model, {"Utilities/Drain", {}}, {"Village", {}}, 0), 1u);
    const Clash& clash = *Clashes().clashes[0];
    EXPECT_NE(clash.objectA->As<SCPipe>(), nullptr);
    EXPECT_NE(clash.objectB->As<SCBuilding>(), nullptr);
    EXPECT_EQ(clash.distance, 0);
    ClearClashes();
}

} // namespace
} // namespace ZanLib
