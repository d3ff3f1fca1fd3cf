/*
 * Reads coloured point clouds from text files for the view to draw. OpenColoredPointFile asks the
 * user for a file, sorts it by its path and hands text files to ReadColoredPointFile, which splits
 * lines with ParseLine and adds a point and a colour together, so that both lists stay in step.
 * The colour in force, the previous group and the group colours drawn so far carry over from line
 * to line, so the order of the lines matters.
 */
#include "Sc/Import/ColoredPoints.h"

#include "DataStruct/Hash.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Prompts.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Zan/CaseFolding.h"
#include "Zan/Random.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ZanLib {
namespace {

/// The fields of a line as "%lf %lf %lf %i %i %i %i" reads them: how many were read.
struct PointLine {
    double xyz[3] = {};
    // Fields that a line leaves out keep these defaults. With green at 255, a bare "x y z" line
    // counts as having its own colour and comes out as 0, 255, 255.
    int32_t group = 0;
    int32_t red = 0;
    int32_t green = 255;
    int32_t blue = 255;
};

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// As `strtol` in base 0, with a quick path for plain decimal numbers, which most files hold.
long ParseInteger(const char* text, char** end) {
    const char* cursor = text;
    while (IsBlank(*cursor))
        ++cursor;
    bool negative = *cursor == '-';
    const char* digits = cursor + (negative || *cursor == '+');
    // A leading 0 may start an octal or hexadecimal number, so it goes to `strtol`, as does text
    // without a number, for which `*end` becomes `text`.
    if (*digits < '1' || *digits > '9')
        return std::strtol(text, end, 0);
    int64_t value = 0;
    // From 2^40 on, further digits are consumed but no longer added, so the value cannot overflow
    // 64 bits and `*end` still lands behind the number.
    for (; *digits >= '0' && *digits <= '9'; ++digits)
        if (value < (int64_t{1} << 40))
            value = value * 10 + (*digits - '0');
    *end = const_cast<char*>(digits);
    return long(negative ? -value : value);
}

int ParseLine(const char* text, PointLine& line) {
    char* end = nullptr;
    int count = 0;
    for (double& value : line.xyz) {
        value = std::strtod(text, &end);
        // No progress means that no number stands here; the count so far tells the caller how far
        // the line went.
        if (end == text)
            return count;
        text = end;
        ++count;
    }
    for (int32_t* value : {&line.group, &line.red, &line.green, &line.blue}) {
        long number = ParseInteger(text, &end);
        if (end == text)
            return count;
        *value = int32_t(number);
        text = end;
        ++count;
    }
    return count;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size())
        return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsAsciiNoCase(text.substr(i, part.size()), part))
            return true;
    return false;
}

} // namespace

std::optional<ColoredPoints> ReadColoredPointFile(std::string_view path, const Point3d& origin, uint32_t seed) {
    FileHandle file = OpenForReading(path);
    if (!file)
        return std::nullopt;
    ColoredPoints result;
    // Lines of a point file hold some 30 characters; reserving spares the copies of growing.
    if (int64_t size = GetFileSize64(path); size > 0) {
        result.points.reserve(size_t(size / 24));
        result.colors.reserve(size_t(size / 24));
    }
    Hash<int32_t, std::array<uint8_t, 3>> groupColors(10, 10);
    Random random(seed);
    std::array<uint8_t, 3> current = {255, 255, 255};
    int32_t previousGroup = -1;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        PointLine line;
        if (ParseLine(buffer, line) < 3)
            continue;
        // Blue alone does not count: "1 2 3 5 0 0 200" takes the colour of group 5.
        if (line.red > 0 || line.green > 0) {
            current = {uint8_t(line.red), uint8_t(line.green), uint8_t(line.blue)};
        } else if (line.group != previousGroup) {
            // The lookup happens on a change of group; within one group the colour in force
            // carries on. The braces fix the order of the three draws as red, green, blue.
            std::array<uint8_t, 3> color;
            if (!groupColors.Lookup(line.group, color)) {
                color = {uint8_t(random.Next() % 256), uint8_t(random.Next() % 256), uint8_t(random.Next() % 256)};
                groupColors.Set(line.group, color);
            }
            current = color;
        }
        result.points.push_back(Point3d(line.xyz[0], line.xyz[1], line.xyz[2]) - origin);
        result.colors.push_back(current);
        previousGroup = line.group;
    }
    return result;
}

PointFileKind ClassifyPointFile(std::string_view path) {
    // Tested first, so "scan.las.txt" counts as LAS although it also holds ".txt".
    if (ContainsNoCase(path, ".las"))
        return PointFileKind::Las;
    if (ContainsNoCase(path, ".txt") || ContainsNoCase(path, ".xyz"))
        return PointFileKind::Text;
    return PointFileKind::Other;
}

std::optional<ColoredPoints> OpenColoredPointFile(const Point3d& origin) {
    FileQuestion question;
    question.title = Tr("Open LAS or TXT file");
    question.path = "*.txt";
    question.filter = Tr("Txt files (*.txt)|*.txt|All files (*.*)|*.*||");
    if (!Prompts::Current().AskFile(question))
        return std::nullopt;
    switch (ClassifyPointFile(question.path)) {
    case PointFileKind::Las:
        TitledMessageBox("Not supported", "Not supported", BoxStyle::IconError);
        return ColoredPoints{};
    case PointFileKind::Text:
        if (auto cloud = ReadColoredPointFile(question.path, origin))
            return cloud;
        TitledMessageBox("Error opening file.", "Error", BoxStyle::IconError);
        return ColoredPoints{};
    // Shows no message and falls through to the empty cloud.
    case PointFileKind::Other: break;
    }
    return ColoredPoints{};
}

} // namespace ZanLib
