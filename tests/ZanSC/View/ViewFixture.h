#pragma once

#include "Config/Settings.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

/// Whether no component differs by more than `tolerance`.
testing::AssertionResult IsNear(const Pixel& actual, const Pixel& expected, int tolerance = 2);

/// What a frame left in the window.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; ///< The top row first.

    /// From the top left corner.
    [[nodiscard]] Pixel At(int x, int y) const { return pixels.at(y * width + x); }
    [[nodiscard]] Pixel Centre() const { return At(width / 2, height / 2); }
    [[nodiscard]] int Count(const Pixel& color, int tolerance = 0) const;

    /// As a PPM file, to look at.
    void Save(const std::string& path) const;
};

/// A view of the default model. Each test starts with an empty model and the default settings, but for a small window
/// and no fog. Fill `Model()`, change `Settings()`, then `Open` the view:
///
///     Model().Add<SCMesh>(...);
///     Open();
///     Look({0, -10, 0}, {0, 0, 0});
///     EXPECT_EQ(Frame().Centre(), (Pixel{254, 0, 0}));
class ViewTest : public testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr Pixel kBackground = {26, 102, 255};

    ViewTest();
    ~ViewTest() override;

    static SCFile& Model() { return SCFile::Default(); }

    /// Adds two ground triangles, from -`reach` to `reach` in x and y.
    static void AddGround(double reach, double z, std::uint16_t material = 0);

    /// With a real window on the process's own X server. The horizon is off, so that the background shows.
    static View& Open();
    static View& OpenWithoutWindow();

    /// Changes one setting, and applies all to the view, if there is one, with the camera left where it is.
    static void Set(std::string_view path, std::string_view value);

    /// Puts the camera at `eye`, looking at `target`.
    static void Look(const Point3d& eye, const Point3d& target);

    /// Draws a frame and reads it back. An OpenGL error fails the test.
    static Picture Frame(bool force = false);

    /// Runs the event loop for that long.
    static void RunLoop(double seconds);
};

} // namespace ZanLib::Testing
