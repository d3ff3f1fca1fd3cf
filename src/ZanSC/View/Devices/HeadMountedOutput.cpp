/*
 * Draws the view into one texture shared by both eyes, hands it to a headset and shows it in the
 * window too. `InitRift` opens the headset and builds the framebuffer; `m_ready` is set only when
 * all of that worked, and the drawing and tick code does nothing without it. In each frame `Draw`
 * first redirects rendering to the framebuffer, then sets the camera for the current eye, and at
 * the end presents the result. Between frames `OnTick` turns the view's heading along with the
 * head.
 */
#include "ZanSC/View/Devices/HeadMountedOutput.h"

#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "GeomEnts/Angles.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

namespace {

// One flag for the whole process: raised by an output that becomes ready and lowered when that
// output is destroyed.
bool g_riftActive = false;

} // namespace

bool IsRiftActive() {
    return g_riftActive;
}

HeadMountedOutput::HeadMountedOutput(View& view, HeadsetOpener opener) : ViewFeature(view), m_opener(opener) {}

HeadMountedOutput::~HeadMountedOutput() {
    if (m_ready)
        g_riftActive = false;
    // Deleting GL objects needs the window's context, so this is skipped when there is no window.
    if (m_view.windowCreated)
        ReleaseRenderTarget();
}

// A working headset is not replaced. Otherwise the new opener gets its own attempt, at once if the
// window exists; without a window the opener is only noted.
void HeadMountedOutput::UseHeadset(HeadsetOpener opener) {
    if (m_ready)
        return;
    m_opener = opener;
    m_tried = false;
    if (m_view.windowCreated)
        InitRift();
}

void HeadMountedOutput::InitRift() {
    if (m_tried)
        return;
    // Set before the attempt, so a headset that is absent or refused is not opened again on later
    // calls. `UseHeadset` clears it.
    m_tried = true;
    m_headset = m_opener();
    if (!m_headset)
        return;
    if (m_headset->ProductName().empty())
        TitledMessageBox(Tr("Oculus Rift detected, display not enabled."));

    m_targets = EyeTargets::From(m_headset->EyeTextureSize(0), m_headset->EyeTextureSize(1));
    // A headset that cannot be fed keeps the window's usual output.
    if (!CreateRenderTarget()) {
        DebugLogWrite("Head-mounted display: the eye framebuffer of %d x %d is not complete\n", m_targets.width,
                      m_targets.height);
        ReleaseRenderTarget();
        m_headset.reset();
        return;
    }
    if (!m_headset->ConfigureRendering(m_texture, m_targets.width, m_targets.height, m_targets.eyes)) {
        DebugLogWrite("Head-mounted display: the headset refused the eye texture\n");
        ReleaseRenderTarget();
        m_headset.reset();
        return;
    }
    // Comes last: `m_ready` promises the other methods an open headset and a complete framebuffer,
    // which they use without checking.
    m_ready = g_riftActive = true;
}

// On failure it may leave some of the objects created; the caller then has to call
// `ReleaseRenderTarget`. The size is checked first because a texture without area cannot be
// rendered to.
bool HeadMountedOutput::CreateRenderTarget() {
    if (!GetGLExtensions().framebufferObjects || m_targets.width <= 0 || m_targets.height <= 0)
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The default minifying filter expects mipmaps, and this texture has one level. Without this
    // line it would count as incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The null pointer reserves storage without uploading pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_targets.width, m_targets.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_targets.width, m_targets.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return complete;
}

void HeadMountedOutput::ReleaseRenderTarget() {
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depth)
        glDeleteRenderbuffers(1, &m_depth);
    if (m_texture)
        glDeleteTextures(1, &m_texture);
    // Zero marks the objects as gone, so a second call, such as the destructor's after a failed
    // start, deletes nothing.
    m_framebuffer = m_depth = m_texture = 0;
}

std::uint32_t HeadMountedOutput::Activities() const {
    return m_ready ? std::uint32_t(Activity::HeadMounted) : 0u;
}

// Reads the headset once per value of `frameCount`, so that both eyes of a frame are drawn from
// the same pose. A new reading between the eyes would make the two images disagree. Needs an open
// headset.
const HeadPose& HeadMountedOutput::CurrentPose() {
    const auto frame = std::uint32_t(m_view.frameCount);
    if (m_poseFrame != frame) {
        m_pose = m_headset->Pose();
        m_poseFrame = frame;
    }
    return m_pose;
}

