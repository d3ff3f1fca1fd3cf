/*
 * Saves, edits, records, deletes and exports viewpoints, keeping three things in step: the path
 * file, its row in m_rows and its entry in the shared list of ViewpointMarkers(). When saving, the
 * file is written first, and rows and markers follow once that has worked. m_currentName tells
 * which entry most operations work on, and m_currentIndex which row UpdateRow reads again. Smaller
 * changes go through ChangeEntry, which loads a file, applies a function to the path and writes it
 * back; rows are left to its callers.
 */
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/TextMode.h"
#include "Sc/Paths/ViewpointList.h"
#include "Sc/Paths/ViewpointNames.h"

#include <algorithm>
#include <cstdio>

namespace ZanLib {
namespace {

void ShowLoadError(const String& file) {
    ShowError(Tr("Error"), Tr("Unable to load the movement path file\n\"%s\"."), file.CStr());
}

void ShowSaveError(const String& file) {
    ShowError(Tr("Error"), Tr("Unable to save the movement path file\n\"%s\"."), file.CStr());
}

String WithoutCarriageReturns(std::string_view text) {
    // Line ends of the form "\r\n" become plain "\n".
    std::string plain(text);
    std::erase(plain, '\r');
    return plain;
}

/// In double quotes, each of its own doubled.
String Quoted(std::string_view text) {
    // The text 5" pipe becomes "5"" pipe", so quotes, semicolons and line breaks inside a value do
    // not end the CSV cell.
    std::string quoted = "\"";
    for (const char character : text)
        quoted += character == '"' ? std::string("\"\"") : std::string(1, character);
    return quoted + '"';
}

} // namespace

// The name becomes a file name, so separators, the drive colon and wildcards are refused, as is an
// empty name.
bool ViewpointList::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:*?\"<>|") == std::string_view::npos;
}

// Counts up from 1 until neither a file nor a row has the name. Numbers below 10 are padded to two
// places, so the kind "View" first gives "View  1" with two spaces.
String ViewpointList::DefaultName(std::string_view kind) const {
    for (int number = 1;; ++number) {
        const String name = String::Formatted("%s %2i", String(kind).CStr(), number);
        if (!FileExists(FileOfName(name)) && FindRow(name) < 0)
            return name;
    }
}

bool ViewpointList::WouldReplace(std::string_view name, bool isNew) const {
    // An existing viewpoint saved under its own name replaces nothing but itself, whatever the
    // letter case.
    if (!isNew && EqualsNoCase(name, m_currentName))
        return false;
    return FileExists(FileOfName(name)) || FindRow(name) >= 0;
}

// Fields the path has already keep their values; the missing ones are added empty.
void ViewpointList::AddConfiguredFields(Path& path) const {
    for (const MarkerConfiguration::Field& field : ReadMarkerConfiguration(m_folder).fields)
        if (!FindField(path.fields, field.name.View()))
            path.fields.Append({field.name, {}});
}

void ViewpointList::AddRowOnTop(ViewpointRow row) {
    m_rows.insert(m_rows.begin(), std::move(row));
    // The name is read from the stored row, because `row` has been moved from. Inserting in front
    // shifts the others, so the index must be set to 0 as well.
    m_currentName = m_rows.front().name;
    m_currentIndex = 0;
}

