#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// Draws the simulated sky and keeps it made while "rendering.simulated_sky" is on and there is a window.
class SkyFeature : public ViewFeature {
public:
    explicit SkyFeature(View& view) : ViewFeature(view) {}

    void OnGLReady() override;
    void ApplySettings() override;
    void OnModelChanged() override;
    void Draw(FrameSlot slot) override;

private:
    void Follow();
};

} // namespace ZanLib
