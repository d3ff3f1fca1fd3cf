/*
 * Renders a view into memory, image files, a bitmap, a metafile and a captured path, and checks
 * what comes out. The tests open a view whose upper half is painted red, so one pixel near the top
 * and one near the bottom tell whether the rows are the right way up. Many of the files are read
 * back by other means, such as QImage, wmf2svg or the movie decoder. The message boxes collected
 * by the scripted prompts show whether a call succeeded quietly or failed with a message, and
 * several tests check that the view keeps its own size afterwards.
 */
#include "Config/Settings.h"
#include "General/Progress.h"
#include "Sc/Paths/PathStatus.h"
#include "Support/ChildProcess.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/Output/MovieDecoder.h"
#include "ZanSC/Output/PathCapture.h"
#include "ZanSC/Output/Printing.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <GL/freeglut.h>
#include <QImage>
#include <gmock/gmock.h>

namespace ZanLib::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

constexpr Pixel kRed = {255, 0, 0};

/// Paints the upper half of every frame red, whatever the camera, so that an image shows which way is up.
struct RedSky : ViewFeature {
    using ViewFeature::ViewFeature;

    // With both matrices set to identity, the rectangle is given in clip coordinates, where y from
    // 0 to 1 is the upper half at any image size. It is drawn in one slot only, and without the
    // depth test, so that nothing drawn earlier can hide it.
    void Draw(FrameSlot slot) override {
        if (slot != FrameSlot::Markers)
            return;
        // Saves the enable flags, the colour and the matrix mode, but not the matrices themselves,
        // which is why each of those is pushed on its own stack.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glColor3f(1, 0, 0);
        glRectf(-1, 0, 1, 1);
        glPopMatrix();
        // A pop acts on the stack of the current mode, so the projection has to be selected again
        // before its matrix can be restored.
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
};

struct ImageTest : ViewTest {
    // Tests call this before they use theView.
    static void OpenWithRedSky() {
        Open().AddFeature<RedSky>();
        Look({0, -30, 0}, {0, 0, 0});
    }

    static Pixel FromQt(QRgb rgb) { return {qRed(rgb), qGreen(rgb), qBlue(rgb)}; }

