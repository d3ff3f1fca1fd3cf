/*
 * Turns short texts into triangle solids and checks their shape by measurement instead of
 * comparing stored corners. Solid copies the generated buffer and frees it at once, and its
 * extent, volume and coverage are then worked out from the copy.
 */
#include "ZanSC/Tessor/TessorWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Corner = std::array<float, 3>;

struct Solid {
    Solid(const char* font, const char* text, float depth, int alignment = 0) {
        float* buffer = nullptr;
        // The count is in triangles, so the buffer holds nine floats for each. A count of 0 has to
        // come with a null buffer.
        const int count = GenerateTrianglesFromGlyph(font, text, 35, depth, alignment, &buffer);
        EXPECT_EQ(count == 0, buffer == nullptr);
        for (int i = 0; i < 3 * count; ++i)
            corners.push_back({buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]});
        FreeGlyphTriangles(buffer);
    }

    [[nodiscard]] std::pair<float, float> Range(int axis) const {
        // Needs at least one corner, as minmax has no result for an empty range.
        const auto [low, high] =
            std::ranges::minmax(corners, {}, [axis](const Corner& corner) { return corner[axis]; });
        return {low[axis], high[axis]};
    }

    /// The volume by the divergence theorem along one axis. All three agree only for a closed surface.
    [[nodiscard]] double Volume(int axis) const {
        // Taking the axes in a cycle, such as u = 0 and v = 1 for axis 2, keeps the sign positive
        // for faces that point outward.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        double volume = 0;
        for (size_t i = 0; i < corners.size(); i += 3) {
            const Corner &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
            volume +=
                (a[axis] + b[axis] + c[axis]) / 6 * ((b[u] - a[u]) * (c[v] - a[v]) - (b[v] - a[v]) * (c[u] - a[u]));
        }
        return volume;
    }

    [[nodiscard]] bool Covers(float x, float y) const {
        const auto side = [&](const Corner& a, const Corner& b) {
            return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
        };
        for (size_t i = 0; i < corners.size(); i += 3) {
            const Corner &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
            // Just triangles that turn the positive way count, so one cap is tested; side walls
            // have no area seen from above. A point exactly on an edge is not covered.
            if (side(a, b) > 0 && side(b, c) > 0 && side(c, a) > 0)
                return true;
        }
        return false;
    }

    std::vector<Corner> corners;
};

TEST(Tessor, AnOHasAHoleAndStandsOnItsLine) {
    const Solid letter("Arial", "O", 2);
    ASSERT_FALSE(letter.corners.empty());
    for (const Corner& corner : letter.corners)
        EXPECT_TRUE(corner[2] == 0 || corner[2] == 2);

    const auto [left, right] = letter.Range(0);
    // Range gives the lower value first, and y grows downward here.
    const auto [top, bottom] = letter.Range(1);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, 45);
    EXPECT_FALSE(letter.Covers((left + right) / 2, (top + bottom) / 2));
    EXPECT_TRUE(letter.Covers(left + 1, (top + bottom) / 2));
}

TEST(Tessor, TheSurfaceIsClosedAndFacesOutward) {
    for (const float depth : {2.0f, -3.0f}) {
        const Solid text("Times New Roman<I><U><O>", "\xC5gy 8\r\n&", depth);
        EXPECT_GT(text.Volume(2), 100);
        EXPECT_NEAR(text.Volume(0) / text.Volume(2), 1, 1e-3);
        EXPECT_NEAR(text.Volume(1) / text.Volume(2), 1, 1e-3);
    }
}

TEST(Tessor, LinesAreAlignedOneByOne) {
    const auto [left, right] = Solid("Arial", "HHHH\nH", 1, 1).Range(0);
    EXPECT_NEAR(left, -right, 0.1);
    EXPECT_LT(Solid("Arial", "HHHH\nH", 1, 2 | 4).Range(0).second, 0);
    // Two lines at size 35 reach past 2 * 35 = 70.
    EXPECT_GT(Solid("Arial", "H\nH", 1).Range(1).second, 70);
}

TEST(Tessor, NothingToDrawGivesNoBuffer) {
    EXPECT_TRUE(Solid(nullptr, nullptr, 1).corners.empty());
    EXPECT_TRUE(Solid("Arial", " \n", 1).corners.empty());
    EXPECT_TRUE(Solid("Arial", "A", NAN).corners.empty());
}

} // namespace
