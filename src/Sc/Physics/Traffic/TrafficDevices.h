#pragma once

#include "TUMB/Base3D.h"

#include <string>
#include <vector>

namespace ZanLib {

struct TrafficLane;

/// A fixed point of the road with a state, such as a signal.
struct TrafficDevice {
    static constexpr int kStop = 0;

    std::string id;
    BVector position; ///< In the world.
    int state = 1;
    int value = 0;
    std::string type;
    float targetDistanceAfter = 0;
    float targetDistanceBefore = 0;
    std::string targetGroup;
    std::vector<int> targetLanes;
};

/// The devices, and what they mean for a lane that lists them. The network file lists none on any lane.
class TrafficDeviceManager {
public:
    /// The devices that traffic obeys. They outlast a restart of the traffic.
    [[nodiscard]] static TrafficDeviceManager& Get();

    /// Adds the devices of a GML file up to its first fault, which is shown in a box.
    void Load(std::string_view path);
    void LoadDocument(std::string_view document);
    [[nodiscard]] const std::vector<TrafficDevice>& Devices() const { return m_devices; }

    /// Sets the first device of that id, if there is one. A caller that keeps one `slot` for each id, from 0, is spared
    /// the search. A negative slot changes nothing.
    void SetDeviceState(std::string_view id, int slot, int state, int value);
    /// Sets devices from a table of lines, each an id, a slot, a state and a value separated by tabs. Carriage returns
    /// are dropped, and a line of fewer fields changes nothing.
    void SetDeviceStates(std::string_view table);

    /// `gap`, or the distance in plan to the lane's nearest device that stops traffic if that is less.
    [[nodiscard]] double StopDistance(const TrafficLane& lane, const BVector& position, double gap) const;
    [[nodiscard]] bool LaneChangeDemanded(const TrafficLane& lane) const;
    [[nodiscard]] bool LaneOpen(const TrafficLane& lane) const;

private:
    std::vector<TrafficDevice> m_devices;
    std::vector<size_t> m_devicesBySlot;
};

} // namespace ZanLib
