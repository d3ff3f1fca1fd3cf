#pragma once

#include "Audio/Gearbox.h"
#include "Audio/SoundBuffers.h"
#include "Audio/SoundSource.h"
#include "Config/Settings.h"
#include "Platform/Clock.h"
#include "Platform/EventLoop.h"

namespace ZanLib {

class SoundDevice;
struct SoundDefinition;

/// Positional sound: the named sounds of the configuration, those of the driven vehicle, and moving copies of them.
///
/// Until `Init` has succeeded it knows no sound, so every request does nothing. One at a time; main thread only.
class SoundEffects {
public:
    /// `clock` must outlive the object.
    explicit SoundEffects(const Clock& clock = SystemClock());
    ~SoundEffects();

    /// What is subtracted from the world positions in the configurations read from now on.
    void SetModelOrigin(const Point3d& origin) { m_origin = origin; }

    /// Opens the device and, if asked to, reads the configuration that the settings name and adds the built-in sounds.
    /// Does nothing when that is done already, unless forced. A missing device is reported only once.
    bool Init(bool readConfiguration = true, bool force = false);
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }
    /// A line about the device for the system information; empty before `Init`.
    [[nodiscard]] String DeviceDescription() const;

    /// Replaces all sounds by those of a file and the built-in ones, and shows what was wrong with it.
    /// False if the file or one of its sounds cannot be loaded.
    bool ReadConfigFile(std::string_view fileName);
    /// The same for each file of a comma-separated list in turn.
    bool ReadConfigFiles(const String& fileNames);
    [[nodiscard]] const Array<String>& GetLoadedSoundFiles() const { return m_buffers.Paths(); }

    // Each frame, in this order.

    /// The listener moves at `speed` metres per second in the direction in which its position has changed.
    void UpdateListener(const Point3d& position, const Point3d& forward, const Point3d& up, double speed);
    /// Lets the nearest looping sounds play, as many as the settings allow, and moves the queues on.
    void UpdateSources();

    // Sounds by name. Each gives false for an unknown name.

    bool PlaySound(const String& name);
    bool StopSound(const String& name);
    /// Also true while the sound waits in a queue.
    [[nodiscard]] bool IsPlaying(const String& name) const;
    void StopAll();

    /// Valid until a sound is added or removed.
    [[nodiscard]] SoundSource* FindSound(const String& name) { return m_sounds.Find(name); }
    enum class IfPresent { Keep, Replace, Fail };
    bool AddSound(SoundSource sound, IfPresent ifPresent);
    bool RemoveSound(const String& name);

    /// Moves `owner`'s own looping copy of a sound. The first call makes the copy, sets `created` and replaces
    /// `soundName` by the copy's name. An unknown sound is replaced by "Traffic", or else by any.
    bool PlaySoundAt(const Point3d& position, const Point3d& velocity, bool& created, String& soundName,
                     std::string_view owner);

    // The driven vehicle. Speeds are in metres per second.

    void StartEngine();
    void StopEngine();
    /// Gives the engine's new pitch, or nothing while it is off. The dashboard shows `GetGearbox`.
    std::optional<double> PlayEngine(const Gearbox::Motion& motion);
    [[nodiscard]] const Gearbox& GetGearbox() const { return m_gearbox; }
    void PlayHorn();
    void PlaySkid();
    void PlayBrake();
    /// `strength` is 0 to 1.
    void PlayCrash(double strength);
    void PlayOffroad();
    void StopOffroad();
    void SetOffroadSpeed(double speed);

private:
    bool InitializeAL();
    void Reset();
    void AddDefaultSounds();
    bool Load(const SoundDefinition& definition, FileIOErrors& errors);
    bool CopySoundFor(std::string_view owner, String& soundName);
    void ReadLimits();
    void Enqueue(SoundSource& sound);
    void StepQueue(Array<String>& queue);
    void StepQueues();

    const Clock& m_clock;
    std::unique_ptr<SoundDevice> m_device;
    bool m_reportedNoDevice = false;
    bool m_initialized = false;
    Point3d m_origin;

    SoundBuffers m_buffers;
    StringHash<SoundSource> m_sounds;
    StringHash<Array<String>> m_queues;
    EventLoop::Handle m_queueTimer; ///< A still scene has no frames to move the queues on.

    Point3d m_listenerPosition;
    std::optional<double> m_listenerTime;
    SettingsWatch m_settingsWatch;
    double m_maxDistance = 100;
    int m_maxSources = 15;

    Gearbox m_gearbox;
    bool m_engineOn = false;
    bool m_offroadOn = false;
};

} // namespace ZanLib