double HeadMountedOutput::GetRiftYawChange(bool store) {
    if (!m_ready)
        return 0;
    // Reads the headset directly and not through `CurrentPose`, as this measures movement between
    // calls. With a last yaw of 0.10 and a yaw of 0.15 now, the change is 0.05; it is in radians,
    // and `OnTick` converts it to about 2.9 degrees.
    const double yaw = m_headset->Pose().yaw;
    const double change = yaw - m_lastYaw;
    // Without `store` the reference stays, so the same movement is reported again by the next
    // call.
    if (store)
        m_lastYaw = yaw;
    return change;
}

void HeadMountedOutput::OnTick() {
    if (!m_ready)
        return;
    const double change = ToDegrees(GetRiftYawChange(true));
    // The first tick replaces the heading with the head's yaw change; later ticks add to it, which
    // keeps turns made by other means.
    if (!m_yawStored)
        m_view.heading = change;
    else
        m_view.heading += change;
    m_yawStored = true;
    m_view.AnglesToDirection();
    m_view.UpdateCamera(true);
}

void HeadMountedOutput::Draw(FrameSlot slot) {
    if (!m_ready)
        return;
    switch (slot) {
    case FrameSlot::FrameStart:
        // Remembers where the frame would have gone, because `PresentRiftFrame` binds that target
        // again to draw the window's copy.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_previousFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return;
    case FrameSlot::HeadMountedCamera: return SetRiftEye(m_view.currentEye == Eye::Left ? 0 : 1);
    case FrameSlot::Present: return PresentRiftFrame();
    default: return;
    }
}

void HeadMountedOutput::SetRiftEye(int eye) {
    const EyeCamera& camera = m_view.currentCamera;
    const EyeViewport& area = m_targets.eyes[std::size_t(eye)];
    // Both eyes share one texture, so the viewport limits drawing to this eye's part of it.
    glViewport(area.x, area.y, area.width, area.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The headset supplies the shape of the eye's projection, and the camera supplies the near and
    // far distances.
    const Matrix4 projection = WithDepthRange(m_headset->EyeProjection(eye), camera.nearDistance, camera.farDistance);
    glMultMatrixd(projection.data());

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const HeadPose& pose = CurrentPose();
    const Point3d look = camera.lookAt - camera.eye;
    const Matrix4 head = HeadRotation(pose, look);
    // Multiplied before `gluLookAt`, so it acts on points after that transform. The look-at below
    // faces along +x whatever the camera does; the camera's real direction enters through `look`
    // in this rotation.
    glMultMatrixd(head.data());
    const Point3d from = camera.eye + pose.position;
    gluLookAt(from.x, from.y, from.z, from.x + 1, from.y, from.z, camera.up.x, camera.up.y, camera.up.z);
}

// The eye texture is shown in the window as well, each eye in its half.
void HeadMountedOutput::PresentRiftFrame() {
    // Begin and end must carry the same index, so it is raised only after `EndFrame`.
    m_headset->BeginFrame(m_frameIndex);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_previousFramebuffer));
    {
        // Restores the state at the end of the block, so the switches turned off here do not carry
        // over into the next frame.
        const GLAttributeScope attributes(GL_ALL_ATTRIB_BITS);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_FOG);
        // Six is the number of clip planes that every OpenGL implementation offers. One left on
        // could cut away part of the quad.
        for (int plane = 0; plane < 6; ++plane)
            glDisable(GL_CLIP_PLANE0 + plane);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glViewport(0, 0, m_view.width, m_view.height);
        const GLMatrixScope projection(GL_PROJECTION);
        // With both matrices at identity, the corners from -1 to 1 cover the whole window.
        glLoadIdentity();
        const GLMatrixScope modelView;
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // Takes the texture's colours as they are, so that the current colour does not tint the
        // image.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        glTexCoord2d(0, 0);
        glVertex2d(-1, -1);
        glTexCoord2d(1, 0);
        glVertex2d(1, -1);
        glTexCoord2d(1, 1);
        glVertex2d(1, 1);
        glTexCoord2d(0, 1);
        glVertex2d(-1, 1);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Offscreen rendering has nothing to show, but the headset's frame is still ended below.
    if (m_view.window && !m_view.offscreenRendering)
        m_view.window->SwapBuffers();
    m_headset->EndFrame(m_frameIndex);
    ++m_frameIndex;
}

} // namespace ZanLib
