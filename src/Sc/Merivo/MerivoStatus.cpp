/*
 * Keeps the score, the variables, the fuel figures and the exit of a scenario run, and writes its
 * two logs. Text goes through LogScenarioText, which awards points for it and passes it to
 * LogEvent; that writes the event log and, when enabled, a detailed line with the vehicle's state.
 * An exit goes from StartExit to ExitSimulation, at once or after the ticks of a timer that waits
 * for a sound. ExitSimulation then has WriteFinalLog log the summary, ending in "#EXIT#", the text
 * at which both logs are closed, before it calls the quit hook.
 */
#include "Sc/Merivo/Merivo.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/Clock.h"
#include "Platform/EventLoop.h"
#include "Platform/File.h"
#include "Sc/Areas/TextPieces.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <ctime>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ZanLib {

namespace {

// An optional sign, then only digits and dots: "-12.5" is a number, while "", "+" and "1e5" are
// not. What fails here is taken for a variable's name.
bool IsNumber(std::string_view text) {
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] != '.' && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

bool IsOperandCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

bool IsOperatorCharacter(char c) {
    return c == '=' || c == '!' || c == '<' || c == '>';
}

bool IsZeroVector(const Point3d& v) {
    constexpr double kTiny = 1e-10;
    return std::fabs(v.x) < kTiny && std::fabs(v.y) < kTiny && std::fabs(v.z) < kTiny;
}

/// False when the log was closed already.
bool CloseLog(std::FILE*& log) {
    if (!log)
        return false;
    std::fclose(log);
    log = nullptr;
    return true;
}

} // namespace

MerivoStatus::MerivoStatus() : orvalenLogEnabled(FileExists("Orvalen.ini")) {
    m_startTime = Seconds();
}

MerivoStatus::~MerivoStatus() {
    CloseEventLog();
    CloseOrvalenLog();
}

void MerivoStatus::SetClock(const Clock* clock) {
    m_clock = clock;
    // Seconds() subtracts the start time, so it must be 0 while the new clock is read: a clock at
    // 100 s gives a start of 100, and the count begins at 0.
    m_startTime = 0;
    m_startTime = Seconds();
}

double MerivoStatus::Seconds() const {
    return (m_clock ? *m_clock : SystemClock()).Seconds() - m_startTime;
}

MerivoStatus& MerivoStatus::Instance() {
    static MerivoStatus status;
    return status;
}

// Returns the assigned value for "x=5", 1 or 0 for a comparison such as "x>=3", and 0 for what it
// can't read. Comparisons are cached under their exact text until the next assignment, so code
// that writes to `variables` directly must clear `comparisons` too.
double MerivoStatus::EvaluateExpression(std::string_view expression) {
    const std::string text(expression);
    if (const auto cached = comparisons.find(text); cached != comparisons.end())
        return cached->second;

    std::vector<std::string> operands(1);
    std::string op;
    for (char c : ToLower(text)) {
        // A sign belongs to an operand only at its start: "x=-5" gives "x", "=" and "-5".
        const bool sign = (c == '+' || c == '-') && operands.back().empty();
        if (IsOperandCharacter(c) || sign) {
            operands.back() += c;
            continue;
        }
        if (!operands.back().empty()) {
            if (operands.size() == 3)
                break;
            operands.emplace_back();
        }
        if (IsOperatorCharacter(c))
            op += c;
    }
    if (operands.back().empty())
        operands.pop_back();

    double result = 0;
    if (operands.size() == 2) {
        double values[2];
        // A name that has no value yet is created here with 0, so it compares equal to 0.
        for (int i = 0; i < 2; ++i)
            values[i] = IsNumber(operands[i]) ? std::atof(operands[i].c_str()) : variables[operands[i]];
        if (op == "=") {
            result = values[1];
            if (!IsNumber(operands[0]))
                variables[operands[0]] = result;
            // 1 sends traces to the scenario log, 2 to the debugger and 3 to both. The value is
            // limited first because converting a double outside int's range is undefined, and NaN
            // would pass through std::clamp.
            if (operands[0] == "logtraces")
                traceLevel = std::isnan(result) ? 0 : int(std::clamp(result, double(INT_MIN), double(INT_MAX)));
            // Any cached comparison may have read the changed variable.
            comparisons.clear();
        } else {
            const double a = values[0];
            const double b = values[1];
            if (op == "==")
                result = a == b;
            else if (op == "!=" || op == "<>")
                result = a != b;
            else if (op == ">")
                result = a > b;
            else if (op == ">=")
                result = a >= b;
            else if (op == "<")
                result = a < b;
            else if (op == "<=")
                result = a <= b;
            comparisons[text] = result;
        }
    }

    if (traceLevel != 0) {
        char line[512];
        if (result == 0 || result == 1)
            std::snprintf(line, sizeof line, "Expression '%s' evaluated to %s", text.c_str(),
                          result == 0 ? "false(0)" : "true(1)");
        else
            std::snprintf(line, sizeof line, "Expression '%s' evaluated to %f", text.c_str(), result);
        if (traceLevel & 2)
            DebuggerOutput(line);
        if (traceLevel & 1)
            LogScenarioText(line);
    }
    return result;
}

