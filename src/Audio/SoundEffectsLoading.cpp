/*
 * Opens the sound device and fills the table of named sounds. Init takes the first configuration
 * candidate that exists, or the built-in sounds alone if there is none. A configuration replaces
 * the whole table: Reset empties it, each parsed definition passes through Load and AddSound, and
 * AddDefaultSounds then adds the built-in names that are still absent.
 */
#include "Audio/SoundEffects.h"

#include "Audio/SoundConfig.h"
#include "Audio/SoundDevice.h"
#include "General/MessageBox.h"
#include "General/Text/FileIOErrors.h"
#include "General/Translator.h"
#include "Platform/File.h"

#include <algorithm>
#include <utility>

namespace ZanLib {

SoundEffects::SoundEffects(const Clock& clock) : m_clock(clock) {}

SoundEffects::~SoundEffects() {
    // The members are destroyed only after this body, so an opened device still exists while the
    // sounds are released.
    Reset();
}

bool SoundEffects::Init(bool readConfiguration, bool force) {
    if (m_initialized && !force)
        return true;
    // Must be set before the configuration is read, because ReadConfigFile and AddSound refuse to
    // work without it.
    m_initialized = InitializeAL();
    if (!m_initialized || !readConfiguration)
        return m_initialized;

    const Array<String> candidates = SoundConfigCandidates();
    const auto* const found = std::find_if(candidates.begin(), candidates.end(), FileExists);
    if (found != candidates.end())
        ReadConfigFile(*found);
    else
        AddDefaultSounds();

    // The result of ReadConfigFile does not count here: a configuration with a broken sound will
    // do, as long as each built-in name is in the table.
    m_initialized = std::ranges::all_of(
        BuiltInSounds(), [this](const SoundDefinition& builtIn) { return FindSound(builtIn.sound.name); });
    if (!m_initialized)
        Reset();
    return m_initialized;
}

bool SoundEffects::InitializeAL() {
    String error;
    if (!m_device)
        m_device = SoundDevice::Open(error);
    // The flag is set only when the device is missing; a later call tries to open it again but
    // stays silent.
    if (!m_device && !std::exchange(m_reportedNoDevice, true)) {
        TitledMessageBoxF({}, BoxStyle::IconExclamation,
                          "OpenAL initialization failed:\nalcOpenDevice(\"%s\") returns NULL; error \"%s\"\n\nIs "
                          "wrap_oal.dll missing?",
                          "", error.CStr());
    }
    return m_device != nullptr;
}

String SoundEffects::DeviceDescription() const {
    if (!m_initialized)
        return {};
    return String::Formatted(Tr("OpenAL context supports %i MONO and %i STEREO sources."), m_device->MonoSources(),
                             m_device->StereoSources());
}

void SoundEffects::Reset() {
    // SoundSource has no destructor that frees its OpenAL source, so the sounds are stopped while
    // the table still knows them.
    StopAll();
    m_sounds.RemoveAll();
    m_buffers.Clear();
}

bool SoundEffects::ReadConfigFiles(const String& fileNames) {
    bool allRead = true;
    for (const String& fileName : fileNames.Split(","))
        allRead &= ReadConfigFile(fileName);
    return allRead;
}

bool SoundEffects::ReadConfigFile(std::string_view fileName) {
    if (!m_initialized)
        return false;
    // Read before Reset, so that an unreadable file leaves the present sounds alone.
    const std::optional<std::string> text = ReadBinaryFile(fileName);
    if (!text)
        return false;

    Reset();
    FileIOErrors errors;
    errors.SetFileName(fileName);
    bool allLoaded = true;
    for (const SoundDefinition& definition : ParseSoundConfig(*text, m_origin, errors))
        allLoaded &= Load(definition, errors);
    if (errors.Count() > 0)
        errors.Show(Tr("Sound config errors"));

    AddDefaultSounds();
    return allLoaded;
}

void SoundEffects::AddDefaultSounds() {
    FileIOErrors errors;
    errors.SetFileName("defaults");
    for (const SoundDefinition& builtIn : BuiltInSounds()) {
        if (!FindSound(builtIn.sound.name))
            Load(builtIn, errors);
    }
    if (errors.Count() > 0)
        errors.Show(Tr("Legacy sound source initialization errors"));
}

bool SoundEffects::Load(const SoundDefinition& definition, FileIOErrors& errors) {
    const std::optional<uint32_t> buffer = m_buffers.LoadBuffer(definition.fileName, GetSoundFolders(), errors);
    SoundSource sound = definition.sound;
    sound.buffer = buffer.value_or(0);
    return buffer && AddSound(sound, IfPresent::Replace);
}

bool SoundEffects::AddSound(SoundSource sound, IfPresent ifPresent) {
    if (!m_initialized)
        return false;
    if (SoundSource* present = FindSound(sound.name)) {
        // For a name in use, Keep succeeds without touching the old sound and Fail gives false.
        if (ifPresent != IfPresent::Replace)
            return ifPresent == IfPresent::Keep;
        present->Silence();
    }
    // A copy of a played sound carries that sound's source number; clearing it keeps two entries
    // from sharing one source.
    sound.source = 0;
    m_sounds.Set(sound.name, sound);
    return true;
}

bool SoundEffects::RemoveSound(const String& name) {
    return StopSound(name) && m_sounds.Remove(name);
}

} // namespace ZanLib
