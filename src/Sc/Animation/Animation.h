#pragma once

#include "DataStruct/StringBase.h"
#include "General/Text/FileIOErrors.h"
#include "GeomEnts/PolyLine.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZanLib {

class SCFile;
class SCMesh;

/// Where an animated mesh stands in one frame. Angles in degrees: heading about z, tilt about y, roll about x.
struct AnimationPose {
    Point3d location; ///< Model coordinates.
    double heading = 0;
    double tilt = 0;
    double roll = 0;
    Point3d scale = {1, 1, 1};
    bool hidden = false;
    double cutoffDistance = 0; ///< Metres; 0 for the view's own.

    // With INTERPOLATE_TILT: the turn that sets the mesh on the ground's slope, about an axis through a pivot.
    bool tilted = false;
    double tiltAngle = 0; ///< Degrees.
    Point3d tiltAxis;
    Point3d tiltPivot; ///< From the location.
};

/// Model meshes moved along scripted paths, as animation files describe them:
///
///     PATH road                     MOVEMENT drive              STARTING
///     ABSOLUTE_COORDS=no            PATH=road                   OBJECT=car
///     0 0 0                         ; time place heading ...    MOVEMENT=drive
///     0 100 0                       0 0                         LOOP=yes
///     END PATH                      10 1                        END STARTING
///                                   END MOVEMENT
///
/// A PATH is a polyline, a MOVEMENT a time table of places along it (fractions of its length) with visibility,
/// rotation and scale, and a STARTING puts one mesh on one MOVEMENT. Files read from disk keep their PATH and
/// MOVEMENT names to themselves. Records refer to each other by index, so they stay valid as the lists grow.
/// Main thread only.
class Animation {
public:
    struct Path : PolyLine {
        String name;
        bool interpolateZ = false;
        bool absoluteCoordinates = true;
        bool highlight = false;
        uint8_t highlightColour[3] = {0, 0, 0};
        uint32_t blockPosition = 0;

        /// The point at a fraction of the length: the first vertex below 0, the last above 1.
        [[nodiscard]] Point3d PointAt(double fraction) const;
        /// Call after changing the vertices.
        void CacheLengths();

    private:
        std::vector<double> m_lengths; ///< From the first vertex to each.
    };

    struct Movement {
        String name;
        String pathName;
        uint32_t path = 0;
        std::vector<double> times; ///< Seconds, increasing.
        std::vector<double> places;
        std::vector<bool> visible;
        std::vector<Point3d> rotations; ///< Degrees about z, y and x.
        std::vector<Point3d> scales;
        uint32_t blockPosition = 0;

        [[nodiscard]] double Duration() const { return times.empty() ? 0 : times.back(); }
    };

    struct Object {
        String name;
        SCMesh* mesh = nullptr; ///< None for a name that the model lacks.
    };

    struct Starting {
        String objectName;
        String soundName; ///< Empty for none.
        uint32_t object = 0;
        bool soundCopyMade = false;
        bool interpolateTilt = false;
        bool interpolateHeading = false;
        bool interpolateHeadingZ = false;
        String movementName;
        AnimationPose pose;
        Point3d previousLocation;
        double previousTime = 0;
        uint32_t movement = 0;
        int32_t loopCount = 0; ///< 0 plays once, n plays n + 1 passes, -1 for ever.
        int32_t lastPass = 0;
        bool highlight = false;
        bool tint = false;
        uint8_t tintColour[3] = {0, 0, 0};
        double startTime = 0;
        double timeScale = 1;
        Point3d locationOffset;
        Point3d rotationOffset;
        Point3d scaleFactors = {1, 1, 1};
        bool active = true;
        double cutoffDistance = -1; ///< Not above 0 for none.
        uint32_t blockPosition = 0;
    };

    /// What a frame needs of the view.
    struct Frame {
        double now = 0; ///< Seconds of the program clock.
        Point3d camera;
        /// The height of the ground at a point, or nothing where there is none.
        std::function<std::optional<double>(const Point3d&)> groundHeight;
        /// Moves a STARTING's sound to its place; it may rename the sound to a copy of its own.
        std::function<void(Starting&, const Point3d& velocity)> moveSound;
        /// Stops the sound copy of a STARTING that is hidden or has finished.
        std::function<void(Starting&)> silenceSound;
        double blockCutoffDistance = 10000; ///< "optimization.block_cutoff_dist".
    };

    /// Takes the meshes of `model` that are marked as moving. `model` must outlive the animation.
    explicit Animation(SCFile& model);

    // Reading.

    /// Reads one file; an unreadable one adds a message and gives true. Gives false for a file without STARTINGs.
    bool LoadFile(std::string_view fileName, std::vector<uint32_t>* created = nullptr);
    /// Reads every PATH, then every MOVEMENT, then every STARTING of a stream. With a `prefix`, PATH and MOVEMENT
    /// names are the file's own; with `allowRedefinition` a name read again replaces the record.
    bool ReadStream(std::istream& stream, bool allowRedefinition, std::vector<uint32_t>* created = nullptr,
                    std::string_view prefix = {});
    [[nodiscard]] FileIOErrors& LoadMessages() { return m_messages; }
    [[nodiscard]] const FileIOErrors& LoadMessages() const { return m_messages; }

