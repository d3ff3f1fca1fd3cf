/*
 * Finds where objects of two selections cross or come within a clearance, and turns each find into
 * a `Clash` with lines, box, description and viewpoint. RunClashDetection makes a filter of each
 * selection, gathers ground triangles into one surface per group, collects the candidates of both
 * sides, then intersects the pairs whose boxes meet. The group surfaces must exist before
 * collecting, since a group without one is passed over. Surfaces last for one run; the clashes go
 * into a single static list that each run empties first. The stop flag is read between objects and
 * between pairs.
 */
#include "ZanSC/Measure/Clash.h"

#include "General/DebugLog.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"
#include "ZanSC/Measure/MeshSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace ZanLib {
namespace {

/// Where a run started with Shift and Ctrl held down writes its progress, in the working folder.
constexpr const char* kClashLogFile = "clash_detection_log.txt";

// Parts a hard clash from a clearance one, and is the least clearance that counts as one.
constexpr double kSmallDistance = 0.0001;

/// What "%f" would print as "-0.000000" is shown as 0.
double ShownAsZero(double value) {
    return std::fabs(value) < 5e-7 ? 0.0 : value;
}

/// The unit vector in plan along which the ends of `lines` spread least, pointing to larger x and y; the diagonal
/// when they spread much alike every way, as the lines of a level clash or an upright line do.
Point3d LeastSpreadInPlan(const LineArray& lines) {
    // The sums below form a 2 by 2 scatter matrix of the line ends; its smaller eigenvalue belongs
    // to the wanted direction. Ends (0,0) and (10,0) give xx = 50, yy = 0, xy = 0, so the result
    // is (0,1), square to the line.
    const Point3d diagonal(std::sqrt(0.5), std::sqrt(0.5), 0);
    double count = 0, meanX = 0, meanY = 0;
    for (const Line& line : lines)
        for (const Point3d& end : {line.GetStart(), line.GetEnd()}) {
            meanX += end.x;
            meanY += end.y;
            ++count;
        }
    if (count == 0)
        return diagonal;
    meanX /= count;
    meanY /= count;
    double xx = 0, yy = 0, xy = 0;
    for (const Line& line : lines)
        for (const Point3d& end : {line.GetStart(), line.GetEnd()}) {
            xx += (end.x - meanX) * (end.x - meanX);
            yy += (end.y - meanY) * (end.y - meanY);
            xy += (end.x - meanX) * (end.y - meanY);
        }
    const double trace = xx + yy;
    const double spread = std::sqrt((xx - yy) * (xx - yy) + 4 * xy * xy);
    // The first test catches ends that share one place in plan. The second holds while the greater
    // spread is less than three times the smaller, too round a shape for a clear direction.
    if (trace < kSmallDistance * kSmallDistance || spread < 0.5 * trace)
        return diagonal;
    const double least = (trace - spread) / 2;
    // (xy, least - xx) solves the first row of the eigenvector equation. With xy near 0 it could
    // shrink to nothing and spoil the division by its length, so the axis with the smaller sum is
    // taken instead.
    Point3d way =
        std::fabs(xy) > 1e-12 * trace ? Point3d(xy, least - xx, 0) : Point3d(xx < yy ? 1 : 0, xx < yy ? 0 : 1, 0);
    way = way / std::hypot(way.x, way.y);
    return way.x + way.y < 0 ? -way : way;
}
constexpr double kClearanceMargin = 0.005;

// These types stay out of a run even when a selection names them, because Side::HasType asks here
// first.
bool TakesPart(int typeId) {
    constexpr int kNever[] = {0, 2, 4, 12, 13, 14};
    return std::ranges::find(kNever, typeId) == std::end(kNever);
}

// The filter made from one selection. An empty set of groups lets every group through.
struct Side {
    GroupIdSet groups;
    std::set<int> types; ///< Empty: every type.

