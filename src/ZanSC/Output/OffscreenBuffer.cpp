/*
 * Draws the view into a framebuffer object instead of the window and makes the result readable.
 * The driver's entry points sit in one table shared by all buffers and filled once; `Create` fills
 * it, then calls `Attempt` with fewer and fewer samples until the driver accepts a combination.
 * Drawing goes between `Bind` and `Unbind`. A multisampled picture cannot be read directly, so
 * `BindForReading` first copies it into a second, plain framebuffer, and `CopyToWindow` builds on
 * that step. `Release` deletes whatever an attempt made, finished or not.
 */
#include "ZanSC/Output/OffscreenBuffer.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <GL/glx.h>

namespace ZanLib {
namespace {

/// The driver's framebuffer calls, asked for by name once a buffer is first made.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DEXTPROC framebufferTexture2D = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers = nullptr;
    PFNGLBLITFRAMEBUFFEREXTPROC blitFramebuffer = nullptr;                               ///< Optional.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC renderbufferStorageMultisample = nullptr; ///< Optional.
    // Set once the lookup has run, even if some pointers stayed null, so it tells nothing about
    // support; `HasRequired` does.
    bool loaded = false;

    // Leaves out the two optional calls, whose absence only costs multisampling and copying to the
    // window.
    [[nodiscard]] bool HasRequired() const {
        return genFramebuffers && bindFramebuffer && genRenderbuffers && bindRenderbuffer && renderbufferStorage &&
               framebufferTexture2D && framebufferRenderbuffer && checkFramebufferStatus && deleteFramebuffers &&
               deleteRenderbuffers;
    }
};

// The pointers are null until `LoadCalls` has run, so a caller that may come earlier tests them
// first.
FramebufferCalls& Calls() {
    static FramebufferCalls calls;
    return calls;
}

// The member's own type is deduced as `Function`, so the untyped address is cast to the right
// signature without naming it again.
template <class Function>
void Fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

void LoadCalls() {
    FramebufferCalls& calls = Calls();
    if (calls.loaded)
        return;
    Fetch(calls.genFramebuffers, "glGenFramebuffersEXT");
    Fetch(calls.bindFramebuffer, "glBindFramebufferEXT");
    Fetch(calls.genRenderbuffers, "glGenRenderbuffersEXT");
    Fetch(calls.bindRenderbuffer, "glBindRenderbufferEXT");
    Fetch(calls.renderbufferStorage, "glRenderbufferStorageEXT");
    Fetch(calls.framebufferTexture2D, "glFramebufferTexture2DEXT");
    Fetch(calls.framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
    Fetch(calls.checkFramebufferStatus, "glCheckFramebufferStatusEXT");
    Fetch(calls.deleteFramebuffers, "glDeleteFramebuffersEXT");
    Fetch(calls.deleteRenderbuffers, "glDeleteRenderbuffersEXT");
    // glXGetProcAddressARB can return an address even for a function that the driver lacks. The
    // extension is therefore asked for first, and a null pointer then reliably means "not
    // available".
    if (HasGLExtension("GL_EXT_framebuffer_blit"))
        Fetch(calls.blitFramebuffer, "glBlitFramebufferEXT");
    if (HasGLExtension("GL_EXT_framebuffer_multisample"))
        Fetch(calls.renderbufferStorageMultisample, "glRenderbufferStorageMultisampleEXT");
    calls.loaded = true;
}

void ShowFramebufferError(const char* text) {
    TitledMessageBox(text, Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
}

} // namespace

bool OffscreenBuffer::IsSupported() {
    return GetGLExtensionsString()[0] != '\0' && HasGLExtension("GL_EXT_framebuffer_object");
}

int OffscreenBuffer::LargestSize() {
    if (!IsSupported())
        return 0;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
    return largest;
}

bool OffscreenBuffer::CanBlit() {
    // The comma loads the table before the pointer is read, so this also works before a buffer was
    // made. Without framebuffer objects nothing is loaded.
    return IsSupported() && (LoadCalls(), Calls().blitFramebuffer != nullptr);
}

bool OffscreenBuffer::Create(int width, int height) {
    // A second call on the same object replaces the old buffer; without this the names of the old
    // GL objects would be overwritten and lost.
    Release();
    const bool floatDepth = HasGLExtension("GL_NV_depth_buffer_float");
    if (!IsSupported()) {
        ShowFramebufferError(Tr("Unable to initialize GL Framebuffer Object."));
        return false;
    }
    LoadCalls();
    const FramebufferCalls& calls = Calls();
    if (!calls.HasRequired()) {
        ShowFramebufferError(Tr("One or more GL_EXT_framebuffer_object functions were not found"));
        return false;
    }
    // Fewer samples would not help a picture that is too large, so the size is refused before the
    // first attempt.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        ShowFramebufferError(Tr("Unable to initialize GL Framebuffer Object."));
        return false;
    }

    const int configured = Settings().GetInt("rendering.fullscreen antialiasing");
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    // Multisampling needs both calls: one to make the storage, the other to resolve it for
    // reading. Lacking either, the buffer starts at 0 samples and a failure is final.
    if (!calls.renderbufferStorageMultisample || !calls.blitFramebuffer)
        windowSamples = 0;

    // Starts at the window's own sample count. For a window of 8 samples the attempts use 8, 4, 2
    // and at last 0, which is a plain buffer.
    for (int samples = windowSamples;;) {
        if (Attempt(width, height, samples, floatDepth)) {
            DebugPrint("Created framebuffer. Antialiasing: %d, Multisampling: %d, Window antialiasing: %d, Config "
                       "antialiasing: %d\n",
                       samples, m_multisampled, windowSamples, configured);
            return true;
        }
        // An attempt that failed leaves its objects behind; they go before the next one generates
        // new names over them.
        Release();
        if (windowSamples == 0 || samples < 2) {
            ShowFramebufferError(Tr("Unable to initialize GL Framebuffer Object."));
            return false;
        }
        // 2 goes straight to 0, as a single sample would gain nothing over a plain buffer.
        const int next = samples == 2 ? 0 : samples / 2;
        DebugPrint("Failed to init framebuffer. Trying with less antialiasing. (original: %d, next: %d)\n",
                   windowSamples, next);
        samples = next;
    }
}

// Makes and attaches all objects for one sample count, leaving `m_framebuffer` bound. On false the
// half-made objects stay in the members for `Create` to release. `floatDepth` matters only for 0
// samples, since the multisampled depth has 24 bits either way.
bool OffscreenBuffer::Attempt(int width, int height, int samples, bool floatDepth) {
    const FramebufferCalls& calls = Calls();
    // Errors left by earlier drawing are discarded, or the check at the end would blame them on
    // this attempt.
    while (glGetError() != GL_NO_ERROR) {
    }
    calls.genFramebuffers(1, &m_framebuffer);
    calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, m_framebuffer);
    RunDriverWorkaround();
    calls.genRenderbuffers(1, &m_colourRenderbuffer);
    calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, m_colourRenderbuffer);
    if (samples == 0)
        calls.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    else
        calls.renderbufferStorageMultisample(GL_RENDERBUFFER_EXT, samples, GL_RGBA8, width, height);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                  m_colourRenderbuffer);
    RunDriverWorkaround();

    m_samples = samples;
    m_multisampled = samples > 0;
    if (!m_multisampled) {
        glGenTextures(1, &m_depthTexture);
        glBindTexture(GL_TEXTURE_2D, m_depthTexture);
        // The null pointer reserves the storage without uploading anything.
        glTexImage2D(GL_TEXTURE_2D, 0, floatDepth ? GL_DEPTH_COMPONENT32F_NV : GL_DEPTH_COMPONENT24, width, height, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        // Only level 0 exists, while the default minifying filter expects mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Later drawing must not sample the texture that it is writing to.
        glBindTexture(GL_TEXTURE_2D, 0);
        calls.framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, m_depthTexture, 0);
    } else {
        // The resolve framebuffer gets colour only, because `BindForReading` copies no depth.
        calls.genFramebuffers(1, &m_resolveFramebuffer);
        calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, m_resolveFramebuffer);
        calls.genRenderbuffers(1, &m_resolveColourRenderbuffer);
        calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, m_resolveColourRenderbuffer);
        calls.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
        calls.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                      m_resolveColourRenderbuffer);
        // Back to the main framebuffer, or the depth below would be attached to the resolve one.
        calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, m_framebuffer);
        calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, m_colourRenderbuffer);
        calls.genRenderbuffers(1, &m_depthRenderbuffer);
        calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, m_depthRenderbuffer);
        // The sample count must equal that of the colour, else the framebuffer is incomplete.
        calls.renderbufferStorageMultisample(GL_RENDERBUFFER_EXT, samples, GL_DEPTH_COMPONENT24, width, height);
        calls.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                      m_depthRenderbuffer);
    }
    RunDriverWorkaround();
    calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    // Both tests count: a storage call can fail with a GL error, for instance for lack of memory.
    return calls.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT &&
           glGetError() == GL_NO_ERROR;
}

