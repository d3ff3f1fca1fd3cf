/*
 * Keeps one plain, unowned pointer to the application's `ShellActions`, which `Shell` asserts
 * before use.
 */
#include "App/Shell.h"

#include "Zan/Assert.h"

namespace ZanLib {

namespace {
ShellActions* installed = nullptr;
}

ShellActions& Shell() {
    ZAN_ASSERT(installed);
    return *installed;
}

void InstallShell(ShellActions* shell) {
    installed = shell;
}

} // namespace ZanLib
