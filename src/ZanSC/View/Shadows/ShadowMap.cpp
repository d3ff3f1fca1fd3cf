/*
 * Draws the model's depth as the sun sees it into a texture, then uses that texture to brighten
 * only what the sun reaches. Render decides whether a new map is due, places the light, has
 * PrepareTarget find something to draw into and DrawDepth fill it and work out the texture planes.
 * In the visible frame SetShadowLightState sets the dim light of the shade, and the sunlit pass
 * runs between BeginProjection and EndProjection. The passes announce themselves through
 * shadowMapPass and shadowReceivingPass in the view. A texture name of 0 means that there is no
 * map, and the lighting methods then do nothing.
 */
#include "ZanSC/View/Shadows/ShadowMap.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/Folders.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Boards/BoardBundles.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <IL/il.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace ZanLib {

namespace {

// An automatic redraw waits for both limits. At 20 frames a second the 50 frames take 2.5 seconds
// and decide; at 60 they take 0.83, and the 1.5 seconds decide.
constexpr double kLeastSecondsApart = 1.5;
constexpr int kLeastFramesApart = 50;
// MakeFramebuffer gives up below this size.
constexpr int kLeastSize = 64;

using Matrix = std::array<float, 16>; ///< Column-major, as OpenGL keeps them.

// Gives a times b, so b acts first on a point. An element lies at column * 4 + row: row 1 of
// column 3 is element 13.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    return product;
}

// Only the colour is scaled; alpha becomes 1 whatever it was.
Rgba Scaled(const Rgba& color, float factor) {
    return {color[0] * factor, color[1] * factor, color[2] * factor, 1};
}

/// What the depth pass changes of the view, and puts back.
struct SavedViewState {
    // Needs a current viewport, which Render has tested. It must be made before the depth pass
    // changes the view, as it copies the values at this point.
    explicit SavedViewState(View& view)
        : view(view), position(view.position), direction(view.direction), treeCutoff(view.treeCutoffDistance),
          treePrune(view.treePruneDistance), surfaceCutoff(view.surfaceCutoffDistance),
          blockCutoff(view.blockCutoffDistance), changes(view), frustum(view.currentViewport->frustum) {}
    SavedViewState(const SavedViewState&) = delete;
    SavedViewState& operator=(const SavedViewState&) = delete;
    ~SavedViewState() {
        view.position = position;
        view.direction = direction;
        view.treeCutoffDistance = treeCutoff;
        view.treePruneDistance = treePrune;
        view.surfaceCutoffDistance = surfaceCutoff;
        view.blockCutoffDistance = blockCutoff;
        // Lists compiled in the depth pass lack their lit pass, so what was pending is compiled again.
        static_cast<ChangeFlags&>(view) = changes;
        view.currentViewport->frustum = frustum;
        // The depth pass recorded the gathering lists and the boards' bundles without their lit pass: record them
        // again in the next frame.
        view.dirtyObjectTypes = ~0u;
        if (view.texBoardBundles)
            view.texBoardBundles->Invalidate();
    }

    View& view;
    Point3d position;
    Point3d direction;
    float treeCutoff;
    float treePrune;
    float surfaceCutoff;
    float blockCutoff;
    // A copy of just the view's ChangeFlags base, so one assignment puts the flags back.
    ChangeFlags changes;
    Frustum frustum;
};

/// The framebuffers bound when the pass began, bound again when it ends: an off-screen frame reads from its own.
class FramebufferBindingScope {
public:
    // Draw and read bindings are kept apart because they may differ, while binding GL_FRAMEBUFFER
    // in the pass replaces both.
    FramebufferBindingScope() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_read);
    }
    FramebufferBindingScope(const FramebufferBindingScope&) = delete;
    FramebufferBindingScope& operator=(const FramebufferBindingScope&) = delete;
    ~FramebufferBindingScope() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m_read));
    }

private:
    GLint m_draw = 0;
    GLint m_read = 0;
};

// Works on the texture bound at the call. BeginProjection later exchanges the clamping for a
// border.
void SetDepthTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

