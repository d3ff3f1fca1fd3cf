/*
 * Features enlist themselves in the view's list for as long as they live, and `IsActive` polls
 * that list.
 */
#include "ZanSC/View/ViewFeature.h"

#include "ZanSC/View/View.h"

#include <algorithm>

namespace ZanLib {

ViewFeature::ViewFeature(View& view) : m_view(view) {
    view.m_features.push_back(this);
}

ViewFeature::~ViewFeature() {
    std::erase(m_view.m_features, this);
}

bool View::IsActive(std::uint32_t activities) const {
    // One shared bit is enough; a mask of 0 gives false.
    return std::ranges::any_of(m_features,
                               [&](const ViewFeature* feature) { return feature->Activities() & activities; });
}

} // namespace ZanLib
