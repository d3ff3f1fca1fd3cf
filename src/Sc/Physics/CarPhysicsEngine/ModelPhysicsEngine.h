#pragma once

#include "DataStruct/StringBase.h"
#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"

#include <cstdint>
#include <functional>

namespace ZanLib {

class SCFile;

/// How often the cars have asked the model for ground, and about how many points. For the status text.
struct GroundQueryCount {
    uint32_t calls = 0;
    uint32_t points = 0;
};

/// Cars on the loaded model: its terrain, roads and other objects are their ground, with the friction of their
/// materials. The physics world is the model's frame moved by the model's origin.
class SCRolvexPhysicsEngine final : public BCarPhysicsEngine {
public:
    /// `model` must outlive the engine; null means the current model, and the plane z = 0 while there is none.
    explicit SCRolvexPhysicsEngine(SCFile* model = nullptr) : m_model(model) {}

    void GetContacts(BCar& car, std::span<CarContact> probes) override;

    /// The friction and name of the material under the last probe that met the model.
    double currentFriction = 0;
    String currentMaterialName;

    /// The driven car, whose body striking an object is a crash.
    const BCar* drivenCar = nullptr;
    /// Hears, in every sub-step, of each corner of the driven car's body that meets an object, with the car's speed
    /// in km/h.
    std::function<void(double kilometresPerHour)> onDrivenCarStrike;

    GroundQueryCount queries;

private:
    bool ProbeModel(SCFile& model, const BCar& car, CarContact& probe);

    SCFile* m_model;
};

} // namespace ZanLib
