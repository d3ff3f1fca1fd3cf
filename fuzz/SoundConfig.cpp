/*
 * Parses the input as a sound configuration and formats the errors collected, ignoring both
 * results.
 */
#include "Audio/SoundConfig.h"

#include "General/Text/FileIOErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::FileIOErrors errors;
    (void)ZanLib::ParseSoundConfig({reinterpret_cast<const char*>(data), size}, {}, errors);
    (void)errors.Format("");
    return 0;
}
