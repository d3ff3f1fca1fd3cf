#pragma once

#include "GeomEnts/Point3d.h"

#include <functional>
#include <string>

namespace ZanLib::Samples {

/// A point of the road's centre line at a share of its length, on the road's surface, in model coordinates.
using RoadPoint = std::function<Point3d(double share)>;

/// Writes beside the model: saved viewpoints with markers, the marker configuration, a tour along the road and an
/// animation in which the car drives it, a short scenario in "valley.are", and the settings that start the scenario
/// and the traffic on the lanes of `lanesFile`, a file of the folder. `origin` is the model's.
bool WriteTour(const std::string& folder, const Point3d& origin, const RoadPoint& road, double bridgeShare,
               const std::string& lanesFile);

} // namespace ZanLib::Samples