    [[nodiscard]] bool HasType(int typeId) const {
        return TakesPart(typeId) && (types.empty() || types.contains(typeId));
    }
    [[nodiscard]] bool HasGroup(uint16_t id) const { return groups.empty() || groups.contains(id); }
};

Side MatchSide(const SCFile& model, const ClashSelection& selection) {
    Side side{GroupIdsByNames(model, SplitNames(selection.groupNames)), {}};
    // A list as long as the number of types is left as the empty set, which means the same and
    // spares the lookups.
    if (selection.typeIds.size() < size_t(kTypeCount))
        side.types.insert(selection.typeIds.begin(), selection.typeIds.end());
    return side;
}

/// One object of a run: a shape, or a group that stands for its ground triangles.
struct Candidate {
    // For ground triangles `object` is the group, the key to its surface, while `representative`
    // is the triangle that the clash will name. For other types both are the same object.
    int type;
    uint32_t index;
    SCObject* object;
    SCObject* representative;
    BoundingBoxBase<double> box;
};

// Holds the surfaces and the pairs already tested for one run, so that no surface is generated
// again for each partner.
class ClashRun {
public:
    ClashRun(SCFile& model, double clearance, bool writeLog)
        : m_model(model), m_clearance(clearance), m_writeLog(writeLog) {}

    // Both sides share these surfaces, so a group's surface holds its visible triangles whichever
    // side asked for it.
    void BuildGroupSurfaces(const Side& a, const Side& b) {
        // One side without a group filter already needs the triangles of every group.
        const bool all = a.groups.empty() || b.groups.empty();
        for (SCTriangle& triangle : m_model.Objects<SCTriangle>()) {
            if (ClashStopFlag())
                return;
            if (!triangle.IsVisible(m_model) ||
                !(all || a.groups.contains(triangle.groupId) || b.groups.contains(triangle.groupId)))
                continue;
            SCObject* group = m_model.Find<SCGroup>(triangle.groupId);
            if (!group)
                continue;
            // The first triangle to reach a group creates its surface and becomes its
            // representative; later ones add to the same surface.
            auto [place, added] = m_surfaces.try_emplace(group);
            if (added)
                m_firstTriangle[group] = &triangle;
            triangle.GenerateGeometry(place->second, m_model);
        }
    }

    /// The objects of a side that have triangles, in type and model order.
    std::vector<Candidate> Collect(const Side& side) {
        std::vector<Candidate> found;
        for (int type = 0; type < kTypeCount; ++type) {
            if (!side.HasType(type))
                continue;
            // Ground triangles are collected by group: the loop walks the groups but keeps the
            // type Triangle, which SurfaceOf and PairFinder test for.
            const int block = type == TypeId::Triangle ? int(TypeId::Group) : type;
            const SCBlock& objects = m_model.blocks[size_t(block)];
            for (uint32_t i = 0; i < objects.Amount(); ++i) {
                SCObject* object = objects[i];
                if (!object || object->hidden || (!side.groups.empty() && !side.groups.contains(object->groupId)))
                    continue;
                // Generates a shape's surface here, so Run finds it ready. Objects without
                // triangles drop out, which lets Run dereference the pointer unchecked.
                const Surface* surface = SurfaceOf(object, type);
                if (!surface || surface->triangles.IsEmpty())
                    continue;
                const BoundingBoxBase<double> box =
                    type == TypeId::Triangle ? surface->GetExtents() : ToDouble(object->GetBounds(m_model));
                SCObject* representative = type == TypeId::Triangle ? m_firstTriangle[object] : object;
                found.push_back({type, i, object, representative, box});
            }
        }
        return found;
    }

    /// How far the run has come, for the progress window and the log.
    [[nodiscard]] static std::string StatusText(size_t examined) {
        // The translated text serves as the format, so a translation has to keep both %i in this
        // order.
        char text[256];
        std::snprintf(text, sizeof text, Tr("Calculating clashes - %i clashes found, %i object pairs checked..."),
                      int(Clashes().clashes.size()), int(examined));
        return text;
    }

