/*
 * Decides when an area acts and carries out its actions. The handlers that MerivoRegisterTriggers
 * registers pass area events to MerivoAreaEvent, which tests the area's conditions in a fixed
 * order and, when they hold, has TriggerAction run the actions through the hooks in MerivoStatus
 * or on the dashboard. Leaving also runs MerivoLeaveTrigger, which takes back what was shown,
 * whatever the conditions say. The dashboard keeps a stack of areas for the main image, each
 * sub-image and each text line: showing an area pushes it, and removing it brings back the one
 * below.
 */
#include "Sc/Merivo/Merivo.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/DebugLog.h"
#include "Sc/Areas/TextPieces.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZanLib {

using Event = AreaManager::Event;

namespace {

constexpr double kClearSeconds = 1.5;

// Reads only the number at the start, so "3 wait" gives 3, and a text without one gives 0; the
// conditions count on both.
double Number(const std::string& text) {
    return std::atof(text.c_str());
}
int Whole(const std::string& text) {
    return std::atoi(text.c_str());
}

bool IsOn(const std::string& value) {
    return !value.empty() && value != "no";
}

bool OnTop(const std::vector<Area*>& stack, const Area* area) {
    return !stack.empty() && stack.back() == area;
}

double Now(const AreaManager& areas) {
    return areas.Now() / 1000.0;
}

/// Clears what a condition that no longer holds had shown, 1.5 s after it stopped holding.
void ClearAfterAWhile(AreaManager& areas, Area& area) {
    area.delayStartTime = 0;
    // 0 means that no wait is running. The time is set only at the first call, and MerivoAreaEvent
    // sets it back to 0 as soon as the condition holds again.
    if (area.clearTime == 0)
        area.clearTime = areas.Now();
    if (area.SecondsSinceClear(areas.Now()) > kClearSeconds)
        RemoveAreaFromDashboard(areas.dashboard, &area);
}

/// Shows the area's entry on entering and takes it away on leaving.
void ShownWhileInside(AreaManager& areas, Area& area, Event event, void (*show)(ScenarioDashboard&, Area*, int)) {
    if (event == Event::EnterArea)
        show(areas.dashboard, &area, -1);
    else if (event == Event::LeaveArea)
        RemoveAreaFromDashboard(areas.dashboard, &area);
}

/// Hands each item "lane word" of `value` to `apply`, which is false when no lane matched. An item without its word
/// is skipped.
void ForEachTrafficItem(const std::string& value,
                        const std::function<bool(const std::string& lane, const std::string& word)>& apply) {
    for (const std::string& item : SplitAt(value, ";", false)) {
        const auto words = SplitAt(item, " ", false);
        if (words.size() >= 2 && !apply(words[0], words[1]))
            DebugLogWrite("ZanLib::TriggerAction: Action_traffic_feed: FAILED TO FIND EDGE WITH! \"%s\" \n",
                          words[0].c_str());
    }
}

struct Action {
    const char* key;
    void (*run)(AreaManager& areas, MerivoStatus& status, Area& area, const std::string& value, Event event);
};

/// The actions of an area, in the order in which they run. Each runs only for a value that is not empty.
const Action kActions[] = {
    {"Action_logstr",
     [](AreaManager&, MerivoStatus& status, Area&, const std::string& value, Event) {
         DebuggerOutput("Logging '" + value + "'");
         status.LogScenarioText(value);
     }},
    {"Action_traffic_feed",
     [](AreaManager&, MerivoStatus& status, Area&, const std::string& value, Event) {
         DebugLogWrite("ZanLib::TriggerAction: Action_traffic_feed \"%s\" \n", value.c_str());
         ForEachTrafficItem(value, [&](const std::string& lane, const std::string& rate) {
             return status.hooks.setFeedRate && status.hooks.setFeedRate(lane, Whole(rate));
         });
     }},
    {"Action_traffic_car",
     [](AreaManager&, MerivoStatus& status, Area&, const std::string& value, Event) {
         DebugLogWrite("ZanLib::TriggerAction: Action_traffic_car \"%s\" \n", value.c_str());
         ForEachTrafficItem(value, [&](const std::string& lane, const std::string& mesh) {
             return status.hooks.spawnCar && status.hooks.spawnCar(lane, mesh);
         });
     }},
    {"Action_sign",
     [](AreaManager& areas, MerivoStatus& status, Area&, const std::string& value, Event event) {
         if ((event == Event::EnterArea || event == Event::InsideArea) && areas.Model())
             SetSignImages(*areas.Model(), status.hooks, true, value);
     }},
    {"Action_sound",
     [](AreaManager&, MerivoStatus& status, Area& area, const std::string& value, Event) {
         // Once an exit sound is chosen, others are dropped until ExitTimerTick clears it, since
         // the exit waits for that one.
         if (!status.pendingExitSound.empty()) {
             DebuggerOutput("Ignoring sound: '" + value + "' - exit sequence initiated");
             return;
         }
         DebuggerOutput("Play sound: '" + value + "'");
         if (status.hooks.playSound)
             status.hooks.playSound(value);
         // StartExit looks at pendingExitSound to decide whether to wait, so this entry must stand
         // before "Action_exit" in the table.
         if (!area.GetAttribute("Action_exit").empty())
             status.pendingExitSound = value;
     }},
    {"Action_image", [](AreaManager& areas, MerivoStatus&, Area& area, const std::string&,
                        Event event) { ShownWhileInside(areas, area, event, ShowAreaImage); }},
    {"Action_subimage",
     [](AreaManager& areas, MerivoStatus&, Area& area, const std::string& value, Event event) {
         if (event == Event::EnterArea) {
             ShowAreaSubImage(areas.dashboard, &area, -1, Now(areas));
         } else if (event == Event::InsideArea) {
             // While inside, the area is shown again only when it isn't on top in its slot. Stack
             // 0 holds the main image, so slot 2 uses stack 3.
             const int slot = Whole(value);
             if (slot >= 0 && slot < ScenarioDashboard::kSlots && !OnTop(areas.dashboard.imageStacks[slot + 1], &area))
                 ShowAreaSubImage(areas.dashboard, &area, -1, Now(areas));
         } else if (event == Event::LeaveArea) {
             RemoveAreaFromDashboard(areas.dashboard, &area);
         }
     }},
    {"Action_text", [](AreaManager& areas, MerivoStatus&, Area& area, const std::string&,
                       Event event) { ShownWhileInside(areas, area, event, ShowAreaText); }},
    {"Action_points",
     [](AreaManager&, MerivoStatus& status, Area&, const std::string& value, Event) {
         const int points = Whole(value);
         status.AddPoints(points);
         DebugLogWrite("ZanLib::TriggerAction: You just got yourself %i points.\n", points);
     }},
    {"Action_weather",
     [](AreaManager&, MerivoStatus& status, Area&, const std::string& value, Event event) {
         if (event != Event::EnterArea)
             return;
         DebuggerOutput("Changing weather to: " + value);
         const char* mode = EqualsIgnoringCase(value, "snow")   ? "Snow"
                            : EqualsIgnoringCase(value, "rain") ? "Rain"
                                                                : "None";
         Settings().SetValue("weather.rain_mode", mode);
         if (status.hooks.setWeather)
             status.hooks.setWeather(mode);
     }},
    {"Action_setvar", [](AreaManager&, MerivoStatus& status, Area&, const std::string& value,
                         Event) { status.EvaluateExpression(value); }},
    {"Action_eval",
     [](AreaManager&, MerivoStatus& status, Area& area, const std::string& value, Event) {
         // An area with both attributes is evaluated for "Action_setvar" only.
         if (area.GetAttribute("Action_setvar").empty())
             status.EvaluateExpression(value);
     }},
    {"Action_exit",
     [](AreaManager&, MerivoStatus& status, Area&, const std::string& value, Event) {
         if (!EqualsIgnoringCase(value, "no"))
             status.StartExit(value);
     }},
};

/// "DistanceSinceLastCheckLessThan": goes on only while the vehicle has moved, but no more than the value, since the
/// last check.
bool DistanceCheckPasses(MerivoStatus& status, Area& area, Event event) {
    const double limit = Number(area.GetAttribute("DistanceSinceLastCheckLessThan"));
    if (std::fabs(limit) < 0.0001)
        return true;
    const double t = status.travelSeconds;
    DebugLogWrite("t%2.2f: DistanceSinceLastCheckLessThan check\n", t);
    if (Number(area.GetAttribute("Interval")) > t)
        return false;
    // The first check only sets the mark, so it measures 0 and doesn't pass.
    if (!status.distanceChecked) {
        status.distanceChecked = true;
        status.distanceAtLastCheck = status.cumulativeDistance;
    }
    const double moved = status.cumulativeDistance - status.distanceAtLastCheck;
    if (event == Event::EnterArea) {
        DebugLogWrite("t%2.2f: DistanceSinceLastCheckLessThan ENTER; merivoStatus.cumulativeDistance=%f, lastDist=%f, "
                      "%f >? %f\n",
                      t, status.cumulativeDistance, status.distanceAtLastCheck, moved, limit);
        return false;
    }
    DebugLogWrite("t%2.2f: DistanceSinceLastCheckLessThan MOVE; merivoStatus.cumulativeDistance=%f, lastDist=%f, "
                  "%f >? %f\n",
                  t, status.cumulativeDistance, status.distanceAtLastCheck, moved, limit);
    // A passed check leaves the mark where it is and a failed one moves it here. With a limit of 5
    // and a mark at 100, 103 passes, then 108 fails and becomes the mark.
    if (std::fabs(moved) >= 0.0001 && moved <= limit)
        return true;
    status.distanceAtLastCheck = status.cumulativeDistance;
    return false;
}

} // namespace

