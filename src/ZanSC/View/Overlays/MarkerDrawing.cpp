/*
 * Draws viewpoint markers as balls that keep their size on screen, and the text box of the current
 * one, with fixed-function OpenGL. `DrawMarker` measures with the matrices in force, so the
 * model's camera must be set when it is called. `DrawMarkerLabel` sets up a projection in window
 * pixels of its own, and gets its corner from `PlaceMarkerLabel`, which is arithmetic alone and
 * needs no OpenGL.
 */
#include "ZanSC/View/Overlays/MarkerDrawing.h"

#include "Sc/Model/SCFile.h"
#include "Sc/Paths/ViewpointList.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace ZanLib {
namespace {

constexpr std::string_view kLabelFace = "Courier New";
constexpr int kLabelSize = 11;
constexpr int kLineGap = 3;
constexpr int kMargin = 5;
// Both the distance in pixels from the pointer to the box and how far past the right or bottom
// edge the pointer may go before the box is dropped.
constexpr int kPointerGap = 25;
constexpr std::uint32_t kLabelBackground = 0x00E1FFFF;
constexpr std::uint32_t kBlack = 0;
/// How much of a marker shows through what hides it.
constexpr std::uint8_t kHiddenAlpha = 80;

/// Each byte of red, green and blue raised by `amount`, at most to 255; the alpha is kept.
std::uint32_t Lighter(std::uint32_t colour, int amount) {
    std::uint32_t result = colour & 0xFF000000;
    // Without the limit, a byte of 200 raised by 90 would give 290 and spill into the next colour.
    for (const int shift : {0, 8, 16})
        result |= std::uint32_t(std::min(255, int(colour >> shift & 0xFF) + amount)) << shift;
    return result;
}

/// A disc facing the eye round the origin of the current model-view matrix, `radius` long, at a depth `lift` nearer.
void DrawDisc(double radius, double lift, std::uint32_t colour, std::uint8_t alpha, double dx = 0, double dy = 0) {
    constexpr int kSegments = 24;
    // The top byte of `colour` is dropped; `alpha` takes its place.
    GLSetFlatColorAlpha((colour & 0xFFFFFF) | std::uint32_t(alpha) << 24, true);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(dx, dy, lift);
    // One vertex more than there are segments: the last falls on the first and closes the fan.
    for (int i = 0; i <= kSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / kSegments;
        glVertex3d(dx + radius * std::cos(angle), dy + radius * std::sin(angle), lift);
    }
    glEnd();
}

/// Draws a ball of `ballSize` pixels across at `point`, whose rim of `rimSize` / 2 pixels is in `rim`, facing the eye
/// and only faintly seen through what stands before it.
void DrawMarkerSymbol(const Point3d& point, std::uint32_t ball, std::uint32_t rim, float rimSize, float ballSize) {
    const auto [modelView, projection, viewport] = GLTransforms::Current();
    // Both values are divisors below.
    if (viewport[3] <= 0 || projection[5] == 0)
        return;

    // The point in the eye's frame, and how long one pixel is there.
    const auto& m = modelView;
    // OpenGL stores matrices column by column, so a row steps by four and the translation is in
    // elements 12 to 14.
    const double eyeX = m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12];
    const double eyeY = m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13];
    const double eyeZ = m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14];
    // In a perspective view this is the distance before the eye, so 0 or less means a point level
    // with the eye or behind it. In a parallel view it is the same for every point.
    const double clipW = projection[11] * eyeZ + projection[15];
    if (clipW <= 0)
        return;
    // The viewport's height spans 2 after the division by `clipW`. With `clipW` 100,
    // `projection[5]` 2 and 800 pixels, a pixel is 0.125 units long, and a ball of 12 pixels gets
    // a radius of 0.75.
    const double pixel = 2 * clipW / (projection[5] * viewport[3]);

    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT |
                                      GL_POLYGON_BIT | GL_FOG_BIT | GL_COLOR_BUFFER_BIT);
    const GLMatrixScope matrix;
    // Only the translation is put back, so the discs lie square to the line of sight however the
    // camera is turned.
    glLoadIdentity();
    glTranslated(eyeX, eyeY, eyeZ);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    // Where the depth buffer cannot tell the small lifts apart, equal depths still let the later
    // disc cover the earlier one.
    glDepthFunc(GL_LEQUAL);
    const double radius = ballSize / 2 * pixel;
    const double rimWidth = rimSize / 2 * pixel;
    const auto draw = [&](std::uint8_t alpha) {
        DrawDisc(radius, 0, rim, alpha);
        // The eye looks along negative z, so a positive lift brings a disc nearer and keeps it in
        // front of the rim.
        DrawDisc(radius - rimWidth, pixel * 0.01, ball, alpha);
        // A glint up on the left makes the disc a ball.
        DrawDisc(radius / 4, pixel * 0.02, Lighter(ball, 90), alpha, -radius / 3, radius / 3);
    };
    // A marker behind a house can still be found.
    glDisable(GL_DEPTH_TEST);
    // The faint pass leaves the depth buffer alone, so the opaque pass is tested only against what
    // was drawn before this marker.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(kHiddenAlpha);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Where nothing stands before the marker this covers the faint ball; elsewhere the depth test
    // rejects it and the faint one stays.
    draw(255);
}

