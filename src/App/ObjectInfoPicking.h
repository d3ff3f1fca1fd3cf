#pragma once

namespace ZanLib {

/// While the user picks a point in the view, the object information holds back: no tooltip at the pointer and no
/// information window, either of which would cover what is being picked. A clip plane's line pick and the pick of a
/// viewpoint marker each put it into this state and take it out again, whether the pick ends or is cancelled.
class ObjectInfoPicking {
public:
    enum class Pick { ClipPlaneLine, Marker };

    /// Returns whether the state as a whole changed.
    static bool Set(Pick pick, bool on);
    [[nodiscard]] static bool IsOn();
};

} // namespace ZanLib
