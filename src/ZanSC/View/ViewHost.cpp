/*
 * Keeps a borrowed pointer to the installed host and falls back to a plain `ViewHost`.
 */
#include "ZanSC/View/ViewHost.h"

namespace ZanLib {

namespace {
ViewHost* installedHost = nullptr;
}

ViewHost& ViewHost::Current() {
    static ViewHost unattended;
    return installedHost ? *installedHost : unattended;
}

void ViewHost::Install(ViewHost* host) {
    installedHost = host;
}

} // namespace ZanLib
