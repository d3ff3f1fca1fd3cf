#pragma once

#include "Sc/Paths/MarkerConfiguration.h"
#include "Sc/Paths/PathStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZanLib {

/// One ".pth" file of the list: a viewpoint when it has one point, a movement path when it has more.
struct ViewpointRow {
    String name;    ///< The file's name without folder and extension.
    String file;    ///< Its path, as the folder listing gave it.
    String comment; ///< The whole comment.
    bool hasGroupState = false;
    bool hasMarker = false;
    std::vector<String> values; ///< One for each field column.

    /// The first line of the comment, with "..." when more follow.
    [[nodiscard]] String CommentLine() const;
};

/// The saved viewpoints and movement paths of a folder, kept in step with the files. The palette shows it and the
/// remote requests use it; it knows no window. The rows have four fixed columns ("Name", "Comment", "GS", "Mrk"),
/// then one for each marker field.
///
/// Every file that it writes replaces the old one only once it is whole. Main thread only.
class ViewpointList {
public:
    static constexpr int kFixedColumns = 4;

    /// `player` and `host` must outlive the list.
    ViewpointList(PathStatus& player, PlayerHost& host) : m_player(player), m_host(host) {}

    /// Lists `folder`, where files hold world coordinates that lie `origin` from the model's. Refreshes at once.
    void Open(std::string_view folder, std::optional<Point3d> origin);
    [[nodiscard]] const String& Folder() const { return m_folder; }
    [[nodiscard]] std::optional<Point3d> Origin() const { return m_origin; }

    /// Reads the folder again when a file's name or time has changed, or when forced. True if the rows were rebuilt.
    bool Refresh(bool force);

    [[nodiscard]] const std::vector<ViewpointRow>& Rows() const { return m_rows; }
    [[nodiscard]] const std::vector<String>& FieldColumns() const { return m_fieldColumns; }
    /// The headers of all columns, the fixed ones translated.
    [[nodiscard]] std::vector<String> ColumnHeaders() const;
    /// The text of a cell as the palette shows it.
    [[nodiscard]] String CellText(size_t row, int column) const;

    // The current entry.

    [[nodiscard]] const String& CurrentName() const { return m_currentName; }
    [[nodiscard]] int CurrentIndex() const { return m_currentIndex; }
    /// Makes a row, or none for -1, the current entry.
    void Select(int row);
    /// The row of exactly that name, else of that name in any letter case, else -1.
    [[nodiscard]] int FindRow(std::string_view name) const;
    /// The current row's file, or the file that the current name would have.
    [[nodiscard]] String GetViewpointFilePath() const;

    // Going to entries.

    /// Refreshes and gives the number of rows.
    int CountViewpoints();
    /// Makes the row of that name, in any letter case, current and, unless `selectOnly`, goes to it. False for an
    /// empty list, or a name that could lead out of the folder. True, with no row current, when none matches.
    bool SelectViewpoint(std::string_view name, bool selectOnly);
    /// Shows or hides the markers in the view, and redraws it.
    void SetShowMarkers(bool shown);
    /// Called by `SetShowMarkers`, so that a box showing the state can follow it.
    std::function<void(bool shown)> onShowMarkers;
    /// Both wrap round; without a current row they take the first and the last. False for an empty list.
    bool NextViewpoint();
    bool PreviousViewpoint();
    /// Flies to the current viewpoint or plays the current path.
    void GoToCurrent();
    /// For the text over the view: true with `text` set while the camera stands at, or moves to, an entry. True
    /// with nothing while a capture runs.
    bool GetStatusText(std::string& text);
    /// Called when a playback that the list started ends, after the recording that it interrupted is resumed.
    std::function<void()> onPlaybackFinished;

    /// Sorts by a column, or the other way round when it is sorted by it already. -1 sorts again as before.
    void SortByColumn(int column);
    [[nodiscard]] bool SortAscending() const { return m_sortAscending; }

    // Saving, editing and deleting. Failures have been shown when these give false.

    /// Whether `name` can name a viewpoint file: not empty, and none of / \ : * ? " < > |.
    [[nodiscard]] static bool IsValidName(std::string_view name);
    /// "viewpoint  1", "viewpoint  2" and so on: the first whose file does not exist.
    [[nodiscard]] String DefaultName(std::string_view kind) const;
    /// Whether a file of that name exists, other than the current entry's.
    [[nodiscard]] bool WouldReplace(std::string_view name, bool isNew) const;
    /// Adds the fields of the folder's marker configuration that `path` lacks.
    void AddConfiguredFields(Path& path) const;

    /// What becomes of the files of entries whose names differ from a saved one's only in letter case.
    enum class OtherSpellings {
        Kept,     ///< Nobody was asked: a file that the user did not name stays.
        Replaced, ///< The user agreed to replace the entry of that name, and one file is kept for it.
    };

