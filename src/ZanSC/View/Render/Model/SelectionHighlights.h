#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// Draws the selected objects over themselves in the highlight colour, while the selection's highlight is on, and
/// the object under the pointer. Objects that draw nothing on top are highlighted only where they are drawn anyway.
class SelectionHighlights final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;

    void Draw(FrameSlot slot) override;
};

} // namespace ZanLib
