#pragma once

namespace ZanLib {

class View;

/// Loads each enabled plane of the view's `clipPlanes` into OpenGL, and switches the others off. After the camera.
void ApplyClipPlanes(const View& view);

/// Draws the handles of the enabled planes, blended, with no plane cutting them. Blending stays on.
void DrawClipPlaneHandles(const View& view);

} // namespace ZanLib
