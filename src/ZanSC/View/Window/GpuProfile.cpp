/*
 * Reports success without asking the driver for anything, unless an argument calls for the old
 * driver warning, which makes it fill `error` and fail.
 */
#include "ZanSC/View/Window/GpuProfile.h"

#include "General/Translator.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

namespace ZanLib {

namespace {

constexpr int kOldDriverStatus = -3;

} // namespace

bool ApplyGpuProfile(const char* /*profileName*/, std::string& error, const std::vector<std::string_view>& arguments) {
    // A text left from an earlier call must not survive a success.
    error.clear();
    for (const std::string_view argument : arguments)
        if (StartsWithAsciiNoCase(argument, "/test.old_display_driver_warning")) {
            // Only the explanation is translated; the text ends in "No implementation found (-3)".
            error = FormatText("%s: %s (%d)",
                               Tr("It was not possible to set NVIDIA graphics driver settings because of very old "
                                  "driver version.\nPlease update graphics driver, especially if you have two "
                                  "graphics cards.\n\nMore error information"),
                               "No implementation found", kOldDriverStatus);
            return false;
        }
    return true;
}

} // namespace ZanLib
