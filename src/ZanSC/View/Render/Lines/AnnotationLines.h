#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/ViewFeature.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace ZanLib {

/// A coloured line that another program asked the view to draw, in model coordinates (relative to the origin).
struct AnnotationLine {
    Point3d start;
    Point3d end;
    std::array<std::uint8_t, 4> colour = {255, 255, 255, 255};
    double width = 1;   ///< Pixels.
    bool onTop = false; ///< Drawn over everything, without the depth test.
};

/// The lines by their ids, drawn in id order.
using AnnotationLineSet = std::map<std::int32_t, AnnotationLine>;

/// Draws a set of annotation lines near the end of the model pass, in every viewport. Whoever made the feature
/// changes the set; the feature only reads it.
class AnnotationLines final : public ViewFeature {
public:
    AnnotationLines(View& view, std::shared_ptr<const AnnotationLineSet> lines)
        : ViewFeature(view), m_lines(std::move(lines)) {}
    void Draw(FrameSlot slot) override;

    [[nodiscard]] const AnnotationLineSet& Lines() const { return *m_lines; }

private:
    std::shared_ptr<const AnnotationLineSet> m_lines;
};

} // namespace ZanLib
