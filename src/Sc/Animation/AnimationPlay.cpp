/*
 * Plays the animation. Step is called per frame: it turns the frame's time into animation time and
 * has Interpolate work out the pose of each active STARTING from its MOVEMENT and PATH, which
 * Shown then offers to others. Times are relative to m_clockStart, which is negative until the
 * first Step after a Restart. A STARTING that has ended turns inactive, and once none is moving or
 * waiting m_running drops and Step does nothing more.
 */
#include "General/Translator.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/Objects/Placement.h"
#include "Sc/Model/Objects/SCMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace ZanLib {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kSame = 0.0001;

Point3d Blend(const Point3d& from, const Point3d& to, double share) {
    return IsSamePoint(from, to, kSame) ? from : from + (to - from) * share;
}

Point3d Scaled(const Point3d& point, const Point3d& factors) {
    return {point.x * factors.x, point.y * factors.y, point.z * factors.z};
}

} // namespace

// Entry i is the way from the first vertex to vertex i, so the last entry is the whole length.
// Vertices at 0, 10 and 30 along a line give 0, 10, 30.
void Animation::Path::CacheLengths() {
    m_lengths.assign(1, 0);
    for (uint32_t i = 1; i < Amount(); ++i)
        m_lengths.push_back(m_lengths.back() + Distance((*this)[i - 1], (*this)[i]));
}

Point3d Animation::Path::PointAt(double fraction) const {
    // Vertices may have been appended since the lengths were cached. Only their number is
    // compared, so a vertex changed in place goes unnoticed.
    if (m_lengths.size() != Amount())
        const_cast<Path*>(this)->CacheLengths();
    // A path of no length is settled here, before anything is measured along it.
    if (Amount() == 1 || fraction <= 0 || m_lengths.back() == 0)
        return First();
    if (fraction >= 1)
        return Last();
    const double along = fraction * m_lengths.back();
    // Leaving out both ends keeps i between 1 and the last index. With lengths 0, 10, 30 and
    // fraction 0.5, along is 15, i is 2 and share is (15 - 10) / 20 = 0.25.
    const auto next = std::upper_bound(m_lengths.begin() + 1, m_lengths.end() - 1, along);
    const size_t i = static_cast<size_t>(next - m_lengths.begin());
    const double span = m_lengths[i] - m_lengths[i - 1];
    const double share = span > 0 ? (along - m_lengths[i - 1]) / span : 0;
    return (*this)[i - 1] + ((*this)[i] - (*this)[i - 1]) * share;
}

double Animation::Time(double now) const {
    if (m_clockStart < 0)
        return 0;
    // While paused, time stands still at the moment of the pause.
    return (m_paused ? m_pauseStart : now) - m_clockStart;
}

bool Animation::Step(const Frame& frame) {
    if (!m_running)
        return false;
    // The clock starts with the first frame, so time spent loading isn't counted.
    if (m_clockStart < 0)
        m_clockStart = frame.now;
    const double t = Time(frame.now);

    bool moving = false;
    for (Starting& starting : m_startings) {
        if (!starting.active)
            continue;
        if (starting.startTime > t) {
            starting.pose.hidden = true; // waiting: neither drawn, hit nor heard
            moving = true;
            continue;
        }
        // Must be saved before Interpolate overwrites the pose, as the sound's velocity comes from
        // the difference.
        starting.previousLocation = starting.pose.location;
        const bool going = Interpolate(starting, t, frame);
        if (!going)
            starting.active = false;
        // A hidden object falls silent but still counts as moving, so it can come back later.
        if (!going || starting.pose.hidden) {
            if (starting.soundCopyMade && frame.silenceSound)
                frame.silenceSound(starting);
            moving = moving || going;
            continue;
        }
        if (!starting.soundName.IsEmpty() && frame.moveSound) {
            // Two steps at nearly the same time would divide by almost zero, so the velocity is
            // then taken as none.
            const double elapsed = t - starting.previousTime;
            const Point3d velocity =
                std::abs(elapsed) < kSame ? Point3d() : (starting.pose.location - starting.previousLocation) / elapsed;
            frame.moveSound(starting, velocity);
        }
        starting.previousTime = t;
        moving = true;
    }
    m_running = moving;
    return moving;
}