/// Keeps one file for a name that differs only in letter case from another's.
static void RemoveOtherSpellings(std::vector<ViewpointRow>& rows, std::string_view name, const String& kept) {
    // Running backwards, an erase shifts just the rows that were already looked at. The test
    // before the decrement ends the loop at 0 without the unsigned index wrapping.
    for (size_t i = rows.size(); i-- > 0;) {
        if (EqualsNoCase(rows[i].name, name) && rows[i].file != kept) {
            std::remove(rows[i].file.CStr());
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

/// The marker of an entry follows its file: there while the file has one, with its fields. The entry is the one just
/// saved, which is current, so its marker is the highlighted one.
static void SyncMarker(std::string_view name, const Path& path) {
    std::vector<ViewpointMarker>& markers = ViewpointMarkers();
    const auto found =
        std::ranges::find(markers, name, [](const ViewpointMarker& marker) { return marker.name.View(); });
    // A path without a marker also takes away the one that an earlier save left in the list.
    if (!path.marker.Exists()) {
        if (found != markers.end())
            markers.erase(found);
        return;
    }
    ViewpointMarker& marker = found != markers.end() ? *found : markers.emplace_back();
    // The whole marker is assigned first, since that would overwrite the name, fields and comment
    // set below.
    marker = path.marker;
    marker.name = name;
    marker.fields = path.fields;
    marker.comment = path.comment;
    for (ViewpointMarker& other : markers)
        other.highlighted = other.name == name;
}

// Appends the camera as a point to the caller's path and saves it under `name`. The path is not
// cleared here, so points it already holds are saved too. The name becomes current before the file
// is written and stays so if writing fails.
bool ViewpointList::SaveViewpoint(Path& path, std::string_view name, std::string_view comment, bool storeGroupState,
                                  OtherSpellings others) {
    if (!IsValidName(name)) {
        ShowError(Tr("Error"), "%s",
                  Tr("The name of the viewpoint can not\ncontain characters / \\ : * ? \" < > or | ."));
        return false;
    }
    m_currentName = name;
    path.comment = WithoutCarriageReturns(comment);
    // Without a view there is no camera to store; the call fails without a message.
    if (!m_host.HasView())
        return false;

    const CameraPose camera = m_host.GetCamera();
    path.AddPoint(camera.location, camera.direction, 0);
    if (SCFile* model = m_host.Model(); storeGroupState && model)
        path.CaptureGroupStates(*model);
    path.StoreClipPlanes(m_host.GetClipPlanes().View());

    const String file = FileOfName(name);
    if (!WriteEntry(path, file)) {
        ShowSaveError(file);
        return false;
    }
    // Saving over an existing file would otherwise list it twice, once in its old place and once
    // on top.
    std::erase_if(m_rows, [&](const ViewpointRow& row) { return row.file == file; });
    if (others == OtherSpellings::Replaced)
        RemoveOtherSpellings(m_rows, name, file);
    SyncMarker(name, path);
    m_host.Redraw();
    AddRowOnTop(MakeRow(path, String(name), file));
    // Reads the saved file back so that the row's values line up with the columns. It relies on
    // AddRowOnTop having made the new row current.
    UpdateRow();
    return true;
}

bool ViewpointList::SaveEditedViewpoint(Path& path, std::string_view newName, bool storeGroupState) {
    if (!IsValidName(newName)) {
        ShowError(Tr("Error"), "%s",
                  Tr("The name of the viewpoint can not\ncontain characters / \\ : * ? \" < > or | ."));
        return false;
    }
    // Group states the path already has are kept; the model's present ones are captured just when
    // there are none.
    if (!storeGroupState)
        path.ClearGroupStates();
    else if (SCFile* model = m_host.Model(); path.groupStates.IsEmpty() && model)
        path.CaptureGroupStates(*model);
    path.StoreClipPlanes(m_host.GetClipPlanes().View());

    // Both are copied before AddRowOnTop changes the current name, as the clean-up after a rename
    // still needs them.
    const String oldName = m_currentName;
    const String oldFile = GetViewpointFilePath();
    const bool renamed = oldName != newName;
    const String file = renamed ? FileOfName(newName) : oldFile;
    if (!WriteEntry(path, file)) {
        ShowSaveError(file);
        return false;
    }
    m_host.Redraw();
    // Without a rename the row keeps its place and is merely refreshed.
    if (!renamed) {
        SyncMarker(oldName, path);
        UpdateRow();
        return true;
    }

    // The old file goes only after the new one was written, so a failed write leaves the viewpoint
    // under its old name.
    if (oldFile != file)
        std::remove(oldFile.CStr());
    std::erase_if(m_rows, [&](const ViewpointRow& row) { return row.file == oldFile; });
    // SyncMarker searches by the new name and would add a second marker beside one left under the
    // old name.
    std::erase_if(ViewpointMarkers(), [&](const ViewpointMarker& marker) { return marker.name == oldName; });
    RemoveOtherSpellings(m_rows, newName, file);
    SyncMarker(newName, path);
    m_host.Redraw();
    AddRowOnTop(MakeRow(path, String(newName), file));
    SortByColumn(-1);
    return true;
}

// Removes the row and the marker before the file. On false they are gone from the lists although
// the file could not be erased, and the selection is not reset.
bool ViewpointList::DeleteCurrent() {
    const String file = GetViewpointFilePath();
    if (const int row = FindRow(m_currentName); row >= 0)
        m_rows.erase(m_rows.begin() + row);
    std::vector<ViewpointMarker>& markers = ViewpointMarkers();
    if (const auto found = std::ranges::find(markers, m_currentName.View(),
                                             [](const ViewpointMarker& marker) { return marker.name.View(); });
        found != markers.end())
        markers.erase(found);
    if (std::remove(file.CStr()) != 0) {
        ShowError(Tr("Error"), Tr("Can't erase the saved viewpoint file\n\"%s\"."), file.CStr());
        return false;
    }
    Select(-1);
    return true;
}

Path& ViewpointList::PrepareRecording() {
    // The recorder is the player: a path that plays ends as a stopped one does, with its callbacks, before its points
    // make way for the new recording's.
    if (m_player.IsPlayingOrPaused())
        m_player.StopPlaying();
    // The result is the player's own path, not a copy. Its points stay for now; RecordPath drops
    // them when it starts the recorder with `clear`.
    Path& path = m_player.path;
    path.marker = {};
    path.comment.Clear();
    path.fields.Clear();
    path.ClearGroupStates();
    return path;
}

void ViewpointList::RecordPath(std::string_view name) {
    m_player.Record(/*clear*/ true);
    // Set after Record, whose reset would discard it. The name is copied because the caller's text
    // may be gone when the recording ends, and this list must still exist then. The callback runs
    // after the loop question, so a closing point is saved too.
    m_player.SetRecordingFinishedCallback([this, pending = String(name)] {
        const bool saved = SaveRecordedPath(pending);
        if (onRecordingSaved)
            onRecordingSaved(saved);
    });
}

bool ViewpointList::SaveRecordedPath(std::string_view name) {
    if (!IsValidName(name))
        return false;
    const String file = FileOfName(name);
    Path& path = m_player.path;
    if (!WriteEntry(path, file)) {
        ShowSaveError(file);
        return false;
    }
    RemoveOtherSpellings(m_rows, name, file);
    ViewpointRow row = MakeRow(path, String(name), file);
    // PrepareRecording has emptied the group states and the marker, so the row shows neither.
    row.hasGroupState = row.hasMarker = false;
    AddRowOnTop(std::move(row));
    return true;
}

void ViewpointList::UpdateRow() {
    if (m_currentIndex < 0 || static_cast<size_t>(m_currentIndex) >= m_rows.size())
        return;
    ViewpointRow& row = m_rows[m_currentIndex];
    Path path;
    // If the file cannot be read or has no points, the row keeps what it showed.
    if (!LoadEntry(path, row.file) || path.IsEmpty())
        return;
    AlignToColumns(path);
    row = MakeRow(path, row.name, row.file);
}

bool ViewpointList::LoadEntryOrSay(Path& path, const String& file) const {
    if (LoadEntry(path, file))
        return true;
    ShowLoadError(file);
    return false;
}

// `change` works on a path freshly loaded from `file`, and the marker is updated only if the
// result could be written. A caller whose change shows in the list must update the row itself.
bool ViewpointList::ChangeEntry(const String& file, const std::function<void(Path&)>& change) {
    Path path;
    if (!LoadEntryOrSay(path, file))
        return false;
    change(path);
    if (!WriteEntry(path, file)) {
        ShowSaveError(file);
        return false;
    }
    UpdateMarkerOfFile(file, path);
    return true;
}

bool ViewpointList::UpdateLocation() {
    return ChangeEntry(GetViewpointFilePath(), [this](Path& path) {
        // The earlier points, even those of a recorded path, give way to a single absolute one at
        // time 0.
        path.Clear();
        path.relative = false;
        const CameraPose camera = m_host.GetCamera();
        path.AddPoint(camera.location, camera.direction, 0);
    });
}

bool ViewpointList::UpdateGroupState() {
    const bool changed = ChangeEntry(GetViewpointFilePath(), [this](Path& path) {
        if (SCFile* model = m_host.Model())
            path.CaptureGroupStates(*model);
    });
    if (changed)
        UpdateRow();
    return changed;
}

bool ViewpointList::LoadGroupState() {
    Path path;
    if (!LoadEntryOrSay(path, GetViewpointFilePath()))
        return false;
    if (SCFile* model = m_host.Model(); model && path.ApplyGroupStates(*model))
        m_host.OnGroupStatesChanged();
    // Clip planes are set even when no group state was applied; a viewpoint stored without them
    // passes on an empty text, which stands for none.
    m_host.SetClipPlanes(path.GetClipPlanes().View());
    m_host.Redraw();
    return true;
}

bool ViewpointList::SetFieldValue(std::string_view field, std::string_view value) {
    const int row = FindRow(m_currentName);
    // The row is tested first because it indexes m_rows in the same condition.
    if (row < 0 || !ChangeEntry(m_rows[row].file, [&](Path& path) { path.SetField(field, value); }))
        return false;
    // A field that is no column is stored in the file alone. The size test covers a row with fewer
    // values than there are columns.
    for (size_t column = 0; column < m_fieldColumns.size(); ++column)
        if (m_fieldColumns[column] == field && column < m_rows[row].values.size())
            m_rows[row].values[column] = value;
    return true;
}

bool ViewpointList::DeleteMarkerFromViewpoint() {
    const int row = FindRow(m_currentName);
    // Just the position is reset; the marker's other members are written back as loaded.
    if (row < 0 || !ChangeEntry(m_rows[row].file, [](Path& path) { path.marker.position = {}; }))
        return false;
    m_rows[row].hasMarker = false;
    std::vector<ViewpointMarker>& markers = ViewpointMarkers();
    if (const auto found = std::ranges::find(markers, m_currentName.View(),
                                             [](const ViewpointMarker& marker) { return marker.name.View(); });
        found != markers.end())
        markers.erase(found);
    m_host.Redraw();
    return true;
}

String ViewpointList::ExportFileName(std::string_view modelPath) {
    std::string name(modelPath);
    const std::string lower = String(modelPath).Lower().CStr();
    // The lower-case copy is for searching, and the replacement is made in the original: "Hall.SC"
    // gives "Hall_viewpoints.csv". A path without ".sc" gets the ending appended, so "Hall.txt"
    // gives "Hall.txt_viewpoints.csv".
    if (const size_t at = lower.rfind(".sc"); at != std::string::npos)
        return name.replace(at, 3, "_viewpoints.csv");
    return name + "_viewpoints.csv";
}

// Writes one line per path file in the folder, not per row, so the order on screen plays no part.
// A line may read "Roof";"";1.500000;2.000000;0.000000 followed by the column values.
bool ViewpointList::ExportList(std::string_view file) const {
    String text = String::Formatted("%s;%s;x;y;z", Tr("Name"), Tr("Comment"));
    for (const String& column : m_fieldColumns)
        text += ";" + Quoted(column);
    text += '\n';

    for (const String& entry : ListPathFiles(m_folder)) {
        Path path;
        // The position comes from the first point, so a path without points has to be left out.
        if (!LoadEntry(path, entry) || path.IsEmpty())
            continue;
        const Point3d& first = path[0];
        text += Quoted(ViewpointNameOfFile(entry)) + ';' + Quoted(path.comment) +
                String::Formatted(";%f;%f;%f", first.x, first.y, first.z);
        for (const String& column : m_fieldColumns)
            text += ";" + Quoted(FieldValue(path.fields, column.View()));
        text += '\n';
    }
    if (!WriteTextFile(file, text)) {
        TitledMessageBox(Tr("Error saving file."), Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    return true;
}

} // namespace ZanLib
