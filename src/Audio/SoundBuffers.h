#pragma once

#include "DataStruct/StringHash.h"

#include <optional>

namespace ZanLib {

class FileIOErrors;

/// The sound files that OpenAL holds, each loaded once. Needs an open `SoundDevice` for as long as it holds any.
class SoundBuffers {
public:
    SoundBuffers() = default;
    ~SoundBuffers() { Clear(); }
    SoundBuffers(const SoundBuffers&) = delete;
    SoundBuffers& operator=(const SoundBuffers&) = delete;

    /// The OpenAL buffer of a file, which is looked for as it is named and then below each of `folders`.
    /// Nothing, and a message in `errors`, if it cannot be loaded.
    std::optional<uint32_t> LoadBuffer(const String& name, const Array<String>& folders, FileIOErrors& errors);

    /// Where the files were found, in the order of loading.
    [[nodiscard]] const Array<String>& Paths() const { return m_paths; }

    /// No source may still use any of the buffers.
    void Clear();

private:
    StringHash<uint32_t> m_buffersByName;
    Array<String> m_paths;
};

} // namespace ZanLib
