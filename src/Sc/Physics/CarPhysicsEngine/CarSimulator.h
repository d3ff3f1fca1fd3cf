#pragma once

#include "Sc/Physics/CarPhysicsEngine/CarContact.h"
#include "TUMB/Shapes/HalfSpace.h"
#include "TUMB/Simulator.h"

namespace ZanLib {

class BCar;
class BCarPhysicsEngine;

/// The world of the cars: a simulator whose hooks set the active cars on their wheels in every sub-step.
class BCarSimulator : public TUMB_Simulator {
public:
    /// The wheels are tuned to this step.
    static constexpr double kSubStep = 0.01;

    explicit BCarSimulator(BCarPhysicsEngine& engine);

    /// The more slippery surface decides.
    [[nodiscard]] double CombinedFriction(double a, double b) const override { return std::min(a, b); }

    /// None for a car that the traffic places. One that stands on its wheels is not pulled along its axles.
    void ApplyGravity(double h, TUMB_Object* object) override;

    void cbBeforeSimulationSubStep(double h) override;
    void cbAfterSimulationSubStep(double h) override;

    /// A hard blow between two cars is reported, and turns a traffic car into a wreck.
    void cbCollision(TUMB_Object* a, TUMB_Object* b, BVector point, BVector impulse) override;
    using TUMB_Simulator::cbCollision;

private:
    void TakeOver(BCar& car);
    void ProbeGround(BCar& car);
    void MeetGround(BCar& car);
    void StrikeCorner(BCar& car, const CarContact& corner);

    BCarPhysicsEngine& m_engine;
    std::vector<CarContact> m_probes; ///< Reused for every car.
    TUMB_HalfSpace m_ground;          ///< The other party when a corner strikes the ground. It is not in the world.
};

} // namespace ZanLib
