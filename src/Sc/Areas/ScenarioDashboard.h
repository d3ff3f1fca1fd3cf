#pragma once

#include <array>
#include <string>
#include <vector>

namespace ZanLib {

class Area;

/// What the scenario shows on the dashboard: one image, ten sub-images and ten text lines. The area on top of a stack
/// owns its slot; when it goes, the slot shows what the area below asks for, or its default. Plain data, which the
/// view reads and the scenario triggers write.
struct ScenarioDashboard {
    static constexpr int kSlots = 10;

    struct SubImage {
        std::string baseImage;
        std::string image;
        std::string secondImage;
        float value = 0;
        float startTime = 0; ///< Seconds of the program's clock.
    };

    std::string image;
    std::string defaultImage;
    std::array<SubImage, kSlots> subImages;
    std::array<std::string, kSlots> texts;

    /// 0 for the image, k + 1 for sub-image k.
    std::array<std::vector<Area*>, kSlots + 1> imageStacks;
    std::array<std::vector<Area*>, kSlots> textStacks;

    /// Rises whenever the view must load the dashboard again.
    unsigned changeCount = 0;

    void ClearStacks() {
        for (auto& stack : imageStacks)
            stack.clear();
        for (auto& stack : textStacks)
            stack.clear();
    }
};

} // namespace ZanLib