// The pointers lead into m_startings and hold only until a STARTING is added.
std::vector<const Animation::Starting*> Animation::Shown() const {
    std::vector<const Starting*> shown;
    if (!m_running)
        return shown;
    for (const Starting& starting : m_startings)
        if (starting.active && !starting.pose.hidden)
            shown.push_back(&starting);
    return shown;
}

// Works out the pose at time t, or returns false once the STARTING has played out. A hidden pose
// still returns true.
bool Animation::Interpolate(Starting& starting, double t, const Frame& frame) {
    const Movement& movement = m_movements.at(starting.movement);
    // Time within the movement: starting at 10 with scale 2, t = 25 gives x = 30. For a duration
    // of 20 that is pass 1, at local time 10.
    const double x = (t - starting.startTime) * starting.timeScale;
    const double duration = movement.Duration();
    // A movement of no time has nothing to show.
    if (!(duration > 0) || !std::isfinite(x))
        return false;
    const double passes = std::trunc(x / duration);
    // Casting a double too large for int32_t is undefined, hence the limit.
    const int32_t pass = passes >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(passes);
    // The loop count is checked only when a new pass begins. A count of 0 ends with pass 1, and a
    // negative one never ends.
    if (pass > starting.lastPass) {
        starting.lastPass = pass;
        if (starting.loopCount >= 0 && pass > starting.loopCount)
            return false;
    }
    const double local = std::fmod(x, duration);

    AnimationPose& pose = starting.pose;
    const std::optional<double> cutoff =
        starting.cutoffDistance > 0 ? std::optional<double>(starting.cutoffDistance) : std::nullopt;
    const bool going = InterpolateMovement(movement, local, pose, frame, cutoff);
    pose.location += starting.locationOffset;
    pose.heading += starting.rotationOffset.x;
    pose.tilt += starting.rotationOffset.y;
    pose.roll += starting.rotationOffset.z;
    pose.scale = Scaled(pose.scale, starting.scaleFactors);
    pose.cutoffDistance = starting.cutoffDistance > 0.1 ? starting.cutoffDistance : 0;
    if (!going)
        return false;
    if (pose.hidden)
        return true;
    // Heading comes before tilt, because the tilt is worked out for the final heading.
    if (starting.interpolateHeading || starting.interpolateHeadingZ)
        InterpolateHeading(starting, local, pose, frame);
    if (SCMesh* mesh = m_objects.at(starting.object).mesh; starting.interpolateTilt && mesh) {
        Placement placement;
        placement.position = pose.location;
        placement.scale = pose.scale;
        placement.heading = pose.heading;
        // The mesh may change the placement's height and tilt; of the position only z is taken
        // back.
        mesh->InterpolateTilt(placement, m_model);
        pose.location.z = placement.position.z;
        pose.tilted = placement.tilted;
        pose.tiltAngle = placement.tiltAngle;
        pose.tiltAxis = placement.tiltAxis;
        pose.tiltPivot = placement.tiltPivot;
    }
    // The sums may have left the circle: 350 + 30 becomes 20. Negative angles stay negative.
    pose.heading = std::fmod(pose.heading, 360);
    pose.tilt = std::fmod(pose.tilt, 360);
    pose.roll = std::fmod(pose.roll, 360);
    return true;
}

