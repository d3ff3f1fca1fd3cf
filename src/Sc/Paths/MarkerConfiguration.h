#pragma once

#include "DataStruct/StringBase.h"

#include <vector>

namespace ZanLib {

/// Red in the lowest byte, then green, blue and alpha. 0 is no colour.
using MarkerColour = uint32_t;
inline constexpr MarkerColour kDefaultMarkerColour = 0xFFDE4973;

/// "r,g,b", or "a,r,g,b" unless the colour is opaque, each from 0 to 1.
[[nodiscard]] String ColourToText(MarkerColour colour);
[[nodiscard]] MarkerColour TextToColour(const String& text);

/// The fields that a folder's viewpoints carry, and the values that are offered for each.
/// No name or value may hold "|" or a line end, and no value "#".
struct MarkerConfiguration {
    struct Value {
        String text;
        MarkerColour colour = 0;
        bool operator==(const Value&) const = default;
    };
    struct Field {
        String name;
        std::vector<Value> values;
        bool operator==(const Field&) const = default;
    };

    static constexpr std::string_view kFileName = "marker_config.txt";

    /// One line for each field, as in "Status|open#1,0,0|closed|".
    [[nodiscard]] static MarkerConfiguration Parse(const String& text);
    [[nodiscard]] String ToText() const;

    std::vector<Field> fields;
};

/// Whether a field's name, or one of its values, can stand in the file: not empty, no "|" or line end, and in a value
/// no "#". The file has no escapes, so an edit that fails this is refused.
[[nodiscard]] bool IsValidMarkerText(std::string_view text, bool isValue);

// The program has one configuration: the last that it read or was given. Main thread only.

/// Reads the folder's file if it has changed. A folder without one keeps the configuration as it is.
const MarkerConfiguration& ReadMarkerConfiguration(std::string_view folder);
bool WriteMarkerConfiguration(std::string_view folder);
bool ReplaceMarkerConfiguration(std::string_view folder, const MarkerConfiguration& configuration);

} // namespace ZanLib
