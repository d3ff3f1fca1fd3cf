#pragma once

#include "DataStruct/StringBase.h"

#include <AL/alc.h>

#include <memory>

namespace ZanLib {

/// The default OpenAL device with its current context. There can be only one at a time.
class SoundDevice {
public:
    /// Null if there is no device; `error` then names OpenAL's reason.
    [[nodiscard]] static std::unique_ptr<SoundDevice> Open(String& error);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// How many sounds can play at once.
    [[nodiscard]] int MonoSources() const { return m_monoSources; }
    [[nodiscard]] int StereoSources() const { return m_stereoSources; }

private:
    SoundDevice(ALCdevice* device, ALCcontext* context);

    ALCdevice* m_device;
    ALCcontext* m_context;
    int m_monoSources = 0;
    int m_stereoSources = 0;
};

[[nodiscard]] String OpenAlErrorName(int code);

} // namespace ZanLib