// The lines are views into `text`, which must outlive them. A line break at the end adds no empty
// line, but two in a row give one between them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

void FillRectangle(int x, int y, int width, int height, std::uint32_t colour) {
    GLSetFlatColor(colour);
    glRecti(x, y, x + width, y + height);
}

} // namespace

GLTransforms GLTransforms::Current() {
    GLTransforms transforms;
    glGetDoublev(GL_MODELVIEW_MATRIX, transforms.modelView.data());
    glGetDoublev(GL_PROJECTION_MATRIX, transforms.projection.data());
    glGetIntegerv(GL_VIEWPORT, transforms.viewport.data());
    return transforms;
}

void DrawMarker(View& view, const ViewpointMarker& marker, MarkerColour colour) {
    if (!marker.Exists())
        return;
    const auto [ball, rim] = MarkerShades(colour, marker.highlighted);
    // The matrices work relative to the header's origin. `MarkerOverlay::RememberOnScreen`
    // subtracts it too, so that the pointer finds the ball where it is drawn.
    DrawMarkerSymbol(marker.position - view.map->header.origin, ball, rim, kMarkerRimSize, kMarkerBallSize);
}

std::optional<std::pair<int, int>> PlaceMarkerLabel(std::pair<int, int> info, std::pair<int, int> pointer,
                                                    std::pair<int, int> block, std::pair<int, int> window) {
    // Places one axis; the two do not affect each other. In a room of 800, a box of 200 goes to
    // 125 for a pointer at 100, and to 465, before the pointer, for one at 700.
    const auto place = [](int rested, int now, int size, int room) -> std::optional<int> {
        if (now > room + kPointerGap)
            return std::nullopt;
        int corner = rested + kPointerGap;
        if (corner + size + 2 * kMargin > room) {
            // The turned box is set off from the pointer as it is now, the other from where it
            // rested.
            corner = now - kPointerGap - size - 2 * kMargin;
            if (corner <= 0)
                corner = room - 2 * kMargin - size;
            // A box larger than the window starts at its edge, so that the beginning of the text
            // is seen.
            if (corner <= 0)
                corner = 0;
        }
        return corner;
    };
    const std::optional<int> x = place(info.first, pointer.first, block.first, window.first);
    const std::optional<int> y = place(info.second, pointer.second, block.second, window.second);
    if (!x || !y)
        return std::nullopt;
    return std::pair(*x, *y);
}

void DrawMarkerLabel(View& view, const ViewpointMarker& marker) {
    if (!marker.highlighted || !marker.infoShown || view.mouseButtons != 0)
        return;
    // `lines` points into this text, so it has to live until the last line is drawn.
    const String text = MarkerLabel(marker);
    const std::vector<std::string_view> lines = SplitLines(text.View());
    int width = 0;
    for (const std::string_view line : lines)
        width = std::max(width, GetTextWidthWithFont(kLabelFace, line, kLabelSize));
    const int advance = kLabelSize + kLineGap;
    const int height = advance * static_cast<int>(lines.size());
    const std::optional<std::pair<int, int>> corner = PlaceMarkerLabel(
        {marker.infoX, marker.infoY}, {view.mouseX, view.mouseY}, {width, height}, {view.width, view.height});
    if (!corner)
        return;

    const GLAttributeScope attributes(GL_ALL_ATTRIB_BITS);
    const GLMatrixScope projection(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped so that y grows downwards, like the pointer's coordinates. The
    // near plane lies just beyond 0 to keep z = 0 inside.
    glOrtho(0, view.width, view.height, 0, -0.001, 1.0);
    const GLMatrixScope modelView;
    glLoadIdentity();
    // The corner counts from the whole window, so a viewport covering only part of it would shift
    // and shrink the box.
    glViewport(0, 0, view.width, view.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glShadeModel(GL_FLAT);

    const auto [x, y] = *corner;
    FillRectangle(x, y, width + 2 * kMargin, height + 2 * kMargin, kBlack);
    // One pixel smaller on each side, which leaves the black below as a border.
    FillRectangle(x + 1, y + 1, width + 2 * kMargin - 2, height + 2 * kMargin - 2, kLabelBackground);
    // `glRasterPos2i` takes over the colour in force when it is called, so black has to be set
    // first.
    GLSetFlatColor(kBlack);
    // Text stands on its raster position, so the first line starts one text height below the
    // margin: 116 for a box at 100, then 130.
    int baseline = y + kMargin + kLabelSize;
    for (const std::string_view line : lines) {
        glRasterPos2i(x + kMargin, baseline);
        DrawTextWithFont(kLabelFace, line, kLabelSize);
        baseline += advance;
    }
}

} // namespace ZanLib