/// The depth as one grey byte per texel, into "shadow_texture0.png" in the temporary folder, over any before.
void SaveDepthImage(GLuint texture, int width, int height) {
    std::vector<std::uint8_t> depth(std::size_t(width) * std::size_t(height));
    // Packs the rows without gaps, as the buffer expects. With GL's default of 4, a width of 101
    // would take 104 bytes a row and run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, depth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const BoundImage image;
    ilTexImage(ILuint(width), ILuint(height), 1, 1, IL_LUMINANCE, IL_UNSIGNED_BYTE, depth.data());
    // The temporary folder may be shared, and the name is known: a link or a pipe that another user put there is
    // not written through.
    const std::string path = GetTemporaryFolder() + "/shadow_texture0.png";
    // O_NONBLOCK makes the open fail instead of waiting on a pipe that has no reader. There is no
    // O_TRUNC: the file is emptied below, once fstat has shown it to be a regular one.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    struct stat status {};
    std::FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
    bool saved = file && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                 ::ftruncate(descriptor, 0) == 0 && ilSaveF(IL_PNG, file) != 0;
    // Closing writes out what is still buffered and can fail, so its result counts. It stands
    // first in the condition so that it runs even after an earlier failure, and it closes the
    // descriptor too.
    if (file)
        saved = std::fclose(file) == 0 && saved;
    else if (descriptor >= 0)
        ::close(descriptor);
    if (!saved)
        DebugPrint("The shadow map's depth image could not be saved into %s.\n", path.c_str());
}

} // namespace

ShadowMap::ShadowMap(View& view) : ViewFeature(view) {}

ShadowMap::~ShadowMap() {
    // The view must not keep a pointer to this object, so it gets the empty projector, unless
    // another has taken its place.
    if (m_view.shadowProjector == this)
        m_view.shadowProjector = &ShadowProjector::None();
    if (m_view.windowCreated)
        ReleaseTargets();
}

bool ShadowMap::ExtensionsSupported(bool showMessage) {
    // -1 means not asked yet. The first answer is kept for good, so that call needs a GL context;
    // Enabled and Render test for the window beforehand.
    static int supported = -1;
    static bool reported = false;
    if (supported < 0)
        supported = HasGLExtension("GL_ARB_depth_texture") && HasGLExtension("GL_ARB_shadow");
    if (!supported && showMessage && !reported) {
        reported = true;
        MessageBoxF(BoxStyle::IconError, {}, "%s",
                    Tr("The shadow stuff requires OpenGL extensions\nGL_ARB_depth_texture, GL_NV_depth_buffer_float "
                       "and GL_ARB_shadow, which\nyour graphics hardware apparently does not\nsupport."));
    }
    return supported != 0;
}

bool ShadowMap::Enabled() const {
    return m_view.shadows && m_view.windowCreated && ExtensionsSupported(false);
}

// False inside both shadow passes, even though a map exists.
bool ShadowMap::IsActive() const {
    return m_texture != 0 && Enabled() && !m_view.shadowReceivingPass && !m_view.shadowMapPass;
}

void ShadowMap::ApplySettings() {
    // Only notes the size; PrepareTarget compares it with the existing target at the next Render.
    m_wantedSize = Settings().GetInt("rendering.shadows_texture_size");
    m_refresh = true;
}

void ShadowMap::OnModelClosing() {
    m_refresh = true;
}

void ShadowMap::Draw(FrameSlot slot) {
    if (slot != FrameSlot::ShadowMap)
        return;
    // A camera that has come to rest somewhere else gets its own map at once, as the map of the last place may not
    // reach where it now looks.
    const bool cameraMoved = m_texture != 0 && (m_view.position != m_lastEye || m_view.direction != m_lastDirection);
    // So does a sun that the sky or the settings have moved since.
    if (m_texture != 0 && m_view.lightPosition != m_lastSun)
        m_refresh = true;
    // A moving camera falls under the limits for unforced updates and is forced only once it
    // rests. Before the first map nothing counts as moved, so that map takes the unforced way.
    Render(cameraMoved && !m_view.moving);
}

void ShadowMap::SetShadowLightState() {
    if (!Enabled() || m_texture == 0)
        return;
    // One factor for ambient, global and diffuse light keeps their balance, apart from the fixed
    // shares. The specular light takes its share only.
    const float scale = ShadeLightScale(m_view.ambient, m_view.globalAmbient, m_view.diffuse);
    const Rgba ambient = Scaled(m_view.ambient, scale * kShadeAmbientShare);
    const Rgba global = Scaled(m_view.globalAmbient, scale * kShadeAmbientShare);
    const Rgba diffuse = Scaled(m_view.diffuse, scale * kShadeDiffuseShare);
    const Rgba specular = Scaled(m_view.specular, kShadeDiffuseShare);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient.data());
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, global.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular.data());
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // With colour material off, glColor no longer changes the material under these lights.
    glDisable(GL_COLOR_MATERIAL);
    glFogf(GL_FOG_DENSITY, m_view.fogDensity / 3);
}

