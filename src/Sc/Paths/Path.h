#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/PolyLine.h"

#include <iosfwd>
#include <optional>

namespace ZanLib {

class SCFile;

/// A named value that a viewpoint carries, such as a status.
struct MarkerField {
    String name;
    String value;

    bool operator==(const MarkerField&) const = default;
};

/// The field named `name` in any letter case, the last where several are; null where none is. The palette, the
/// markers, the files and the exported list all find a field by this.
[[nodiscard]] const MarkerField* FindField(const Array<MarkerField>& fields, std::string_view name);
[[nodiscard]] MarkerField* FindField(Array<MarkerField>& fields, std::string_view name);
/// The value of that field; empty where there is none.
[[nodiscard]] String FieldValue(const Array<MarkerField>& fields, std::string_view name);

/// A point in the model that stands for a saved viewpoint, with the texts of its information box.
struct ViewpointMarker {
    String name;
    Array<MarkerField> fields;
    String comment;
    bool highlighted = false; ///< The box is drawn only while this is set.
    bool infoShown = false;
    int infoX = 0; ///< The window pixel near which the box lies.
    int infoY = 0;
    bool relativeToModel = false; ///< The file gave the position from the model's origin.
    Point3d position;             ///< In the world; (0, 0, 0) for no marker.

    [[nodiscard]] bool Exists() const { return !IsSamePoint(position, {}); }
};

/// Where the camera is and which way it looks.
struct CameraPose {
    Point3d location;
    Point3d direction;
};

/// A movement of the camera, whose points are its locations in model coordinates. A viewpoint is a path of one point.
class Path : public PolyLine {
public:
    struct GroupState {
        String name;
        bool visible = true;
        bool highlighted = false;
    };

    /// The field that holds the view's clip planes.
    static constexpr std::string_view kClipPlanesField = "__clipplanes";

    explicit Path(bool relative = false) : relative(relative) {}

    /// Removes the points and the origin, and makes the path relative. All else stays.
    void Clear() override;
    /// The only way to add a point. `time` is in seconds from any moment, and not before the last. Gives the index.
    uint32_t AddPoint(Point3d location, Point3d direction, double time);

    [[nodiscard]] CameraPose PoseOf(size_t index) const { return {(*this)[index], m_directions[index]}; }
    [[nodiscard]] double TimeOf(size_t index) const { return m_times[index]; }
    [[nodiscard]] double GetDuration() const { return m_times.IsEmpty() ? 0 : m_times.Last() - m_times.First(); }
    /// The pose at a fraction of the duration; its direction is not normalised. The path must have a point.
    [[nodiscard]] CameraPose GetPoseAt(double fraction) const;

    /// Stores the state of all groups but the model's first.
    void CaptureGroupStates(const SCFile& model);
    /// A group without a stored state takes that of its nearest stored ancestor, or else is shown plainly.
    /// False, with nothing done, if no states are stored; otherwise the caller tells the view.
    bool ApplyGroupStates(SCFile& model) const;
    void ClearGroupStates() { groupStates.Clear(); }
    /// Null if there is none of exactly that name.
    [[nodiscard]] const GroupState* GetGroupState(std::string_view name) const;

    /// Empty for a field that the path lacks.
    [[nodiscard]] String GetField(std::string_view name) const;
    /// Appends the field if it is missing.
    void SetField(std::string_view name, std::string_view value);
    /// Keeps the view's text form of its clip planes, unless that is empty.
    void StoreClipPlanes(std::string_view text);
    /// For the view to apply; the empty text removes all planes.
    [[nodiscard]] String GetClipPlanes() const { return GetField(kClipPlanesField); }

    // The ".pth" file holds world coordinates. `modelOrigin` is the shift between the two.

    /// False, leaving an old file as it was, if it cannot be written.
    bool Write(std::string_view path, std::optional<Point3d> modelOrigin);
    /// False, with what was read so far, for a broken header or list of points. A marker stays unless the text has one.
    bool Read(std::istream& in, std::optional<Point3d> modelOrigin);
    /// Also puts the fields that the folder's marker configuration names, and the file lacks, before the others.
    bool Load(std::string_view path, std::optional<Point3d> modelOrigin);

    bool relative;  ///< The z of a location is its height above the model's surface.
    Point3d origin; ///< As the file's header has it.
    ViewpointMarker marker;
    String comment;
    Array<GroupState> groupStates;
    Array<MarkerField> fields;
    String fileName; ///< Of the file last loaded, without folder and extension.

private:
    Array<Point3d> m_directions;
    Array<double> m_times;
};

/// Reads the movement path that "control.movement_path" names (by its file name, the member's whole name in any
/// letter case) from the bundle that `model` came in, in model coordinates. False at once without a bundle or a name;
/// a missing member or a text that is no path is shown. The bytes are read as they stand.
bool LoadMovementPathFromBundle(Path& path, const SCFile& model);

} // namespace ZanLib
