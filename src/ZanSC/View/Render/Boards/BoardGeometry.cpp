/*
 * Works out the four corners, texture coordinates and normal of a flat upright picture from its
 * flags, its size and the eye, plus a centre and a wind shear for its callers. The quad comes from
 * one of two paths: an axis leaned by heading and pitch with the board spun round it, or a yaw
 * with a lean along it. No state is kept, so equal arguments give equal results.
 */
#include "ZanSC/View/Render/Boards/BoardGeometry.h"

#include "Sc/Model/Objects/SCTexBoard.h"

#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

/// The eye is taken this far behind the camera, so that near boards do not swing round.
constexpr double kEyeBehind = 50;
constexpr float kEdge = 0.0001f;
constexpr float kFrontLayerOffset = 0.9998f;

constexpr double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

bool HasNaN(const Point3d& point) {
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

double SizeOr(double size, double fallback) {
    return std::fabs(size) < 0.0001 ? fallback : size;
}

// Layer 2 mirrors the picture: its first u is 1 - 0.0001 - 0.9998 = 0.0001 and its second 0.9999,
// the reverse of the other layers.
std::array<std::array<float, 2>, 4> TexCoords(int layer) {
    const float t = layer == 2 ? kFrontLayerOffset : 0;
    return {{{1 - kEdge - t, kEdge}, {t + kEdge, kEdge}, {t + kEdge, 1 - kEdge}, {1 - kEdge - t, 1 - kEdge}}};
}

} // namespace

// Uses the stored height, so a board of height 0 gives its foot, although its quad would take the
// texture's repeat height.
Point3d BoardCentre(const SCTexBoard& board) {
    return board.position + Point3d(0, 0, board.height / 2);
}

double WindSwayShear(double seconds, std::uint32_t bundle) {
    const double t = seconds * 1000 / 800 + bundle / 2.5;
    return std::sin(t / 1.7) / 70 + std::sin(t) / 40;
}

std::optional<BoardQuad> ComputeBoardQuad(const SCTexBoard& board, const BoardView& view, int layer) {
    const bool twoSided = board.flags & BoardFlag::TwoSided;
    const bool facesCamera = board.flags & BoardFlag::Crossed;
    if (board.hidden || (layer >= 1 && !twoSided))
        return std::nullopt;

    // Yaw 0 faces +x. With d = (0, 10) the eye lies towards -y, and cameraYaw is -90 degrees.
    const Point3d eye = view.cameraPosition - view.viewDirection.Normalized() * kEyeBehind;
    const Point3d d = board.position - eye;
    const double cameraYaw = -std::atan2(d.y, -d.x);
    double horizontal = std::hypot(d.x, d.y);
    if (d.x < 0 && d.y < 0)
        horizontal = -horizontal;
    const double elevation = std::atan2(d.z, horizontal);
    const bool turnedAway = !facesCamera && std::fabs(board.heading - cameraYaw * 180 / std::numbers::pi) > 90;
    const double facing = turnedAway ? elevation : -elevation;

    const double yaw = facesCamera ? cameraYaw : ToRadians(board.heading);
    double s = 0;
    double c = 1;
    // A pitch of 30 gives s = -0.5 and c = 0.87, so the top leans back from the heading. Pitch
    // wins over tilting to the viewer.
    if (board.flags & BoardFlag::Pitched) {
        s = std::sin(ToRadians(-board.pitch));
        c = std::cos(ToRadians(-board.pitch));
    } else if (board.flags & BoardFlag::TiltsToViewer) {
        s = -std::sin(facing);
        c = std::fabs(std::cos(facing));
    }
    double sinYaw = std::sin(yaw);
    double cosYaw = std::cos(yaw);
    // Half a turn with the lean negated swaps A and B but keeps the top in place: the same
    // rectangle, wound the other way, with the opposite normal.
    if (layer >= 1) {
        sinYaw = -sinYaw;
        cosYaw = -cosYaw;
        s = -s;
    }

    const double h = SizeOr(board.height, view.repeatHeight);
    const double w = SizeOr(board.width, view.repeatWidth);
    BoardQuad quad;
    quad.texCoords = TexCoords(layer);
    const Point3d& p = board.position;

    if (facesCamera && (board.flags & BoardFlag::Pitched)) {
        const Point3d toBoard = (p - eye).Normalized();
        const double heading = ToRadians(board.heading);
        const double up = ToRadians(board.pitch + 90);
        // At pitch 0 this is straight up; the board then turns about it to the eye.
        const Point3d u(std::cos(heading) * std::cos(up), std::sin(heading) * std::cos(up), std::sin(up));
        const Point3d right = CrossProduct(toBoard, u).Normalized();
        const Point3d a = p + right * (w / 2);
        const Point3d b = p - right * (w / 2);
        quad.corners = {a, b, b + u * h, a + u * h};
        quad.normal = CrossProduct(right, u).Normalized();
    } else {
        const Point3d a(p.x - w / 2 * sinYaw, p.y + w / 2 * cosYaw, p.z);
        const Point3d b(p.x + w / 2 * sinYaw, p.y - w / 2 * cosYaw, p.z);
        const Point3d top(s * cosYaw * h, s * sinYaw * h, c * h);
        quad.corners = {a, b, b + top, a + top};
        // Square to the board: its bottom edge runs along (-sin, cos) and its top leans along (cos, sin).
        quad.normal = {c * cosYaw, c * sinYaw, -s};
    }
    for (const Point3d& corner : quad.corners)
        if (HasNaN(corner))
            return std::nullopt;
    return quad;
}

} // namespace ZanLib
