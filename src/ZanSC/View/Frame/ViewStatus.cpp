/*
 * Writes the status line and the caption over the finished picture and brings the frame's
 * statistics up to date. `DrawStatus` runs after the viewports, when the counts of what was drawn
 * are complete. `FormatStatusLine` picks one of three layouts by `followGround`, and features add
 * their own texts through `Notify`. The text is drawn in window pixels, so the OpenGL viewport
 * must cover the whole window by then.
 */
#include "ZanSC/View/Frame/ViewStatus.h"

#include "General/Translator.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {

namespace {

constexpr const char* kFace = "<b>Lucida Console";
constexpr int kFontSize = 14;
constexpr int kHeadMountedFontSize = 35;
constexpr int kLeft = 5;
constexpr int kFirstLine = 23;
constexpr int kSecondLine = 43;
constexpr std::size_t kLongestLine = 199;

// Features append to one shared string, so an empty result means that none had anything to say.
std::string TextOfFeatures(const View& view, StatusText kind) {
    std::string text;
    view.Notify(&ViewFeature::AppendText, kind, text);
    return text;
}

std::string FormatFlight(const View& view, double rate) {
    const FreeFall& fall = view.fall;
    const bool flying = std::fabs(fall.velocity) > 0.1;
    // Rising and falling both count, but a drift of up to 0.1 does not.
    return FormatText("%2.1f %2.1fm   %s %02.2f (%.1f,%.1f,%.1f) [%.2f m/s, a %.2f, b %.2f, z0 %.2f ]", rate,
                      view.eyeHeight, flying ? Tr("flying") : "", fall.velocity, view.position.x, view.position.y,
                      view.position.z, fall.velocity, fall.a, fall.b, fall.z0);
}

/// White with a black rim, which reads against any scene. `baseline` counts from the top.
void DrawLine(const View& view, std::string_view text, int baseline, int size) {
    const GLPixelSpace pixels(view.width, view.height);
    const auto draw = [&](std::uint32_t color, int right, int down) {
        // The colour must come before `glRasterPos2i`, which fixes the colour of the text along
        // with its place. In a window 600 high, baseline 23 lands at 577.
        GLSetFlatColor(color);
        glRasterPos2i(kLeft + right, view.height - baseline - down);
        DrawTextWithFont(kFace, text, size);
    };
    for (const int right : {-1, 1})
        for (const int down : {-1, 1})
            draw(0x000000, right, down);
    // White goes last, over the four black copies that stick out by a pixel at each diagonal.
    draw(0xFFFFFF, 0, 0);
}

// Adds to the counts gathered while drawing, so it must come after the viewports. The ground
// counts all triangles of the model, drawn or not.
void SumFrameCounts(View& view) {
    using namespace FrameCount;
    auto& counts = view.frameCounts;
    counts[Ground] = static_cast<int>(view.map->Count<SCTriangle>());
    // Before there is a model pass, no polygons have been generated.
    counts[Objects] = view.modelPass ? static_cast<int>(view.modelPass->GeneratedPolygons()) : 0;
    counts[Total] = counts[Boards] + counts[Objects] + counts[Ground];
    counts[TotalDrawn] = counts[BoardsDrawn] + counts[ObjectsDrawn] + counts[GroundDrawn];
}

} // namespace

std::string FormatStatusLine(View& view) {
    const double rate = view.frameStatistics->framesPerSecond;
    const std::string player = TextOfFeatures(view, StatusText::Player);
    std::string line;
    if (view.followGround == FollowGround::Off)
        line = FormatText("%2.1f %s speed=%2.3f nearz=%2.2f", rate, player.c_str(), view.motion.speed,
                          view.GetNearDistance());
    else if (view.followGround == FollowGround::On)
        line = FormatText("%2.1f %2.1fm%s", rate, view.eyeHeight, player.c_str());
    else
        line = FormatFlight(view, rate);
    // Names from features can make the line long; it is cut to 199 bytes.
    return line.substr(0, kLongestLine);
}

void View::DrawStatus(bool skipStatistics) {
    if (IsActive(Activity::CapturingOffscreen))
        return;

    // The frames of a movie or of image files carry no text, but the control window goes on following the camera.
    if (!IsActive(Activity::Capturing)) {
        if (showStatusText)
            DrawLine(*this, FormatStatusLine(*this), kFirstLine,
                     IsActive(Activity::HeadMounted) ? kHeadMountedFontSize : kFontSize);
        // Without the status line the caption moves up into its place.
        if (const std::string caption = TextOfFeatures(*this, StatusText::Caption); !caption.empty())
            DrawLine(*this, caption, showStatusText ? kSecondLine : kFirstLine, kFontSize);
    }

    // The sums are made even when the statistics are skipped, so the view's counts stay current.
    SumFrameCounts(*this);
    if (skipStatistics)
        return;
    // Positions within the view are relative to the model's origin, which is added back for the
    // world position.
    frameStatistics->worldPosition = position + map->header.origin;
    frameStatistics->worldDirection = direction;
    frameStatistics->Update(*this);
}

} // namespace ZanLib
