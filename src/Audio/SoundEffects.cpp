/*
 * Decides which sounds hold the limited OpenAL sources, and plays the driven vehicle's sounds on
 * top of that. `UpdateListener` stores the listener's position, which `UpdateSources` then uses to
 * play the nearest looping sounds and silence the rest, so it should be called first. One-shot
 * sounds start through `PlaySound`, either at once or through a named queue that plays its entries
 * one after another. Queues advance both from a timer and from `UpdateSources`.
 */
#include "Audio/SoundEffects.h"

#include "Audio/SoundConfig.h"
#include "Audio/SoundDevice.h"

#include <AL/al.h>

#include <algorithm>
#include <utility>

namespace ZanLib {
namespace {

/// Names are told apart by case, which an array of strings would not do.
bool Holds(const Array<String>& queue, const String& name) {
    return std::find(queue.begin(), queue.end(), name) != queue.end();
}

void SetListener(ALenum property, std::initializer_list<Point3d> vectors) {
    // Room for two vectors, which is what the orientation needs: forward, then up.
    ALfloat values[6];
    ALfloat* next = values;
    for (const Point3d& vector : vectors) {
        for (int axis = 0; axis < 3; ++axis)
            *next++ = static_cast<ALfloat>(vector[axis]);
    }
    alListenerfv(property, values);
}

} // namespace

// The velocity takes its direction from the change in position and its length from `speed`. A move
// of 2 m along Y in 0.1 s with a speed of 15 gives 15 along Y, not 20.
void SoundEffects::UpdateListener(const Point3d& position, const Point3d& forward, const Point3d& up, double speed) {
    constexpr double kShortestInterval = 0.0001;
    constexpr double kSlowestMotion = 1e-10;
    if (!m_initialized)
        return;

    const double now = m_clock.Seconds();
    const double elapsed = now - m_listenerTime.value_or(now);
    // The first call has no earlier time, so `elapsed` is 0 and the division must be avoided.
    const Point3d motion = elapsed < kShortestInterval ? Point3d(1, 0, 0) : (position - m_listenerPosition) / elapsed;
    SetListener(AL_POSITION, {position});
    SetListener(AL_ORIENTATION, {forward, up});
    // A vector of almost no length has no direction to normalize, so a listener at rest gets zero
    // velocity.
    SetListener(AL_VELOCITY, {motion.Length() < kSlowestMotion ? Point3d() : motion.Normalized() * speed});
    m_listenerPosition = position;
    m_listenerTime = now;
}

void SoundEffects::ReadLimits() {
    // An empty setting leaves the limit as it was.
    if (!Settings().GetText("control.max_sound_sources").empty())
        m_maxSources = Settings().GetInt("control.max_sound_sources");
    if (!Settings().GetText("control.max_sound_distance").empty())
        m_maxDistance = Settings().GetDouble("control.max_sound_distance");
}

void SoundEffects::UpdateSources() {
    if (!m_initialized)
        return;
    if (m_settingsWatch.Changed())
        ReadLimits();

    std::vector<std::pair<double, SoundSource*>> inRange;
    for (auto& [name, sound] : m_sounds) {
        // One-shot and queued sounds are started elsewhere, and disabled ones must stay as they
        // are.
        if (!sound.looping || !sound.enabled || !sound.queueName.IsEmpty())
            continue;
        // The position of a relative sound is already an offset from the listener, so its length
        // is the distance.
        const double distance = Distance(sound.position, sound.relativeToListener ? Point3d() : m_listenerPosition);
        if (distance <= m_maxDistance && distance <= sound.maxDistance)
            inRange.emplace_back(distance, &sound);
        else
            sound.Silence();
    }

    // The lower of the setting and the device's capacity counts, and a negative value becomes 0
    // before the conversion to an unsigned type could make it huge.
    const auto limit = static_cast<size_t>(std::max(0, std::min(m_maxSources, m_device->MonoSources())));
    // The order matters only if some must be left out. Being stable, the sort keeps equally
    // distant sounds from swapping places between calls.
    if (inRange.size() > limit)
        std::ranges::stable_sort(inRange, {}, &std::pair<double, SoundSource*>::first);

    // The farthest go first, so that their sources are free for the nearest.
    for (size_t rank = inRange.size(); rank-- > 0;) {
        // With a limit of 2 and three sounds in range, rank 2 is silenced before ranks 1 and 0 are
        // played.
        if (rank < limit)
            inRange[rank].second->PlayInternal();
        else
            inRange[rank].second->Silence();
    }
    StepQueues();
}

// True means that the sound is known, not that it is heard already: it may be waiting in its
// queue.
bool SoundEffects::PlaySound(const String& name) {
    SoundSource* const sound = FindSound(name);
    if (!sound)
        return false;
    // A looping sound never enters a queue, where it would hold up those behind it.
    if (sound->queueName.IsEmpty() || sound->looping)
        sound->PlayInternal();
    else
        Enqueue(*sound);
    return true;
}

bool SoundEffects::StopSound(const String& name) {
    SoundSource* const sound = FindSound(name);
    if (sound) {
        sound->Silence();
        // Otherwise the next `UpdateSources` would start a looping sound again.
        sound->enabled = false;
    }
    return sound != nullptr;
}

// A sound that waits in a queue counts as playing.
bool SoundEffects::IsPlaying(const String& name) const {
    for (const auto& [queueName, queue] : m_queues) {
        if (Holds(queue, name))
            return true;
    }
    const SoundSource* const sound = m_sounds.Find(name);
    return sound && sound->IsPlaying();
}

// The vehicle's sounds are stopped for good, the others only silenced: a looping sound of the scene that stopped
// because sound was switched off plays again once it is switched on and the listener is near.
void SoundEffects::StopAll() {
    StopEngine();
    StopOffroad();
    m_queues.RemoveAll();
    m_queueTimer.reset();
    for (auto& [name, sound] : m_sounds)
        sound.Silence();
}

// The sound being played stays at the head of its queue until it ends, so an empty queue means
// that nothing is ahead of this one. A name already in the queue is not added twice.
void SoundEffects::Enqueue(SoundSource& sound) {
    constexpr int kQueueStepMilliseconds = 50;

    Array<String>& queue = m_queues[sound.queueName];
    if (Holds(queue, sound.name))
        return;
    if (queue.IsEmpty())
        sound.PlayInternal();
    queue.Append(sound.name);
    // One timer serves all queues and runs until `StepQueues` finds them all empty.
    if (!m_queueTimer)
        m_queueTimer = EventLoop::Current().StartTimer(kQueueStepMilliseconds, EventLoop::Repeat::Always,
                                                       [this] { StepQueues(); });
}

// For a queue of A and B, nothing happens while A plays; afterwards A is removed and B started. A
// head that no longer exists counts as finished, so it cannot block the queue.
void SoundEffects::StepQueue(Array<String>& queue) {
    if (queue.IsEmpty())
        return;
    if (const SoundSource* current = FindSound(queue.First()); current && current->IsPlaying())
        return;
    queue.RemoveAt(0);
    if (SoundSource* next = queue.IsEmpty() ? nullptr : FindSound(queue.First()))
        next->PlayInternal();
}

void SoundEffects::StepQueues() {
    bool anyWaiting = false;
    for (auto& [name, queue] : m_queues) {
        StepQueue(queue);
        anyWaiting |= !queue.IsEmpty();
    }
    if (!anyWaiting)
        m_queueTimer.reset();
}

// Adds an independent copy of a sound for one owner and changes `soundName` to the copy's name. If
// the sound is unknown, the traffic sound serves as the pattern, and failing that the first one in
// the table.
bool SoundEffects::CopySoundFor(std::string_view owner, String& soundName) {
    constexpr int kMostCopies = 300;
    if (m_sounds.IsEmpty())
        return false;

    const SoundSource* original = FindSound(soundName);
    if (!original)
        original = FindSound(SoundName::kTraffic);
    SoundSource copy = original ? *original : (*m_sounds.begin()).value;
    copy.relativeToListener = false;

    const String stem = String(owner) + '_' + soundName;
    // For the owner "car" and the sound "Traffic" the names tried are car_Traffic, car_Traffic_1
    // and so on up to car_Traffic_300.
    for (int number = 0; number <= kMostCopies; ++number) {
        copy.name = number == 0 ? stem : stem + '_' + String(number);
        if (!FindSound(copy.name)) {
            soundName = copy.name;
            return AddSound(copy, IfPresent::Fail);
        }
    }
    return false;
}

// The caller keeps `created` and `soundName` between calls: the first success makes the copy and
// later calls only move it. Nothing is played here; the copy is marked as looping and enabled, and
// `UpdateSources` plays it when it is near enough.
bool SoundEffects::PlaySoundAt(const Point3d& position, const Point3d& velocity, bool& created, String& soundName,
                               std::string_view owner) {
    SoundSource* const sound = created || CopySoundFor(owner, soundName) ? FindSound(soundName) : nullptr;
    if (!sound)
        return false;
    sound->position = position;
    sound->velocity = velocity;
    sound->looping = sound->enabled = created = true;
    return true;
}

void SoundEffects::StartEngine() {
    // Stays off if there is no engine sound, so a later call tries again.
    if (!m_engineOn)
        m_engineOn = PlaySound(SoundName::kEngine);
}

// Also when it was never started: the engine loops, so until it is stopped, `UpdateSources` plays it as any other
// looping sound.
void SoundEffects::StopEngine() {
    m_engineOn = false;
    StopSound(SoundName::kEngine);
}

// While the engine is off the gearbox is not advanced, and the caller gets no pitch.
std::optional<double> SoundEffects::PlayEngine(const Gearbox::Motion& motion) {
    SoundSource* const engine = m_engineOn ? FindSound(SoundName::kEngine) : nullptr;
    if (!engine)
        return std::nullopt;
    engine->pitch = static_cast<float>(m_gearbox.EnginePitch(motion));
    PlaySound(SoundName::kEngine);
    return engine->pitch;
}

void SoundEffects::PlayHorn() {
    PlaySound(SoundName::kHorn);
}

void SoundEffects::PlaySkid() {
    PlaySound(SoundName::kSkid);
}

void SoundEffects::PlayBrake() {
    PlaySound(SoundName::kBrake);
}

void SoundEffects::PlayCrash(double strength) {
    constexpr double kLoudestGain = 1.5;
    // A strength of 0.5 gives a gain of 0.75, and anything from 1 upwards gives 1.5.
    if (SoundSource* crash = FindSound(SoundName::kCrash))
        crash->gain = static_cast<float>(std::clamp(strength, 0.0, 1.0) * kLoudestGain);
    PlaySound(SoundName::kCrash);
}

void SoundEffects::PlayOffroad() {
    SoundSource* const offroad = FindSound(SoundName::kOffroad);
    if (offroad && !m_offroadOn)
        m_offroadOn = offroad->enabled = PlaySound(SoundName::kOffroad);
}

void SoundEffects::StopOffroad() {
    // Only the first call after a start stops the sound; repeated calls do nothing.
    if (std::exchange(m_offroadOn, false))
        StopSound(SoundName::kOffroad);
}

void SoundEffects::SetOffroadSpeed(double speed) {
    constexpr double kSpeedOfPitchOne = 140 / 3.6;
    // 140 km/h gives a pitch of 1 and 70 km/h one of 0.5; the sign is dropped so that reversing
    // sounds the same.
    if (SoundSource* offroad = FindSound(SoundName::kOffroad))
        offroad->pitch = static_cast<float>(std::abs(speed) / kSpeedOfPitchOne);
}

} // namespace ZanLib