// False means that the movement is over; true with pose.hidden set means that it goes on unseen.
bool Animation::InterpolateMovement(const Movement& movement, double u, AnimationPose& pose, const Frame& frame,
                                    std::optional<double> cutoff) const {
    const std::vector<double>& times = movement.times;
    if (times.empty())
        return false;
    if (u < 0)
        return true;
    // The last time itself is already the end, so below there is a row later than u.
    if (u >= times.back())
        return false;
    // The stretch runs from row i - 1 to row i. With times 0, 10, 30 and u = 15, i is 2 and share
    // is 5 / 20 = 0.25.
    const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), u) - times.begin());
    if (i == 0) {
        // Before the first row the object is not on stage yet.
        pose.hidden = true;
        return true;
    }
    const double share = (u - times[i - 1]) / (times[i] - times[i - 1]);
    const double from = movement.places[i - 1];
    const double to = movement.places[i];
    const double place = std::abs(to - from) < kSame ? from : from + (to - from) * share;

    const Path& path = m_paths.at(movement.path);
    Point3d location = path.PointAt(place);
    // A ground height of DBL_MAX / 2 or more counts as no ground, just like an empty result.
    if (path.interpolateZ && frame.groundHeight) {
        // Where there is no ground the path's own height stays.
        if (const std::optional<double> ground = frame.groundHeight(location); ground && *ground < DBL_MAX / 2)
            location.z = *ground;
    }
    pose.location = location;

    // The object must be beyond both distances to be hidden: with a block cutoff of 1000 and its
    // own of 500, it is still shown at 700.
    const double squared = (location - frame.camera).SquaredLength();
    if (cutoff && squared > frame.blockCutoffDistance * frame.blockCutoffDistance && squared > *cutoff * *cutoff) {
        pose.hidden = true;
        return true;
    }
    // Both ends must be visible, so an object is gone for the whole stretch on either side of a
    // HIDE row, and that row's place 0 is never shown.
    pose.hidden = !(movement.visible[i] && movement.visible[i - 1]);
    if (pose.hidden)
        return true;

    pose.scale = Blend(movement.scales[i - 1], movement.scales[i], share);
    // Angles are blended as plain numbers: halfway from 350 to 10 is 180, not 0.
    const Point3d rotation = Blend(movement.rotations[i - 1], movement.rotations[i], share);
    pose.heading = std::fmod(rotation.x, 360);
    pose.tilt = std::fmod(rotation.y, 360);
    pose.roll = std::fmod(rotation.z, 360);
    return true;
}

// Turns the object the way it travels, by comparing its place with the one it will have a moment
// later.
void Animation::InterpolateHeading(const Starting& starting, double u, AnimationPose& pose, const Frame& frame) const {
    const Movement& movement = m_movements.at(starting.movement);
    // The look ahead is 0.3 on the animation clock, scaled like u itself: at scale 2, u = 10 looks
    // at 10.6.
    double ahead = std::max(0.0, u + 0.3 * starting.timeScale);
    // At the end itself InterpolateMovement would give no location, so the look ahead stops just
    // short of it.
    if (ahead >= movement.Duration())
        ahead = movement.Duration() - 1e-7;
    AnimationPose later = pose;
    InterpolateMovement(movement, ahead, later, frame, std::nullopt);
    // The direction of travel along the path, whatever the offset.
    const Point3d here = pose.location - starting.locationOffset;
    // Without a noticeable step there is no direction, and the heading from the rows stands.
    if (IsSamePoint(later.location, here, kSame) || later.hidden)
        return;
    if (starting.interpolateHeadingZ)
        pose.tilt -= Point3d::ElevationAngle(here, later.location) * kDegrees;
    // Added to the heading from the rows, which thus acts as a turn relative to the direction of
    // travel.
    pose.heading += Point3d::DirectionAngle2D(here, later.location) * kDegrees;
}

void Animation::Restart() {
    m_running = true;
    m_paused = false;
    // Makes the next Step take its own time as zero.
    m_clockStart = -1;
    for (Starting& starting : m_startings) {
        starting.active = true;
        starting.lastPass = 0;
        starting.pose.hidden = false;
    }
}

void Animation::StopAll() {
    m_running = false;
    for (Starting& starting : m_startings)
        starting.active = false;
}

// Ending the last active STARTING also stops the animation as a whole.
bool Animation::StopStarting(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_startings.size())
        return false;
    m_startings[index].active = false;
    if (CountActiveStartings() == 0)
        m_running = false;
    return true;
}

bool Animation::TogglePause(double now) {
    m_paused = !m_paused;
    if (m_paused)
        m_pauseStart = now;
    else if (m_clockStart >= 0)
        m_clockStart += now - m_pauseStart;
    return m_paused;
}

