/*
 * Works out where the sun stands for a place and time, and moves the view's light there.
 * SunMomentFromSettings builds a SunMoment from the settings, and PlaceSun passes it to the sky,
 * asks for the bearing and turns the light with MoveLightToSun. The sky, the solar calculation and
 * the shadow map are reached through the hooks, which stay empty until ConnectSunHooks has run;
 * PlaceSun skips those that are empty. ShadowSun repeats the placement whenever its view applies
 * settings and has no atmosphere.
 */
#include "GUI/Tools/SunPlacement.h"

#include "Config/Config.h"
#include "Config/Settings.h"
#include "ZanSC/View/Shadows/ShadowMap.h"
#include "ZanSC/View/Sky/SolarPosition.h"
#include "ZanSC/View/Sky/SunPlacement.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewFeature.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <string>

namespace ZanLib {
namespace {

class ShadowSun final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;
    void ApplySettings() override {
        if (!m_view.atmosphere)
            PlaceSunForShadows(m_view, Settings());
    }
};

// Minutes and seconds carry no sign and must move the value away from zero: 52 30 0 gives 52.5,
// and -70 15 0 gives -70.25, where plain addition would give -69.75.
float Degrees(float degrees, float minutes, float seconds) {
    // -0 degrees and 30 minutes cannot be told from +0 degrees: the sign is the degrees' alone.
    return degrees >= 0 ? degrees + minutes / 60 + seconds / 3600 : degrees - minutes / 60 - seconds / 3600;
}

} // namespace

// The sky counts longitude and time zone with the opposite sign: longitude -71 in zone -5 becomes
// 71 and 5. Only the call to the sky may use the result, since the solar calculation takes the
// moment's own signs.
SunMoment ForSky(const SunMoment& moment) {
    SunMoment sky = moment;
    sky.longitude = -moment.longitude;
    sky.timeZone = -moment.timeZone;
    return sky;
}

float CalculatorHour(const SunMoment& moment) {
    // SetDateTime is given no daylight saving flag, so the hour is taken off here: 14 in summer
    // time becomes 13. The sky gets the unshifted hour together with the flag.
    return moment.daylightSaving ? moment.hour - 1 : moment.hour;
}

SunHooks& GetSunHooks() {
    static SunHooks hooks;
    return hooks;
}

void ConnectSunHooks() {
    SunHooks& hooks = GetSunHooks();
    // The hooks capture nothing and look theView up when they run, so they can be connected before
    // there is a view.
    hooks.position = [](const SunMoment& moment) -> std::optional<SunBearing> {
        SolarCalculator calculator;
        calculator.latitude = moment.latitude;
        calculator.longitude = moment.longitude;
        calculator.SetTimeZone(moment.timeZone);
        calculator.SetDateTime(moment.year, moment.month, moment.day, CalculatorHour(moment), moment.minute,
                               moment.second);
        const SunAngles angles = SolarPosition(calculator);
        return SunBearing{angles.azimuth, angles.elevation};
    };
    hooks.setSkyTimeAndLocation = [](const SunMoment& moment) {
        if (!theView)
            return;
        const SunMoment sky = ForSky(moment);
        theView->SetSkyTimeAndLocation(sky.latitude, sky.longitude, sky.year, sky.month, sky.day, int(sky.hour),
                                       int(sky.minute), int(sky.second), sky.timeZone, sky.daylightSaving,
                                       sky.skyBrightness);
    };
    hooks.refreshShadows = [] {
        if (theView && theView->shadowMap)
            theView->shadowMap->RequestRefresh();
    };
}

bool ParseSunGeolocation(std::string_view text, SunMoment& moment) {
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    float part[6];
    // Six means that all the numbers were read. With fewer, the moment is left untouched;
    // "Latitude: 52 30 0 Longitude: 4 45 0" gives 52.5 and 4.75.
    if (std::sscanf(copy.c_str(), "Latitude: %f %f %f Longitude: %f %f %f", &part[0], &part[1], &part[2], &part[3],
                    &part[4], &part[5]) != 6)
        return false;
    moment.latitude = Degrees(part[0], part[1], part[2]);
    moment.longitude = Degrees(part[3], part[4], part[5]);
    return true;
}

