/*
 * Answers the cars' ground probes from the loaded model. `ProbeModel` tries the floor below the
 * model, then the surface at the probe's place, then a line search for objects in the way, and the
 * first that meets the probe decides depth and normal. Points are moved from the world into the
 * model's frame by taking off its origin; depths are the same in both. `GetContacts` afterwards
 * scales the grip of every probe, whether it met anything or not.
 */
#include "Sc/Physics/CarPhysicsEngine/ModelPhysicsEngine.h"

#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Collision/ModelCollision.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/Vectors.h"

namespace ZanLib {
namespace {

/// A `physics_friction` of 1 gives the grip of `CarContact::kFullGrip`.
constexpr double kFrictionPerGrip = 200 / 3.6;
// Stays as the grip where a hit brings no material, as on the floor.
constexpr double kNoGroundFriction = 0.3;
constexpr double kNoGroundBounce = 0.5;
/// Below the model lies a floor, so that nothing falls for ever.
constexpr double kFloorFriction = 0.9;
/// How far above a wheel its test for objects in the way starts.
constexpr double kWheelProbeHeight = 2.5;
constexpr double kKilometresPerHour = 3.6;

/// Clears the model's lookup client when it goes.
struct LookupClientScope {
    // Runs however `GetContacts` is left, so the model keeps no pointer to a car that may be gone
    // later.
    ~LookupClientScope() { model.SetLookupClient(nullptr); }
    SCFile& model;
};

} // namespace

void SCRolvexPhysicsEngine::GetContacts(BCar& car, std::span<CarContact> probes) {
    // Looked up anew in each call, because the current model can change while the engine lives.
    SCFile* const model = m_model ? m_model : SCFile::Current();
    if (!model) {
        BCarPhysicsEngine::GetContacts(car, probes);
        return;
    }
    ++queries.calls;
    queries.points += static_cast<uint32_t>(probes.size());
    const LookupClientScope scope{*model};
    for (CarContact& probe : probes) {
        ProbeModel(*model, car, probe);
        // A material friction of 1 becomes 1 / 55.6 = 0.018. `surfaceFriction` keeps the unscaled
        // value.
        probe.grip /= kFrictionPerGrip;
    }
}

bool SCRolvexPhysicsEngine::ProbeModel(SCFile& model, const BCar& car, CarContact& probe) {
    const Point3d origin = model.header.origin;
    const Point3d point = ToPoint(probe.point) - origin;
    // A wheel is tested downwards from above itself, a corner outwards from the body's location,
    // so a hit pushes the wheel up and the corner back towards the body.
    const Point3d start =
        probe.IsWheel() ? point + Point3d(0, 0, kWheelProbeHeight) : ToPoint(car.body.GetLocation()) - origin;
    probe.inContact = false;
    probe.grip = kNoGroundFriction;
    probe.surfaceFriction = kNoGroundBounce;
    model.SetLookupClient(&car);

    // Bounds whose minimum lies above their maximum count as none, and the floor is then z = 0 in
    // the model's frame.
    const double floor = model.HasBounds() && model.boundsMin.z <= model.boundsMax.z ? model.boundsMin.z : 0;
    if (floor > point.z) {
        probe.inContact = true;
        probe.depth = floor - point.z;
        probe.normal = {0, 0, 1};
        probe.surfaceFriction = kFloorFriction;
        return true;
    }

    const auto takeMaterial = [&](int32_t index) {
        const SCMaterial& material = model.GetMaterial(index);
        probe.grip = probe.surfaceFriction = material.physicsFriction;
        currentFriction = material.physicsFriction;
        currentMaterialName = material.name;
    };

    // Beyond the terrain's edge there is no ground to stand on, only objects that may be in the way.
    int32_t material = kNoMaterial;
    Point3d normal(0, 0, 1);
    SCObject* surface = nullptr;
    if (const double height = model.InterpolateZ(point, &material, &normal, false, nullptr, &surface);
        surface && height > point.z) {
        probe.inContact = true;
        probe.depth = origin.z + height - probe.point.z;
        probe.normal = ToVector(normal.z < 0 ? -normal : normal);
        takeMaterial(material);
        return true;
    }

    Point3d hit;
    SCObject* object = nullptr;
    material = kNoMaterial;
    if (!DetectCollision(model, start, point, hit, false, 1 | CollisionMode::Nearest, &object, &normal, &material))
        return false;
    probe.inContact = true;
    probe.depth = Distance(hit, point);
    // A face can be hit from either side, so the normal is turned towards the start of the line.
    probe.normal = ToVector(DotProduct(start - point, normal) < 0 ? -normal : normal);
    // The material found at the hit goes before the object's own.
    if (object)
        takeMaterial(material != kNoMaterial ? material : object->GetMaterialIndex());
    // The floor and the terrain have returned above, so a body that scrapes along the ground is
    // not reported here.
    if (&car == drivenCar && !probe.IsWheel() && onDrivenCarStrike)
        onDrivenCarStrike(car.body.GetVelocity().Length() * kKilometresPerHour);
    return true;
}

} // namespace ZanLib