// The handlers keep references to both arguments, which must outlive the registrations. Leaving
// has two handlers: one runs actions meant for leaving, the other cleans up.
void MerivoRegisterTriggers(AreaManager& areas, MerivoStatus& status) {
    const auto event = [&areas, &status](const std::string& name, const Point3d& position, Event e) {
        return MerivoAreaEvent(areas, status, name, position, e);
    };
    areas.Register(
        "*", [&status](const std::string&, const Point3d&, Event) { return status.ResetVehicleDistances(); },
        Event::PositionTested);
    areas.Register("*", event, Event::InsideArea);
    areas.Register("*", event, Event::EnterArea);
    areas.Register("*", event, Event::LeaveArea);
    areas.Register(
        "*",
        [&areas, &status](const std::string& name, const Point3d&, Event) {
            return MerivoLeaveTrigger(areas, status, name);
        },
        Event::LeaveArea);
}

// Returns false only while a "Delay" with "wait" is running; a condition that doesn't hold gives
// true. The tests depend on their order, since several write to the area's times: what comes
// before the delay also decides when it begins, and what comes after the stamp of lastActionTime
// has used up the area's turn even if it fails.
bool MerivoAreaEvent(AreaManager& areas, MerivoStatus& status, const std::string& name, const Point3d& position,
                     Event event) {
    Area* found = areas.FindArea(name);
    if (!found)
        return true;
    Area& area = *found;
    const auto attribute = [&](std::string_view key) -> const std::string& { return area.GetAttribute(key); };
    if (event == Event::EnterArea)
        area.delayStartTime = 0;
    // Without "Interval" an area acts once. A lastActionTime of 0 means not yet, and losing the
    // "Material" condition sets it back.
    if (attribute("Interval").empty() && area.lastActionTime != 0)
        return true;
    if (IsOn(attribute("Leave")) && event != Event::LeaveArea)
        return true;
    // A delay can't have run out at the moment of entering, so with "Delay" the events inside must
    // pass as well.
    if (IsOn(attribute("Enter")) &&
        !(event == Event::EnterArea || (event == Event::InsideArea && !attribute("Delay").empty())))
        return true;

    const double speed = status.hooks.speedKmh ? status.hooks.speedKmh() : 0;
    if (area.HasAttribute("Speed_limit")) {
        // Kept for the detailed log too. With a limit of 50 the area goes on at 50 km/h and stops
        // at 49.9.
        status.speedLimit = Whole(attribute("Speed_limit"));
        if (speed < status.speedLimit) {
            ClearAfterAWhile(areas, area);
            return true;
        }
        area.clearTime = 0;
    }
    if (area.HasAttribute("Vehicle_distance")) {
        // The value counts as seconds of travel. At 72 km/h, which is 20 m/s, a value of 2 gives
        // 40 m, and two thirds of it is 26.7 m; the 14 m minimum gives 9.3 m. The distance ahead
        // starts at the largest double, so the test fails until a vehicle is recorded.
        const double gap = std::max(14.0, speed / 3600 * 1000 * Number(attribute("Vehicle_distance"))) * 2 / 3;
        if (status.nearestVehicleAheadDistance > gap) {
            ClearAfterAWhile(areas, area);
            return true;
        }
        area.clearTime = 0;
    }
    if (area.HasAttribute("Material")) {
        const int material = status.hooks.groundMaterial ? status.hooks.groundMaterial(position) : -1;
        SCFile* model = areas.Model();
        if (material < 0 || !model || !area.HasMaterial(material, *model)) {
            // Forgetting the last action lets the area act again, even without "Interval", when
            // the ground matches next time.
            area.lastActionTime = 0;
            area.delayStartTime = 0;
            return true;
        }
    }
    // The delay begins at the first event that gets past the tests above. A failed speed, distance
    // or material test sets it back to 0, so these must hold without a break.
    if (area.delayStartTime == 0)
        area.delayStartTime = areas.Now();
    if (area.HasAttribute("Delay")) {
        const auto words = SplitAt(attribute("Delay"), " ", false);
        const bool wait = words.size() >= 2 && EqualsIgnoringCase(words[1], "wait");
        // For "3 wait" the area holds off for 3 s and returns false; for plain "3" it holds off as
        // long but returns true.
        if (area.SecondsSinceDelayStart(areas.Now()) < Number(attribute("Delay")))
            return !wait;
    }
    // Holds only during a crash report. A value of 10 passes for a strength of 8, as 8 * 1.3 =
    // 10.4, but not for 7, which gives 9.1.
    if (area.HasAttribute("Crash_strength") &&
        (!status.inCrashTest || Number(attribute("Crash_strength")) > status.crashStrength * 1.3))
        return true;
    if (area.HasAttribute("Interval") && area.lastActionTime != 0 &&
        Number(attribute("Interval")) > area.SecondsSinceLastAction(areas.Now()))
        return true;
    // Stamped before the last two checks, so one that fails still uses up the interval, or the
    // single turn of an area without one.
    area.lastActionTime = areas.Now();
    if (!DistanceCheckPasses(status, area, event))
        return true;

    if (area.HasAttribute("Action_checkvar")) {
        const double result = status.EvaluateExpression(attribute("Action_checkvar"));
        // The dashboard loses the area whatever the result is. Only a result other than 0 goes on
        // to the actions, so an assignment such as "x=0" stops here.
        RemoveAreaFromDashboard(areas.dashboard, &area);
        if (result == 0)
            return true;
        DebuggerOutput("Bypassed by condition " + attribute("Action_checkvar"));
    }
    area.lastActionTime = areas.Now();
    DebugLogWrite("Triggering action for area \"%s\" sound=\"%s\" subimage=\"%s\" exit=\"%s\"\n", name.c_str(),
                  attribute("Action_sound").c_str(), attribute("Action_subimage").c_str(),
                  attribute("Action_exit").c_str());
    TriggerAction(areas, status, area, event);
    return true;
}