    ScriptedPrompts prompts;
    TempFolder folder;
};

TEST_F(ImageTest, RendersIntoMemoryBottomRowFirstAndBlueFirst) {
    OpenWithRedSky();
    Printing printing(*theView);
    BitmapRecord bitmap;
    // Odd sizes show that a render into memory keeps the size asked for. A row is 33 * 4 = 132
    // bytes, and 17 of them fill the buffer.
    ASSERT_TRUE(printing.RenderToBuffer(bitmap, 33, 17, /*software*/ false));
    EXPECT_EQ(bitmap.width, 33);
    EXPECT_EQ(bitmap.height, 17);
    EXPECT_EQ(bitmap.widthBytes, 132);
    ASSERT_THAT(bitmap.bits, SizeIs(132 * 17));
    // Turns the stored blue, green, red order into a Pixel. Row 0 is the bottom of the picture and
    // row 16 the top.
    const auto at = [&](int x, int row) {
        const uint8_t* pixel = &bitmap.bits[row * 132 + x * 4];
        return Pixel{pixel[2], pixel[1], pixel[0]};
    };
    EXPECT_TRUE(IsNear(at(0, 0), kBackground));
    EXPECT_TRUE(IsNear(at(32, 16), kRed));
    // The window is as it was.
    EXPECT_EQ(theView->width, kWidth);
    EXPECT_EQ(theView->height, kHeight);
    // Frame() counts its rows from the top, so kHeight - 1 is the bottom row, below the red half.
    EXPECT_TRUE(IsNear(Frame().At(0, kHeight - 1), kBackground));
}

TEST_F(ImageTest, SavesImageFilesUprightAndOpaque) {
    OpenWithRedSky();
    Printing tiff(*theView);
    ASSERT_TRUE(tiff.SaveImage((folder / "a.tif").c_str(), 33, 17, 95, true, false, true));
    // The mark of a little-endian TIFF. The length is given because the literal holds a zero byte,
    // at which a plain conversion would stop.
    EXPECT_EQ(folder.Read("a.tif").substr(0, 4), std::string("II*\0", 4));

    // The upper-case name shows that the format is found whatever the case of the extension.
    for (const char* name : {"a.png", "a.jpg", "a.BMP"}) {
        Printing printing(*theView);
        ASSERT_TRUE(printing.SaveImage((folder / name).c_str(), 33, 17, 95, false, /*software*/ true, true)) << name;
        const QImage image(QString::fromStdString(folder / name));
        ASSERT_EQ(image.width(), 33) << name;
        ASSERT_EQ(image.height(), 17) << name;
        // QImage counts rows from the top, so row 0 must be red and row 16 the background. The
        // tolerance of 8 leaves room for the loss in JPEG.
        EXPECT_TRUE(IsNear(FromQt(image.pixel(16, 0)), kRed, 8)) << name;
        EXPECT_TRUE(IsNear(FromQt(image.pixel(16, 16)), kBackground, 8)) << name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << name;
    }
    EXPECT_THAT(prompts.boxes, SizeIs(0));

    Printing printing(*theView);
    // An extension that is not recognized must fail with exactly one message and leave nothing in
    // the folder.
    EXPECT_FALSE(printing.SaveImage((folder / "a.gif").c_str(), 33, 17, 95, false, false, true));
    EXPECT_TRUE(folder.Read("a.gif").empty());
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Unrecognized image format"));
}

TEST_F(ImageTest, WritesBitmapsAndMetafilesThatOtherProgramsRead) {
    /// The texts that the open progress window held, with its bar full, when it was given time to paint.
    struct Shown : ProgressDisplay {
        std::vector<std::string> texts;
        // Many calls may come while one text is shown; comparing with the last entry keeps one
        // entry for each save.
        void ProcessEvents() override {
            const ProgressState state = Progress::Main().State();
            if (Progress::Main().IsShown() && !state.text.empty() && state.position == 100 &&
                (texts.empty() || texts.back() != state.text))
                texts.push_back(state.text);
        }
    } shown;
    Progress::Main().SetDisplay(&shown);
    OpenWithRedSky();
    ASSERT_TRUE(Printing(*theView).SaveBitmap((folder / "a.bmp").c_str(), 20, 10, false));
    const std::string bitmap = folder.Read("a.bmp");
    // A file header of 14 bytes and an info header of 40 make 54, then 800 bytes of pixels follow
    // at 4 bytes each.
    ASSERT_EQ(bitmap.size(), 54u + 20 * 10 * 4);
    EXPECT_EQ(bitmap.substr(0, 2), "BM");
    // Byte 10 starts the offset of the pixel data; 54 means that the pixels follow the headers
    // directly.
    EXPECT_EQ(bitmap[10], 54) << "no colour table";
    const QImage image(QString::fromStdString(folder / "a.bmp"));
    EXPECT_TRUE(IsNear(FromQt(image.pixel(5, 0)), kRed));

    ASSERT_TRUE(Printing(*theView).SaveMetafile((folder / "a.wmf").c_str(), 21, 10, false));
    const std::string metafile = folder.Read("a.wmf");
    // File header, picture record up to its bitmap, bitmap header, 21 * 10 * 4 bytes of pixels and
    // the end record: 932 bytes in all.
    ASSERT_EQ(metafile.size(), 18u + 28 + 40 + 840 + 6);
    // Sizes in a metafile count 16-bit words, low byte first. The picture record has 28 + 40 + 840
    // = 908 bytes, which is 454 words or 0x1C6; the whole file has 932 / 2 = 466 or 0x1D2.
    EXPECT_EQ(metafile.substr(18, 6), std::string("\xC6\x01\0\0\x43\x0F", 6)) << "one picture stretched over its size";
    EXPECT_EQ(metafile.substr(6, 4), std::string("\xD2\x01\0\0", 4)) << "the file's length in words";
    EXPECT_EQ(metafile.substr(metafile.size() - 6), std::string("\x03\0\0\0\0\0", 6));
    Testing::ChildProcess reader({"wmf2svg", "-o", folder / "a.svg", folder / "a.wmf"});
    EXPECT_EQ(reader.Wait(), 0) << reader.Output();
    EXPECT_THAT(reader.Output(), Not(HasSubstr("bizarre")));
    EXPECT_THAT(folder.Read("a.svg"), HasSubstr("<image"));

    ASSERT_TRUE(Printing(*theView).SaveImage((folder / "a.png").c_str(), 20, 10, 95, false, false, true));
    EXPECT_THAT(prompts.boxes, SizeIs(0));
    // The display is a local object, so it is detached before the test ends and the pointer goes
    // stale.
    Progress::Main().SetDisplay(nullptr);
    EXPECT_THAT(shown.texts,
                testing::ElementsAre("Saving a view from SC file to BMP file " + (folder / "a.bmp") + "...",
                                     "Saving a view from SC file  to WMF file " + (folder / "a.wmf") + "...",
                                     "Saving a view from SC file  to image file " + (folder / "a.png") + "..."));
    EXPECT_FALSE(Progress::Main().IsShown());
}

TEST_F(ImageTest, RefusesAFrameLargerThanTheDriverAllows) {
    OpenWithRedSky();
    GLint largest = 0;
    // Needs a current GL context, so the view has to be open first. One more than this limit is
    // the smallest width that must be refused.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
    BitmapRecord bitmap;
    EXPECT_FALSE(Printing(*theView).RenderToBuffer(bitmap, largest + 1, 4, false));
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Unable to initialize GL Framebuffer Object."));
    EXPECT_EQ(theView->width, kWidth);
}

TEST_F(ImageTest, WhileItHoldsTheWindowsTheViewWaitsAndTakesNoClicks) {
    struct Clicks : ViewFeature {
        using ViewFeature::ViewFeature;
        bool OnMouseButton(int, bool, int, int) override {
            ++count;
            return true;
        }
        int count = 0;
    };
    // A navigation cursor that the window system draws by name, as the wait cursor is.
    const std::string navigationCursor(Settings().GetText("control.mouse_cursor"));
    Settings().SetValue("control.mouse_cursor", "Full crosshair");
    OpenWithRedSky();
    // GLUT reports the cursor of its current window, so the view's window is made current before
    // asking.
    const auto cursor = [] {
        theView->window->MakeCurrent();
        return glutGet(GLUT_WINDOW_CURSOR);
    };
    // While the windows are held, the press is swallowed and the count stays 0; otherwise it
    // becomes 1. After Finish the release gets through in both rounds, giving 1 and 2.
    for (const bool held : {true, false}) {
        Printing printing(*theView);
        int width = 16;
        int height = 8;
        ASSERT_TRUE(printing.InitializePrint(width, height, false, true, /*adjustWindows*/ held, false, false));
        // A new counter in each round, so the counts start from zero again.
        const Clicks clicks(*theView);
        theView->OnMouseButton(GLUT_LEFT_BUTTON, true, 3, 3);
        EXPECT_EQ(clicks.count, held ? 0 : 1) << held;
        EXPECT_EQ(cursor() == GLUT_CURSOR_WAIT, held);
        printing.RenderFrame(width, height, false);
        EXPECT_EQ(cursor() == GLUT_CURSOR_WAIT, held) << "between the frames too";

        printing.Finish();
        theView->OnMouseButton(GLUT_LEFT_BUTTON, false, 3, 3);
        EXPECT_EQ(clicks.count, held ? 1 : 2) << held;
        EXPECT_NE(cursor(), GLUT_CURSOR_WAIT);
    }
    // The settings outlive this test, so the former cursor is put back.
    Settings().SetValue("control.mouse_cursor", navigationCursor);
}

TEST_F(ImageTest, CapturesAPlayedPathIntoAMovieAndImages) {
    OpenWithRedSky();
    PlayerHost host;
    PathStatus player(host);
    // The player knows nothing of the view; this hook supplies the capture that it writes its
    // frames to.
    player.openCapture = [](const CaptureSettings& settings, double fps) {
        return OpenFrameCapture(*theView, settings, fps);
    };
    // The path runs from time 0 to 2. At 8 frames a second that is 16 steps plus the frame at the
    // start, so 17 frames, numbered 0000 to 0016.
    player.path.AddPoint({0, -30, 0}, {0, 1, 0}, 0);
    player.path.AddPoint({0, -20, 0}, {0, 1, 0}, 2);
    player.options = {.fixedRate = true, .fps = 8};
    CaptureSettings& capture = player.options.capture;
    // The width of 82 is not kept: the movie and the images both come out 80 wide.
    capture = {.saveImages = true,
               .saveMovie = true,
               .width = 82,
               .height = 60,
               .codec = "MJPG",
               .codecQuality = 9000,
               .codecDataRate = 0};
    capture.imageBaseName = folder / "frame";
    capture.imageExtension = "png";
    capture.movieFileName = folder / "tour";

    player.Play(/*quiet*/ true);
    ASSERT_TRUE(player.IsCapturing());
    // Steps until the player reports the end. The files are read right after, so the capture must
    // be complete by then.
    while (player.PlayStep(0)) {
    }
    EXPECT_THAT(prompts.boxes, SizeIs(0));

    const Decoded movie = Decode(folder / "tour.avi");
    EXPECT_EQ(movie.frames, 17);
    EXPECT_EQ(movie.width, 80);
    EXPECT_EQ(movie.height, 60);
    EXPECT_DOUBLE_EQ(movie.fps, 8);
    // Pure red has a luma of 0.299 * 255, about 76; the margin allows for lossy compression.
    EXPECT_LT(std::abs(movie.topLuma - 76), 12) << "red above";

    const QImage last(QString::fromStdString(folder / "frame-0016.png"));
    EXPECT_EQ(last.width(), 80);
    EXPECT_TRUE(IsNear(FromQt(last.pixel(40, 0)), kRed));
    // An image that cannot be loaded has width 0, so this proves that no eighteenth file was
    // written.
    EXPECT_FALSE(QImage(QString::fromStdString(folder / "frame-0017.png")).width() > 0);
    EXPECT_EQ(theView->width, kWidth);
}

} // namespace
} // namespace ZanLib::Testing
