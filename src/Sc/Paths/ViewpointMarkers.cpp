/*
 * Holds the program's one set of markers with its visibility flag, and works out their colours and
 * label text. ViewpointList::Rebuild refills the set, and the functions here find and update its
 * markers by entry name.
 */
#include "Sc/Paths/ViewpointList.h"

#include <algorithm>

namespace ZanLib {

std::vector<ViewpointMarker>& ViewpointMarkers() {
    static std::vector<ViewpointMarker> markers;
    return markers;
}

// Assigning through the reference neither redraws nor calls onShowMarkers; SetShowMarkers does
// both.
bool& ShowMarkers() {
    static bool show = false;
    return show;
}

void ViewpointList::SetShowMarkers(bool shown) {
    ShowMarkers() = shown;
    if (onShowMarkers)
        onShowMarkers(shown);
    m_host.Redraw();
}

// The pointer leads into the shared vector, so it must not be kept across a rebuild of the list.
ViewpointMarker* FindMarker(std::string_view name) {
    std::vector<ViewpointMarker>& markers = ViewpointMarkers();
    const auto found =
        std::ranges::find(markers, name, [](const ViewpointMarker& marker) { return marker.name.View(); });
    return found != markers.end() ? &*found : nullptr;
}

void UpdateMarkerOfFile(std::string_view file, const Path& path) {
    if (ViewpointMarker* marker = FindMarker(ViewpointNameOfFile(file))) {
        marker->fields = path.fields;
        marker->comment = path.comment;
    }
}

MarkerColour ColourOfMarker(const ViewpointMarker& marker, const MarkerConfiguration& configuration) {
    for (const MarkerConfiguration::Field& configured : configuration.fields) {
        const MarkerField* field = FindField(marker.fields, configured.name.View());
        if (!field)
            continue;
        // Colour 0 means none: such a match is passed over and later fields may still decide. The
        // configuration's order counts, not the marker's.
        for (const MarkerConfiguration::Value& value : configured.values)
            if (value.colour != 0 && value.text == field->value)
                return value.colour;
    }
    return kDefaultMarkerColour;
}

std::pair<MarkerColour, MarkerColour> MarkerShades(MarkerColour colour, bool highlighted) {
    constexpr MarkerColour kOpaque = 0xFF000000;
    const auto map = [](MarkerColour word, auto change) {
        MarkerColour result = word & kOpaque;
        // Changes the three low bytes separately, capped at 255 so that none spills into the next:
        // 160 + 120 gives 255. The top byte is kept.
        for (const int shift : {0, 8, 16})
            result |= std::min<MarkerColour>(255, change(word >> shift & 0xFF)) << shift;
        return result;
    };
    // A byte of 160 becomes 100 in the rim, and 175 when highlighted.
    const MarkerColour rim = map(colour, [](MarkerColour byte) { return byte * 5 / 8; });
    if (!highlighted)
        return {colour, rim};
    return {map(colour, [](MarkerColour byte) { return byte + 120; }) | kOpaque,
            map(rim, [](MarkerColour byte) { return byte + 75; }) | kOpaque};
}

String MarkerLabel(const ViewpointMarker& marker) {
    String label = marker.name + "\n\n" + marker.comment;
    // With the "\n" before each field, this leaves a blank line after the comment.
    if (!marker.comment.IsEmpty())
        label += '\n';
    for (const MarkerField& field : marker.fields)
        label += String("\n") + field.name + ": " + field.value;
    return label + '\n';
}

} // namespace ZanLib