// Runs the "Action" attribute first, then the table. An area with "Action" but no driveTo hook
// returns at once, so none of its other actions run either.
void TriggerAction(AreaManager& areas, MerivoStatus& status, Area& area, Event event) {
    if (const std::string& action = area.GetAttribute("Action"); !action.empty()) {
        if (!status.hooks.driveTo) {
            DebuggerOutput("Traffic simulation not enabled");
            return;
        }
        const auto parts = SplitAt(action, ",()", true);
        if (EqualsIgnoringCase(parts[0], "driveto")) {
            std::string places;
            // For "driveto(a,b)" the first piece is the name, and the pieces after it are joined
            // by commas again.
            for (std::size_t i = 1; i < parts.size(); ++i)
                places += (i > 1 ? "," : "") + parts[i];
            status.hooks.driveTo(places);
        }
    }
    for (const Action& action : kActions)
        if (const std::string& value = area.GetAttribute(action.key); !value.empty())
            action.run(areas, status, area, value, event);
}

// Tests no conditions. It is needed because an area without "Interval" that has acted stops early
// in MerivoAreaEvent when it is left, before its actions could remove anything.
bool MerivoLeaveTrigger(AreaManager& areas, MerivoStatus& status, const std::string& name) {
    Area* area = areas.FindArea(name);
    if (!area)
        return true;
    if (!area->GetAttribute("Action_text").empty())
        RemoveAreaFromDashboard(areas.dashboard, area);
    if (const std::string& sign = area->GetAttribute("Action_sign"); !sign.empty() && areas.Model())
        SetSignImages(*areas.Model(), status.hooks, false, sign);
    if (const std::string& sound = area->GetAttribute("Action_sound"); !sound.empty()) {
        DebugLogWrite("ZanLib::MerivoLeaveTrigger: Stop sound \"%s\".\n", sound.c_str());
        if (status.hooks.stopSound)
            status.hooks.stopSound(sound);
    }
    if (!area->GetAttribute("Action_image").empty() || !area->GetAttribute("Action_subimage").empty())
        RemoveAreaFromDashboard(areas.dashboard, area);
    return true;
}

