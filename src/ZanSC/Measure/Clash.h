#pragma once

// Where the objects of one selection cross, or come closer than a clearance to, those of another. The clashes are
// plain data that the view's overlays draw and the clash list shows. Main thread only.

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/LineArray.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;
class SCObject;

struct Clash {
    LineArray lines; ///< The flag is set on a line where the surfaces cross, clear on a clearance segment.
    BoundingBoxBase<double> box;
    SCObject* objectA = nullptr; ///< For ground triangles, the first triangle of the group.
    SCObject* objectB = nullptr;
    double distance = 0; ///< 0 for a hard clash.
    double clearance = 0;

    /// The group names of the objects (left alone for objects without a group), what kind of clash it is, and where.
    void GetDescription(const SCFile& model, std::string& textA, std::string& textB, std::string& type,
                        std::string& location) const;

    /// A place from which the clash is seen from above at an angle, from across the way that its lines run in plan.
    void GetViewpoint(Point3d& eye, Point3d& direction) const;
};

struct ClashList {
    std::vector<std::unique_ptr<Clash>> clashes;
    int selected = 0;
};

/// The program's one list of clashes.
[[nodiscard]] ClashList& Clashes();
void ClearClashes();

/// Appends a clash that takes the lines over; nothing for no lines.
void RegisterClash(LineArray lines, SCObject* objectA, SCObject* objectB, double distance, double clearance);

/// One side of a clash run: group names separated by ",", and type ids (none: every type).
struct ClashSelection {
    std::string groupNames;
    std::vector<int> typeIds;
};

/// The typed clearance, with the margin that keeps objects that merely touch from being missed.
[[nodiscard]] double ClearanceFromText(std::string_view text);

/// Fills the clash list afresh. The Stop button (`StopClashDetection`) and a cancel of the progress window end the
/// run early, keeping what was found. Gives the number of clashes. With `writeLog` the task log follows the run in a
/// file of its own.
size_t RunClashDetection(SCFile& model, const ClashSelection& first, const ClashSelection& second, double clearance,
                         bool writeLog = false);

void StopClashDetection();

} // namespace ZanLib