QDateTime ZoneClockNow(float timeZone, bool daylightSaving) {
    const std::tm clock = ZoneClock(std::time(nullptr), timeZone, daylightSaving);
    // tm counts years from 1900 and months from 0. Its seconds can reach 60 in a leap second,
    // which would make the QTime invalid.
    return {QDate(clock.tm_year + 1900, clock.tm_mon + 1, clock.tm_mday),
            QTime(clock.tm_hour, clock.tm_min, std::min(clock.tm_sec, 59))};
}

SunMoment SunMomentFromSettings(const Config& settings) {
    SunMoment moment;
    ParseSunGeolocation(settings.GetText("lighting.sunlight_geolocation"), moment);
    // The zone and daylight saving must be read before the time, because the current clock time
    // below depends on them.
    moment.timeZone = settings.GetFloat("lighting.sunlight_timezone");
    moment.daylightSaving = settings.GetBool("lighting.sunlight_dst");
    const std::string_view time = settings.GetText("lighting.sunlight_time");
    QDateTime when;
    if (time != "now" && !time.empty())
        when = QDateTime::fromString(QString::fromLatin1(time.data(), qsizetype(time.size())), "yyyy-MM-dd hh:mm:ss");
    // The word "now", an empty setting and a text in another format all end up here, since the
    // date is still invalid.
    if (!when.isValid())
        when = ZoneClockNow(moment.timeZone, moment.daylightSaving);
    SetSunMomentTime(moment, when);
    return moment;
}

void SetSunMomentTime(SunMoment& moment, const QDateTime& when) {
    moment.year = when.date().year();
    moment.month = when.date().month();
    moment.day = when.date().day();
    moment.hour = static_cast<float>(when.time().hour());
    moment.minute = static_cast<float>(when.time().minute());
    moment.second = static_cast<float>(when.time().second());
}

bool MoveLightToSun(Point3d& light, bool shadows, const SunBearing& bearing) {
    const double toRadians = std::numbers::pi / 180;
    const double azimuth = bearing.azimuth * toRadians, elevation = bearing.elevation * toRadians;
    // With shadows the light goes to a fixed distance; otherwise it keeps its own and only turns
    // about the origin. Azimuth runs from north to east: at distance 100, azimuth 90 and elevation
    // 30 put it at about (86.6, 0, 50).
    const double distance = shadows ? kShadowLightDistance : std::hypot(light.x, light.y, light.z);
    // The model's x runs east and y north.
    const Point3d after = {distance * std::sin(azimuth) * std::cos(elevation),
                           distance * std::cos(azimuth) * std::cos(elevation), distance * std::sin(elevation)};
    if (after.x == light.x && after.y == light.y && after.z == light.z)
        return false;
    light = after;
    return true;
}

std::optional<SunBearing> PlaceSun(View& view, const SunMoment& moment) {
    const SunHooks& hooks = GetSunHooks();
    if (hooks.setSkyTimeAndLocation)
        hooks.setSkyTimeAndLocation(moment);
    const std::optional<SunBearing> bearing = hooks.position ? hooks.position(moment) : std::nullopt;
    // The bearing is returned even if the light already stood there. In that case neither the
    // shadows nor the view is refreshed.
    if (!bearing || !MoveLightToSun(view.lightPosition, view.shadows, *bearing))
        return bearing;
    if (hooks.refreshShadows)
        hooks.refreshShadows();
    view.Update();
    return bearing;
}

void PlaceSunForShadows(View& view, const Config& settings) {
    // An empty time switches the placement off here, although SunMomentFromSettings would take it
    // as the current time.
    if (view.shadows && !settings.GetText("lighting.sunlight_geolocation").empty() &&
        !settings.GetText("lighting.sunlight_time").empty())
        PlaceSun(view, SunMomentFromSettings(settings));
}

void FollowTheSunForShadows(View& view) {
    // The check makes repeated calls harmless: a view gets the feature once.
    if (!view.FindFeature<ShadowSun>())
        view.AddFeature<ShadowSun>();
}

} // namespace ZanLib
