/*
 * Checks the choices of the play dialog and turns them into player options. CheckPlayChoices comes
 * first, and is asked again with `confirmed` set once the user says Yes; OptionsForChoices then
 * copies the values without checking them.
 */
#include "Sc/Paths/PlayChoices.h"

#include "General/Files/PathText.h"
#include "General/Translator.h"

namespace ZanLib {

bool IsRealTimeQuestion(const PlayChoices& choices, bool confirmed) {
    return choices.realTime && (choices.saveImages || choices.saveMovie) && !confirmed;
}

// The question goes before the complaints. Real time with a movie but no file name yields the
// question first, and the file name complaint after a Yes.
std::optional<String> CheckPlayChoices(const PlayChoices& choices, bool confirmed) {
    if (IsRealTimeQuestion(choices, confirmed))
        return String(Tr("Are you sure you want to render a movie or batch\nof images in realtime?\n\nIf unsure, say "
                         "no, and change\nPlay mode -> Play xx frames per recorded second."));
    if (choices.saveMovie && choices.movieFile.IsEmpty())
        return String(Tr("Please select a movie filename.\n"));
    if (choices.saveImages && choices.imageFile.IsEmpty())
        return String(Tr("Please select an image filename.\n"));
    return std::nullopt;
}

String ImageBaseName(std::string_view imageFile) {
    // Searching for separators along with the dot keeps dots in folder names out of it:
    // "run.2/frame" stays whole, "run.2/frame.png" gives "run.2/frame".
    const size_t dot = imageFile.find_last_of("./\\");
    if (dot == std::string_view::npos || imageFile[dot] != '.')
        return imageFile;
    return imageFile.substr(0, dot);
}

// Members not set here keep their defaults, such as one loop and an empty codec.
PathStatus::Options OptionsForChoices(const PlayChoices& choices) {
    PathStatus::Options options;
    options.fps = choices.framesPerSecond;
    options.fixedRate = !choices.realTime;
    options.loopForever = choices.loop;
    CaptureSettings& capture = options.capture;
    capture.saveImages = choices.saveImages;
    capture.saveMovie = choices.saveMovie;
    capture.width = choices.width;
    capture.height = choices.height;
    capture.softwareRendering = choices.softwareRendering;
    capture.imageQuality = choices.imageQuality;
    capture.imageBaseName = ImageBaseName(choices.imageFile);
    capture.imageExtension = GetFileExtension(choices.imageFile);
    capture.movieFileName = choices.movieFile;
    return options;
}

} // namespace ZanLib
