#pragma once

namespace ZanLib {

/// Whether the X server that DISPLAY names takes a connection.
[[nodiscard]] bool IsDisplayReachable();

} // namespace ZanLib
