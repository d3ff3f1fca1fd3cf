/*
 * Decides from renderer, version and rule text whether a feature is blocked for a driver. The
 * tests feed the rules in as strings, then check the version patterns and the reading of the
 * driver version from the OpenGL version text separately. The last test covers the result and
 * error text of ApplyGpuProfile.
 */
#include "ZanSC/View/Window/DriverBlocklist.h"
#include "ZanSC/View/Window/GpuProfile.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

Blacklist ForDriver(std::string renderer, std::string version, std::string_view rules) {
    Blacklist list;
    // Both flags are set by hand so that the rules given here are the ones that answer.
    list.loaded = list.valid = true;
    list.renderer = std::move(renderer);
    list.version = std::move(version);
    list.LoadRules(rules);
    return list;
}

TEST(DriverBlocklist, RulesNameTheRendererTheVersionsAndTheFeature) {
    const std::string llvmpipe = "Mesa/X.org llvmpipe (LLVM 15.0.6, 256 bits)";
    EXPECT_TRUE(ForDriver(llvmpipe, "22.3.6.0", "*LLVMPIPE*;22.0-99; VBO \n").IsBlacklisted("VBO"));
    // Two fields are no rule, and an empty version pattern asks for a first component of 0.
    EXPECT_FALSE(ForDriver(llvmpipe, "22.3.6.0", "*LLVMPIPE*;VBO\n").IsBlacklisted("VBO"));
    EXPECT_FALSE(ForDriver(llvmpipe, "22.3.6.0", "*LLVMPIPE*;;VBO\n").IsBlacklisted("VBO"));
    EXPECT_FALSE(ForDriver(llvmpipe, "22.3.6.0", "# *LLVMPIPE*;22.0-99;VBO\r\n").IsBlacklisted("VBO"));
    EXPECT_FALSE(ForDriver(llvmpipe, "22.3.6.0", "*radeon*;22.0-99;VBO").IsBlacklisted("VBO"));

    const Blacklist nvidia = ForDriver("NVIDIA Corporation GeForce", "8.17.12.9573", "NVIDIA*;8.17-18;VBO\n");
    EXPECT_TRUE(Blacklist(nvidia).IsBlacklisted("VBO"));
    EXPECT_FALSE(Blacklist(nvidia).IsBlacklisted("Shaders"));
    EXPECT_FALSE(ForDriver("NVIDIA Corporation GeForce", "8.19.0.0", "NVIDIA*;8.17-18;VBO").IsBlacklisted("VBO"));

    Blacklist invalid = nvidia;
    // The matching rule is still there, but an invalid list blocks nothing.
    invalid.valid = false;
    EXPECT_FALSE(invalid.IsBlacklisted("VBO"));
}

TEST(DriverBlocklist, VersionPatterns) {
    struct Case {
        const char* pattern;
        const char* version;
        bool matches;
    };
    // Components are compared from the left, and those the pattern omits are free. A missing lower
    // bound or a word counts as 0, so 8.-18 accepts 8.0 and x accepts 0.1.
    for (const Case& c : {Case{"0-999.0-999.12", "22.3.12.1", true}, Case{"0-999.0-999.12", "22.3.13.1", false},
                          Case{"", "0.5.1.1", true}, Case{"", "1.5.1.1", false}, Case{"8.17-18", "8.18.0.0", true},
                          Case{"8.-18", "8.0.0.0", true}, Case{"x", "0.1.2.3", true}, Case{"22", "22.3.6.0", true}})
        EXPECT_EQ(Blacklist::VersionMatches(c.pattern, c.version), c.matches) << c.pattern << " " << c.version;
}

TEST(DriverBlocklist, TheDriverVersionIsTheLastDottedNumberOfTheGLVersion) {
    // The leading 4.5 is the OpenGL version and is passed over. The driver version is filled up
    // with zeros to four components.
    EXPECT_EQ(DriverVersionFromGL("4.5 (Compatibility Profile) Mesa 22.3.6"), "22.3.6.0");
    EXPECT_EQ(DriverVersionFromGL("4.6.0 NVIDIA 535.104.05"), "535.104.05.0");
    EXPECT_EQ(DriverVersionFromGL("3.1 Mesa 23.0.4.1"), "23.0.4.1");
    EXPECT_EQ(DriverVersionFromGL("unknown"), "");
}

TEST(GpuProfile, SucceedsSilentlyButForTheOldDriverTest) {
    // Old text shows that success clears the error and does not just leave it alone.
    std::string error = "left over";
    EXPECT_TRUE(ApplyGpuProfile(nullptr, error, {"model.sc", "/rendering.shadows=yes"}));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ApplyGpuProfile("viewer", error, {"/TEST.old_display_driver_warning"}));
    EXPECT_NE(error.find("very old driver version"), std::string::npos);
    EXPECT_TRUE(error.ends_with("(-3)")) << error;
}

} // namespace
} // namespace ZanLib
