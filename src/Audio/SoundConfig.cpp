/*
 * Reads SOUND blocks into definitions and supplies the built-in sounds, the places to look for a
 * configuration and the folders to look for sounds. `ParseSoundConfig` finds each block by its
 * tag, lets `ReadKeys` fill a definition from it and then moves past its end tag. Sound files are
 * only named here, not opened.
 */
#include "Audio/SoundConfig.h"

#include "Config/Settings.h"
#include "General/Files/PathText.h"
#include "General/Locations.h"
#include "General/Text/FileIOErrors.h"
#include "General/Text/LineReader.h"
#include "General/Text/TagValues.h"
#include "General/Text/TaggedBlocks.h"
#include "General/Translator.h"

#include <sstream>

namespace ZanLib {
namespace {

constexpr std::string_view kBlockTag = "SOUND";

// Each key is paired with the member it fills, so a new number needs only a line here.
constexpr std::pair<const char*, float SoundSource::*> kNumberKeys[] = {
    {"PITCH", &SoundSource::pitch},
    {"GAIN", &SoundSource::gain},
    {"MAXDIST", &SoundSource::maxDistance},
    {"REFDIST", &SoundSource::referenceDistance},
    {"ROLLOFF_FACTOR", &SoundSource::rolloffFactor},
    {"MAXDISTGAIN", &SoundSource::maxGain},
    {"MINDISTGAIN", &SoundSource::minGain},
};

constexpr std::pair<const char*, bool SoundSource::*> kFlagKeys[] = {
    {"ENABLED", &SoundSource::enabled},
    {"LOOPING", &SoundSource::looping},
    {"RELATIVE_TO_LISTENER", &SoundSource::relativeToListener},
};

SoundDefinition ReadKeys(IstreamWithLineNumberCache& reader, const String& name, const Point3d& origin,
                         FileIOErrors& errors) {
    // Looping is off unless the block asks for it.
    SoundDefinition definition{{.name = name, .looping = false}};
    SoundSource& sound = definition.sound;

    // A missing file name is reported, yet the definition is still returned and the rest of the
    // block is read.
    if (!ReadTagValue(reader, "FILENAME", definition.fileName, /*mandatory*/ false, errors) ||
        definition.fileName.IsEmpty())
        errors.AddAtCurrentPosition(reader, Tr("FILENAME must be present"));
    ReadTagValue(reader, "QUEUENAME", sound.queueName, /*mandatory*/ false, errors);
    for (const auto& [key, field] : kNumberKeys)
        ReadTagNumber(reader, key, sound.*field, errors);
    for (const auto& [key, field] : kFlagKeys) {
        // A flag that could not be read becomes false, whatever default `SoundSource` gives it.
        if (!ReadTagFlag(reader, key, sound.*field, errors))
            sound.*field = false;
    }

    Point3d& position = sound.position;
    const char* const complaint = Tr("POSITION for SOUND expects three numbers (X,Y,Z) separated by commas.");
    // The flags must have been read by now, since they decide whether the position is shifted.
    // With an origin of X 1000, a world position of X 1010 becomes 10, while one relative to the
    // listener stays an offset.
    if (ReadTagTriple(reader, "POSITION", position.x, position.y, position.z, complaint, errors) &&
        !sound.relativeToListener)
        position -= origin;
    return definition;
}

} // namespace

std::vector<SoundDefinition> ParseSoundConfig(const std::string& text, const Point3d& origin, FileIOErrors& errors) {
    std::istringstream stream(text);
    IstreamWithLineNumberCache reader(stream);
    std::vector<SoundDefinition> definitions;
    for (String name; FindTagLine(reader, kBlockTag, &name);) {
        // Remembered so that a missing end tag is reported at the block it belongs to, not where
        // reading stopped.
        const uint32_t blockStart = reader.Position();
        SoundDefinition definition = ReadKeys(reader, name, origin, errors);
        // Without an end tag the block's extent is unknown, so it is dropped and parsing stops.
        // The definitions before it are still returned.
        if (!SkipToEndTag(reader, kBlockTag, errors, blockStart)) {
            errors.AddAt(reader, Tr("no END tag"), blockStart);
            break;
        }
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

std::vector<SoundDefinition> BuiltInSounds() {
    using namespace SoundName;
    const auto builtIn = [](const char* name, const char* file, float gain, bool looping) {
        // Relative to the listener, so these sounds travel with it and need no position updates.
        return SoundDefinition{{.name = name, .gain = gain, .looping = looping, .relativeToListener = true}, file};
    };
    return {
        builtIn(kEngine, "SC_Sound_Engine.wav", 0.4f, true), builtIn(kHorn, "SC_Sound_Horn.wav", 1, false),
        builtIn(kSkid, "SC_Sound_Skidding.wav", 1, false),   builtIn(kCrash, "SC_Sound_Crash.wav", 1, false),
        builtIn(kBrake, "SC_Sound_Brake.wav", 2, false),     builtIn(kOffroad, "SC_Sound_Offroad.wav", 1, false),
    };
}

Array<String> SoundConfigCandidates() {
    const String& named = Settings().GetValue("control.sound_config_files");
    // Without a configured name, the model's own file comes before the user's, and the one beside
    // the executable is last.
    if (named.IsEmpty()) {
        const String usersFile = GetDefaultSoundsIniPath();
        const String name = GetFileName(usersFile);
        return {JoinPath(GetModelFolder(), name), usersFile, JoinPath(GetExecutableFolder(), name)};
    }
    // With sound folders "a;b" and the name "s.ini", the candidates are s.ini in a, s.ini in b and
    // then "s.ini" as it stands.
    Array<String> candidates;
    for (const String& folder : Settings().GetValue("paths.sounds").Split(";"))
        candidates.Append(JoinPath(folder, named));
    candidates.Append(named);
    return candidates;
}

Array<String> GetSoundFolders() {
    Array<String> folders = Settings().GetSoundFolders();
    // Appended last, so files in the configured folders take precedence over the built-in ones of
    // the same name.
    folders.Append(JoinPath(GetExecutableFolder(), "Libraries/Sounds/System"));
    return folders;
}

} // namespace ZanLib
