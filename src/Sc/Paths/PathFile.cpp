/*
 * Writes a path as text and reads it back. The parts have a fixed order: the number of points, the
 * origin with the numbers of group states and fields, the word "relative" or "absolute", then the
 * points, states and fields, a marker line if there is a marker, and the comment. Read takes them
 * from one stream in that order, because the counts tell where a part ends and what is left over
 * becomes marker or comment. Load adds the file name and the fields configured for the folder.
 */
#include "Sc/Paths/Path.h"

#include "General/Files/PathText.h"
#include "Platform/TextMode.h"
#include "Sc/Paths/MarkerConfiguration.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace ZanLib {
namespace {

// Stands both for the path's kind of heights and at the end of a marker line. It must stay a plain
// literal, since Write hands its data() to "%s", which needs the closing zero.
constexpr std::string_view kAbsolute = "absolute";

// In a field, each of these characters is written as a backslash and the letter below it.
constexpr std::string_view kEscaped = "\\ \t\n\r";
constexpr std::string_view kEscapeLetters = "\\stnr";

// Keeps spaces and line ends out of the text, because ReadFields splits name from value at a
// space: "in work" becomes "in\swork".
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        if (const size_t kind = kEscaped.find(character); kind != std::string_view::npos)
            escaped += {'\\', kEscapeLetters[kind]};
        else
            escaped += character;
    }
    return escaped;
}

// Undoes Escape. A backslash at the end, or before a letter that is not in the list, stays as it
// is, so "a\xb" comes back unchanged.
String Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t kind =
            text[i] == '\\' && i + 1 < text.size() ? kEscapeLetters.find(text[i + 1]) : std::string_view::npos;
        plain += kind != std::string_view::npos ? kEscaped[kind] : text[i];
        i += kind != std::string_view::npos;
    }
    return plain;
}

/// Heights above the surface are the same in the model and in the world.
Point3d ShiftOf(const Path& path, std::optional<Point3d> modelOrigin) {
    const Point3d shift = modelOrigin.value_or(Point3d());
    return {shift.x, shift.y, path.relative ? 0 : shift.z};
}

String Numbers(const Point3d& point, char separator = ' ') {
    return String::Formatted("%.14g%c%.14g%c%.14g", point.x, separator, point.y, separator, point.z);
}

std::istream& operator>>(std::istream& in, Point3d& point) {
    return in >> point.x >> point.y >> point.z;
}

/// Without carriage returns; nothing once the stream is exhausted.
std::optional<std::string> NextLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    std::erase(line, '\r');
    return line;
}

/// The first two whole numbers of the next line, 0 for a missing one.
std::pair<int, int> ReadCounts(std::istream& in) {
    const Array<String> words = String(NextLine(in).value_or("")).Split(" ");
    return {words.Amount() > 0 ? words[0].ToInt() : 0, words.Amount() > 1 ? words[1].ToInt() : 0};
}

bool ReadPoints(std::istream& in, int count, const Point3d& shift, Path& path) {
    for (int i = 0; i < count; ++i) {
        Point3d location, direction;
        double time = 0;
        // good() also fails at the end of the stream, so something, if only a line end, must
        // follow the time. Times may repeat but not fall, as GetPoseAt searches them in order.
        if (!(in >> location >> direction >> time).good() || (i > 0 && time < path.TimeOf(i - 1)))
            return false;
        path.AddPoint(location - shift, direction, time);
    }
    // Reading numbers stops before the line end, so the rest of the last point's line has to go
    // before the next part. Without points the header's lines are already used up, and this would
    // swallow a line that is needed.
    if (count > 0)
        NextLine(in);
    return true;
}

void ReadGroupStates(std::istream& in, int count, Path& path) {
    // The name is the rest of the line and may hold spaces; only the one space after the second
    // number is cut off.
    for (int visible = 0, highlighted = 0; count > 0 && in >> visible >> highlighted; --count)
        path.groupStates.Append({NextLine(in).value_or("").erase(0, 1), visible != 0, highlighted != 0});
}