bool Animation::SetStartingPose(int32_t index, const Point3d& location, const Point3d& rotation, const Point3d& scale,
                                double timeShift) {
    if (index < 0 || static_cast<size_t>(index) >= m_startings.size())
        return false;
    Starting& starting = m_startings[index];
    // Offsets and scale replace the former ones, while the time shift adds up over calls. A
    // positive shift moves the STARTING ahead: a start time of 10 shifted by 3 becomes 7.
    starting.locationOffset = location;
    starting.rotationOffset = rotation;
    starting.scaleFactors = scale;
    starting.startTime -= timeShift;
    return true;
}

int32_t Animation::LoadAndStartFile(std::string_view fileName, double now) {
    if (!m_running || m_clockStart < 0)
        m_clockStart = now;
    std::vector<uint32_t> created;
    if (!LoadFile(fileName, &created) || created.empty())
        return -1;
    // Only the last STARTING of the file is started here, and its index is the result.
    Starting& last = m_startings[created.back()];
    last.active = true;
    // Replaces the start time from the file by the present: with the clock started at 20 and now =
    // 50 it is 30.
    last.startTime = now - m_clockStart;
    if (!m_running) {
        m_running = true;
        // Nothing else was running, so the clock begins anew with the next Step, and this STARTING
        // at its zero.
        m_clockStart = -1;
        last.startTime = 0;
    }
    return static_cast<int32_t>(created.back());
}

// Puts a model object on stage without a file, by making up a PATH, a MOVEMENT and a STARTING for
// it. The index is the one that SetStartingPose and StopStarting take.
bool Animation::AddStaticObject(std::string_view objectName, std::string_view name, int32_t& index) {
    m_running = true;
    const auto object = m_objectNames.find(String(objectName).Lower().CStr());
    const std::string key(name);
    // The name must be free among both PATHs and MOVEMENTs, as it is used for both.
    if (object == m_objectNames.end() || !m_objects[object->second].mesh || m_pathNames.contains(key) ||
        m_movementNames.contains(key))
        return false;

    Path path;
    path.name = name;
    path.Append({0, 0, 0});
    path.Append({1, 1, 1});
    path.CacheLengths();
    m_pathNames.emplace(key, static_cast<uint32_t>(m_paths.size()));
    m_paths.push_back(std::move(path));

    Movement movement;
    movement.name = movement.pathName = name;
    movement.path = static_cast<uint32_t>(m_paths.size() - 1);
    // An end at DBL_MAX is never reached, and both places are 0, so the object stays at the path's
    // first point, the origin. The location offset alone decides where it stands.
    movement.times = {0, DBL_MAX};
    movement.places = {0, 0};
    movement.visible = {true, true};
    movement.rotations = {{}, {}};
    movement.scales = {{1, 1, 1}, {1, 1, 1}};
    m_movementNames.emplace(key, static_cast<uint32_t>(m_movements.size()));
    m_movements.push_back(std::move(movement));

    Starting starting;
    starting.objectName = m_objects[object->second].name;
    starting.object = object->second;
    starting.movementName = name;
    starting.movement = static_cast<uint32_t>(m_movements.size() - 1);
    starting.cutoffDistance = 1000000;
    index = static_cast<int32_t>(m_startings.size());
    m_startings.push_back(std::move(starting));
    return true;
}

// STARTINGs that still wait for their start time count as active here, unlike in GetStatusText.
uint32_t Animation::CountActiveStartings() const {
    return static_cast<uint32_t>(std::ranges::count(m_startings, true, &Starting::active));
}

String Animation::GetStatusText(double now) const {
    if (!m_running)
        return {};
    if (m_paused)
        return Tr("Animations: PAUSED\n");
    const double t = Time(now);
    const auto moving = std::ranges::count_if(
        m_startings, [t](const Starting& starting) { return starting.active && starting.startTime <= t; });
    return String::Formatted(Tr("Animations: %i/%i objects moving, current time: %3.1f\n"), static_cast<int>(moving),
                             static_cast<int>(m_startings.size()), t);
}

} // namespace ZanLib