// Each item reads "id image image", and `first` chooses between the two. A missing image leaves
// the object's material alone, but the sign still counts as found.
void SetSignImages(const SCFile& model, const ScenarioHooks& hooks, bool first, const std::string& value) {
    if (value.empty())
        return;
    struct Sign {
        std::string id; ///< As the value writes it.
        std::string lowerId;
        std::string image;
        bool found = false;
    };
    std::vector<Sign> signs;
    for (const std::string& item : SplitAt(value, ";", false)) {
        const auto words = SplitAt(item, " ", true);
        if (words.empty() || words[0].empty())
            continue;
        const std::size_t which = first ? 1 : 2;
        signs.push_back({words[0], ToLower(words[0]), which < words.size() ? words[which] : std::string()});
    }
    if (signs.empty())
        return;

    // Which information records name which sign, then one pass over the objects.
    std::vector<std::vector<std::size_t>> signsOfInfo(model.Count<SCInfo>());
    for (std::size_t i = 0; i < signsOfInfo.size(); ++i) {
        // The id may stand anywhere in the text, in any letter case, so "a1" also finds "A12". One
        // record can name several signs.
        const std::string text = ToLower(std::string_view(model.At<SCInfo>(i).FormatText(false)));
        for (std::size_t s = 0; s < signs.size(); ++s)
            if (text.find(signs[s].lowerId) != std::string::npos)
                signsOfInfo[i].push_back(s);
    }
    for (const SCBlock& block : model.blocks)
        for (SCObject* object : block.Span()) {
            const uint32_t info = object->GetInfoIndex();
            // An index of 0 is treated as no record, and one past the end is skipped because it
            // would read outside signsOfInfo.
            if (info == 0 || info >= signsOfInfo.size())
                continue;
            for (std::size_t s : signsOfInfo[info]) {
                signs[s].found = true;
                if (!signs[s].image.empty() && hooks.setObjectMaterial)
                    hooks.setObjectMaterial(*object, signs[s].image);
            }
        }
    for (const Sign& sign : signs)
        if (!sign.found)
            DebuggerOutput("Could not find sign by id '" + sign.id + "'");
}

