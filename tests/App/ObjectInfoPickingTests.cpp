#include "App/ObjectInfoPicking.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {
namespace {

using Pick = ObjectInfoPicking::Pick;

TEST(ObjectInfoPicking, HoldsBackFromTheStartOfAPickUntilItEndsOrIsCancelled) {
    ASSERT_FALSE(ObjectInfoPicking::IsOn());
    // A marker pick, picked or cancelled alike: both end the same way.
    EXPECT_TRUE(ObjectInfoPicking::Set(Pick::Marker, true));
    EXPECT_TRUE(ObjectInfoPicking::IsOn());
    EXPECT_FALSE(ObjectInfoPicking::Set(Pick::Marker, true));
    EXPECT_TRUE(ObjectInfoPicking::Set(Pick::Marker, false));
    EXPECT_FALSE(ObjectInfoPicking::IsOn());
    // Leaving twice, as the end of the pick and the end of the wait both do, stays off.
    EXPECT_FALSE(ObjectInfoPicking::Set(Pick::Marker, false));
    EXPECT_FALSE(ObjectInfoPicking::IsOn());
}

TEST(ObjectInfoPicking, OnePickEndingLeavesTheOtherInForce) {
    ObjectInfoPicking::Set(Pick::ClipPlaneLine, true);
    EXPECT_FALSE(ObjectInfoPicking::Set(Pick::Marker, true));
    EXPECT_FALSE(ObjectInfoPicking::Set(Pick::ClipPlaneLine, false));
    EXPECT_TRUE(ObjectInfoPicking::IsOn());
    EXPECT_TRUE(ObjectInfoPicking::Set(Pick::Marker, false));
    EXPECT_FALSE(ObjectInfoPicking::IsOn());
}

} // namespace
} // namespace ZanLib::Testing