// A buffer is bound, read and released only after Create has loaded the calls and made the framebuffer.
// NOLINTBEGIN(clang-analyzer-core.CallAndMessage)
void OffscreenBuffer::Bind() {
    glFlush();
    Calls().bindFramebuffer(GL_FRAMEBUFFER_EXT, m_framebuffer);
    Calls().bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    RunDriverWorkaround();
}

void OffscreenBuffer::Unbind() {
    // `Printing::Finish` also comes here after a `Create` that failed, perhaps before any call was
    // loaded, hence the tests.
    if (Calls().bindFramebuffer)
        Calls().bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    if (Calls().bindRenderbuffer)
        Calls().bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    RunDriverWorkaround();
}

// Resolving needs source and target rectangles of the same size, so the size is that given to
// `Create`. A multisampled buffer leaves the resolve framebuffer bound for drawing too; call
// `Bind` before drawing on.
void OffscreenBuffer::BindForReading(int width, int height) {
    const FramebufferCalls& calls = Calls();
    if (!m_multisampled) {
        calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, m_framebuffer);
        return;
    }
    calls.bindFramebuffer(GL_READ_FRAMEBUFFER_EXT, m_framebuffer);
    calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER_EXT, m_resolveFramebuffer);
    calls.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, m_resolveFramebuffer);
    RunDriverWorkaround();
}

