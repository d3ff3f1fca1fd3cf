/*
 * Sets up the view's window and its OpenGL state, and holds the view's answers to resizing, to the
 * pointer's coming and going, and to requests for a cursor or the popup menu. InitGL runs in a
 * fixed order: the window gives the context that extensions, driver check, textures and state all
 * need, and the features and settings follow once that state stands. OnWindowReshape and
 * OnWindowEntry are called from the window's event queue with its context current. The member
 * windowCreated tells whether there is a window to act on.
 */
#include "Config/Settings.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Time/Benchmark.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Navigation/HoverInfo.h"
#include "ZanSC/View/Render/Materials/TextureLoader.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <algorithm>
#include <utility>

namespace ZanLib {

namespace {

constexpr int kFirstVersionWithSpecular = 5;
constexpr int kFirstTickMilliseconds = 7;
constexpr int kSufficientDepthBits = 24;
constexpr int kLargestWindow = 16384;

// "GDI Generic" is the unaccelerated renderer of Windows. The program argument, in upper or lower
// case, brings up the warning with any other driver.
bool IsSoftwareWarningDue(const GraphicsInfo& info) {
    return info.renderer == "GDI Generic" ||
           std::ranges::any_of(Settings().programArguments, [](const String& argument) {
               return argument.StartsWithNoCase("/test.opengl_warning");
           });
}

void WarnOfSoftwareDriver() {
    const bool embedded = RunMode::Current().embedded;
    const BoxResult answer = MessageBoxOnce(
        embedded ? BoxStyle::Ok : BoxStyle::ContinueExit | BoxStyle::DefaultSecond, GetRegistryBase(),
        "software opengl", Tr("Warning: software OpenGL driver"), "%s",
        Tr("Scapelor is currently using non-accelerated software OpenGL\ndriver. This means that performance will be "
           "slow.\nIf you do have an OpenGL capable graphics card, this can be\ndue to incorrect settings or lack of "
           "suitable drivers.\n\n"));
    // Cancel counts as Exit. An embedded view offers only OK and never quits from here, since the
    // program around it is not its own.
    if (!embedded && (answer == BoxResult::Exit || answer == BoxResult::Cancel))
        ViewHost::Current().QuitProgram();
}

void WarnOfShallowDepth(int bits) {
    MessageBoxOnce(
        BoxStyle::Ok, GetRegistryBase(), "insufficient z-buffer", Tr("Warning: insufficient z-buffer depth"),
        Tr("Your display card (and driver) currently uses %i-bit Z-buffer.\nThis will cause the scene to get "
           "rendered inaccurately;\nyou may see flashing stripes and inaccuracies in eg. roof\nedges.\n\nYou "
           "might want to try to set 24-bit Z-buffer on from the\ndisplay driver settings. Please see the "
           "Z-buffer FAQ entry\non the SC web site for further instructions."),
        bits);
}

void CheckDriver() {
    const GraphicsInfo info = QueryGraphicsInfo();
    // Recorded before the warnings, whose boxes may end in quitting.
    ViewHost::Current().RecordGraphicsInfo(info);
    if (IsSoftwareWarningDue(info))
        WarnOfSoftwareDriver();
    // A depth of 16 bits brings the warning; 24 and 32 do not.
    if (info.depthBits < kSufficientDepthBits)
        WarnOfShallowDepth(info.depthBits);
}

bool ActsOnPoint(NavigationMode mode) {
    return mode == NavigationMode::Examine || mode == NavigationMode::Orbit || mode == NavigationMode::Explore ||
           mode == NavigationMode::Tool;
}

} // namespace

void View::InitGL(Callback afterInit) {
    Benchmark::StartTest("OpenGL init");
    // Models of version 4 and below get black highlights. The value goes into the settings, so it
    // must be there before ApplyToViewer reads them further down.
    if (map->header.version < kFirstVersionWithSpecular)
        Settings().SetValue("lighting.specular", "0,0,0");

    // A size of 0 or less means that none was set, and the view's present size is taken as it is.
    // Otherwise 20000 becomes 16384 and 800 stays 800.
    const auto usable = [](int size, int fallback) { return size > 0 ? std::min(size, kLargestWindow) : fallback; };
    const int requestedWidth = usable(windowWidth, width);
    const int requestedHeight = usable(windowHeight, height);
    window.Create(*this, requestedWidth, requestedHeight,
                  RenderWindow::Format{.stereo = Settings().GetBool("rendering.enable_stereo"),
                                       .samples = Settings().GetInt("rendering.fullscreen antialiasing")});
    // Read back from the window, because the display may have refused the stereo that was asked
    // for.
    stereoState.stereo = window->IsStereo();
    // From here on SetCursor and the helpers that make the context current act on the window
    // instead of returning at once.
    windowCreated = true;
    // Into the frame before anything below lets the event loop run (the textures' progress window does): a render
    // window that the desktop maps on its own first is taken in by the window manager, and may stay unmapped.
    ViewHost::Current().DockRenderWindow(window->Handle(), requestedWidth, requestedHeight);
    LoadGLExtensions();
    CheckDriver();
    textures.Create();

    InitGLState();
    Notify(&ViewFeature::OnGLReady);
    // After OnGLReady, so that features have their OpenGL objects before settings reach them.
    ApplyToViewer(Settings(), false);
    Benchmark::StartTest("Texture load");
    if (showTextures)
        LoadTextures(true, nullptr, true, true);
    Benchmark::EndTest("Texture load");
    ViewHost::Current().OfferMaterialChoices();
    if (afterInit)
        afterInit();

    // Armed last: the progress window runs the event loop during loading, and a tick would then
    // meet a view that is only half set up.
    ArmTimer(kFirstTickMilliseconds);
    Benchmark::EndTest("OpenGL init");
}

// The light's place and colours are set in every frame.
void View::InitGLState() {
    // GL_MULTISAMPLE has no effect in a window without sample buffers, so it needs no check of
    // what the display granted.
    for (const GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_MULTISAMPLE})
        glEnable(capability);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    // Highlights are added after texturing. Otherwise GL_MODULATE would multiply them by the
    // texture and dull them on dark surfaces.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Unlike the default GL_LESS, this lets a later pass draw over a surface at exactly the same
    // depth.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void View::OnWindowReshape(int newWidth, int newHeight) {
    // At least 1, so that a ratio of width to height can always be formed. Both pairs of fields
    // follow the window, and the viewport is set before the features hear of the new size.
    width = windowWidth = std::max(newWidth, 1);
    height = windowHeight = std::max(newHeight, 1);
    glViewport(0, 0, width, height);
    Notify(&ViewFeature::OnWindowResized);
    PostRedisplay();
    SaveLastSessionViewpoint();
}