    /// Saves the camera as a new viewpoint. Nothing is written for a name that `IsValidName` refuses.
    bool SaveViewpoint(Path& path, std::string_view name, std::string_view comment, bool storeGroupState,
                       OtherSpellings others = OtherSpellings::Kept);
    /// Writes an edited entry under `newName`, renaming its file when the name differs. On failure the current
    /// name stays as it was.
    bool SaveEditedViewpoint(Path& path, std::string_view newName, bool storeGroupState);
    /// Removes the current row, its marker and its file.
    bool DeleteCurrent();
    /// The player's path, emptied of what the file loaded last had, for the dialog to fill before recording.
    Path& PrepareRecording();
    /// Records a new path into the player, which is written as the entry `name` when the recording stops.
    void RecordPath(std::string_view name);
    /// Called when a recording that `RecordPath` started has been written, or has failed to be.
    std::function<void(bool saved)> onRecordingSaved;
    /// Writes the player's path as a new entry.
    bool SaveRecordedPath(std::string_view name);

    // Columns. Each carries the change into every file of the folder and gives false, having said why, on failure.

    bool AddColumn(std::string_view name);
    /// `field` counts the field columns from 0.
    bool RemoveColumn(size_t field);
    bool RenameColumn(size_t field, std::string_view name);
    /// The field columns in a new order: `order` holds each old index once.
    bool ReorderColumns(const std::vector<size_t>& order);
    /// Adds the fields of a path file that are not columns yet.
    bool AddColumnsOfTemplate(std::string_view file);
    /// Rewrites every file with the field columns first; fields that are not columns follow, but for `dropped`.
    bool ApplyColumnsToFiles(std::optional<size_t> renamed, std::string_view newName, std::string_view dropped = {});

    // Rows.

    /// Reads the current entry's file again into its row.
    void UpdateRow();
    /// Puts the camera into the current entry's file.
    bool UpdateLocation();
    bool UpdateGroupState();
    bool LoadGroupState();
    /// Sets a marker field of the current entry.
    bool SetFieldValue(std::string_view field, std::string_view value);
    bool DeleteMarkerFromViewpoint();

    /// Writes the list as text with ";" between values, the entries by name.
    bool ExportList(std::string_view file) const;
    /// The model's path with ".sc" turned into "_viewpoints.csv".
    [[nodiscard]] static String ExportFileName(std::string_view modelPath);

private:
    struct Listing;

    [[nodiscard]] Listing ListFolder() const;
    void Rebuild(const Listing& listing);
    void AlignToColumns(Path& path) const;
    [[nodiscard]] ViewpointRow MakeRow(const Path& path, String name, String file) const;
    void SelectByName(std::string_view name);
    bool StepViewpoint(int step);
    bool LoadEntry(Path& path, const String& file) const;
    bool WriteEntry(Path& path, const String& file);
    /// Says so when the file cannot be read.
    bool LoadEntryOrSay(Path& path, const String& file) const;
    /// Reads a file, changes it and writes it back, saying what failed.
    bool ChangeEntry(const String& file, const std::function<void(Path&)>& change);
    void AddRowOnTop(ViewpointRow row);
    [[nodiscard]] String FileOfName(std::string_view name) const;

    PathStatus& m_player;
    PlayerHost& m_host;
    String m_folder;
    std::optional<Point3d> m_origin;
    std::vector<ViewpointRow> m_rows;
    std::vector<String> m_fieldColumns;
    std::vector<String> m_listedNames; ///< Sorted, as at the last rebuild.
    std::optional<int64_t> m_newestSeen;
    bool m_baseline = false;
    String m_currentName;
    int m_currentIndex = -1;
    std::optional<Point3d> m_lastTarget;
    String m_statusText;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

/// Goes to the viewpoint or plays the path of a file: flies there in `seconds`, or moves at once for 0. A recording
/// in progress is resumed afterwards, also when the file cannot be read. False, having said why, on failure.
bool SetViewpoint(PathStatus& player, PlayerHost& host, std::string_view file, std::optional<Point3d> origin,
                  double seconds);

/// The file's name without folder and without ".pth" in any letter case at its end.
[[nodiscard]] String ViewpointNameOfFile(std::string_view path);

/// The ".pth" files of a folder, sorted by name without regard to case. `newest` gets the newest write time of
/// them and of the folder's marker configuration, in nanoseconds.
[[nodiscard]] std::vector<String> ListPathFiles(std::string_view folder, std::optional<int64_t>* newest = nullptr);

/// The ".pth" files beside a model file, as `ListPathFiles` gives them.
[[nodiscard]] std::vector<String> ListPathFilesBeside(std::string_view modelPath,
                                                      std::optional<int64_t>* newest = nullptr);

// The markers that the view draws: one for each listed viewpoint that has one. Main thread only.

[[nodiscard]] std::vector<ViewpointMarker>& ViewpointMarkers();
/// The first marker of exactly that name, or null.
[[nodiscard]] ViewpointMarker* FindMarker(std::string_view name);
/// Copies the fields and the comment of `path` into the marker of the file's entry, if there is one.
void UpdateMarkerOfFile(std::string_view file, const Path& path);
/// Whether the view draws the markers.
[[nodiscard]] bool& ShowMarkers();

/// The colour of a marker: that of the first configured field whose configured value it has with a colour.
[[nodiscard]] MarkerColour ColourOfMarker(const ViewpointMarker& marker, const MarkerConfiguration& configuration);
/// The ball's and the rim's colour of a marker drawn in `colour`, brighter when highlighted.
[[nodiscard]] std::pair<MarkerColour, MarkerColour> MarkerShades(MarkerColour colour, bool highlighted);
/// The text of a marker's information box: its name, comment and fields.
[[nodiscard]] String MarkerLabel(const ViewpointMarker& marker);

} // namespace ZanLib
