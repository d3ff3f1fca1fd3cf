#pragma once

#include "ZanSC/View/ViewFeature.h"

#include <string>

namespace ZanLib {

/// Draws the measurement lines over the scene and the clashes within it, and shows how long the last clash run took.
/// Main thread only.
class MeasureOverlay final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;

    void Draw(FrameSlot slot) override;
    void AppendText(StatusText kind, std::string& text) const override;
    void OnModelClosing() override;

    /// Shown under the status line until the clashes are deleted; empty hides it.
    void SetClashCaption(std::string caption) { m_caption = std::move(caption); }

private:
    std::string m_caption;
};

} // namespace ZanLib
