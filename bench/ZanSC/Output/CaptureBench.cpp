/*
 * Compares capturing a camera flight into a movie with merely drawing the same number of frames,
 * so that the ratio shows what capturing adds. Both sides use one shared view of generated hills
 * and fly 100 units along x and y in 40 frames. CaptureSeconds plays a path through the player,
 * whose capture hook opens a frame capture on that view. DrawingSeconds moves the view itself and
 * renders each frame through Printing.
 */
#include "Config/Settings.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/PathStatus.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "ZanSC/Output/PathCapture.h"
#include "ZanSC/Output/Printing.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GL.h"

#include <cmath>
#include <vector>

namespace ZanLib::Bench {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 40;
constexpr uint32_t kCells = 250; ///< 125,000 triangles of hills.

/// Hills of lit triangles, drawn by a feature of their own since they stand for whatever the model costs to draw.
class Hills : public ViewFeature {
public:
    explicit Hills(View& view) : ViewFeature(view) {
        // The height is a formula, so that the normals below can sample it beside any corner, even
        // outside the grid.
        const auto height = [](double x, double y) { return 10 * std::sin(x / 60.0) * std::cos(y / 80.0); };
        for (uint32_t y = 0; y < kCells; ++y) {
            for (uint32_t x = 0; x < kCells; ++x) {
                const Point3d corners[] = {{x * 2.0, y * 2.0, 0},
                                           {x * 2.0 + 2, y * 2.0, 0},
                                           {x * 2.0 + 2, y * 2.0 + 2, 0},
                                           {x * 2.0, y * 2.0 + 2, 0}};
                // Two triangles that share the diagonal from corner 0 to corner 2. Corners are
                // repeated rather than indexed, as glDrawArrays takes the vertices in sequence.
                for (const int corner : {0, 1, 2, 0, 2, 3}) {
                    Point3d point = corners[corner];
                    point.z = height(point.x, point.y);
                    m_vertices.insert(m_vertices.end(), {float(point.x), float(point.y), float(point.z)});
                    // The slope is taken over a distance of 2, from one unit before the point to
                    // one unit after it. Where the ground rises by 0.1 per unit along x, this
                    // gives (-0.2, 0, 2) before it is normalized, which leans away from the rise.
                    const Point3d normal = Point3d(height(point.x - 1, point.y) - height(point.x + 1, point.y),
                                                   height(point.x, point.y - 1) - height(point.x, point.y + 1), 2)
                                               .Normalized();
                    m_normals.insert(m_normals.end(), {float(normal.x), float(normal.y), float(normal.z)});
                }
            }
        }
    }

    void Draw(FrameSlot slot) override {
        // Draws in one slot alone, so that calls for other slots of a frame do not draw the hills
        // again.
        if (slot != FrameSlot::Markers)
            return;
        // Saves the server state changed below, such as lighting and colour. It does not cover the
        // client arrays, which is why those are disabled by hand before the pop.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glColor3f(0.3f, 0.7f, 0.2f);
        // With lighting on, the colour set above has an effect only through this.
        glEnable(GL_COLOR_MATERIAL);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        // OpenGL reads straight from the vectors at glDrawArrays, so they must not change or go
        // away before it. Stride 0 means that the floats are tightly packed.
        glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
        glNormalPointer(GL_FLOAT, 0, m_normals.data());
        // Three floats make a vertex: 125,000 triangles give 375,000 vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size() / 3));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glPopAttrib();
    }

private:
    std::vector<float> m_vertices;
    std::vector<float> m_normals;
};

/// A view of the hills in a window of the benchmark's own display, made once.
View& HillsView() {
    // Comes before the view, whose window opens on this display.
    static const Testing::VirtualDisplay display;
    // The lambda runs on the first call only, so later rounds draw in the same view.
    static View* const view = [] {
        SCFile::Default().EnsureDefaultGroup();
        // Set before the view starts, so that it starts with this value.
        Settings().SetValue("rendering.fullscreen antialiasing", "0");
        View::StartUp(ConfiguredGroundSquares());
        theView->AddFeature<Hills>();
        theView->position = {-50, -50, 80};
        theView->direction = Point3d(1, 1, -0.5).Normalized();
        theView->DirectionToAngles();
        return theView;
    }();
    return *view;
}

/// Seconds for the frames of a path captured into a movie.
double CaptureSeconds() {
    View& view = HillsView();
    const Testing::TempFolder folder;
    PlayerHost host;
    PathStatus player(host);
    // The hook captures the view by reference; the view outlives the player.
    player.openCapture = [&view](const CaptureSettings& settings, double fps) {
        return OpenFrameCapture(view, settings, fps);
    };
    player.path.AddPoint(view.position, view.direction, 0);
    // The last point is at 39 / 25 = 1.56 s, so that 25 frames a second give 40 frames, counting
    // both ends.
    player.path.AddPoint(view.position + Point3d(100, 100, 0), view.direction, (kFrames - 1) / 25.0);
    player.options = {.fixedRate = true, .fps = 25};
    player.options.capture = {.saveMovie = true,
                              .width = kWidth,
                              .height = kHeight,
                              .codec = "MJPG",
                              .codecQuality = 7500,
                              .codecDataRate = 0};
    player.options.capture.movieFileName = folder / "bench.avi";
    return Seconds([&] {
        player.Play(/*quiet*/ true);
        // The steps do their work inside the condition, until one returns false. Opening the
        // capture through Play is timed too.
        while (player.PlayStep(0)) {
        }
    });
}

/// Seconds for drawing the same frames off screen, and nothing else.
double DrawingSeconds() {
    View& view = HillsView();
    Printing printing(view);
    int width = kWidth, height = kHeight;
    // Done before the clock starts, so that only moving the view and rendering are timed.
    printing.InitializePrint(width, height, false, true, true, false, true);
    const Point3d start = view.position;
    return Seconds([&] {
        for (int i = 0; i < kFrames; ++i) {
            // Dividing by 39 puts frame 0 at the start and frame 39 at the full distance. The
            // conversion to double prevents an integer division, which would give 0 for all but
            // the last frame.
            view.position = start + Point3d(100, 100, 0) * (i / double(kFrames - 1));
            printing.RenderFrame(kWidth, kHeight, /*showOnScreen*/ true);
        }
        // The view is shared, and both measurements take their starting point from its position.
        view.position = start;
    });
}

const Ratio kCapture("Capturing a movie / drawing its frames off screen", 1.3, CaptureSeconds, DrawingSeconds);

} // namespace
} // namespace ZanLib::Bench
