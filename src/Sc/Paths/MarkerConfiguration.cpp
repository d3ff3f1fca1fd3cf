/*
 * Converts marker fields, with their values and colours, to and from text, and keeps one
 * configuration in memory. A line holds a field's name and then its values, parted by bars, with
 * an optional colour after a #. ReadMarkerConfiguration parses the file again only when its path
 * or write time has changed. The writer saves whatever is in memory, whichever folder that was
 * read from.
 */
#include "Sc/Paths/MarkerConfiguration.h"

#include "General/Files/PathText.h"
#include "Platform/File.h"
#include "Platform/TextMode.h"

#include <algorithm>

namespace ZanLib {
namespace {

constexpr int kAlphaShift = 24;

struct Current {
    MarkerConfiguration configuration;
    String path;
    std::optional<int64_t> writeTime;
};

Current& TheCurrent() {
    static Current current;
    return current;
}

} // namespace

String ColourToText(MarkerColour colour) {
    const auto share = [colour](int shift) { return (colour >> shift & 0xFF) / 255.0; };
    const String rgb = String::Formatted("%.20g,%.20g,%.20g", share(0), share(8), share(16));
    // Full alpha is left out: 0xFF0000FF becomes 1,0,0, while 0x800000FF gets about 0.502 in
    // front.
    return share(kAlphaShift) == 1 ? rgb : String::Formatted("%.20g,", share(kAlphaShift)) + rgb;
}

MarkerColour TextToColour(const String& text) {
    Array<String> numbers = text.Split(",");
    if (numbers.Amount() == 3)
        numbers.InsertAt(0, "1");
    // 0 also stands for no colour, and ToText then writes the value alone.
    if (numbers.Amount() != 4)
        return 0;
    const auto byte = [&](int index) {
        // Adding 0.5 rounds to the nearest byte, so 0.5 gives 128, and the limits keep each share
        // within its eight bits.
        return static_cast<MarkerColour>(std::min(255.0, std::max(0.0, numbers[index].ToDouble() * 255 + 0.5)));
    };
    return byte(0) << kAlphaShift | byte(1) | byte(2) << 8 | byte(3) << 16;
}

bool IsValidMarkerText(std::string_view text, bool isValue) {
    // A bar or a line break would split the entry when it is parsed. A # matters only in values,
    // since names are not split at it.
    return !text.empty() && text.find_first_of(isValue ? "|#\r\n" : "|\r\n") == std::string_view::npos;
}

MarkerConfiguration MarkerConfiguration::Parse(const String& text) {
    MarkerConfiguration configuration;
    for (const String& line : text.Split("\n")) {
        if (line.StartsWith("|"))
            continue;
        const Array<String> parts = line.Split("|");
        Field& field = configuration.fields.emplace_back(Field{parts.First()});
        for (const String& part : parts.Span().subspan(1)) {
            // The added # makes sure of a second piece: a value without a colour gets an empty
            // one, which turns into 0.
            const Array<String> pieces = (part + '#').Split("#", EmptyPieces::Keep);
            field.values.push_back({pieces[0], TextToColour(pieces[1])});
        }
    }
    return configuration;
}

String MarkerConfiguration::ToText() const {
    String text;
    for (const auto& [name, values] : fields) {
        text += name + '|';
        for (const auto& [value, colour] : values)
            text += (colour != 0 ? value + '#' + ColourToText(colour) : value) + '|';
        text += '\n';
    }
    return text;
}

const MarkerConfiguration& ReadMarkerConfiguration(std::string_view folder) {
    Current& current = TheCurrent();
    const String path = JoinPath(folder, MarkerConfiguration::kFileName);
    const std::optional<int64_t> writeTime = GetFileWriteTime(path);
    // A file that is missing or cannot be read leaves the last configuration in force.
    if (writeTime && (writeTime != current.writeTime || path != current.path)) {
        if (const std::optional<std::string> text = ReadTextFile(path))
            current = {MarkerConfiguration::Parse(*text), path, writeTime};
    }
    return current.configuration;
}

bool WriteMarkerConfiguration(std::string_view folder) {
    Current& current = TheCurrent();
    const String path = JoinPath(folder, MarkerConfiguration::kFileName);
    if (!WriteTextFile(path, current.configuration.ToText()))
        return false;
    current.path = path;
    current.writeTime = GetFileWriteTime(path);
    return true;
}

bool ReplaceMarkerConfiguration(std::string_view folder, const MarkerConfiguration& configuration) {
    // Stays in memory even if the write fails.
    TheCurrent().configuration = configuration;
    return WriteMarkerConfiguration(folder);
}

} // namespace ZanLib
