/*
 * Keeps the smallest vehicle distances since the last reset and shows a crash to the areas, with
 * hooks passing the engine's reports to the status. The hooks hold references, so the areas and
 * the status must outlive them.
 */
#include "Sc/Merivo/Merivo.h"

#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"

#include <algorithm>
#include <limits>

namespace ZanLib {

bool MerivoStatus::ResetVehicleDistances() {
    nearestVehicleDistance = nearestVehicleAheadDistance = std::numeric_limits<double>::max();
    return true;
}

void MerivoStatus::RecordVehicleDistance(double distance, bool aheadInLane) {
    nearestVehicleDistance = std::min(nearestVehicleDistance, distance);
    if (aheadInLane)
        nearestVehicleAheadDistance = std::min(nearestVehicleAheadDistance, distance);
}

void MerivoStatus::ReportCrash(AreaManager& areas, double strength) {
    crashStrength = strength;
    inCrashTest = true;
    // The crash fields hold their values only during this call, so whatever reacts to the crash
    // must read them before it returns.
    areas.SetPosition(areas.Position());
    inCrashTest = false;
    crashStrength = 0;
}

void InstallScenarioHooks(VehicleEngineHooks& hooks, AreaManager& areas, MerivoStatus& status) {
    hooks.reportCrash = [&areas, &status](double strength) { status.ReportCrash(areas, strength); };
    hooks.recordVehicleDistance = [&status](double distance, bool aheadInLane) {
        status.RecordVehicleDistance(distance, aheadInLane);
    };
}

} // namespace ZanLib
