// The line boxes of a 3D text, which stand for its lettering in bounds and collision.

#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/Seams/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {
namespace {

/// The thickness of a line's box, whatever the text's depth.
constexpr double kBoxDepth = 0.2;
/// A centred line is drawn slightly right of the middle.
constexpr double kCentreShare = 0.46;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// Every line feed and every carriage return ends a line, and so does the end of the text.
int CountLineEnds(std::string_view text) {
    return int(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r')) + 1;
}

} // namespace

double SCText::FirstLineShift() const {
    const int lineEnds = CountLineEnds(text.View());
    if (attribs & TextFlag::AlignMiddle)
        return (lineEnds + 1) * kLinePitch * 0.5 - kLinePitch;
    if (attribs & TextFlag::AlignBottom)
        return lineEnds * kLinePitch;
    if (attribs & TextFlag::AlignTop)
        return -kLinePitch;
    return 0;
}

double SCText::LineShift(double lineWidth) const {
    if (attribs & TextFlag::AlignCenter)
        return -kCentreShare * lineWidth;
    if (attribs & TextFlag::AlignRight)
        return -lineWidth;
    return 0;
}

void SCText::AddLineBox(double w, double h, double y0, double dx, double dy) {
    const auto first = uint32_t(m_boxPoints.size());
    for (const auto& [x, y, z] : {std::array<double, 3>{0, 0, 0},
                                  {0, h, 0},
                                  {0, h, kBoxDepth},
                                  {0, 0, kBoxDepth},
                                  {w, 0, 0},
                                  {w, h, 0},
                                  {w, h, kBoxDepth},
                                  {w, 0, kBoxDepth}}) {
        Point3d corner((x + dx) * width, (y + dy) * height + y0, z);
        Point3d::RotateAroundAxis(corner, {1, 0, 0}, zrotation * kRadiansPerDegree);
        m_boxPoints.push_back(corner);
    }
    const uint32_t b = first;
    for (const std::array<uint32_t, 4>& quad : {std::array<uint32_t, 4>{b, b + 1, b + 2, b + 3},
                                                {b, b + 1, b + 5, b + 4},
                                                {b + 2, b + 1, b + 5, b + 6},
                                                {b + 3, b + 2, b + 6, b + 7},
                                                {b, b + 3, b + 7, b + 4},
                                                {b + 4, b + 5, b + 6, b + 7}})
        m_boxQuads.push_back(quad);
}

bool SCText::BuildGeometry() {
    m_geometryTried = true;
    m_boxPoints.clear();
    m_boxQuads.clear();
    m_bounds.reset();
    const std::string_view all = text.View();
    if (all.empty())
        return false;

    TextMeasurer& measurer = TextMeasurer::Current();
    const double dy = FirstLineShift();
    double y0 = 0;
    for (size_t begin = 0; begin <= all.size();) {
        const size_t feed = std::min(all.find('\n', begin), all.size());
        const std::string_view line = all.substr(begin, feed - begin);
        const std::optional<TextExtent> extent = measurer.GetRelativeExtent(font.View(), line);
        if (!extent) {
            m_boxPoints.clear();
            m_boxQuads.clear();
            return false;
        }
        AddLineBox(extent->width, extent->height, y0, LineShift(extent->width), dy);
        y0 -= height * kLinePitch;
        begin = feed + 1;
    }

    // The box holds the text as it is turned, so that a turned text is neither culled nor missed. One that turns
    // to the camera gets a square that any heading keeps it in, reaching as far as its farthest corner, so that a
    // right-aligned or lowered text keeps its box too.
    BoundingBox box;
    for (Point3d corner : m_boxPoints) {
        if (!(attribs & TextFlag::FacesCamera))
            Point3d::RotateAround(corner, {}, rotation * kRadiansPerDegree);
        box.Include(corner);
    }
    if (attribs & TextFlag::FacesCamera) {
        const double reach =
            std::max({std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY), std::fabs(box.maxY)});
        box.minX = box.minY = -reach;
        box.maxX = box.maxY = reach;
    }
    box.Translate(position);
    m_bounds = box;
    return true;
}

bool SCText::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                             Point3d* normal, int32_t* material_) {
    if ((mode & CollisionMode::NoTexts) || !IsVisible(model) || !SceneContext::Current().showBlocks)
        return false;
    const BoundingBox box = GetBounds(model);
    if (!box.Intersects(BoundingBox::FromPoints({start, end})) || m_boxQuads.empty())
        return false;

    double best = Distance(start, hit);
    bool found = false;
    Point3d kept;
    Point3d keptNormal(0, 0, 1);
    for (const std::array<uint32_t, 4>& quad : m_boxQuads) {
        Point3d c[4];
        for (int k = 0; k < 4; ++k) {
            c[k] = m_boxPoints[quad[k]];
            Point3d::RotateAround(c[k], {}, rotation * kRadiansPerDegree);
            c[k] += position;
        }
        for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 3}}) {
            Point3d crossing;
            Point3d result;
            if (!IntersectSegmentTriangle(start, end, c[0], c[a], c[b], crossing, result, mode, nullptr))
                continue;
            const double distance = Distance(start, crossing);
            if (distance >= best)
                continue;
            best = distance;
            kept = result;
            found = true;
            keptNormal = Point3d(0, 0, 1);
            TriangleNormal(c[0], c[1], c[2], keptNormal);
        }
    }
    if (!found)
        return false;
    hit = kept;
    if (material_)
        *material_ = material;
    if (normal)
        *normal = FacingStart(keptNormal, start, end);
    return true;
}

} // namespace ZanLib
