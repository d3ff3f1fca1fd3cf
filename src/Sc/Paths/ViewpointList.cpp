/*
 * Keeps rows for the ".pth" files of a folder in step with the disk and takes the camera to them.
 * Refresh compares the folder with what was last seen and, on a difference, lets Rebuild load the
 * files, gather the field columns and refill the rows and the program-wide markers. The current
 * entry is a name with an index, and the index is looked up again after a rebuild or a sort.
 * GoToCurrent hands the entry's file to SetViewpoint, which loads it into the shared player. Open
 * comes first, since it sets the folder and origin that the other steps use.
 */
#include "Sc/Paths/ViewpointList.h"

#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Sc/Paths/ViewpointNames.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace ZanLib {

struct ViewpointList::Listing {
    std::vector<String> files; ///< By name without regard to case.
    // Empty when no write time could be read; an empty value compares as older than any time.
    std::optional<int64_t> newest;
};

String ViewpointRow::CommentLine() const {
    const size_t end = comment.View().find_first_of("\r\n");
    return end == std::string_view::npos ? comment : String(comment.View().substr(0, end)) + "...";
}

String ViewpointNameOfFile(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is taken.
    std::string_view name = path.substr(path.find_last_of("/\\:") + 1);
    constexpr std::string_view kExtension = ".pth";
    // Repeated extensions all go: "a.pth.PTH" gives "a", so two files can share a name.
    while (name.size() >= kExtension.size() && EqualsNoCase(name.substr(name.size() - kExtension.size()), kExtension))
        name.remove_suffix(kExtension.size());
    return name;
}

std::vector<String> ListPathFiles(std::string_view folder, std::optional<int64_t>* newest) {
    Array<String> listed = ListFiles(folder, "*.pth");
    std::vector<String> files(listed.begin(), listed.end());
    // The bare names are compared because with the extension "a b.pth" would come before "a.pth",
    // a space being lower than a dot.
    std::ranges::stable_sort(files, NoCaseLess{}, [](const String& file) { return ViewpointNameOfFile(file); });
    if (newest) {
        // Only ever raises the value, so a newer time that the caller passed in stays. A file
        // without a readable time changes nothing.
        const auto raise = [newest](std::string_view file) {
            if (const std::optional<int64_t> time = GetFileWriteTime(file); time && (!*newest || *time > **newest))
                *newest = time;
        };
        for (const String& file : files)
            raise(file);
        // Rebuild takes columns from the configuration too, so a change to it has to count as
        // news.
        raise(JoinPath(folder, MarkerConfiguration::kFileName));
    }
    return files;
}

std::vector<String> ListPathFilesBeside(std::string_view modelPath, std::optional<int64_t>* newest) {
    const size_t end = modelPath.find_last_of("/\\:");
    return ListPathFiles(end == std::string_view::npos ? "." : modelPath.substr(0, end), newest);
}

void ViewpointList::Open(std::string_view folder, std::optional<Point3d> origin) {
    m_folder = folder;
    m_origin = origin;
    m_baseline = false;
    m_rows.clear();
    // Otherwise Rebuild would select an entry that has the same name in the new folder.
    m_currentName.Clear();
    m_currentIndex = -1;
    Refresh(/*force*/ true);
}

ViewpointList::Listing ViewpointList::ListFolder() const {
    Listing listing;
    listing.files = ListPathFiles(m_folder, &listing.newest);
    return listing;
}

bool ViewpointList::Refresh(bool force) {
    const Listing listing = ListFolder();
    // Open and WriteEntry clear m_baseline. The time found now then counts as seen, so the list's
    // own writes do not cause a rebuild by their time; the names are still compared.
    if (!m_baseline) {
        m_baseline = true;
        m_newestSeen = listing.newest;
    }
    // A renamed file can keep its write time, so equal counts and no newer time are not enough and
    // the names decide.
    if (!force && listing.files.size() == m_rows.size() && listing.newest <= m_newestSeen) {
        std::vector<String> listed, shown;
        for (const String& file : listing.files)
            listed.push_back(ViewpointNameOfFile(file));
        for (const ViewpointRow& row : m_rows)
            shown.push_back(row.name);
        // The rows may stand in the order of a sorted column, so both sides are put into one order
        // first.
        std::ranges::sort(listed, NoCaseLess{});
        std::ranges::sort(shown, NoCaseLess{});
        if (listed == shown)
            return false;
    }
    Rebuild(listing);
    return true;
}

