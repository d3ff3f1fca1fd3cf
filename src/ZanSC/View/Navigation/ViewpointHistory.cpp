/*
 * Keeps two stacks of poses with the newest at the end, and a step moves one pose across.
 */
#include "ZanSC/View/Navigation/ViewpointHistory.h"

namespace ZanLib {

namespace {

// With A and B behind and C current, going back yields B, leaves A and puts C on the forward list.
bool Move(std::vector<Pose>& from, std::vector<Pose>& to, const Pose& current, Pose& target) {
    if (from.empty())
        return false;
    const Pose left = current; // `target` may be `current`.
    target = from.back();
    from.pop_back();
    to.push_back(left);
    return true;
}

} // namespace

void ViewpointHistory::Push(const Pose& left) {
    m_forward.clear();
    if (!m_back.empty() && m_back.back() == left)
        return;
    // When full, the oldest pose makes room.
    if (m_back.size() == kLongest)
        m_back.erase(m_back.begin());
    m_back.push_back(left);
}

bool ViewpointHistory::Back(const Pose& current, Pose& to) {
    return Move(m_back, m_forward, current, to);
}

bool ViewpointHistory::Forward(const Pose& current, Pose& to) {
    return Move(m_forward, m_back, current, to);
}

void ViewpointHistory::Clear() {
    m_back.clear();
    m_forward.clear();
}

} // namespace ZanLib
