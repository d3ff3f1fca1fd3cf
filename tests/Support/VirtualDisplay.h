#pragma once

#include "Support/ChildProcess.h"

namespace ZanLib::Testing {

/// An X server of 1280 x 800 pixels of the test's own. DISPLAY names it while this object lives.
class VirtualDisplay {
public:
    enum class WindowManager { None, Openbox };

    explicit VirtualDisplay(WindowManager manager = WindowManager::None);
    ~VirtualDisplay();

private:
    ChildProcess m_server;
    std::optional<ChildProcess> m_manager;
};

} // namespace ZanLib::Testing
