#include "Tour.h"

#include "../tests/Sc/Areas/AreaRecords.h"
#include "Platform/SafeFileWriter.h"

#include "Platform/TextMode.h"
#include "Sc/Paths/MarkerConfiguration.h"
#include "Sc/Paths/Path.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace ZanLib::Samples {
namespace {

constexpr double kTourSeconds = 90;
constexpr int kTourPoints = 60;
constexpr double kEyeHeight = 3; ///< Above the road, as a driver sees it.

/// Where the road leads at a share of its length.
Point3d Ahead(const RoadPoint& road, double share) {
    const Point3d from = road(std::max(0.0, share - 0.002));
    const Point3d to = road(std::min(1.0, share + 0.002));
    return (to - from).Normalized();
}

bool WriteViewpoint(const std::string& folder, const Point3d& origin, const char* name, const Point3d& eye,
                    const Point3d& target, const char* comment, const char* status, const Point3d* marker) {
    Path viewpoint(false);
    viewpoint.AddPoint(eye, (target - eye).Normalized(), 0);
    viewpoint.comment = comment;
    viewpoint.fields.Append({"Status", status});
    viewpoint.fields.Append({"Owner", "Survey"});
    if (marker)
        viewpoint.marker.position = *marker + origin;
    return viewpoint.Write(folder + "/" + name + ".pth", origin);
}

bool WriteViewpoints(const std::string& folder, const Point3d& origin, const RoadPoint& road, double bridgeShare) {
    const Point3d bridge = road(bridgeShare);
    const Point3d village = road(1);
    bool written = ReplaceMarkerConfiguration(
        folder, {{{"Status", {{"open", 0xFF2040E0}, {"checked", 0xFF30B030}, {"closed", 0}}}, {"Owner", {}}}});
    written = WriteViewpoint(folder, origin, "Overview", {-150, -150, 320}, {500, 500, 30},
                             "The whole valley from the south-west", "checked", nullptr) &&
              written;
    const Point3d bridgeMarker = bridge + Point3d(0, 0, 2);
    written = WriteViewpoint(folder, origin, "Bridge", bridge + Point3d(-40, -35, 12), bridge,
                             "The road crosses the brook", "open", &bridgeMarker) &&
              written;
    // On the road before the first house, where nothing hides it.
    const Point3d villageMarker = road(0.97) + Point3d(0, 0, 2);
    written = WriteViewpoint(folder, origin, "Village", village + Point3d(-90, -60, 25), village,
                             "The houses at the end of the road", "checked", &villageMarker) &&
              written;
    return written;
}

/// The camera drives the road, a little above it, looking where it goes.
bool WriteTourPath(const std::string& folder, const Point3d& origin, const RoadPoint& road) {
    Path tour(false);
    for (int i = 0; i < kTourPoints; ++i) {
        const double share = i / double(kTourPoints - 1);
        tour.AddPoint(road(share) + Point3d(0, 0, kEyeHeight), Ahead(road, share), share * kTourSeconds);
    }
    tour.comment = "A drive along Valley Road to the village";
    return tour.Write(folder + "/Tour.pth", origin);
}

/// The car drives the road to the village for ever, its path in world coordinates.
bool WriteAnimation(const std::string& folder, const Point3d& origin, const RoadPoint& road) {
    std::string text = "; The car drives Valley Road to the village, again and again.\nPATH valley_road\n";
    for (int i = 0; i <= 100; ++i) {
        const Point3d point = road(i / 100.0) + origin;
        char line[96];
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n", point.x, point.y, point.z);
        text += line;
    }
    text += "END PATH\n\nMOVEMENT to_the_village\nPATH=valley_road\n; time place\n0 0\n60 1\nEND MOVEMENT\n\n"
            "STARTING\nOBJECT=car\nMOVEMENT=to_the_village\nLOOP=yes\nINTERPOLATE_HEADING=yes\n"
            "INTERPOLATE_TILT=yes\nEND STARTING\n";
    return WriteTextFile(folder + "/valley.ani", text);
}

/// A short scenario along the road: a greeting at the bridge with a speed check, and the end of the drive in the
/// village. Its areas are squares round places of the road, in world coordinates. The texts use the panel's slots 0
/// and 2, since slot 1 shares its place with the speed by default.
bool WriteScenario(const std::string& folder, const Point3d& origin, const RoadPoint& road, double bridgeShare) {
    const auto around = [&](double share, double half) {
        const Point3d centre = road(share) + origin;
        return Testing::AreaRecord::Square(centre.x - half, centre.y - half, centre.x + half, centre.y + half);
    };
    // The head-up display's text slot 1 lies on its speed, so the texts take slots 0 and 2.
    const Testing::AreaRecord records[] = {
        {"Start", {{"Action_text", "0 Drive to the village, 50 km/h"}, {"Action_logstr", "start"}}, around(0.02, 30)},
        {"Bridge",
         {{"Action_text", "2 Bridge: mind the brook"}, {"Action_logstr", "bridge"}, {"Action_points", "10"}},
         around(bridgeShare, 25)},
        {"Too fast on the bridge",
         {{"Speed_limit", "60"}, {"Interval", "5"}, {"Action_points", "-5"}, {"Action_logstr", "too fast"}},
         around(bridgeShare, 25)},
        {"Village",
         {{"Action_text", "0 Welcome to the village"}, {"Action_logstr", "village"}, {"Action_setvar", "arrived = 1"}},
         around(1, 40)},
    };
    SafeFileWriter file(folder + "/valley.are");
    for (const Testing::AreaRecord& record : records)
        file.Write(record.Bytes());
    return file.Commit();
}

/// The model's own settings, which the viewer reads when it opens the model: they start the scenario and the traffic
/// on the road's lanes. The marker beside them gives the settings their traffic section. The files lie beside the
/// model and are named so. The head-up panel stays off, as the opening overview is no drive.
bool WriteSettings(const std::string& folder, const std::string& lanesFile) {
    const std::string settings = "[Control]\narea_definition_files:valley.are\n[TrafficSimulation]\ntraffic_enabled:"
                                 "yes\ttraffic_model_file:" +
                                 lanesFile + "\n";
    return WriteTextFile(folder + "/sc-extensions.ini", "") && WriteTextFile(folder + "/sc-viewer.ini", settings);
}

} // namespace

bool WriteTour(const std::string& folder, const Point3d& origin, const RoadPoint& road, double bridgeShare,
               const std::string& lanesFile) {
    const bool viewpoints = WriteViewpoints(folder, origin, road, bridgeShare);
    const bool tour = WriteTourPath(folder, origin, road);
    const bool scenario = WriteScenario(folder, origin, road, bridgeShare) && WriteSettings(folder, lanesFile);
    return WriteAnimation(folder, origin, road) && viewpoints && tour && scenario;
}

} // namespace ZanLib::Samples