void View::OnWindowEntry(bool entered) {
    // Saved on entering as well as on leaving; what follows is for leaving only.
    SaveLastSessionViewpoint();
    if (entered)
        return;
    if (auto* hover = FindFeature<HoverInfo>())
        hover->Cancel();
    ViewHost::Current().OnPointerLeft();
}

void View::SetCursor(CursorShape shape) {
    // ForMode is settled here, since the window knows nothing of navigation modes. Other shapes,
    // Restore among them, pass through unchanged.
    if (shape == CursorShape::ForMode)
        shape = ActsOnPoint(navigationMode) ? CursorShape::Link : CursorShape::Navigation;
    if (windowCreated)
        window->SetCursor(shape);
}

void View::ShowViewMenu(const SCObject* object) {
    std::vector<PopupItem> items = {
        {1, Tr("toggle texture (t)")},
        {2, Tr("toggle wireframe (l)")},
        {3, Tr("toggle trees and texboards (T)")},
        {4, Tr("toggle buildings and blocks (b)")},
        {5, Tr("toggle gouraud/flat (g)")},
        {6, Tr("toggle follow ground (f)")},
        {7, Tr("toggle 'razor' mode (r)")},
        {8, Tr("toggle collision detection (c)")},
        {9, Tr("toggle 'real' alpha transparency (R)")},
        {11},
        {12, Tr("toggle view cone cutting"), false},
        {13, Tr("toggle tree distance test"), false},
        {14},
        {15, Tr("fullscreen on (P)")},
        {16, Tr("fullscreen off (p)")},
        {17, Tr("show/hide control window (tab)")},
        {18, Tr("quit (Q)")},
    };
    ViewHost& host = ViewHost::Current();
    if (object) {
        const std::vector<std::string> entries = host.ObjectMenuEntries(*object);
        if (!entries.empty())
            items.push_back({});
        for (std::size_t position = 0; position < entries.size(); ++position) {
            // The id encodes the position: entry 0 gets the first id, entry 2 the first plus 2.
            // Entries past the last id are left out, so they cannot collide with other ids.
            const int id = kFirstObjectMenuEntry + static_cast<int>(position);
            if (id > kLastObjectMenuEntry)
                break;
            items.push_back({id, entries[position]});
        }
    }
    // The menu runs the event loop, and the object may leave the model meanwhile.
    menuObject = object;
    const int choice = host.ShowPopupMenu(items);
    // Taken back and cleared in one step. If the member was reset while the menu was open, this is
    // null and the choice of an object entry does nothing.
    const SCObject* chosenObject = std::exchange(menuObject, nullptr);
    if (choice >= kFirstObjectMenuEntry && choice <= kLastObjectMenuEntry) {
        if (chosenObject)
            host.RunObjectMenuEntry(*chosenObject, static_cast<std::size_t>(choice - kFirstObjectMenuEntry));
    } else if (choice) {
        // Reached for the fixed items; a choice of 0 means that nothing was picked.
        OnMenu(choice);
    }
}

} // namespace ZanLib
