#pragma once

#include "ZanSC/View/Frame/Viewport.h"

namespace ZanLib {

class Config;

/// Makes one viewport of each "[viewport]" record. Without records the viewports stay as they are.
void ReadViewports(const Config& settings, std::vector<Viewport>& viewports);

/// Writes only whether each is enabled.
void StoreViewports(Config& settings, const std::vector<Viewport>& viewports);

} // namespace ZanLib