// Must be paired with EndProjection, which undoes the depth test, blending, alpha test and texture
// coordinates set here.
void ShadowMap::BeginProjection() {
    if (!Enabled() || m_texture == 0)
        return;
    m_view.ApplyMaterial(nullptr);
    m_view.shadowReceivingPass = true;
    const Rgba specular = Scaled(m_view.specular, 0.3f);
    // Sunlit ground keeps the brightness and hue it has without shadows, also under a bright or coloured sky.
    const Rgba diffuse = SunlitPassDiffuse(m_view.ambient, m_view.globalAmbient, m_view.diffuse);
    // The ambient light is already in the picture from the shade pass, so this pass adds none.
    const Rgba black = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, black.data());
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black.data());
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // A reflective material leaves sphere mapping behind; the planes loaded with the camera's view stay.
    for (const GLenum coordinate : {GL_S, GL_T, GL_R, GL_Q})
        glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    for (const GLenum coordinate : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        glEnable(coordinate);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnable(GL_TEXTURE_2D);
    // Beyond the map the border's depth of 1 is read, which no point within the light's range
    // exceeds, so what lies outside counts as sunlit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const Rgba white = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white.data());
    // A point no farther from the sun than the stored depth gives 1, a point behind it 0. The
    // luminance mode puts this result into the colour and leaves the texture's alpha at 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
    glEnable(GL_BLEND);
    // The new colour is old * source + old * alpha. With 0.4 in the picture and alpha 1, a sunlit
    // source of 0.5 gives 0.6, while shade, where the source is 0, leaves 0.4.
    glBlendFunc(GL_DST_COLOR, GL_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.31f);
    // Only surfaces already visible are lit, so this pass must draw them with the same
    // transformation as the pass before; otherwise the depths differ and the light is lost.
    glDepthFunc(GL_EQUAL);
    // The picture beneath has its fog already; fog in this pass would enter the product above.
    glDisable(GL_FOG);
}

