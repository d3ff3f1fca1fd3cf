#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace ZanLib::Testing {
namespace {

/// A check box of a list as the screen shows it.
struct CheckBox {
    int x = 0; ///< Its centre, on the screen.
    int y = 0;
    bool checked = false;
};

/// The check boxes that the screen shows in the rectangle, top to bottom and then left to right: squares of 14
/// pixels with a frame of one grey, white inside, checked when a dark mark lies inside.
std::vector<CheckBox> CheckBoxesIn(int left, int top, int width, int height) {
    constexpr int kSize = 14;
    std::vector<CheckBox> boxes;
    Display* display = XOpenDisplay(nullptr);
    if (!display || width <= kSize || height <= kSize)
        return boxes;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    XCloseDisplay(display);
    if (!image)
        return boxes;
    const auto grey = [image](int x, int y) {
        const unsigned long pixel = XGetPixel(image, x, y);
        return int(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
    };
    for (int y = 0; y + kSize <= height; ++y)
        for (int x = 1; x + kSize <= width; ++x) {
            const int frame = grey(x, y + 4);
            if (frame < 120 || frame > 230 || grey(x - 1, y + 4) < 250)
                continue;
            bool framed = true;
            for (int i = 2; i < kSize - 2 && framed; ++i)
                framed = grey(x, y + i) == frame && grey(x + kSize - 1, y + i) == frame && grey(x + i, y) == frame &&
                         grey(x + i, y + kSize - 1) == frame;
            if (!framed || grey(x + 2, y + kSize - 3) < 250)
                continue;
            bool checked = false;
            for (int dy = 3; dy < kSize - 3; ++dy)
                for (int dx = 3; dx < kSize - 3; ++dx)
                    checked = checked || grey(x + dx, y + dy) < 80;
            boxes.push_back({left + x + kSize / 2, top + y + kSize / 2, checked});
            x += kSize;
        }
    XDestroyImage(image);
    return boxes;
}

/// The check boxes of the pane to the right of the render window.
std::vector<CheckBox> PaneCheckBoxes() {
    const WindowShot view = RenderWindowShot();
    const WindowShot frame = ShotOfWindow("sc-viewer");
    return CheckBoxesIn(view.x + view.width, view.y, frame.x + frame.width - view.x - view.width, view.height);
}

/// The boxes of one column, top to bottom: those that lie at the `column`th distinct place from the left.
std::vector<CheckBox> Column(const std::vector<CheckBox>& boxes, int column) {
    std::vector<int> places;
    for (const CheckBox& box : boxes)
        if (std::ranges::none_of(places, [&](int x) { return std::abs(x - box.x) < 4; }))
            places.push_back(box.x);
    std::ranges::sort(places);
    std::vector<CheckBox> chosen;
    if (column < int(places.size()))
        for (const CheckBox& box : boxes)
            if (std::abs(box.x - places[size_t(column)]) < 4)
                chosen.push_back(box);
    return chosen;
}

void Click(int x, int y) {
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

TEST_F(ViewerTest, EveryBoxOfTheNestedGroupsTreeSwitchesItsSubtreeAndTheViewerLives) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    ChooseFromMenu("t", "g", false); // "&Groups...", which shares its letter with "Lan&guage..."
    Press("Return");
    ASSERT_TRUE(Eventually([] { return Column(PaneCheckBoxes(), 1).size() >= 6; }, 30)) << Log();

    // The sample's groups begin with Terrain, then Road with its four subgroups; all are shown.
    for (int column : {0, 1}) {
        std::vector<CheckBox> boxes = Column(PaneCheckBoxes(), column);
        ASSERT_GE(boxes.size(), 6u);
        Click(boxes[1].x, boxes[1].y);
        ASSERT_TRUE(Eventually([&] { return Column(PaneCheckBoxes(), column)[1].checked != boxes[1].checked; }, 20));
        const std::vector<CheckBox> after = Column(PaneCheckBoxes(), column);
        for (int subgroup = 2; subgroup < 6; ++subgroup)
            EXPECT_EQ(after[size_t(subgroup)].checked, after[1].checked) << "column " << column << " row " << subgroup;
        EXPECT_EQ(after[0].checked, boxes[0].checked) << "column " << column;

        // Then every box of the column in turn, twice over, as quickly as a user clicks.
        for (int round = 0; round < 2; ++round)
            for (const CheckBox& box : Column(PaneCheckBoxes(), column)) {
                Click(box.x, box.y);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        ASSERT_EQ(::kill(viewer->Id(), 0), 0) << viewer->Output();
    }
    ClickTheView();
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, KeysTypedIntoTheSettingsPaneStayThereAndReachTheViewOnceItIsClicked) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    const WindowShot alone = RenderWindowShot();
    ChooseFromMenu("t", "t", false); // "Se&ttings..."
    ASSERT_TRUE(Eventually([&] { return RenderWindowShot().width < alone.width; }, 30)) << "no pane came";
    std::this_thread::sleep_for(std::chrono::seconds(1));

    // A key of the settings tree, below its first section's title.
    const WindowShot view = RenderWindowShot();
    const WindowShot frame = ShotOfWindow("sc-viewer");
    Click((view.x + view.width + frame.x + frame.width) / 2, view.y + 75);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<Colour> before = MiddleRow();
    // Wireframe and textures are the view's keys l and t; Tab hides the menus, the control window and the panes.
    RunTool({"xdotool", "type", "--delay", "100", "ltl"});
    Press("Tab");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const WindowShot after = RenderWindowShot();
    EXPECT_EQ(after.y, view.y) << "the control window went";
    EXPECT_EQ(after.width, view.width) << "the pane went";
    EXPECT_LE(CountDifferent(before, MiddleRow()), 2) << "the view took the keys";

    ClickTheView();
    Press("l");
    EXPECT_TRUE(Eventually([&] { return CountDifferent(before, MiddleRow()) > 4; }, 20)) << "the view took no key";
    Press("l");
    QuitAndExpectSuccess();
}

} // namespace
} // namespace ZanLib::Testing