    // Tests each first candidate against its partners from the second side. The finder keeps a
    // reference to `second`, which must stay unchanged meanwhile.
    size_t Run(const std::vector<Candidate>& first, const std::vector<Candidate>& second) {
        const PairFinder finder(second, m_clearance);
        std::vector<uint32_t> partners;
        size_t done = 0;
        int type = -1;
        for (const Candidate& a : first) {
            // Pumping messages lets a press of the Stop button arrive during the run; a true
            // result ends it too.
            if (ClashStopFlag() || Progress::Main().PumpMessages())
                break;
            const double percent = double(done) * 100 / double(first.size());
            Progress::Main().SetProgress(percent);
            // Each type of the first selection starts by telling how far the run has come.
            if (a.type != type) {
                type = a.type;
                const std::string status = StatusText(done);
                Progress::Main().SetText(status);
                if (m_writeLog)
                    g_TaskLog.PrintLine("%s -- %3.1f%% ", status.c_str(), percent);
            }
            ++done;
            finder.Find(a.box, partners);
            for (const uint32_t j : partners) {
                if (ClashStopFlag())
                    break;
                const Candidate& b = second[j];
                // With overlapping selections an object can meet itself, and a pair can come up as
                // (a, b) and again as (b, a). The first is skipped, and the set lets the second
                // through once.
                if (b.object == a.object || !m_checked.insert(PairKey(a.object, b.object)).second)
                    continue;
                Surface& surfaceA = *SurfaceOf(a.object, a.type);
                Surface& surfaceB = *SurfaceOf(b.object, b.type);
                double distance = std::numeric_limits<double>::max();
                // Below 0.0001 the clearance is passed as 0. A value from ClearanceFromText for a
                // typed 0 is 0.005 and so still counts as a clearance.
                const bool withClearance = m_clearance >= kSmallDistance;
                LineArray lines =
                    Surface::Intersect(surfaceB, surfaceA, false, withClearance ? m_clearance : 0, &distance, -1);
                if (lines.IsEmpty())
                    continue;
                RegisterClash(std::move(lines), a.representative, b.representative, distance, m_clearance);
            }
        }
        return Clashes().clashes.size();
    }

private:
    /// The candidates of the second side whose boxes, grown by the clearance, meet a box, in their order. Groups meet
    /// every box. A grid in plan keeps the search from visiting every candidate.
    class PairFinder {
    public:
        // The cell is about as wide as an average box: two boxes of 4 by 6 without clearance give
        // 20 / 4 = 5. The floor of 0.001 keeps boxes without extent from making it 0.
        PairFinder(const std::vector<Candidate>& candidates, double clearance) : m_candidates(candidates) {
            double extent = 0;
            size_t counted = 0;
            for (const Candidate& c : candidates) {
                if (c.type == TypeId::Triangle)
                    continue;
                m_whole.Include(c.box.Grown(clearance));
                extent += c.box.SizeX() + c.box.SizeY() + 2 * clearance;
                ++counted;
            }
            m_cell = counted ? std::max(extent / double(2 * counted), 1e-3) : 1.0;
            // Keeps the grid from growing beyond a few cells per candidate.
            const double span = std::max(m_whole.SizeX(), m_whole.SizeY());
            // For 100 boxes the limit is 4 * 10 + 16 = 56 cells along the longer side, so a span
            // of 5600 gets cells of at least 100.
            if (counted && span / m_cell > 4.0 * std::sqrt(double(counted)) + 16)
                m_cell = span / (4.0 * std::sqrt(double(counted)) + 16);
            for (uint32_t i = 0; i < candidates.size(); ++i) {
                const Candidate& c = candidates[i];
                // Pushed for ground triangles as well, so that an index means the same candidate
                // in `m_grown`, `m_seen` and `candidates`.
                m_grown.push_back(c.box.Grown(clearance));
                if (c.type == TypeId::Triangle) {
                    m_always.push_back(i);
                    continue;
                }
                ForCells(m_grown.back(), [&](int64_t key) { m_cells[key].push_back(i); });
            }
            m_seen.assign(candidates.size(), 0);
        }

        void Find(const BoundingBoxBase<double>& box, std::vector<uint32_t>& found) const {
            found.assign(m_always.begin(), m_always.end());
            // A new stamp makes all marks in `m_seen` stale at once, without clearing the array
            // for each search. A box lies in several cells, and the mark keeps it from being added
            // twice.
            ++m_stamp;
            ForCells(box, [&](int64_t key) {
                const auto cell = m_cells.find(key);
                if (cell == m_cells.end())
                    return;
                for (const uint32_t i : cell->second) {
                    if (m_seen[i] == m_stamp)
                        continue;
                    m_seen[i] = m_stamp;
                    if (Overlaps(m_grown[i], box))
                        found.push_back(i);
                }
            });
            // Cells give the candidates in grid order; sorting by index brings back type and model
            // order, so the clash list doesn't depend on the cell size.
            std::ranges::sort(found);
        }

