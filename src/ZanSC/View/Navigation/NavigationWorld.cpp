#include "ZanSC/View/Navigation/NavigationWorld.h"

#include "GeomEnts/BoundingBox.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace ZanLib {

namespace {

/// The ray is walked in steps of this many metres, then the crossing is halved down to a millimetre.
constexpr double kGroundStep = 2;
constexpr double kGroundPrecision = 1e-3;
constexpr int kMostGroundSteps = 20000;
/// The bounds of a model may have passed through single precision: this share of a coordinate covers the rounding.
constexpr double kSurveyRounding = 1e-6;

/// Collision tests pass through texts and look for the nearest hit.
constexpr std::uint32_t kProbeMode = 0x1 | CollisionMode::Nearest | CollisionMode::NoTexts;

/// The stretch of the ray from `start` along the unit vector `way`, up to `length`, that lies within the box from
/// `low` to `high`, as distances from `start`; nothing when the ray misses it.
std::optional<std::pair<double, double>> SpanWithin(const Point3d& start, const Point3d& way, double length,
                                                    const Point3d& low, const Point3d& high) {
    double from = 0;
    double to = length;
    const double origins[3] = {start.x, start.y, start.z};
    const double ways[3] = {way.x, way.y, way.z};
    const double lows[3] = {low.x, low.y, low.z};
    const double highs[3] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(ways[axis]) < 1e-12) {
            if (origins[axis] < lows[axis] || origins[axis] > highs[axis])
                return std::nullopt;
            continue;
        }
        double enter = (lows[axis] - origins[axis]) / ways[axis];
        double leave = (highs[axis] - origins[axis]) / ways[axis];
        if (enter > leave)
            std::swap(enter, leave);
        from = std::max(from, enter);
        to = std::min(to, leave);
        if (from > to)
            return std::nullopt;
    }
    return std::pair{from, to};
}

} // namespace

std::optional<double> ModelWorld::GroundHeight(const Point3d& point) {
    SCObject* surface = nullptr;
    const double z = m_model.InterpolateZ(point, nullptr, nullptr, true, nullptr, &surface);
    if (!surface || !std::isfinite(z))
        return std::nullopt;
    return z;
}

std::optional<NavigationWorld::Hit> ModelWorld::FirstGroundHit(const Point3d& start, const Point3d& end) {
    const double length = (end - start).Length();
    if (length <= 0)
        return std::nullopt;
    const Point3d way = (end - start) / length;
    const auto above = [&](double along) {
        const Point3d point = start + way * along;
        const std::optional<double> ground = GroundHeight(point);
        return !ground || point.z >= *ground;
    };
    if (!above(0))
        return std::nullopt;
    // Only the stretch over the model can meet its ground. The reach of a pick grows with the distance of the model
    // from its origin, and a model at survey coordinates without an origin would have its ground stepped over.
    double first = 0;
    double last = length;
    m_model.ComputeBounds();
    if (m_model.HasBounds() && m_model.boundsMin.x <= m_model.boundsMax.x) {
        const double margin =
            kGroundStep + kSurveyRounding * std::max({std::fabs(m_model.boundsMin.x), std::fabs(m_model.boundsMin.y),
                                                      std::fabs(m_model.boundsMax.x), std::fabs(m_model.boundsMax.y)});
        const Point3d grow(margin, margin, margin);
        const auto span = SpanWithin(start, way, length, m_model.boundsMin - grow, m_model.boundsMax + grow);
        if (!span)
            return std::nullopt;
        std::tie(first, last) = *span;
    }
    const double step = std::max(kGroundStep, (last - first) / kMostGroundSteps);
    for (double near = first; near < last; near += step) {
        double far = std::min(near + step, last);
        if (above(far))
            continue;
        double low = near;
        while (far - low > kGroundPrecision) {
            const double middle = (low + far) / 2;
            (above(middle) ? low : far) = middle;
        }
        Hit hit{.point = start + way * far};
        Point3d normal;
        m_model.InterpolateZ(hit.point, nullptr, &normal, true);
        if (normal.SquaredLength() > 0)
            hit.normal = normal.Normalized();
        return hit;
    }
    return std::nullopt;
}

std::optional<NavigationWorld::Hit> ModelWorld::FirstHit(const Point3d& start, const Point3d& end, bool withGround) {
    std::optional<Hit> best = withGround ? FirstGroundHit(start, end) : std::nullopt;
    Point3d nearest = best ? best->point : end;

    m_model.SetLookupClient(this);
    for (SCObject* object : m_model.LookupObjects(BoundingBox::FromPoints({start, end}).Grown(1))) {
        Point3d hit = nearest;
        Point3d normal;
        int32_t material = -1;
        if (object->DetectCollision(start, nearest, hit, m_model, kProbeMode, &normal, &material) &&
            (hit - start).SquaredLength() < (nearest - start).SquaredLength() + 1e-12) {
            nearest = hit;
            best = Hit{.point = hit,
                       .normal = normal.SquaredLength() > 0 ? normal.Normalized() : Point3d{0, 0, 1},
                       .object = object,
                       .material = material};
        }
    }
    m_model.SetLookupClient(nullptr);
    // Only what lies before the nearest hit so far is asked for.
    if (movingHit)
        if (std::optional<Hit> moving = movingHit(start, nearest))
            best = moving;
    return best;
}

Point3d ModelWorld::SnapToVertex(const Hit& hit) {
    if (hit.object) {
        // The object's own test knows its vertices.
        const Point3d start = hit.point + hit.normal;
        Point3d snapped = hit.point - hit.normal;
        if (hit.object->DetectCollision(start, snapped, snapped, m_model, kProbeMode | CollisionMode::Snap, nullptr,
                                        nullptr))
            return snapped;
        return hit.point;
    }
    SCObject* surface = nullptr;
    m_model.InterpolateZ(hit.point, nullptr, nullptr, true, nullptr, &surface);
    const auto* triangle = dynamic_cast<const SCTriangle*>(surface);
    if (!triangle)
        return hit.point;
    Point3d nearest = hit.point;
    double best = std::numeric_limits<double>::max();
    for (const uint32_t index : triangle->Indices()) {
        const Point3d corner = m_model.At<SCPoint>(index);
        if (const double distance = (corner - hit.point).SquaredLength(); distance < best) {
            best = distance;
            nearest = corner;
        }
    }
    return nearest;
}

} // namespace ZanLib
