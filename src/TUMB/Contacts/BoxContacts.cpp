#include "TUMB/Contacts/BoxContacts.h"

#include "TUMB/Base3D/Matrix.h"
#include "TUMB/Base3D/Segment.h"

#include <algorithm>
#include <limits>

namespace TUMB_Base3D {
namespace {

// The axes that can separate two boxes: three faces of each, and the nine cross products of their edges.
constexpr int kFirstFaceOfB = 3;
constexpr int kFirstEdgePair = 6;
constexpr int kAxisCount = 15;

constexpr double kParallelEdgesDepth = 0.0001;

double Sign(double value) {
    return value > 0 ? 1 : -1;
}

/// The corner of the box that lies farthest along `direction` (`side` 1) or against it (-1), in the box's frame.
BVector FarthestCorner(const BOrientedBox& box, const BVector& direction, double side) {
    const BVector local = WorldToBox(box, direction);
    const BVector& half = box.m_dHalfExtent;
    return BVector(Sign(local.x) * half.x, Sign(local.y) * half.y, Sign(local.z) * half.z) * side;
}

/// Where the box's edge along its axis `edge` starts that runs through `corner`.
BVector EdgeStart(const BOrientedBox& box, int edge, BVector corner) {
    corner[edge] = -box.m_dHalfExtent[edge];
    return box.m_vCenter + BoxToWorld(box, corner);
}

/// Two boxes, seen along one axis.
struct Projection {
    double offset; ///< From the centre of A to that of B.
    double reachA;
    double reachB;
    double reach; ///< Of both, summed term by term as the separation test has always done it.

    [[nodiscard]] double Overlap() const { return reach - std::abs(offset); }
};

class BoxPair {
public:
    BoxPair(const BOrientedBox& a, const BOrientedBox& b)
        : m_a(a), m_b(b), m_offsetInA(WorldToBox(a, b.m_vCenter - a.m_vCenter)),
          m_offsetInB(WorldToBox(b, b.m_vCenter - a.m_vCenter)),
          m_cosines(B3x3Matrix::FromColumns(WorldToBox(a, b.m_vAxis[0]), WorldToBox(a, b.m_vAxis[1]),
                                            WorldToBox(a, b.m_vAxis[2]))) {}

    /// The cross product of two edges is not normalised for this.
    [[nodiscard]] Projection Project(int axis) const {
        const BVector& halfA = m_a.m_dHalfExtent;
        const BVector& halfB = m_b.m_dHalfExtent;
        const B3x3Matrix& r = m_cosines;
        if (axis < kFirstFaceOfB) {
            const BVector terms = Terms(halfB, r.Row(axis));
            return {m_offsetInA[axis], halfA[axis], terms.x + terms.y + terms.z,
                    halfA[axis] + terms.x + terms.y + terms.z};
        }
        if (const int face = axis - kFirstFaceOfB; axis < kFirstEdgePair) {
            const BVector terms = Terms(halfA, r.Column(face));
            const double reachA = terms.x + terms.y + terms.z;
            return {m_offsetInB[face], reachA, halfB[face], reachA + halfB[face]};
        }

        const auto [i, k, l, j, m, p] = EdgePair(axis);
        const double a1 = halfA[k] * std::abs(r(l, j));
        const double a2 = halfA[l] * std::abs(r(k, j));
        const double b1 = halfB[m] * std::abs(r(i, p));
        const double b2 = halfB[p] * std::abs(r(i, m));
        return {m_offsetInA[l] * r(k, j) - m_offsetInA[k] * r(l, j), a1 + a2, b1 + b2, a1 + a2 + b1 + b2};
    }

    /// Negative when the axis separates the boxes; nothing when it has no direction.
    [[nodiscard]] std::optional<double> Penetration(int axis) const {
        const double overlap = Project(axis).Overlap();
        if (axis < kFirstEdgePair)
            return overlap;
        if (axis == kFirstEdgePair) {
            const double length = BVector(0, m_cosines(0, 1), m_cosines(0, 2)).Length();
            return length <= BVector::kTolerance ? kParallelEdgesDepth : overlap / length;
        }
        const EdgePair edges(axis);
        const double length = BVector(0, m_cosines(edges.k, edges.j), m_cosines(edges.l, edges.j)).Length();
        return length == 0 ? std::nullopt : std::optional(overlap / length);
    }