void ShadowMap::EndProjection() {
    if (!Enabled() || m_texture == 0)
        return;
    for (const GLenum coordinate : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        glDisable(coordinate);
    glDisable(GL_ALPHA_TEST);
    glDepthFunc(GL_LESS);
    // Cleared before ApplyMaterial, so that call runs outside the receiving pass, as its
    // counterpart in BeginProjection does.
    m_view.shadowReceivingPass = false;
    glDisable(GL_BLEND);
    m_view.ApplyMaterial(nullptr);
    if (m_view.fogEnabled)
        glEnable(GL_FOG);
}

bool ShadowMap::SkipUnforced(const BoundingBox& region) const {
    // A missing map or a changed model outweighs the limits below.
    if (m_texture == 0 || m_view.geometryChanged || m_view.groundChanged || m_refresh)
        return false;
    if (!m_view.shadowsAutoUpdate)
        return true;
    // One reason is enough to skip: after 80 frames but only 1.2 seconds, the old map stays.
    return RegionStillCovered(region, m_lastRegion) || GetTimer() - m_lastTime < kLeastSecondsApart ||
           m_view.frameCount - m_lastFrame < kLeastFramesApart;
}

void ShadowMap::Render(bool force) {
    // The extensions are asked for last, so their message appears only when shadows are really
    // wanted.
    if (!m_view.shadows || !m_view.windowCreated || !m_view.currentViewport || !ExtensionsSupported(true))
        return;
    // Once no target could be made, the method None keeps unforced calls from trying again in each
    // frame; a forced call does try. Without automatic updates, an unforced call needs m_refresh.
    if (!force && (m_method == Method::None || (!m_view.shadowsAutoUpdate && !m_refresh)))
        return;

    SCFile& model = *m_view.map;
    const BoundingBox bounds = model.GetBoundingBox();
    if (!bounds.IsSet())
        return;
    const std::optional<ShadowLight> light =
        PlaceShadowLight({.eye = m_view.position,
                          .direction = m_view.direction,
                          .frustum = m_view.currentViewport->frustum,
                          .model = bounds,
                          .sun = m_view.lightPosition,
                          .groundHeight = [&](const Point3d& point) { return model.InterpolateZ(point); }});
    // Where no light can be placed, the previous map and its records stay as they are.
    if (!light)
        return;
    if (!force && SkipUnforced(light->region))
        return;
    // Recorded before the drawing, so an attempt that fails counts for the limits too. DrawDepth
    // reads m_light, which therefore has to be set by then.
    m_lastTime = GetTimer();
    m_lastRegion = light->region;
    m_lastFrame = m_view.frameCount;
    m_lastEye = m_view.position;
    m_lastDirection = m_view.direction;
    m_lastSun = m_view.lightPosition;
    m_light = *light;

    // Taken before PrepareTarget, which may create the texture.
    const bool first = m_texture == 0;
    {
        // Puts the bindings back on the early return as well.
        const FramebufferBindingScope framebuffers;
        if (!PrepareTarget())
            return;
        DrawDepth();
    }
    m_refresh = false;
    ++m_updates;
    // With the first texture IsActive can become true, so what was compiled without shadows has to
    // be built again.
    if (first)
        m_view.MarkAllChanged();
    m_view.PostRedisplay();
}

bool ShadowMap::PrepareTarget() {
    const int size = ShadowMapSize(m_wantedSize, [] {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        return int(largest);
    }());
    const bool windowSized = m_method == Method::WindowCopy;
    // The window copy can be no larger than the window, so its smaller side counts: 1280 by 800
    // gives 800. Resizing the window can therefore call for a new target.
    const int wanted = windowSized ? std::min(m_view.width, m_view.height) : size;
    if (m_texture != 0 && m_width == wanted) {
        // The window copy has no framebuffer of its own and draws into the one bound already.
        if (m_framebuffer != 0)
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return m_method != Method::None;
    }

    ReleaseTargets();
    const unsigned allowed = AllowedShadowTargets(Settings().GetText("rendering.shadows_force_method"));
    const bool framebuffers = GetGLExtensions().framebufferObjects;
    // Tried in this order: depth straight into the texture, depth copied from an off-screen
    // buffer, depth copied from the window. Each needs its bit in the allowed set, and a failure
    // passes on to the next.
    if ((allowed & ShadowTarget::FramebufferObject) && framebuffers && MakeFramebuffer(true, size))
        m_method = Method::FramebufferObject;
    else if ((allowed & ShadowTarget::OffscreenCopy) && framebuffers && MakeFramebuffer(false, size))
        m_method = Method::OffscreenCopy;
    else if ((allowed & ShadowTarget::WindowCopy) && m_view.width > 0 && m_view.height > 0 &&
             MakeFilledTexture(std::min(m_view.width, m_view.height)))
        m_method = Method::WindowCopy;
    else
        m_method = Method::None;
    return m_method != Method::None;
}

bool ShadowMap::MakeFilledTexture(int size) {
    // Far everywhere, or near everywhere while the sun is below the horizon, so that all lies in shade.
    const std::vector<GLuint> depth(std::size_t(size) * size, m_view.lightPosition.z < 0 ? 0u : 0xFFFFFFFFu);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    SetDepthTextureParameters();
    // Discards older errors, so the test below sees only those of this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 depth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // A texture that could not be allocated is deleted and its name set to 0, so callers take it
    // as absent.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &m_texture);
        m_texture = 0;
        return false;
    }
    m_width = m_height = size;
    return true;
}