// With slot -1 the given area is shown and pushed. With 0 or more the argument is ignored and the
// top of the stack is shown, or the default image when the stack is empty.
void ShowAreaImage(ScenarioDashboard& dashboard, Area* area, int slot) {
    if (slot >= 0)
        area = dashboard.imageStacks[0].empty() ? nullptr : dashboard.imageStacks[0].back();
    dashboard.image = area ? area->GetAttribute("Action_image") : dashboard.defaultImage;
    if (area && slot == -1 && !OnTop(dashboard.imageStacks[0], area))
        dashboard.imageStacks[0].push_back(area);
    ++dashboard.changeCount;
}

// The attribute reads "slot,image,second image,value". With slot -1 the given area is shown and
// pushed; 0 or more shows the top of that slot's stack again, or the base image when it is empty.
void ShowAreaSubImage(ScenarioDashboard& dashboard, Area* area, int slot, double programSeconds) {
    if (slot >= ScenarioDashboard::kSlots)
        return;
    if (slot >= 0) {
        const auto& stack = dashboard.imageStacks[std::size_t(slot) + 1];
        area = stack.empty() ? nullptr : stack.back();
    }
    if (area) {
        const auto parts = SplitAt(area->GetAttribute("Action_subimage"), ", ", true);
        const int k = parts.empty() ? -1 : Whole(parts[0]);
        if (k < 0 || k >= ScenarioDashboard::kSlots)
            return;
        ScenarioDashboard::SubImage& sub = dashboard.subImages[std::size_t(k)];
        if (parts.size() >= 2 && !parts[1].empty())
            sub.image = parts[1];
        if (parts.size() >= 3)
            sub.secondImage = parts[2];
        // A second image without a number gives 0.5: "2,a,b" is 0.5, "2,a,b,0.8" is 0.8 and "2,a"
        // is 0.
        const float value = parts.size() >= 4 ? float(Number(parts[3])) : parts.size() == 3 ? 0.5f : 0.0f;
        if (value != sub.value) {
            sub.value = value;
            sub.startTime = value != 0 ? float(programSeconds) : 0;
        }
        if (slot == -1)
            dashboard.imageStacks[std::size_t(k) + 1].push_back(area);
    } else if (slot >= 0) {
        ScenarioDashboard::SubImage& sub = dashboard.subImages[std::size_t(slot)];
        sub.image = sub.baseImage;
        sub.secondImage.clear();
        sub.value = 0;
        sub.startTime = 0;
    }
    ++dashboard.changeCount;
}

