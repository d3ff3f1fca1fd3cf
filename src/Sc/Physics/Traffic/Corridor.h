#pragma once

#include "Sc/Physics/Traffic/LaneGeometry.h"

#include <span>

namespace ZanLib {

/// Tells drivers how far they can go before they meet the driven car.
class DrivenCarCorridor {
public:
    /// The driven car as seen from above.
    struct Footprint {
        BVector center;
        std::array<BVector, 4> corners; ///< In turn round the car.
    };

    /// Takes the footprint for one update, and forgets the recorded lines. `car` may be null.
    void Locate(BCar* car);

    /// The distance along the route to the driven car if it stands in a corridor round the route within `gap`, else
    /// `gap`.
    [[nodiscard]] double CorridorGap(const LanePlace& place, std::span<TrafficLane* const> route, double gap);

    // For the debugging overlay, in world coordinates.
    [[nodiscard]] const std::optional<Footprint>& GetFootprint() const { return m_footprint; }
    [[nodiscard]] const std::vector<BSegment>& RecordedLines() const { return m_lines; }
    bool recordLines = false;

private:
    struct CrossSection {
        BVector center;
        BVector left;
        BVector right;
    };

    [[nodiscard]] static CrossSection Across(const BVector& center, const BVector& in, const BVector& out,
                                             double widest);
    [[nodiscard]] bool MayReach(const LanePlace& place, std::span<TrafficLane* const> route) const;
    [[nodiscard]] bool Touches(const CrossSection& from, const CrossSection& to) const;
    [[nodiscard]] double FirstContact(const BSegment& piece) const;

    std::optional<Footprint> m_footprint;
    std::vector<BSegment> m_lines;
};

} // namespace ZanLib