    private:
        // Boxes that only touch count as meeting. Height is tested here because the grid knows
        // only x and y.
        static bool Overlaps(const BoundingBoxBase<double>& a, const BoundingBoxBase<double>& b) {
            return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
                   b.minZ <= a.maxZ;
        }

        void ForCells(const BoundingBoxBase<double>& box, const auto& visit) const {
            // Without a candidate other than ground triangles the grid has no extent, and no cell holds anything.
            if (box.minX > box.maxX || m_whole.minX > m_whole.maxX)
                return;
            // Clamping to just outside the grid's extent keeps a far larger box from walking
            // endless empty cells. Order is kept, so the range still covers each cell inside that
            // the box reaches.
            const auto at = [&](double value, double origin) {
                return int64_t(std::floor(
                    (std::clamp(value, origin - 1, origin + m_whole.SizeX() + m_whole.SizeY() + 1) - origin) / m_cell));
            };
            const int64_t x0 = at(box.minX, m_whole.minX), x1 = at(box.maxX, m_whole.minX);
            const int64_t y0 = at(box.minY, m_whole.minY), y1 = at(box.maxY, m_whole.minY);
            // The row goes into the upper half of the key and the column is added: column 3 of row
            // 2 gives 2 * 2^32 + 3. Multiplying also works for the negative rows just outside the
            // extent.
            for (int64_t y = y0; y <= y1; ++y)
                for (int64_t x = x0; x <= x1; ++x)
                    visit(y * (int64_t(1) << 32) + x);
        }

        const std::vector<Candidate>& m_candidates;
        BoundingBoxBase<double> m_whole;
        double m_cell = 1;
        std::vector<BoundingBoxBase<double>> m_grown;
        std::vector<uint32_t> m_always;
        std::unordered_map<int64_t, std::vector<uint32_t>> m_cells;
        mutable std::vector<uint32_t> m_seen;
        mutable uint32_t m_stamp = 0;
    };

    static BoundingBoxBase<double> ToDouble(const BoundingBox& box) {
        return {box.minX, box.maxX, box.minY, box.maxY, box.minZ, box.maxZ};
    }

    // Puts the lower address first, so both orders of a pair give one key.
    static std::pair<const void*, const void*> PairKey(const SCObject* a, const SCObject* b) {
        return a < b ? std::pair<const void*, const void*>(a, b) : std::pair<const void*, const void*>(b, a);
    }

    // Null only for a group that BuildGroupSurfaces gave no surface. Any other object gets its
    // surface on the first call and the kept one after that, even if it is empty.
    Surface* SurfaceOf(SCObject* object, int type) {
        const auto found = m_surfaces.find(object);
        if (found != m_surfaces.end())
            return &found->second;
        if (type == TypeId::Triangle)
            return nullptr;
        Surface& surface = m_surfaces[object];
        object->GenerateGeometry(surface, m_model);
        return &surface;
    }

    SCFile& m_model;
    double m_clearance;
    bool m_writeLog;
    // A map keeps its elements in place when others are added, so references and pointers to
    // surfaces stay valid during the run.
    std::map<const SCObject*, Surface> m_surfaces;
    std::map<const SCObject*, SCObject*> m_firstTriangle;
    std::set<std::pair<const void*, const void*>> m_checked;
};

} // namespace

void Clash::GetDescription(const SCFile& model, std::string& textA, std::string& textB, std::string& type,
                           std::string& location) const {
    if (objectA && objectA->groupId != 0)
        textA = std::string_view(model.GetGroupName(objectA->groupId));
    if (objectB && objectB->groupId != 0)
        textB = std::string_view(model.GetGroupName(objectB->groupId));
    char text[256];
    // A distance of 0.25 reads "Clearance: 0.25"; anything under 0.0001 is reported by its number
    // of lines.
    if (distance < kSmallDistance)
        std::snprintf(text, sizeof text, Tr("Hard clash: %i lines"), int(lines.Amount()));
    else
        std::snprintf(text, sizeof text, Tr("Clearance: %2.2f"), distance);
    type = text;
    std::snprintf(text, sizeof text, "%f,%f,%f", ShownAsZero((box.minX + box.maxX) / 2),
                  ShownAsZero((box.minY + box.maxY) / 2), ShownAsZero((box.minZ + box.maxZ) / 2));
    location = text;
}

