/*
 * Finds the lines along which two surfaces cut, or else short connections across narrow gaps.
 * `Intersect` rules out surfaces whose boxes lie apart, builds both trees and picks the triangles
 * of `a` near the box of `b`. `CompareAll` looks up the partners of each in the tree of `b`, while
 * `Findings` gathers the results and tells when there are enough. Cancelling takes effect at the
 * next poll, between steps of the work.
 */
#include "General/Progress.h"
#include "GeomStructs/Surface.h"

#include <algorithm>
#include <limits>

namespace ZanLib {
namespace {

/// Whether two corners lie on the ends of `segment`, in plan.
bool HasEdge(const Triangle3d& triangle, const Line& segment) {
    const auto isEnd = [&](const Point3d& corner) {
        return IsSamePoint2D(corner, segment.GetStart(), kFineTolerance) ||
               IsSamePoint2D(corner, segment.GetEnd(), kFineTolerance);
    };
    // For a segment PQ, triangle PQR has two such corners, while one that only touches Q has one.
    return std::ranges::count_if(triangle.Corners(), isEnd) >= 2;
}

/// Gathers the cuts and the narrow gaps between pairs of triangles.
struct Findings {
    bool ignoreSharedEdges;
    double tolerance;
    int maxCount;

    LineArray lines;
    double minDistance = std::numeric_limits<double>::max();
    bool cutSeen = false;

    // Without the test for a positive count, 0 would make an empty list full.
    [[nodiscard]] bool IsFull() const { return maxCount > 0 && lines.Amount() >= uint32_t(maxCount); }

    void Compare(const Triangle3d& a, const Triangle3d& b) {
        Line line;
        if (b.Intersect(a, line)) {
            // An ignored edge does not count as a cut, so later pairs are still searched for gaps.
            if (ignoreSharedEdges && HasEdge(a, line) && HasEdge(b, line))
                return;
            lines.Append(line);
            cutSeen = true;
            // Final, since `cutSeen` stops the search for gaps.
            minDistance = 0;
        } else if (!cutSeen && maxCount != 0 && tolerance >= kTolerance &&
                   a.GetBoundingBox().Grown(tolerance).Intersects(b.GetBoundingBox())) {
            // The compare is strict: with a tolerance of 0.5, a gap of 0.3 is kept and one of 0.5
            // is not.
            if (const double distance = b.ShortestConnection(a, tolerance, line); distance < tolerance) {
                line.SetFlag(false);
                lines.Append(line);
                minDistance = std::min(minDistance, distance);
            }
        }
    }
};

/// Does `work` as a small job of its own. False when the user has cancelled.
bool Prepare(const char* name, const auto& work) {
    constexpr double kPortion = 5;
    const ProgressJob job(kPortion, name);
    work();
    // Asked only after the work, which itself runs to its end.
    return !Progress::Main().PumpMessages();
}

/// Compares each of `candidates`, which are triangles of `a`, with those of `b` near it. False when the user cancels.
bool CompareAll(const Array<Triangle*>& candidates, const Surface& a, Surface& b, Findings& findings) {
    // Together with the three jobs of 5 that go through `Prepare`, this makes 100.
    constexpr double kPortion = 85;
    constexpr uint32_t kTrianglesPerReport = 1000;
    ProgressJob job(kPortion, "for-loop");
    const QuadTree<Triangle>& tree = b.BuildQuadTree();
    Array<Triangle*> partners;
    for (uint32_t i = 0; i < candidates.Amount() && !findings.IsFull(); ++i) {
        if (i % kTrianglesPerReport == 0 && job.Step(i, candidates.Amount()))
            return false;
        const Triangle3d triangle = candidates[i]->Corners(a);
        // Grown, so that the lookup also finds partners across a gap.
        const BoundingBox reach = triangle.GetBoundingBox().Grown(findings.tolerance);
        if (!reach.Intersects(b.GetFloatBox(true)))
            continue;
        partners.SetLogicalLength(0);
        tree.Lookup3d(reach, partners, b);
        // One compare adds at most one line, so testing before each keeps the number within
        // `maxCount`.
        for (uint32_t k = 0; k < partners.Amount() && !findings.IsFull(); ++k)
            findings.Compare(triangle, partners[k]->Corners(b));
    }
    return true;
}

} // namespace

LineArray Surface::Intersect(Surface& a, Surface& b, bool ignoreSharedEdges, double tolerance, double* minDistance,
                             int maxCount) {
    const BoundingBox reachOfB = b.GetFloatBox(true).Grown(tolerance);
    if (!reachOfB.Intersects(a.GetFloatBox(true)) || Progress::Main().PumpMessages())
        return {};

    // These point into `a.triangles`, which must stay in place until `CompareAll` is done.
    Array<Triangle*> candidates;
    if (!Prepare("MakeQuadTree()", [&] { a.BuildQuadTree(); }) ||
        !Prepare("other.MakeQuadTree()", [&] { b.BuildQuadTree(); }) ||
        !Prepare("Lookup3d()", [&] { a.BuildQuadTree().Lookup3d(reachOfB, candidates, a); }))
        return {};

    Findings findings{ignoreSharedEdges, tolerance, maxCount};
    // Reaching `maxCount` counts as finished; only cancelling skips the distance and `Normalize`.
    if (CompareAll(candidates, a, b, findings)) {
        if (minDistance)
            *minDistance = findings.minDistance;
        findings.lines.Normalize(true, false, true);
    }
    // A member of a local is not moved by itself on return, so the lines would be copied without
    // `std::move`.
    return std::move(findings.lines);
}

} // namespace ZanLib
