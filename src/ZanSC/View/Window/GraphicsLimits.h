#pragma once

// What the graphics system allows of the settings that take effect only at the next start. Main thread only.

namespace ZanLib {

/// The highest degree of anisotropic filtering: 16 before there is a view, and 0 when its driver has none.
[[nodiscard]] float GetMaxAnisotropy();

/// The highest multisample count: 16, or 0 when there is a view whose driver cannot multisample.
[[nodiscard]] float GetMaxMultisample();

} // namespace ZanLib