void ShowAreaText(ScenarioDashboard& dashboard, Area* area, int line) {
    if (line >= ScenarioDashboard::kSlots)
        return;
    if (line >= 0) {
        const auto& stack = dashboard.textStacks[std::size_t(line)];
        area = stack.empty() ? nullptr : stack.back();
    }
    if (!area) {
        if (line >= 0)
            dashboard.texts[std::size_t(line)].clear();
        ++dashboard.changeCount;
        return;
    }
    const std::string& value = area->GetAttribute("Action_text");
    const std::size_t blank = value.find(' ');
    if (blank == std::string::npos)
        return;
    const int n = Whole(value.substr(0, blank));
    const std::string text = value.substr(blank + 1);
    if (n < 0 || n >= ScenarioDashboard::kSlots || text.empty())
        return;
    dashboard.texts[std::size_t(n)] = text;
    if (line == -1 && !OnTop(dashboard.textStacks[std::size_t(n)], area))
        dashboard.textStacks[std::size_t(n)].push_back(area);
    ++dashboard.changeCount;
}

// The stacks hold plain pointers that the show functions follow, so an area must be removed here
// before it is destroyed. After each erase the top is shown again: with one area above another,
// removing the upper brings back the lower, and removing the lower leaves the upper.
void RemoveAreaFromDashboard(ScenarioDashboard& dashboard, Area* area) {
    for (std::size_t k = 0; k < dashboard.imageStacks.size(); ++k) {
        auto& stack = dashboard.imageStacks[k];
        // An area can lie in a stack more than once, and erase invalidates the iterator, so the
        // search starts anew.
        for (auto at = std::ranges::find(stack, area); at != stack.end(); at = std::ranges::find(stack, area)) {
            stack.erase(at);
            if (k == 0)
                ShowAreaImage(dashboard, nullptr, 0);
            else
                ShowAreaSubImage(dashboard, nullptr, int(k) - 1, 0);
        }
    }
    for (std::size_t n = 0; n < dashboard.textStacks.size(); ++n) {
        auto& stack = dashboard.textStacks[n];
        for (auto at = std::ranges::find(stack, area); at != stack.end(); at = std::ranges::find(stack, area)) {
            stack.erase(at);
            ShowAreaText(dashboard, nullptr, int(n));
        }
    }
}

} // namespace ZanLib