bool ShadowMap::MakeFramebuffer(bool depthTexture, int size) {
    // Halves the size until a framebuffer is complete: 1000, 500, 250, 125, then 62 is too small
    // and the message appears. Each failed attempt is released before the next.
    for (; size >= kLeastSize; size /= 2) {
        if (!depthTexture && !MakeFilledTexture(size))
            continue;
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glGenRenderbuffers(1, &m_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
        // The colour is not used, but with the default draw and read buffers the framebuffer may
        // be incomplete without a colour attachment.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
        if (depthTexture) {
            glGenTextures(1, &m_texture);
            glBindTexture(GL_TEXTURE_2D, m_texture);
            SetDepthTextureParameters();
            // No data is given, so the content is undefined until DrawDepth clears it.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                         nullptr);
            glBindTexture(GL_TEXTURE_2D, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
        } else {
            // Here depth goes into a renderbuffer, and DrawDepth copies it into the texture made
            // at the top of the loop.
            glGenRenderbuffers(1, &m_depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            m_width = m_height = size;
            // Returns with the framebuffer still bound, ready for DrawDepth.
            return true;
        }
        ReleaseTargets();
    }
    MessageBoxF(BoxStyle::IconError, Tr("Error"), "%s", Tr("Unable to initialize GL Framebuffer Object."));
    return false;
}

void ShadowMap::ReleaseTargets() {
    if (m_framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    for (GLuint* buffer : {&m_colorBuffer, &m_depthBuffer})
        if (*buffer != 0)
            glDeleteRenderbuffers(1, buffer);
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    // Names set to 0 keep a second call from deleting anything twice and make the lighting methods
    // treat the map as absent.
    m_framebuffer = m_colorBuffer = m_depthBuffer = m_texture = 0;
    m_width = m_height = 0;
}

void ShadowMap::DrawDepth() {
    View& view = m_view;
    const bool sunDown = view.lightPosition.z < 0;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    // With the sun below the horizon the depth starts at 0, nearer than anything drawn, so all
    // lies in shade. The usual clear value returns right after the clearing.
    glClearDepth(sunDown ? 0.0 : 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);

    // The map covers a square of the region's area: 100 by 100 gives a side of 100 and bounds of
    // -50 to 50. The maximum keeps a negative area out of the root.
    const double side = std::sqrt(std::max(0.0f, m_light.region.Area2D()));
    const double aspect = double(m_width) / m_height;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-side / 2, side / 2, -(side * aspect) / 2, (side * aspect) / 2, m_light.nearDistance, m_light.farDistance);
    Matrix projection{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The y axis serves as up because a sun straight overhead looks along z, which could not be up
    // then.
    gluLookAt(m_light.position.x, m_light.position.y, m_light.position.z, m_light.target.x, m_light.target.y,
              m_light.target.z, 0, 1, 0);
    Matrix modelView{};
    // Read back from GL, so culling and the texture planes use the very matrices that draw the
    // depth.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());

    {
        const SavedViewState saved(view);
        view.currentViewport->frustum.Extract(projection.data(), modelView.data());
        glPushAttrib(GL_VIEWPORT_BIT);
        // With the sun up, a ring one texel wide keeps the clear depth of 1, so the map's edge
        // reads as sunlit. A size of 1024 draws 1022 by 1022 from (1, 1).
        if (sunDown)
            glViewport(0, 0, m_width, m_height);
        else
            glViewport(1, 1, m_width - 2, m_height - 2);

        // While this is set, SetCullFace swaps front and back, and IsActive is false.
        view.shadowMapPass = true;
        view.position = m_light.position;
        view.direction = (m_light.position * -1).Normalized();
        // The cutoffs are meant for the camera's distance; measured from the far-off light they
        // could drop objects that cast shadows.
        const float reach = float(2 * m_light.distance);
        view.treeCutoffDistance = view.treePruneDistance = view.surfaceCutoffDistance = view.blockCutoffDistance =
            reach;
        glEnable(GL_TEXTURE_2D);

        const Point3d sun = view.lightPosition;
        // Moves the model away from the sun, and twice as far downwards, so lit faces do not shade
        // themselves. Bias 0.1 and sun direction (0, 0.6, 0.8) shift it by (0, -0.06, -0.16). The
        // planes below come from matrices without this shift, which is what gives it effect.
        const float bias = ShadowDepthBias(m_light, sun, m_width);
        const Point3d u = sun.Length() > 0 ? sun.Normalized() : Point3d(0, 0, 1);
        glPushMatrix();
        glTranslated(-bias * u.x, -bias * u.y, -2 * bias * u.z);
        view.DrawModel(false);
        glPopMatrix();
        view.shadowMapPass = false;

        // The framebuffer method has drawn into the texture itself. The others copy the inner
        // texels, so the outer ring keeps the depth MakeFilledTexture gave it.
        if (m_method != Method::FramebufferObject) {
            glBindTexture(GL_TEXTURE_2D, m_texture);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 1, 1, m_width - 2, m_height - 2);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        // Holding Ctrl and Shift saves the map for inspection; this has to follow the copy, or the
        // texture would still hold its old content.
        if (ViewHost::Current().AreCtrlAndShiftHeld())
            SaveDepthImage(m_texture, m_width, m_height);
        glPopAttrib();
    }
    glCullFace(GL_BACK);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // Moves clip coordinates from -1..1 to the 0..1 of textures and depths: -1 becomes 0, 0
    // becomes 0.5. The last four numbers are the shift, as the matrix is column-major.
    const Matrix bias = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    const Matrix texture = Multiply(bias, Multiply(projection, modelView));
    // Each plane is one row of the matrix, gathered across the columns, and yields one of the
    // coordinates S, T, R and Q from a point of the model.
    for (int row = 0; row < 4; ++row)
        m_planes[std::size_t(row)] = {texture[row], texture[4 + row], texture[8 + row], texture[12 + row]};
}

} // namespace ZanLib

namespace ZanLib {

void View::RenderShadowMap(bool force) {
    // A view without a shadow map ignores the request.
    if (shadowMap)
        shadowMap->Render(force);
}

} // namespace ZanLib
