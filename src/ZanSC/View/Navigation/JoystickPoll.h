#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// While "control.enable_joystick" is on and there is a window, keeps the view ticking and hands each tick's joystick
/// reading to the navigator.
class JoystickPoll final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;

private:
    void OnTick() override;
    [[nodiscard]] std::uint32_t Activities() const override;
};

} // namespace ZanLib