// Works in two passes: the columns are the union of the fields of all files, so every file is
// loaded before the first row is made.
void ViewpointList::Rebuild(const Listing& listing) {
    const String remembered = m_currentName;
    m_newestSeen = listing.newest;
    m_rows.clear();
    m_fieldColumns.clear();
    m_lastTarget.reset();

    std::vector<Path> paths(listing.files.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        Path& path = paths[i];
        if (!LoadEntry(path, listing.files[i])) {
            // The entry stays as an empty path, so that paths, files and rows keep matching by
            // index and Refresh finds equal counts.
            path = Path();
            continue;
        }
        // Such a marker is written again in world coordinates, as all markers are.
        if (path.marker.relativeToModel) {
            path.marker.relativeToModel = false;
            path.Write(listing.files[i], m_origin);
        }
    }

    std::unordered_set<std::string> known;
    // The first spelling wins: "Depth" and then "depth" give one column, "Depth". Fields found in
    // files come before those that only the configuration has.
    const auto addColumn = [&](const String& name) {
        if (known.insert(name.Lower().CStr()).second)
            m_fieldColumns.push_back(name);
    };
    for (const Path& path : paths)
        for (const MarkerField& field : path.fields)
            addColumn(field.name);
    for (const MarkerConfiguration::Field& field : ReadMarkerConfiguration(m_folder).fields)
        addColumn(field.name);

    std::vector<ViewpointMarker>& markers = ViewpointMarkers();
    markers.clear();
    for (size_t i = 0; i < paths.size(); ++i) {
        Path& path = paths[i];
        AlignToColumns(path);
        ViewpointRow row = MakeRow(path, ViewpointNameOfFile(listing.files[i]), listing.files[i]);
        if (path.marker.Exists()) {
            ViewpointMarker marker = path.marker;
            // FindMarker and Select match markers to rows by this name, so it is taken from the
            // file's name.
            marker.name = row.name;
            marker.fields = path.fields;
            marker.comment = path.comment;
            markers.push_back(std::move(marker));
        }
        m_rows.push_back(std::move(row));
    }
    // Unsorted, the newest in the listing's order comes first.
    std::ranges::reverse(m_rows);

    // Needed even though SortByColumn selects again, because that returns early while no column is
    // sorted.
    SelectByName(remembered);
    SortByColumn(-1);
    if (ShowMarkers())
        m_host.Redraw();
}

// Gives the path one field for each column, in column order, whether or not the file had it.
void ViewpointList::AlignToColumns(Path& path) const {
    Array<MarkerField> aligned;
    for (const String& column : m_fieldColumns)
        aligned.Append({column, FieldValue(path.fields, column.View())});
    path.fields = std::move(aligned);
}

ViewpointRow ViewpointList::MakeRow(const Path& path, String name, String file) const {
    ViewpointRow row{std::move(name), std::move(file), path.comment, !path.groupStates.IsEmpty(), path.marker.Exists()};
    for (const String& column : m_fieldColumns)
        row.values.push_back(FieldValue(path.fields, column.View()));
    return row;
}

std::vector<String> ViewpointList::ColumnHeaders() const {
    std::vector<String> headers = {Tr("Name"), Tr("Comment"), Tr("GS"), Tr("Mrk")};
    headers.insert(headers.end(), m_fieldColumns.begin(), m_fieldColumns.end());
    return headers;
}

String ViewpointList::CellText(size_t row, int column) const {
    const ViewpointRow& entry = m_rows.at(row);
    switch (column) {
    case 0: return entry.name;
    case 1: return entry.CommentLine();
    case 2: return entry.hasGroupState ? " X" : "";
    case 3: return entry.hasMarker ? " X" : "";
    default:
        // For a column below 0 this wraps to a huge number, but the test of `column` comes first
        // and the cell is empty.
        const size_t field = static_cast<size_t>(column - kFixedColumns);
        return column >= kFixedColumns && field < entry.values.size() ? entry.values[field] : String();
    }
}

// The exact pass covers all rows before case is ignored: with rows "Abc" and "abc", "abc" finds
// the second.
int ViewpointList::FindRow(std::string_view name) const {
    for (const Case letterCase : {Case::Sensitive, Case::Ignore})
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].name.Equals(name, letterCase))
                return static_cast<int>(i);
    return -1;
}

