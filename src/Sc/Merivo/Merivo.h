#pragma once

#include "Sc/Areas/AreaManager.h"
#include "Zan/Random.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace ZanLib {

class SCFile;
class SCObject;

/// The state of the driven vehicle and the camera, for the detailed log and the fuel.
struct VehicleReading {
    bool driving = false; ///< The user drives a vehicle.
    double throttle = 0;
    double maxThrottle = 1;
    double brake = 0;
    double maxBrake = 1;
    Point3d camera;    ///< Model coordinates.
    Point3d direction; ///< Of the camera.
    double speedKmh = 0;
    int engineRpm = 0;
    int gear = 0;
};

/// What the scenario asks of the vehicle, the traffic, the sound and the view. Each does nothing until it is set.
struct ScenarioHooks {
    std::function<VehicleReading()> vehicle;
    std::function<double()> speedKmh;                           ///< The view's travel statistics.
    std::function<int(const Point3d& position)> groundMaterial; ///< -1 for none.
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& sound)> stopSound;
    std::function<bool(const std::string& sound)> isPlaying;
    std::function<void(const std::string& mode)> setWeather; ///< "Snow", "Rain" or "None".
    std::function<void()> lockNavigation;
    std::function<void(int delayMs)> quit; ///< Stops input and stepping, and ends the program after the delay.
    std::function<void()> startExitTimer;  ///< Calls `ExitTimerTick` every 100 ms until it is stopped.
    std::function<void()> stopExitTimer;

    // The traffic. Without `driveTo` there is no traffic simulation, and an area with an "Action" does nothing.
    std::function<void(const std::string& places)> driveTo;
    /// False when no feed has that lane id, in any letter case.
    std::function<bool(const std::string& lane, int vehiclesPerDay)> setFeedRate;
    std::function<bool(const std::string& lane, const std::string& mesh)> spawnCar;

    /// Gives the object a material made from the image: the model's object-material operation.
    std::function<void(SCObject& object, const std::string& image)> setObjectMaterial;
};

/// The run's scenario state: points, variables, the logs and the exit. Main thread only.
class MerivoStatus {
public:
    int points = 0;
    int gameOverPoints = -100;
    int speedLimit = 0;
    double fuelUsed = 0;
    double fuelRate = 0;
    double cumulativeDistance = 0;
    bool orvalenLogEnabled = false; ///< At start, whether "Orvalen.ini" lies in the current folder.
    bool finalLogWritten = false;
    std::string logFolder = "."; ///< Where "Event_log.txt" and "Orvalen_log.txt" lie.
    std::string pendingExitSound;
    std::map<std::string, int, std::less<>> pointsForText;

    std::map<std::string, double, std::less<>> variables;
    std::map<std::string, double, std::less<>> comparisons;
    int traceLevel = 0;

    // The vehicle measurements that the conditions read. The distances start afresh at every position test.
    double nearestVehicleDistance = std::numeric_limits<double>::max();
    double nearestVehicleAheadDistance = std::numeric_limits<double>::max();
    bool inCrashTest = false; ///< Only during the area test of a crash report.
    double crashStrength = 0;
    double travelSeconds = 0;   ///< Of the view's travel statistics.
    double travelledMetres = 0; ///< Of the view's travel statistics.
    double distanceAtLastCheck = 0;
    bool distanceChecked = false;

    ScenarioHooks hooks;

    MerivoStatus();
    ~MerivoStatus();
    MerivoStatus(const MerivoStatus&) = delete;
    MerivoStatus& operator=(const MerivoStatus&) = delete;

    [[nodiscard]] static MerivoStatus& Instance();

    double EvaluateExpression(std::string_view expression);
    bool LogScenarioText(std::string_view text);
    bool LogEvent(std::string_view text);
    void AwardPointsForText(std::string_view text);
    void AddPoints(int n);

    void WriteFinalLog(std::string_view message, double distanceKm, double seconds);
    void StartExit(std::string_view value);
    void ExitTimerTick();
    void ExitSimulation(std::string_view message);
    [[nodiscard]] bool Exiting() const { return m_exiting; }

    bool ResetVehicleDistances();
    void RecordVehicleDistance(double distance, bool aheadInLane);
    /// Tests the areas at their last position again, with this crash.
    void ReportCrash(AreaManager& areas, double strength);

    bool OpenEventLog();
    bool CloseEventLog();
    bool OpenOrvalenLog();
    bool CloseOrvalenLog();

    /// Called once a frame with the distance moved, then `LogPeriodically`.
    void UpdateFuel(double metres);
    void LogPeriodically();
    /// Litres per 100 km over `metres` travelled, or 0 before any distance.
    [[nodiscard]] double FuelPer100km(double metres) const;

    /// The clock of the logs; null is the system's. It must outlive the status.
    void SetClock(const Clock* clock);
    [[nodiscard]] double Seconds() const;

private:
    [[nodiscard]] VehicleReading Vehicle() const { return hooks.vehicle ? hooks.vehicle() : VehicleReading{}; }
    void WriteDetailedLine(std::string_view text);

    const Clock* m_clock = nullptr;
    double m_startTime = 0;
    double m_firstDetailedLine = -1;
    double m_lastPeriodicLine = 0;
    double m_brakePercent = 0;
    double m_throttlePercent = 0;
    Point3d m_lastPlanePosition;
    Random m_random{1};
    std::FILE* m_orvalenLog = nullptr;
    std::FILE* m_eventLog = nullptr;
    bool m_eventLogCreated = false;
    bool m_exiting = false;
    bool m_exitTimer = false;
    int m_exitDelayMs = 15000;
    std::string m_exitMessage;
};

struct VehicleEngineHooks;

/// Lets the vehicle engine report crashes and the gaps to traffic cars to the scenario.
void InstallScenarioHooks(VehicleEngineHooks& hooks, AreaManager& areas, MerivoStatus& status);

/// Registers the scenario's handlers with `areas`, once at start-up.
void MerivoRegisterTriggers(AreaManager& areas, MerivoStatus& status);

/// The conditions of an area, then its actions.
bool MerivoAreaEvent(AreaManager& areas, MerivoStatus& status, const std::string& name, const Point3d& position,
                     AreaManager::Event event);
void TriggerAction(AreaManager& areas, MerivoStatus& status, Area& area, AreaManager::Event event);
bool MerivoLeaveTrigger(AreaManager& areas, MerivoStatus& status, const std::string& name);

/// Gives the objects of the signs that `value` names their first or second image.
void SetSignImages(const SCFile& model, const ScenarioHooks& hooks, bool first, const std::string& value);

void ShowAreaText(ScenarioDashboard& dashboard, Area* area, int line);
void ShowAreaImage(ScenarioDashboard& dashboard, Area* area, int slot);
void ShowAreaSubImage(ScenarioDashboard& dashboard, Area* area, int slot, double programSeconds);
void RemoveAreaFromDashboard(ScenarioDashboard& dashboard, Area* area);

} // namespace ZanLib
