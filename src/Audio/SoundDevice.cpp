/*
 * Opens the default OpenAL device, makes a context current for the calls of the other sound code,
 * and closes both again on destruction. `Open` builds the object only when device and context both
 * exist, so the constructor and destructor need no null checks.
 */
#include "Audio/SoundDevice.h"

#include "General/DebugLog.h"

#include <AL/alut.h>

namespace ZanLib {

std::unique_ptr<SoundDevice> SoundDevice::Open(String& error) {
    ALCdevice* const device = alcOpenDevice(nullptr);
    ALCcontext* const context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context)
        return std::unique_ptr<SoundDevice>(new SoundDevice(device, context));

    // The error has to be fetched before the device is closed, as its handle is invalid
    // afterwards.
    error = OpenAlErrorName(alcGetError(device));
    if (device)
        alcCloseDevice(device);
    return nullptr;
}

SoundDevice::SoundDevice(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
    // Comes first because the AL calls below act on the current context.
    alcMakeContextCurrent(context);
    alutInitWithoutContext(nullptr, nullptr);
    // Gain falls in a straight line from a source's reference distance to its maximum distance,
    // and stays constant outside that range.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alDopplerFactor(1);

    alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &m_monoSources);
    alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &m_stereoSources);
    DebugPrint("ZanLib::SoundEffects::InitializeAL:%i OpenAL context supports %i MONO sources.\n", __LINE__,
               m_monoSources);
    DebugPrint("ZanLib::SoundEffects::InitializeAL:%i OpenAL context supports %i STEREO sources.\n", __LINE__,
               m_stereoSources);
}

SoundDevice::~SoundDevice() {
    alutExit();
    // A context must not be current when it is destroyed, and a device cannot be closed while it
    // still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

String OpenAlErrorName(int code) {
    switch (code) {
    case AL_NO_ERROR: return "AL_NO_ERROR";
    case AL_INVALID_NAME: return "AL_INVALID_NAME";
    case AL_INVALID_ENUM: return "AL_INVALID_ENUM";
    case AL_INVALID_VALUE: return "AL_INVALID_VALUE";
    case AL_INVALID_OPERATION: return "AL_INVALID_OPERATION";
    case AL_OUT_OF_MEMORY: return "AL_OUT_OF_MEMORY";
    default: return String::Formatted("Unknown OpenAL error #%d", code);
    }
}

} // namespace ZanLib
