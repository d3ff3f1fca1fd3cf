#pragma once

#include "Sc/Paths/PathStatus.h"

#include <optional>

namespace ZanLib {

/// How the user wants a path played, as the play dialog asks it.
struct PlayChoices {
    bool realTime = true;
    int framesPerSecond = 25; ///< 0 to 5000, for a fixed rate.
    bool loop = false;
    bool saveImages = false;
    String imageFile;      ///< The first frame's name; the frames are numbered in front of its extension.
    int imageQuality = 90; ///< 0 to 100.
    bool saveMovie = false;
    String movieFile;
    int width = 800; ///< 0 to 50000.
    int height = 600;
    bool softwareRendering = false;
};

/// What stands in the way of playing: the question to ask (real-time capture), or the complaint to show. Nothing
/// when the choices can be played; `confirmed` tells that the user has answered the question with Yes.
[[nodiscard]] std::optional<String> CheckPlayChoices(const PlayChoices& choices, bool confirmed);
/// Whether the message of `CheckPlayChoices` is the question rather than a complaint.
[[nodiscard]] bool IsRealTimeQuestion(const PlayChoices& choices, bool confirmed);

/// The player's options for these choices.
[[nodiscard]] PathStatus::Options OptionsForChoices(const PlayChoices& choices);

/// The name without its extension, unless a "/" or "\" comes after the last ".".
[[nodiscard]] String ImageBaseName(std::string_view imageFile);

} // namespace ZanLib
