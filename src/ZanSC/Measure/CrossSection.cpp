/*
 * Walks the polyline, has the surface cut by each segment, and stores each piece both as a profile
 * and as a line.
 */
#include "ZanSC/Measure/CrossSection.h"

#include "GeomStructs/Surface.h"

#include <cmath>

namespace ZanLib {
namespace {

double PlanDistance(const Point3d& a, const Point3d& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

CrossSection CutSection(Surface& surface, const PolyLine& line) {
    CrossSection section;
    double along = 0;
    // Adding to `i` keeps an empty polyline from wrapping the unsigned count.
    for (uint32_t i = 0; i + 1 < line.Amount(); ++i) {
        const Point3d& start = line[i];
        const Point3d& end = line[i + 1];
        for (const Line& piece : surface.CutByLine(Line(start, end))) {
            // After a first segment of 10, an end 4 into the second lies at 14.
            section.pieces.push_back({along + PlanDistance(start, piece.GetStart()), piece.GetStart().z,
                                      along + PlanDistance(start, piece.GetEnd()), piece.GetEnd().z});
            section.lines.Append(piece);
        }
        along += PlanDistance(start, end);
    }
    return section;
}

} // namespace ZanLib