bool MerivoStatus::LogScenarioText(std::string_view text) {
    AwardPointsForText(text);
    return LogEvent(text);
}

bool MerivoStatus::OpenEventLog() {
    if (m_eventLog)
        return true;
    const std::string path = logFolder + "/Event_log.txt";
    // The first opening empties the file and later ones append, so text logged after "#EXIT#" has
    // closed it doesn't wipe the run's lines.
    m_eventLog = std::fopen(path.c_str(), m_eventLogCreated ? "ab" : "wb");
    m_eventLogCreated |= m_eventLog != nullptr;
    return m_eventLog != nullptr;
}

bool MerivoStatus::OpenOrvalenLog() {
    if (!m_orvalenLog)
        m_orvalenLog = std::fopen((logFolder + "/Orvalen_log.txt").c_str(), "ab");
    return m_orvalenLog != nullptr;
}

bool MerivoStatus::CloseOrvalenLog() {
    return CloseLog(m_orvalenLog);
}

bool MerivoStatus::LogEvent(std::string_view text) {
    if (!OpenEventLog())
        return false;
    const std::string line(text);
    std::fprintf(m_eventLog, "%3.3f\t%s\r\n", Seconds(), line.c_str());
    std::fflush(m_eventLog);
    if (text == "#EXIT#")
        CloseEventLog();
    if (!orvalenLogEnabled)
        return true;
    if (m_firstDetailedLine < 0)
        m_firstDetailedLine = Seconds();
    if (!OpenOrvalenLog())
        return false;
    WriteDetailedLine(text);
    return true;
}

// The caller must have opened the detailed log. While nobody drives, the two percentages keep
// their last driven values.
void MerivoStatus::WriteDetailedLine(std::string_view text) {
    const std::string line(text);
    const VehicleReading vehicle = Vehicle();
    if (vehicle.driving) {
        m_brakePercent = vehicle.maxBrake != 0 ? vehicle.brake / vehicle.maxBrake * 100 : 0;
        m_throttlePercent = vehicle.maxThrottle != 0 ? vehicle.throttle / vehicle.maxThrottle * 100 : 0;
    }
    const bool exit = text == "#EXIT#";
    if (exit || text.starts_with("#FUEL#")) {
        std::fprintf(m_orvalenLog, "%s\r\n", line.c_str());
    } else {
        const SCFile* model = SCFile::Current();
        const Point3d origin = model ? model->header.origin : Point3d{};
        // A compass heading: 0 along +y, 90 along +x. Along -x atan2 gives -90, which becomes 270.
        const double heading =
            std::fmod(std::atan2(vehicle.direction.x, vehicle.direction.y) * 180 / M_PI + 360, 360.0);
        std::fprintf(m_orvalenLog,
                     "%3.3f\t%s\t%3.3f\t%3.3f\t%3.3f\t%3.3f\t%3.3f\t%i\t%3.3f\t%3.3f\t%i\t%3.1f\t%3.1f\t%i\r\n",
                     Seconds() - m_firstDetailedLine, line.c_str(), vehicle.camera.x + origin.x,
                     vehicle.camera.y + origin.y, heading, cumulativeDistance, vehicle.speedKmh, vehicle.engineRpm,
                     fuelUsed, fuelRate, speedLimit - 5, m_throttlePercent, m_brakePercent, vehicle.gear);
    }
    std::fflush(m_orvalenLog);
    if (exit) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::fprintf(m_orvalenLog, "%02i.%02i.%04i %02i:%02i:%02i\r\n", local.tm_mday, local.tm_mon + 1,
                     local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
        CloseOrvalenLog();
    }
}

// Takes fuel from the metres given, but distance from the camera's horizontal movement. At half
// throttle the rate is 2.1 + 7.1 = 9.2 litres per 100 km before the random part, so 1000 m use
// 0.092 litres.
void MerivoStatus::UpdateFuel(double metres) {
    constexpr double kIdleRate = 2.1;
    constexpr double kThrottleRate = 14.2;
    const VehicleReading vehicle = Vehicle();
    if (!vehicle.driving) {
        fuelRate = 0;
        return;
    }
    const double r = vehicle.maxThrottle != 0 ? std::clamp(vehicle.throttle / vehicle.maxThrottle, 0.0, 1.0) : 0;
    fuelRate = m_random.Next() / 32767.0 / 10 + kIdleRate + r * kThrottleRate;
    fuelUsed += fuelRate / 100 / 1000 * metres;
    // A zero position means that there is no earlier one to measure from, as on the first call.
    if (!IsZeroVector(m_lastPlanePosition))
        cumulativeDistance +=
            std::hypot(vehicle.camera.x - m_lastPlanePosition.x, vehicle.camera.y - m_lastPlanePosition.y);
    m_lastPlanePosition = vehicle.camera;
}