// Keeps the name even when no row has it, with index -1. `name` must not be a view of
// m_currentName, which is assigned here; callers pass a copy.
void ViewpointList::SelectByName(std::string_view name) {
    m_currentName = name;
    m_currentIndex = -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].name == name) {
            m_currentIndex = static_cast<int>(i);
            return;
        }
    }
}

void ViewpointList::Select(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) {
        m_currentName.Clear();
        m_currentIndex = -1;
        return;
    }
    m_currentName = m_rows[row].name;
    m_currentIndex = row;
    bool changed = false;
    for (ViewpointMarker& marker : ViewpointMarkers())
        changed |= std::exchange(marker.highlighted, marker.name == m_currentName) != marker.highlighted;
    if (changed)
        m_host.Redraw();
    UpdateRow();
}

String ViewpointList::FileOfName(std::string_view name) const {
    return JoinPath(m_folder, String(name) + ".pth");
}

// Prefers the listed path, because the name alone may not lead back to it: "a.pth.pth" is listed
// as "a", for which FileOfName gives "a.pth".
String ViewpointList::GetViewpointFilePath() const {
    if (m_currentIndex >= 0 && static_cast<size_t>(m_currentIndex) < m_rows.size() &&
        m_rows[m_currentIndex].name == m_currentName)
        return m_rows[m_currentIndex].file;
    return FileOfName(m_currentName);
}

bool ViewpointList::LoadEntry(Path& path, const String& file) const {
    return path.Load(file, m_origin);
}

bool ViewpointList::WriteEntry(Path& path, const String& file) {
    m_baseline = false;
    return path.Write(file, m_origin);
}

// The refresh may rebuild and reorder the rows, so an index taken before this call may no longer
// fit.
int ViewpointList::CountViewpoints() {
    Refresh(false);
    return static_cast<int>(m_rows.size());
}

bool ViewpointList::SelectViewpoint(std::string_view name, bool selectOnly) {
    // A name that matches no row is still kept as current, and GetViewpointFilePath would join it
    // to the folder.
    if (name.find_first_of("/\\") != std::string_view::npos)
        return false;
    Refresh(false);
    if (m_rows.empty())
        return false;
    m_currentIndex = -1;
    for (size_t i = 0; i < m_rows.size() && m_currentIndex < 0; ++i)
        if (m_rows[i].name.Equals(name, Case::Ignore))
            m_currentIndex = static_cast<int>(i);
    // The markers keep their highlight: the caller acts on one of them.
    m_currentName = m_currentIndex >= 0 ? m_rows[m_currentIndex].name : String(name);
    if (!selectOnly)
        GoToCurrent();
    return true;
}

bool ViewpointList::StepViewpoint(int step) {
    const int count = CountViewpoints();
    if (count == 0)
        return false;
    // The current row counts only while its file can still be read.
    int current = -1;
    for (int i = 0; i < count && current < 0; ++i)
        if (m_rows[i].name.Equals(m_currentName, Case::Ignore) && Path().Load(m_rows[i].file, m_origin))
            current = i;
    // Adding `count` keeps the sum from going below 0: of 5 rows, stepping -1 from row 0 gives (0
    // - 1 + 5) % 5 = 4, and +1 from row 4 gives 0.
    const int chosen = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    // GoToCurrent reads both for the file and the status text, so they are set before it.
    m_currentName = m_rows[chosen].name;
    m_currentIndex = chosen;
    GoToCurrent();
    Select(chosen);
    return true;
}

bool ViewpointList::NextViewpoint() {
    return StepViewpoint(1);
}

bool ViewpointList::PreviousViewpoint() {
    return StepViewpoint(-1);
}

void ViewpointList::GoToCurrent() {
    if (m_currentName.IsEmpty())
        return;
    const String file = GetViewpointFilePath();
    SetViewpoint(m_player, m_host, file, m_origin, 2.0);
    const Path& path = m_player.path;
    if (path.Amount() > 1)
        m_player.AddFinishedCallback([this] {
            if (onPlaybackFinished)
                onPlaybackFinished();
        });
    if (!path.IsEmpty())
        m_lastTarget = path.Last();
    m_statusText = path.Amount() == 1
                       ? String::Formatted(Tr("Moving to viewpoint #%i \"%s\"..."), m_currentIndex + 1, file.CStr())
                       : String::Formatted(Tr("Moving to viewpoint #%i \"%s\" via the recorded path..."),
                                           m_currentIndex + 1, m_currentName.CStr());
}

