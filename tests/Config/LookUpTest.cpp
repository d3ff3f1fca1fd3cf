// Look-ups run many times a frame, so they must not touch the heap. This program counts every allocation.

#include "General/Locations.h"
#include "SettingsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

namespace {

thread_local bool g_counting = false;
thread_local int g_allocations = 0;

} // namespace

// Every form that does not ask for an alignment, so that none of them pairs with the runtime's own.

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    if (g_counting)
        ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}

namespace ZanLib::Testing {
namespace {

template <class Work>
int AllocationsOf(Work work) {
    g_allocations = 0;
    g_counting = true;
    work();
    g_counting = false;
    return g_allocations;
}

using LookUp = SettingsFixture;

TEST_F(LookUp, AllocatesNothing) {
    Load("[Viewport]\nname:front\nname:rear\twindow:1,2,3,4\n");
    const char* const paths[] = {
        "weather.windscreen_drop_texture",
        "LIGHTING.specular",
        "general.hide control window",
        "viewport.1.window",
        "viewport.9.window",
        "viewport.x",
        "viewport",
        "viewport.0",
        "nothing.at.all",
        "lighting.nothing",
        "",
    };
    // The text that describes a whole record may grow once, like any buffer that is reused.
    for (const char* path : paths)
        (void)settings.GetValue(path);

    bool found = false;
    const int allocations = AllocationsOf([&] {
        for (const char* path : paths) {
            (void)settings.GetValue(path, &found);
            (void)settings.GetText(path);
        }
        (void)settings.GetInt("lighting.headlight_count");
        (void)settings.GetDouble("control.followgroundz");
        (void)settings.GetColor("dashboard.hud_watermark_color");
        (void)settings.GetPoint("control.viewpoint");
    });
    EXPECT_EQ(allocations, 0);
}

TEST_F(LookUp, AMarkerBesideTheProgramSwitchesAFeatureOn) {
    // A feature that no load looks at, so that the other tests of this program do not see the marker.
    const std::filesystem::path marker = std::filesystem::path(GetExecutableFolder()) / "new_features.ini";
    EXPECT_FALSE(settings.IsFeatureEnabled("control.enable_new_features"));
    std::ofstream(marker).put('\n');
    bool found = false;
    EXPECT_TRUE(settings.IsFeatureEnabled("control.enable_new_features", &found));
    EXPECT_TRUE(found);
    // Only the exact prefix looks for a marker; the value itself says "no".
    EXPECT_FALSE(settings.IsFeatureEnabled("Control.enable_new_features"));
    std::filesystem::remove(marker);
    EXPECT_EQ(settings.GetText("control.enable_new_features"), "no");
}

} // namespace
} // namespace ZanLib::Testing