void ReadFields(std::istream& in, int count, Path& path) {
    for (std::optional<std::string> line; count > 0 && (line = NextLine(in)); --count) {
        // The added space ensures a second piece, so a line with a name alone gives an empty
        // value.
        const Array<String> words = String(*line + ' ').Split(" ", EmptyPieces::Keep);
        path.fields.Append({Unescape(words[0]), Unescape(words[1])});
    }
}

bool ReadMarker(const std::string& line, std::optional<Point3d> modelOrigin, ViewpointMarker& marker) {
    Point3d position;
    if (std::sscanf(line.c_str(), "marker:%*c[%lf,%lf,%lf]", &position.x, &position.y, &position.z) != 3)
        return false;
    // Without a model origin, or with "absolute" after the bracket, the numbers stand as they are.
    // With origin (100, 0, 0), "marker: [1,2,3]" gives (101, 2, 3), and with "absolute" added it
    // gives (1, 2, 3).
    marker.relativeToModel = modelOrigin && line.find(kAbsolute, line.find(']')) == std::string::npos;
    marker.position = marker.relativeToModel ? position + *modelOrigin : position;
    return true;
}

} // namespace

bool Path::Write(std::string_view path, std::optional<Point3d> modelOrigin) {
    // Writing also updates the path's own origin; without a model origin the one it has is written
    // again.
    origin = modelOrigin.value_or(origin);
    String text = String::Formatted("%u\n%s %u %u\n%s\n", Amount(), Numbers(origin).CStr(), groupStates.Amount(),
                                    fields.Amount(), relative ? "relative" : kAbsolute.data());
    const Point3d shift = ShiftOf(*this, modelOrigin);
    for (uint32_t i = 0; i < Amount(); ++i)
        text.AppendFormat("%s %s %.14g\n", Numbers((*this)[i] + shift).CStr(), Numbers(m_directions[i]).CStr(),
                          m_times[i]);
    for (const auto& [name, visible, highlighted] : groupStates)
        text.AppendFormat("%d %d %s\n", visible, highlighted, name.CStr());
    for (const auto& [name, value] : fields)
        text += Escape(name) + ' ' + Escape(value) + '\n';
    if (marker.Exists())
        text.AppendFormat("marker: [%s] absolute\n", Numbers(marker.position, ',').CStr());
    return WriteTextFile(path, text + comment);
}

bool Path::Read(std::istream& in, std::optional<Point3d> modelOrigin) {
    Clear();
    ClearGroupStates();
    fields.Clear();
    comment.Clear();

    const int pointCount = ReadCounts(in).first;
    if (!(in >> origin).good())
        return false;
    const auto [groupCount, fieldCount] = ReadCounts(in);
    // Any other text, or a missing line, counts as relative. This must be known before ShiftOf is
    // called, since it decides whether heights are shifted.
    relative = NextLine(in) != kAbsolute;
    if (!ReadPoints(in, pointCount, ShiftOf(*this, modelOrigin), *this))
        return false;
    ReadGroupStates(in, groupCount, *this);
    ReadFields(in, fieldCount, *this);

    while (const std::optional<std::string> line = NextLine(in)) {
        // A last line without a line end gets none here either, so a comment does not grow by a
        // line each time it is loaded and saved.
        if (!ReadMarker(*line, modelOrigin, marker))
            comment += in.eof() ? *line : *line + '\n';
    }
    return true;
}

bool Path::Load(std::string_view path, std::optional<Point3d> modelOrigin) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return false;
    // Set before the text is parsed, so the name is there even when Read then fails.
    fileName = GetFileTitle(path);
    if (std::istringstream in(*text); !Read(in, modelOrigin))
        return false;

    // Counts only the inserted fields, which keeps them in the configuration's order: with Status,
    // Room and Owner configured and only Room in the file, the result is Status, Owner, Room.
    int position = 0;
    for (const MarkerConfiguration::Field& configured : ReadMarkerConfiguration(GetFolderOfPath(path)).fields) {
        if (!FindField(fields, configured.name.View()))
            fields.InsertAt(position++, {configured.name, {}});
    }
    return true;
}

} // namespace ZanLib
