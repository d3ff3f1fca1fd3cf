#pragma once

#include "GeomEnts/Point3d.h"

#include <cstddef>
#include <cstdint>

namespace ZanLib {

class View;

/// What a list recorded while the camera stands still depends on. While it stays the same, a frame at rest can call
/// the lists of the last one instead of recording them again.
struct RestState {
    Point3d position;
    Point3d direction;
    std::uint32_t settingsCount = 0;
    std::uint32_t modelCount = 0;
    std::size_t viewports = 0;
    std::size_t enabledViewports = 0;
    /// Of the picture, which shapes the frustums: a window resized, or a picture saved at another size.
    int width = 0;
    int height = 0;

    bool operator==(const RestState&) const = default;

    [[nodiscard]] static RestState Of(const View& view);
};

/// Remembers the state of the last recording at rest.
class RestRecording {
public:
    /// Whether a frame at rest must record: the first one, and any after a change.
    [[nodiscard]] bool MustRecord(const View& view);
    /// The camera moves: the next frame at rest records.
    void Forget() { m_recorded = false; }

private:
    bool m_recorded = false;
    RestState m_last;
};

} // namespace ZanLib
