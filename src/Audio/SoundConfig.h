#pragma once

#include "Audio/SoundSource.h"

#include <vector>

namespace ZanLib {

class FileIOErrors;

/// A sound whose file is still to be loaded.
struct SoundDefinition {
    SoundSource sound;
    String fileName;
};

/// The SOUND blocks of a configuration, up to the first broken one. Positions in the world are made relative to
/// `origin`.
[[nodiscard]] std::vector<SoundDefinition> ParseSoundConfig(const std::string& text, const Point3d& origin,
                                                            FileIOErrors& errors);

/// The sounds of the driven vehicle.
[[nodiscard]] std::vector<SoundDefinition> BuiltInSounds();

/// Where the settings would have the configuration, in the order of preference.
[[nodiscard]] Array<String> SoundConfigCandidates();

/// The folders below which sound files are looked for. The last is that of the built-in sounds.
[[nodiscard]] Array<String> GetSoundFolders();

namespace SoundName {
inline constexpr const char* kEngine = "engine";
inline constexpr const char* kHorn = "carhorn";
inline constexpr const char* kSkid = "carskidding";
inline constexpr const char* kCrash = "crash";
inline constexpr const char* kBrake = "brake";
inline constexpr const char* kOffroad = "offroad";
inline constexpr const char* kTraffic = "Traffic";
} // namespace SoundName

} // namespace ZanLib
