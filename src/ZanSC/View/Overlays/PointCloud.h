#pragma once

#include "Sc/Import/ColoredPoints.h"
#include "ZanSC/View/ViewFeature.h"

#include <cstdint>

namespace ZanLib {

/// The points of a point file that the view shows with the model, in the model's coordinates. They are no part of
/// the model: nothing saves or exports them, and they go with the model that they were read for. Plain data, which
/// `PointCloudOverlay` draws; whoever replaces the points raises `changeCount`.
struct PointCloud {
    ColoredPoints points;
    std::uint32_t changeCount = 0;

    void Replace(ColoredPoints cloud) {
        points = std::move(cloud);
        ++changeCount;
    }
};

/// Draws the view's `PointCloud` within the model pass, from one display list that it compiles again after each
/// change. Main thread only.
class PointCloudOverlay final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;
    ~PointCloudOverlay() override;

    void Draw(FrameSlot slot) override;
    void OnModelClosing() override;

private:
    void DeleteList();

    unsigned m_list = 0;
    std::uint32_t m_compiled = 0; ///< The `changeCount` that the list shows.
};

/// Whether the point files may be opened: the feature switch "control.enable_las_reader".
[[nodiscard]] bool CanOpenPointFiles();

/// Asks for a point file and shows its points in place of those that the view shows; a cancelled dialog and a
/// refused file leave none. Nothing happens unless `CanOpenPointFiles`.
void OpenPointFile(View& view);

} // namespace ZanLib
