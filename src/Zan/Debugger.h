#pragma once

namespace ZanLib {

/// Whether a debugger traces this process. The answer may be a second old, which makes asking cheap. Any thread.
[[nodiscard]] bool IsDebuggerAttached();

} // namespace ZanLib
