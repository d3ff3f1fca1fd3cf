/*
 * Keeps one switch for the whole process, which detection can turn on but not off.
 */
#include "Config/Extensions.h"

#include "General/DebugLog.h"
#include "General/Files/PathText.h"
#include "General/FormatTrace.h"
#include "Platform/File.h"

namespace ZanLib {
namespace {

bool g_extensionsEnabled = false;

} // namespace

bool ExtensionsEnabled() {
    return g_extensionsEnabled;
}

void SetExtensionsEnabled(bool enabled) {
    g_extensionsEnabled = enabled;
}

void DetectExtensions(std::string_view folder) {
    // Once the switch is on, the disk is not asked and the message not repeated.
    if (g_extensionsEnabled || !FileExists(JoinPath(folder, "sc-extensions.ini")))
        return;
    g_extensionsEnabled = true;
    DebuggerOutput(FormatTrace(nullptr, "Viewer extensions enabled"));
}

} // namespace ZanLib
