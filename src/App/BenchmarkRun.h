#pragma once

#include <string_view>

namespace ZanLib {

/// Enters benchmark mode with the options of "/benchmark:". False, after saying why, when they are refused; the
/// program then runs as usual.
bool EnableBenchmark(std::string_view options);

/// Plays the movement path that "control.movement_path" names, as the view starts: from the model's bundle first,
/// else from the file, whose relative name counts from the model's folder. In benchmark mode the playback is timed and
/// its report written, shown and, if asked, followed by the end of the program.
void PlaySettingsPath();

} // namespace ZanLib