void MerivoStatus::LogPeriodically() {
    constexpr double kPeriod = 2;
    if (!orvalenLogEnabled || Seconds() - m_lastPeriodicLine < kPeriod)
        return;
    LogScenarioText("Normal");
    m_lastPeriodicLine = Seconds();
}

double MerivoStatus::FuelPer100km(double metres) const {
    // 0.5 litres over 5000 m is 0.5 / 0.05 = 10.
    return metres > 0 ? fuelUsed / (metres / 1000 / 100) : 0;
}

bool MerivoStatus::CloseEventLog() {
    return CloseLog(m_eventLog);
}

void MerivoStatus::AwardPointsForText(std::string_view text) {
    if (const auto found = pointsForText.find(text); found != pointsForText.end())
        AddPoints(found->second);
}

void MerivoStatus::AddPoints(int n) {
    points += n;
    if (points <= gameOverPoints) {
        // The box opens within an area test, maybe within a step of the vehicle: nothing may start them again.
        const EventLoop::Hold hold;
        MessageBoxOkF(Tr("Game over"), "%s", Tr("GAME OVER!\n"));
    }
}

void MerivoStatus::WriteFinalLog(std::string_view message, double distanceKm, double seconds) {
    if (!Settings().GetBool("trafficsimulation.traffic_enabled") || finalLogWritten)
        return;
    finalLogWritten = true;
    const double per100km = FuelPer100km(distanceKm * 1000);
    const double hours = seconds / 3600;
    const double averageSpeed = hours > 0 ? distanceKm / hours : 0;
    char line[512];
    std::snprintf(line, sizeof line,
                  "#FUEL#: %f (total dist %2.1f km, total liters %2.2f, total time %2.1f s, avg speed %2.1f km/h)",
                  per100km, distanceKm, fuelUsed, seconds, averageSpeed);
    LogScenarioText(line);
    if (!message.empty())
        LogScenarioText(message);
    // This must come last: it closes the logs, so the figures and the reason go before it.
    LogScenarioText("#EXIT#");
}

// Reads a value such as "20000 lock reason=done": the delay in ms, raised to at least 15000, then
// "lock" as the second word, and the reason as the last one. A value without a leading number,
// such as "yes", gives 15000.
void MerivoStatus::StartExit(std::string_view value) {
    const std::vector<std::string> parts = SplitAt(value, " ", true);
    m_exitDelayMs = std::max(15000, std::atoi(std::string(value).c_str()));
    if (parts.size() >= 2 && EqualsIgnoringCase(parts[1], "lock") && hooks.lockNavigation)
        hooks.lockNavigation();
    std::string message;
    if (!parts.empty() && parts.back().starts_with("reason=")) {
        std::string reason = parts.back();
        for (std::size_t at; (at = reason.find("reason=")) != std::string::npos;)
            reason.erase(at, 7);
        message = "#EXITREASON# " + reason;
    }
    if (pendingExitSound.empty()) {
        ExitSimulation(message);
        return;
    }
    m_exitMessage = message;
    // A repeated request while the timer runs replaces the message and the delay but starts no
    // second timer.
    if (!m_exitTimer) {
        DebuggerOutput("Delayed exit: starting timer...");
        m_exitTimer = true;
        if (hooks.startExitTimer)
            hooks.startExitTimer();
    }
}

// Waits while the sound plays; without an isPlaying hook the first tick exits. The timer and the
// sound are cleared before ExitSimulation, so after a declined confirmation sounds can play and a
// new exit can start.
void MerivoStatus::ExitTimerTick() {
    if (hooks.isPlaying && hooks.isPlaying(pendingExitSound))
        return;
    DebuggerOutput("Killing exit timer");
    m_exitTimer = false;
    if (hooks.stopExitTimer)
        hooks.stopExitTimer();
    pendingExitSound.clear();
    ExitSimulation(std::exchange(m_exitMessage, {}));
}

// A developer who declines stops the exit here, and the next request asks again. Once accepted,
// m_exiting keeps the final log and the quit hook from running twice.
void MerivoStatus::ExitSimulation(std::string_view message) {
    if (IsDeveloper()) {
        const EventLoop::Hold hold;
        if (MessageBoxF(BoxStyle::YesNo, Tr("Confirm"), "%s", Tr("Exiting , ok ?")) != BoxResult::Yes)
            return;
    }
    if (m_exiting)
        return;
    m_exiting = true;
    DebuggerOutput("Exiting simulation...");
    // The same figures as the program's own exit writes.
    WriteFinalLog(message, travelledMetres / 1000, travelSeconds);
    if (hooks.quit)
        hooks.quit(m_exitDelayMs);
}

} // namespace ZanLib
