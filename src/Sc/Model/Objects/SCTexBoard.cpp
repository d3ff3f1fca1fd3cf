/*
 * Makes a textured board, a rectangle of two triangles standing on its position, and tests it for
 * hits. AddQuad builds the rectangle from heading, pitch and size for the geometry, for the bounds
 * of tilted boards and for the collision test. InterpolateToGround settles height and slope once
 * and marks the board as placed. The collision test turns the board towards the camera for the
 * moment and lets a segment pass where the texture is transparent.
 */
#include "Sc/Model/Objects/SCTexBoard.h"

#include "GeomEnts/Line.h"
#include "GeomEnts/Plane.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TextureAlpha.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Zan/Random.h"

#include <cmath>
#include <numbers>

namespace ZanLib {
namespace {

constexpr double kTiny = 0.0001;
constexpr double kDegrees = std::numbers::pi / 180;

// A size near 0 means the default of 10, which also keeps the collision test from dividing by a
// width of 0.
double SizeOrTen(double size) {
    return std::abs(size) < kTiny ? 10 : size;
}

/// Varies the heights of boards on placement; seeded, so that a model always comes out the same in one run.
Random& HeightVariation() {
    // All boards draw from this one sequence, so the order in which they are placed decides their
    // heights.
    static Random random(1);
    return random;
}

} // namespace

// The heading is the direction the board faces, and its width runs across that: heading 0 and
// width 4 put `a` at y + 2 and `b` at y - 2. A negative pitch leans the top towards the heading;
// at -90 the board lies flat.
int SCTexBoard::AddQuad(Surface& surface, double extraHeading) const {
    const float angle = float((heading + extraHeading) * kDegrees);
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    double ts = 0;
    double tc = 1;
    if (flags & BoardFlag::Pitched) {
        ts = std::sin(-pitch * kDegrees);
        tc = std::cos(-pitch * kDegrees);
    }
    const double h = SizeOrTen(width) / 2;
    const double H = SizeOrTen(height);
    const Point3d a(position.x - h * s, position.y + h * c, position.z);
    const Point3d b(position.x + h * s, position.y - h * c, position.z);
    const Point3d lift(ts * c * H, ts * s * H, H * tc);

    if (surface.texCoords)
        while (surface.texCoords->Amount() < surface.Amount())
            surface.texCoords->Append({0, 0});
    const uint32_t first = surface.Amount();
    // DetectCollision relies on this order: foot `a`, foot `b`, then the tops above `b` and `a`.
    for (const Point3d& corner : {a, b, b + lift, a + lift})
        surface.Append(corner);
    if (surface.texCoords)
        for (const Surface::TexCoord coordinate :
             {Surface::TexCoord{0.9999f, 0.0001f}, {0.0001f, 0.0001f}, {0.0001f, 0.9999f}, {0.9999f, 0.9999f}})
            surface.texCoords->Append(coordinate);
    for (const uint32_t index : {surface.AddTriangle(first, first + 1, first + 2, uint32_t(material)),
                                 surface.AddTriangle(first + 2, first + 3, first, uint32_t(material))}) {
        surface.triangles[index].info = infoIndex;
        surface.triangles[index].group = groupId;
    }
    return 2;
}

int SCTexBoard::AddCrossedGeometry(Surface& surface, bool crossed) const {
    const int count = AddQuad(surface, 0);
    return crossed && (flags & BoardFlag::Crossed) ? count + AddQuad(surface, 90) : count;
}

int SCTexBoard::GenerateGeometry(Surface& surface, const SCFile& /*model*/) {
    return AddQuad(surface, 0);
}

BoundingBox SCTexBoard::GetBounds(const SCFile& /*model*/, bool /*fullExtent*/) {
    BoundingBox box;
    // The square box holds the upright board at any heading. Its heights are added only once
    // placed, because z is not final before.
    if (!(flags & (BoardFlag::Pitched | BoardFlag::TiltsToViewer))) {
        box.IncludeX(position.x - width / 2);
        box.IncludeX(position.x + width / 2);
        box.IncludeY(position.y - width / 2);
        box.IncludeY(position.y + width / 2);
        if (flags & BoardFlag::Placed) {
            box.IncludeZ(position.z);
            box.IncludeZ(position.z + height);
        }
        return box;
    }
    Surface quad;
    AddQuad(quad, 0);
    return quad.GetBoundingBox();
}

int SCTexBoard::InterpolateToGround(SCFile& model) {
    // The steps below add to or reinterpret z and height, so they must not run twice.
    if (flags & BoardFlag::Placed)
        return 1;
    Point3d n(0, 0, 1);
    const double ground = model.InterpolateZ({position.x, position.y, 0}, nullptr, &n);
    if ((flags & BoardFlag::FollowSlope) && !(flags & BoardFlag::KeepOrientation)) {
        // Makes the board stand along the ground's normal. Level ground gives pitch 0; a slope of
        // 30 degrees falling towards +x gives pitch -30 and heading 0, which leans the top
        // downhill.
        pitch = std::atan2(n.z, std::sqrt(n.x * n.x + n.y * n.y)) / kDegrees - 90;
        heading = 90 - std::atan2(n.x, n.y) / kDegrees;
        flags &= ~(BoardFlag::TiltsToViewer | BoardFlag::FollowSlope);
        flags |= BoardFlag::Pitched;
    }
    if (flags & BoardFlag::RandomHeight) {
        const double r = HeightVariation().Next();
        // Here z comes in as the height of the top and `height` as the share by which it varies.
        // Top 110, ground 100 and share 0.2 give 8 for a draw of 0 and 10 for half of kMax.
        height = (position.z - ground) * std::abs(r / Random::kMax * 2 * height + (1 - height));
        position.z = ground;
    } else {
        position.z += ground;
    }
    // Stays just above kTiny, since SizeOrTen would turn a smaller height into 10.
    if (std::abs(height) < kTiny)
        height = 0.0002;
    flags |= BoardFlag::Placed;
    DropCaches();
    return 1;
}

int SCTexBoard::Transform(const SCFile& /*model*/, const Point3d& offset) {
    position += offset;
    DropCaches();
    return 1;
}

// Unlike a pipe's test, this one does not compare with the `hit` passed in, so a caller that wants
// the nearest must compare for itself.
bool SCTexBoard::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model,
                                 uint32_t mode, Point3d* normal, int32_t* material_) {
    const SceneContext& scene = SceneContext::Current();
    if (!IsVisible(model) || !scene.showTexBoards)
        return false;

    // A board that turns to the camera is hit as it is seen.
    const double keptHeading = heading;
    const double keptPitch = pitch;
    const uint32_t keptFlags = flags;
    if (flags & (BoardFlag::Crossed | BoardFlag::TiltsToViewer)) {
        const Point3d eye = scene.position - scene.direction * 50;
        const float dx = float(position.x - eye.x);
        const float dy = float(position.y - eye.y);
        const float dz = float(position.z - eye.z);
        float s = std::sqrt(dx * dx + dy * dy);
        if (dx < 0 && dy < 0)
            s = -s;
        // The heading from the eye to the board, so that its width lies across the view: dx 1 and
        // dy 1 give 45.
        if (flags & BoardFlag::Crossed)
            heading = std::atan2(-dy, dx) / -kDegrees;
        if (flags & BoardFlag::TiltsToViewer) {
            pitch = std::atan2(dz, s) / -kDegrees;
            flags |= BoardFlag::Pitched;
        }
    }
    Surface quad;
    AddQuad(quad, 0);
    // AddQuad reads the members, so they are changed only around that call and restored before any
    // return.
    heading = keptHeading;
    pitch = keptPitch;
    flags = keptFlags;
    const Point3d p[4] = {quad[0], quad[1], quad[2], quad[3]};

    Point3d crossing;
    Point3d result;
    if (!IntersectSegmentTriangle(start, end, p[0], p[1], p[2], crossing, result, 0, nullptr) &&
        !IntersectSegmentTriangle(start, end, p[2], p[3], p[0], crossing, result, 0, nullptr))
        return false;

    const double boardWidth = SizeOrTen(width);
    // Distance from the side p[0] to p[3] as a share of the width, kept just inside 0 to 1: 1 out
    // of 4 gives 0.2505.
    const double u = Line(p[0], p[3]).Distance2D(crossing) / boardWidth * 0.998 + 0.001;
    // A board lying flat has no height to divide by and takes 0.
    const double v = p[2].z == p[0].z ? 0 : (crossing.z - p[0].z) / (p[2].z - p[0].z) * 0.989;
    if (u < 0 || u > 1 || v < 0 || v > 1)
        return false;
    if (const SCMaterial* front = model.Find<SCMaterial>(uint16_t(material)))
        if (IsTextureTransparentAt(front->texture.name, u, v))
            return false;

    const bool fromBehind = (flags & BoardFlag::TwoSided) && CrossProduct2D(p[1] - p[0], start - p[0]) < 0;
    if (material_)
        *material_ = fromBehind ? backMaterial : material;
    Point3d n(0, 0, 1);
    TriangleNormal(p[0], p[1], p[2], n);
    n = FacingStart(n, start, end);
    if (normal)
        *normal = n;
    hit = crossing;
    if (mode & CollisionMode::Respond) {
        const double beyond = std::abs(DotProduct(end - p[0], n));
        // Pushes the end back out in front of the board: a start 1 before it and an end 2 behind
        // it, straight through, move the end by 3 to 1 before it.
        hit = end + n * (Distance(start, crossing) + beyond);
    } else if (mode & CollisionMode::Snap) {
        // The four corners and the middles of the top and foot edges.
        const Point3d candidates[] = {p[0], p[1], p[2], p[3], (p[3] + p[2]) / 2, (p[0] + p[1]) / 2};
        hit = NearestOf(candidates, crossing);
    }
    return true;
}

} // namespace ZanLib