void OffscreenBuffer::CopyToWindow(int width, int height, int shownWidth, int shownHeight) {
    const FramebufferCalls& calls = Calls();
    if (!calls.blitFramebuffer)
        return;
    BindForReading(width, height);
    // Only the drawing side turns to the window; the readable picture stays bound as the source.
    calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER_EXT, 0);
    // Set after the window is bound, because the draw buffer belongs to the framebuffer bound at
    // the time.
    glDrawBuffer(GL_BACK);
    // Equal rectangles, so nothing is scaled: of a 1920 × 1080 picture in an 800 × 600 window the
    // lower left 800 × 600 shows.
    calls.blitFramebuffer(0, 0, shownWidth, shownHeight, 0, 0, shownWidth, shownHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    Unbind();
}

void OffscreenBuffer::Release() {
    // `Attempt` generates this name first, so 0 means that there is nothing else to delete, and
    // also that the call table may be empty.
    if (m_framebuffer == 0)
        return;
    const FramebufferCalls& calls = Calls();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Each name is set to 0 once deleted, which makes a repeated call harmless. Deleting a
    // framebuffer that is still bound returns drawing to the window.
    for (std::uint32_t* framebuffer : {&m_framebuffer, &m_resolveFramebuffer}) {
        if (*framebuffer != 0)
            calls.deleteFramebuffers(1, framebuffer);
        *framebuffer = 0;
    }
    for (std::uint32_t* renderbuffer : {&m_colourRenderbuffer, &m_resolveColourRenderbuffer, &m_depthRenderbuffer}) {
        if (*renderbuffer != 0)
            calls.deleteRenderbuffers(1, renderbuffer);
        *renderbuffer = 0;
    }
    if (m_depthTexture != 0)
        glDeleteTextures(1, &m_depthTexture);
    m_depthTexture = 0;
    m_multisampled = false;
    m_samples = 0;
    RunDriverWorkaround();
}
// NOLINTEND(clang-analyzer-core.CallAndMessage)

} // namespace ZanLib