// A clash 10 long in x, flat in y and 4 high gives h = 4 and across = 9.5; its lines run along x,
// so the eye stands 9.5 off in y and 7.6 above the centre.
void Clash::GetViewpoint(Point3d& eye, Point3d& direction) const {
    const double sx = box.SizeX(), sy = box.SizeY(), sz = box.SizeZ();
    const Point3d centre((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2);
    const double h = std::max((sx + sy) * 0.25, sz * 0.5 + 2.0);
    // As far off in plan as a corner of the box would put the eye, but across the way the clash runs: a corner of
    // the box lies in the plane of an upright clash, which would be seen edge-on from there.
    const double across = std::max(0.95 * std::hypot(sx, sy), 0.95 * h);
    const Point3d way = LeastSpreadInPlan(lines) * across;
    eye = centre + Point3d(way.x, way.y, 1.9 * h);
    // The factor 1.19 makes the view a little steeper than the line to the centre, so it passes
    // below the centre by 0.19 of the eye's height above it.
    Point3d view(way.x, way.y, 1.9 * h * 1.19);
    const double length = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
    view = length < kSmallDistance ? Point3d(1, 0, 0) : view / length;
    direction = -view;
}

ClashList& Clashes() {
    static ClashList list;
    return list;
}

// The list owns its clashes, so pointers to them end here.
void ClearClashes() {
    Clashes().clashes.clear();
    Clashes().selected = 0;
}

void RegisterClash(LineArray lines, SCObject* objectA, SCObject* objectB, double distance, double clearance) {
    if (lines.IsEmpty())
        return;
    auto clash = std::make_unique<Clash>();
    // The box has to be built before the lines are moved away below.
    for (const Line& line : lines) {
        clash->box.Include(line.GetStart());
        clash->box.Include(line.GetEnd());
    }
    clash->lines = std::move(lines);
    clash->objectA = objectA;
    clash->objectB = objectB;
    clash->distance = distance;
    clash->clearance = clearance;
    Clashes().clashes.push_back(std::move(clash));
}

// Text that doesn't start with a number reads as 0 and gives 0.005; "0.1" gives 0.105.
double ClearanceFromText(std::string_view text) {
    return std::atof(std::string(text).c_str()) + kClearanceMargin;
}

size_t RunClashDetection(SCFile& model, const ClashSelection& first, const ClashSelection& second, double clearance,
                         bool writeLog) {
    // A Stop left over from before would otherwise end this run at its first object.
    ClashStopFlag() = false;
    ClearClashes();
    if (writeLog) {
        g_TaskLog.StartFileLog(kClashLogFile);
        for (const ClashSelection* side : {&first, &second})
            g_TaskLog.PrintLine("GetMatchSets(%s):", side->groupNames.c_str());
    }
    const Side a = MatchSide(model, first);
    const Side b = MatchSide(model, second);
    ClashRun run(model, clearance, writeLog);
    // Group surfaces are skipped only when both sides name their types and neither names Triangle;
    // an empty set means every type and so needs them.
    if (!(!a.types.empty() && !b.types.empty() && !a.types.contains(TypeId::Triangle) &&
          !b.types.contains(TypeId::Triangle)))
        run.BuildGroupSurfaces(a, b);
    const std::vector<Candidate> firstObjects = run.Collect(a);
    const std::vector<Candidate> secondObjects = run.Collect(b);
    const size_t found = run.Run(firstObjects, secondObjects);
    if (writeLog) {
        g_TaskLog.PrintLine("%zu clashes found", found);
        g_TaskLog.CloseFile();
    }
    // Surfaces made after a Stop would hold one triangle each.
    ClashStopFlag() = false;
    return found;
}

// Just raises the flag; the run leaves its loops at the next test and still closes its log.
void StopClashDetection() {
    ClashStopFlag() = true;
}

} // namespace ZanLib
