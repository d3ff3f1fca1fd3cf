#pragma once

#include <cstdint>

namespace ZanLib {

/// A framebuffer of a chosen size in the view's OpenGL context, into which images, prints and captured frames are
/// drawn. When the window is multisampled the buffer is too, and `Resolve` copies the picture into a plain one before
/// it is read. Main thread only, with the view's context current; it owns its GL objects.
class OffscreenBuffer {
public:
    OffscreenBuffer() = default;
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;
    ~OffscreenBuffer() { Release(); }

    /// Whether the driver offers framebuffer objects. False until the view has a window.
    [[nodiscard]] static bool IsSupported();
    /// Whether pictures can be copied between framebuffers.
    [[nodiscard]] static bool CanBlit();
    /// The largest width and height that `Create` takes, in the current context. 0 without framebuffer objects.
    [[nodiscard]] static int LargestSize();

    /// Builds the buffer, with fewer samples if need be, and leaves it bound. On failure it says why in a box.
    bool Create(int width, int height);
    /// Finishes what was drawn before, and draws into the buffer from now on.
    void Bind();
    /// Draws into the window again.
    void Unbind();
    /// Deletes the GL objects. It does nothing for a buffer that holds none.
    void Release();

    /// Makes the picture readable with `glReadPixels`: resolved and bound for reading when multisampled.
    void BindForReading(int width, int height);

    /// Copies the lower left `shownWidth` × `shownHeight` of the picture to the window's back buffer, and draws into
    /// the window from then on. It needs `CanBlit`.
    void CopyToWindow(int width, int height, int shownWidth, int shownHeight);

    [[nodiscard]] int Samples() const { return m_samples; }
    [[nodiscard]] std::uint32_t Framebuffer() const { return m_framebuffer; }

private:
    bool Attempt(int width, int height, int samples, bool floatDepth);

    std::uint32_t m_depthTexture = 0;
    std::uint32_t m_framebuffer = 0;
    std::uint32_t m_resolveFramebuffer = 0;
    std::uint32_t m_colourRenderbuffer = 0;
    std::uint32_t m_resolveColourRenderbuffer = 0;
    std::uint32_t m_depthRenderbuffer = 0;
    bool m_multisampled = false;
    int m_samples = 0;
};

} // namespace ZanLib
