/*
 * Finds a sound file, decodes it to mono PCM and hands it to OpenAL, keeping the resulting buffer
 * under the name that was asked for. A failure at any of these steps adds a message to the
 * caller's errors and leaves the tables as they were. The destructor clears the buffers through
 * OpenAL, so the device must outlive this object.
 */
#include "Audio/SoundBuffers.h"

#include "Audio/SoundDevice.h"
#include "Audio/SoundFile.h"
#include "General/Files/FolderListing.h"
#include "General/Text/FileIOErrors.h"
#include "General/Translator.h"
#include "Platform/File.h"

#include <AL/al.h>

namespace ZanLib {
namespace {

std::optional<String> FindSoundFile(const String& name, const Array<String>& folders) {
    if (name.IsEmpty())
        return std::nullopt;
    if (FileExists(name))
        return name;
    // Folders are searched in the given order, each with its subfolders, and the first match wins.
    for (const String& folder : folders) {
        if (const Array<String> found = ListFiles(folder, name, /*includeFolders*/ false, /*recursive*/ true);
            !found.IsEmpty())
            return found.First();
    }
    return std::nullopt;
}

// The caller owns the buffer that is returned.
std::optional<uint32_t> Upload(const MonoPcm& sound, const String& name, FileIOErrors& errors) {
    const auto failed = [&](const char* what) {
        const ALenum code = alGetError();
        if (code != AL_NO_ERROR)
            errors.Add(what + name + Tr("\": error ") + OpenAlErrorName(code));
        return code != AL_NO_ERROR;
    };

    ALuint buffer = 0;
    // Discards an error left by earlier calls, which `failed` would otherwise blame on this file.
    alGetError();
    alGenBuffers(1, &buffer);
    if (failed(Tr("Unable to init WAV buffer when loading file \"")))
        return std::nullopt;

    // OpenAL copies the samples, so the decoded sound may go once this returns.
    alBufferData(buffer, sound.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16, sound.bytes.data(),
                 static_cast<ALsizei>(sound.bytes.size()), static_cast<ALsizei>(sound.frequency));
    if (failed(Tr("alBufferData() failed when loading file \""))) {
        alDeleteBuffers(1, &buffer);
        return std::nullopt;
    }
    return buffer;
}

} // namespace

std::optional<uint32_t> SoundBuffers::LoadBuffer(const String& name, const Array<String>& folders,
                                                 FileIOErrors& errors) {
    // The name alone is the key: a repeated name gives the same buffer even with other folders.
    // Failures are not kept, so a later call tries again.
    if (const uint32_t* loaded = m_buffersByName.Find(name))
        return *loaded;

    const std::optional<String> path = FindSoundFile(name, folders);
    const std::optional<MonoPcm> sound = path ? ConvertToMonoPcm(*path) : std::nullopt;
    if (!sound) {
        errors.Add(Tr("Unable to open WAV file \"") + name +
                   (path ? Tr("\": not a sound that can be decoded") : Tr("\": file not found")));
        return std::nullopt;
    }

    const std::optional<uint32_t> buffer = Upload(*sound, name, errors);
    if (buffer) {
        // Both tables are filled only after a successful upload, so `Clear` never meets a name
        // without a buffer.
        m_buffersByName.Set(name, *buffer);
        m_paths.Append(*path);
    }
    return buffer;
}

void SoundBuffers::Clear() {
    for (const auto& [name, buffer] : m_buffersByName)
        alDeleteBuffers(1, &buffer);
    m_buffersByName.RemoveAll();
    m_paths.Clear();
}

} // namespace ZanLib
