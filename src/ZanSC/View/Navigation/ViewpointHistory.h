#pragma once

#include "GeomEnts/Point3d.h"

#include <vector>

namespace ZanLib {

/// A place and a direction of view to go back to.
struct Pose {
    Point3d position;
    Point3d direction;

    bool operator==(const Pose&) const = default;
};

/// Back and forward, as in a browser: a jump or a finished gesture pushes the pose it left.
class ViewpointHistory {
public:
    static constexpr std::size_t kLongest = 100;

    /// Remembers `left`, the pose before a jump, and forgets the forward list.
    void Push(const Pose& left);

    /// The pose to go to from `current`, which becomes the next step the other way; false at the end of the list.
    bool Back(const Pose& current, Pose& to);
    bool Forward(const Pose& current, Pose& to);

    [[nodiscard]] bool CanGoBack() const { return !m_back.empty(); }
    [[nodiscard]] bool CanGoForward() const { return !m_forward.empty(); }
    void Clear();

private:
    std::vector<Pose> m_back;
    std::vector<Pose> m_forward;
};

} // namespace ZanLib
