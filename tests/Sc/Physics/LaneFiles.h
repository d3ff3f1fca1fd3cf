#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZanLib::Testing {

/// One indented feature of a lane network, with its properties before its points.
inline std::string LaneFeature(const std::string& points,
                               const std::vector<std::pair<std::string, std::string>>& properties = {}) {
    std::string text = "  <gml:featureMember>\n";
    for (const auto& [name, value] : properties)
        text += "    <fme:" + name + ">" + value + "</fme:" + name + ">\n";
    return text + "    <gml:posList>" + points + "</gml:posList>\n  </gml:featureMember>\n";
}

inline std::string LaneDocument(const std::string& features) {
    return "<gml:FeatureCollection>\n" + features + "</gml:FeatureCollection>\n";
}

} // namespace ZanLib::Testing