    [[nodiscard]] const std::vector<Path>& Paths() const { return m_paths; }
    [[nodiscard]] std::vector<Path>& Paths() { return m_paths; }
    [[nodiscard]] const std::vector<Movement>& Movements() const { return m_movements; }
    [[nodiscard]] std::vector<Movement>& Movements() { return m_movements; }
    [[nodiscard]] const std::vector<Object>& Objects() const { return m_objects; }
    [[nodiscard]] const std::vector<Starting>& Startings() const { return m_startings; }
    [[nodiscard]] std::vector<Starting>& Startings() { return m_startings; }

    // Playing.

    /// Updates every STARTING for the frame. False once nothing moves any more.
    bool Step(const Frame& frame);
    /// The STARTINGs to draw in this frame, with their poses.
    [[nodiscard]] std::vector<const Starting*> Shown() const;

    [[nodiscard]] bool IsRunning() const { return m_running; }
    [[nodiscard]] bool IsPaused() const { return m_paused; }
    /// Seconds since the start, or 0 before the first frame.
    [[nodiscard]] double Time(double now) const;

    /// `LoadAnimationFiles`, then every STARTING from its beginning when that built a new animation or when forced.
    /// True when it built one.
    static bool ReloadIfChanged(std::unique_ptr<Animation>& held, SCFile& model, bool force);

    /// Every STARTING from its beginning.
    void Restart();
    void StopAll();
    /// False for a bad index. Running stops with the last active one.
    bool StopStarting(int32_t index);
    /// Gives whether it is paused now. Paused time does not count.
    bool TogglePause(double now);
    /// False for a bad index.
    bool SetStartingPose(int32_t index, const Point3d& location, const Point3d& rotation, const Point3d& scale,
                         double timeShift);
    /// Reads a file and starts its last STARTING at once. Its index, or -1.
    int32_t LoadAndStartFile(std::string_view fileName, double now);
    /// Puts a mesh of the model on a path and movement of its own, named `name`, to be placed from outside.
    bool AddStaticObject(std::string_view objectName, std::string_view name, int32_t& index);
    [[nodiscard]] uint32_t CountActiveStartings() const;

    /// Tests a segment against a STARTING's mesh where its pose puts it: true with the hit and the triangle.
    using MeshTest = std::function<bool(const Starting& starting, SCMesh& mesh, const Point3d& a, const Point3d& b,
                                        Point3d& hit, int32_t& triangle)>;
    /// The hit on the meshes of the STARTINGs that are shown that lies nearest to `a`, or with `flags` lacking
    /// `CollisionMode::Nearest` the first one found. False, with `mesh` null, while nothing runs or nothing is hit.
    bool FindIntersection(const Point3d& a, const Point3d& b, Point3d& hit, uint32_t flags, SCMesh*& mesh,
                          int32_t& triangle, const MeshTest& test) const;
    [[nodiscard]] String GetStatusText(double now) const;

    /// The pose of a STARTING at animation time `t`; false once it has finished.
    bool Interpolate(Starting& starting, double t, const Frame& frame);
    /// The pose of a MOVEMENT at its own time `u`; false at or after its end.
    bool InterpolateMovement(const Movement& movement, double u, AnimationPose& pose, const Frame& frame,
                             std::optional<double> cutoff) const;

private:
    bool ReadPath(class IstreamWithLineNumberCache& reader, bool allowRedefinition, std::string_view prefix);
    bool ReadMovement(IstreamWithLineNumberCache& reader, bool allowRedefinition, std::string_view prefix);
    bool ReadStarting(IstreamWithLineNumberCache& reader, std::vector<uint32_t>* created, std::string_view prefix);
    std::optional<uint32_t> LinkPath(std::string_view name, IstreamWithLineNumberCache& reader);
    std::optional<uint32_t> LinkMovement(std::string_view name, IstreamWithLineNumberCache& reader);
    uint32_t LinkObject(std::string_view name, IstreamWithLineNumberCache& reader);
    void InterpolateHeading(const Starting& starting, double u, AnimationPose& pose, const Frame& frame) const;

    SCFile& m_model;
    std::vector<Path> m_paths;
    std::unordered_map<std::string, uint32_t> m_pathNames;
    std::vector<Movement> m_movements;
    std::unordered_map<std::string, uint32_t> m_movementNames;
    std::vector<Object> m_objects;
    std::unordered_map<std::string, uint32_t> m_objectNames; ///< Lower case.
    std::vector<Starting> m_startings;
    bool m_running = false;
    bool m_paused = false;
    double m_pauseStart = 0;
    double m_clockStart = -1; ///< -1 until the next frame.
    FileIOErrors m_messages;
};

/// Reads the animation file of that name (in any folder of the bundle, in any letter case) from the bundle that
/// `model` came in. Its PATH and MOVEMENT names are not the file's own, and none may be given twice. False, with a
/// load message, when the bundle lacks it or the animation rejects its text; false at once without a bundle or name.
bool LoadAnimationFileFromBundle(Animation& animation, const SCFile& model, std::string_view name);

/// Reads the files that "control.animation_files" names into a new animation in `held`, unless none of them has
/// changed and `force` is off. True when it built one; `held` is empty afterwards when no files are named. Each
/// file's problems are shown together.
bool LoadAnimationFiles(std::unique_ptr<Animation>& held, SCFile& model, bool force);

} // namespace ZanLib
