#pragma once

#include "Sc/Physics/CarPhysicsEngine/CarShapes.h"

#include <string>

namespace ZanLib {

class Config;
class Random;

/// The lower-case name of a model mesh to draw a car of that kind with: one of the list that the settings give for
/// the kind, chosen by `random`, or the kind's own default without such a list.
[[nodiscard]] std::string GetVehicleMeshName(BodyVariant variant, const Config& settings, Random& random);

} // namespace ZanLib