// The order of the tests matters: a capture keeps the text empty, a running movement keeps its
// message, and only then does the camera's place decide. m_lastTarget outlives a move away, so
// coming back shows the text again.
bool ViewpointList::GetStatusText(std::string& text) {
    text.clear();
    if (!m_host.HasView() || m_player.IsCapturing())
        return true;
    if (m_player.IsPlayingOrPaused() && !m_statusText.IsEmpty()) {
        text = m_statusText.View();
        return true;
    }
    if (m_lastTarget && IsSamePoint(m_host.GetCamera().location, *m_lastTarget)) {
        m_statusText = String::Formatted(Tr("Viewpoint #%i \"%s\""), m_currentIndex + 1, m_currentName.CStr());
        text = m_statusText.View();
        return true;
    }
    m_statusText.Clear();
    return false;
}

void ViewpointList::SortByColumn(int column) {
    if (column < 0) {
        if (m_sortColumn < 0)
            return;
        column = m_sortColumn;
    } else {
        // Must be worked out before m_sortColumn changes: a new column starts ascending, the same
        // one flips.
        m_sortAscending = column != m_sortColumn || !m_sortAscending;
        m_sortColumn = column;
    }

    std::vector<String> keys;
    bool numeric = true;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        keys.push_back(CellText(i, column));
        // Empty cells pass as numbers and sort as 0, while one other character, such as a minus
        // sign, makes the whole column sort as text.
        numeric = numeric && keys.back().View().find_first_not_of("0123456789.,") == std::string_view::npos;
    }
    if (numeric)
        for (String& key : keys)
            key = String::Formatted("%020.10f", std::atof(key.CStr()));

    std::vector<size_t> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted, not rows, so that each key stays with its row. Descending swaps the
    // operands, which leaves equal rows in their previous order.
    std::ranges::stable_sort(order, [&](size_t a, size_t b) {
        return m_sortAscending ? NoCaseLess{}(keys[a], keys[b]) : NoCaseLess{}(keys[b], keys[a]);
    });
    std::vector<ViewpointRow> sorted;
    for (const size_t i : order)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    SelectByName(String(m_currentName));
}

// Group states and clip planes are applied even when the file has no points. `seconds` matters for
// a single point only; a longer path is played.
bool SetViewpoint(PathStatus& player, PlayerHost& host, std::string_view file, std::optional<Point3d> origin,
                  double seconds) {
    // Taken out first, because Reset and LoadPath use the same player for the file.
    std::optional<PathStatus::Recording> interrupted = player.TakeRecording();
    const auto resume = [&player, &interrupted] {
        // The exchange empties `interrupted`, so a recording is handed back once at most.
        if (interrupted)
            player.ResumeRecording(*std::exchange(interrupted, std::nullopt));
    };

    player.Reset();
    if (!player.LoadPath(file, origin)) {
        ShowError(Tr("Error"), Tr("Unable to load the movement path file\n\"%s\"."), String(file).CStr());
        resume();
        return false;
    }
    const auto [width, height] = host.WindowSize();
    player.options.capture = {.width = width, .height = height, .imageQuality = 100};
    Path& path = player.path;
    if (SCFile* model = host.Model(); model && path.ApplyGroupStates(*model))
        host.OnGroupStatesChanged();
    host.SetClipPlanes(path.GetClipPlanes());

    if (path.IsEmpty()) {
        host.Redraw();
        resume();
        return true;
    }
    if (path.Amount() == 1) {
        host.PushViewpointHistory();
        // `path` refers into the player, so the target is worked out before resume() gives the
        // player back to the recording.
        CameraPose target = path.PoseOf(0);
        // Here z is a height above the surface: 2 over a surface at 10 gives 12. Without a surface
        // it stays 2.
        if (path.relative)
            target.location.z += host.SurfaceHeight(target.location).value_or(0);
        resume();
        if (std::abs(seconds) >= 0.0001)
            host.FlyTo(target, seconds);
        else
            host.Redraw();
        return true;
    }
    const bool quiet = interrupted.has_value();
    // Playback needs the player until its end, so the recording waits inside the callback, which
    // owns it meanwhile.
    if (interrupted)
        player.SetFinishedCallback(
            [&player, recording = std::move(*interrupted)]() mutable { player.ResumeRecording(std::move(recording)); });
    player.Play(quiet);
    host.StartMovementTimer();
    return true;
}

} // namespace ZanLib
