/*
 * Carries the fields of a sound over to an OpenAL source, whose number is kept in `source`, with 0
 * for none. PlayInternal makes the source when needed and may be called again to update a sound
 * that plays; Silence deletes it, and the next PlayInternal makes a new one.
 */
#include "Audio/SoundSource.h"

#include <AL/al.h>

namespace ZanLib {
namespace {

void SetVector(ALuint source, ALenum property, const Point3d& value) {
    alSource3f(source, property, static_cast<float>(value.x), static_cast<float>(value.y), static_cast<float>(value.z));
}

} // namespace

bool SoundSource::IsPlaying() const {
    ALint state = AL_INITIAL;
    if (source != 0)
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool SoundSource::PlayInternal() {
    if (source == 0)
        alGenSources(1, &source);
    if (source == 0)
        return false;

    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_MAX_GAIN, maxGain);
    alSourcef(source, AL_MIN_GAIN, minGain);
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, rolloffFactor);
    alSourcei(source, AL_SOURCE_RELATIVE, relativeToListener);
    SetVector(source, AL_POSITION, position);
    SetVector(source, AL_VELOCITY, velocity);
    SetVector(source, AL_DIRECTION, velocity.Normalized());

    // OpenAL refuses a new buffer on a playing source, and alSourcePlay would start it over. A
    // change to `looping` or `buffer` therefore waits until the sound is started again.
    if (!IsPlaying()) {
        alSourcei(source, AL_LOOPING, looping);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(source);
    }
    return true;
}

void SoundSource::Silence() {
    if (source == 0)
        return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    // Makes a second call do nothing and IsPlaying give false.
    source = 0;
}

} // namespace ZanLib
