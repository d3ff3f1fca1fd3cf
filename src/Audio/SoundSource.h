#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

namespace ZanLib {

/// A named sound and how it plays. It holds an OpenAL source from being played until it is silenced; whoever
/// copies or drops one that has been played sees to that source.
struct SoundSource {
    String name;
    String queueName; ///< Sounds of one queue play one after another.
    Point3d position; ///< In model coordinates, or relative to the listener.
    Point3d velocity;
    float pitch = 1;
    float gain = 1;
    float maxDistance = 50;
    float referenceDistance = 7;
    float rolloffFactor = 1;
    float maxGain = 1;
    float minGain = 0;
    bool looping = true;
    bool relativeToListener = false;
    bool enabled = true; ///< A looping sound that is enabled plays whenever the listener is near.
    uint32_t buffer = 0;
    uint32_t source = 0;

    [[nodiscard]] bool IsPlaying() const;

    /// Hands the fields to OpenAL and starts the sound unless it plays. False if OpenAL has no source to spare.
    bool PlayInternal();

    /// Ends the sound and gives its source back.
    void Silence();
};

} // namespace ZanLib