    [[nodiscard]] BContact ContactOn(int axis, double depth) const {
        if (axis >= kFirstEdgePair)
            return EdgeContact(axis, depth);

        const double towardsB = Sign(Project(axis).offset);
        const bool faceOfA = axis < kFirstFaceOfB;
        const BVector& face = faceOfA ? m_a.m_vAxis[axis] : m_b.m_vAxis[axis - kFirstFaceOfB];
        const BOrientedBox& intruder = faceOfA ? m_b : m_a;
        const BVector corner = FarthestCorner(intruder, face, faceOfA ? -towardsB : towardsB);
        return {face * -towardsB, intruder.m_vCenter + BoxToWorld(intruder, corner), depth};
    }

private:
    /// Edge `i` of A and edge `j` of B, each followed by the box's other two axes in cyclic order.
    struct EdgePair {
        explicit EdgePair(int axis)
            : i((axis - kFirstEdgePair) / 3), k((i + 1) % 3), l((i + 2) % 3), j((axis - kFirstEdgePair) % 3),
              m((j + 1) % 3), p((j + 2) % 3) {}
        int i, k, l, j, m, p;
    };

    /// How far each half-extent reaches along a direction with these cosines to the box's axes.
    static BVector Terms(const BVector& half, const BVector& cosines) {
        return {half.x * std::abs(cosines.x), half.y * std::abs(cosines.y), half.z * std::abs(cosines.z)};
    }

    [[nodiscard]] BContact EdgeContact(int axis, double depth) const {
        const EdgePair edges(axis);
        const BVector& edgeA = m_a.m_vAxis[edges.i];
        const BVector& edgeB = m_b.m_vAxis[edges.j];
        const BVector across = Cross(edgeA, edgeB);
        const Projection seen = Project(axis);
        const double offset = seen.offset;

        const BVector startA = EdgeStart(m_a, edges.i, FarthestCorner(m_a, across, Sign(offset * seen.reachA)));
        const BVector startB = EdgeStart(m_b, edges.j, FarthestCorner(m_b, -across, -Sign(-offset * seen.reachB)));
        const auto [t, u] = LineClosestApproach(startA, edgeA, startB, edgeB);

        // Edges that meet exactly give no direction; then the axis itself serves.
        BContact contact{across.Normalized() * -Sign(offset), startA + edgeA * t, depth};
        NormalizeOrKeep(contact.normal, startB + edgeB * u - contact.point);
        return contact;
    }

    const BOrientedBox& m_a;
    const BOrientedBox& m_b;
    BVector m_offsetInA;
    BVector m_offsetInB;
    B3x3Matrix m_cosines; ///< Between axis `row` of A and axis `column` of B.
};

/// Pushes a ball whose `center`, in the box's frame, lies inside the box out through the nearest face.
BContact ContactFromInside(const BOrientedBox& box, BVector center, double radius) {
    BVector depths;
    for (int i = 0; i < 3; ++i)
        depths[i] = box.m_dHalfExtent[i] - std::abs(center[i]) + radius;
    const auto isShallowest = [&](int i) { return depths[i] < depths[(i + 1) % 3] && depths[i] < depths[(i + 2) % 3]; };
    const int face = isShallowest(0) ? 0 : isShallowest(1) ? 1 : 2;

    const double side = Sign(center[face]);
    center[face] = side * box.m_dHalfExtent[face];
    return {box.m_vAxis[face] * -side, box.m_vCenter + BoxToWorld(box, center), depths[face]};
}

} // namespace

bool BoxesOverlap(const BOrientedBox& a, const BOrientedBox& b) {
    const BoxPair pair(a, b);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (pair.Project(axis).Overlap() < 0)
            return false;
    }
    return true;
}

std::optional<BContact> BoxBoxContact(const BOrientedBox& a, const BOrientedBox& b) {
    const BoxPair pair(a, b);
    double depth = std::numeric_limits<float>::max();
    std::optional<int> shallowest;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const double penetration = pair.Penetration(axis).value_or(depth);
        if (penetration < 0)
            return std::nullopt;
        if (penetration < depth) {
            depth = penetration;
            shallowest = axis;
        }
    }
    return shallowest ? std::optional(pair.ContactOn(*shallowest, depth)) : std::nullopt;
}

std::optional<BContact> BoxSphereContact(const BOrientedBox& box, const BBall& ball) {
    const BVector center = WorldToBox(box, ball.m_vCenter - box.m_vCenter);
    BVector nearest;
    for (int i = 0; i < 3; ++i)
        nearest[i] = std::min(std::max(center[i], -box.m_dHalfExtent[i]), box.m_dHalfExtent[i]);

    const double distance = (nearest - center).Length();
    if (distance == 0)
        return ContactFromInside(box, center, ball.m_dRadius);
    if (distance > ball.m_dRadius)
        return std::nullopt;
    return BContact{BoxToWorld(box, (nearest - center) / distance), box.m_vCenter + BoxToWorld(box, nearest),
                    ball.m_dRadius - distance};
}

} // namespace TUMB_Base3D
