#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace ZanLib::Testing {

/// The texts of the lines of "Event_log.txt", without their times.
inline std::vector<std::string> EventLogTexts(const std::string& file) {
    std::istringstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line.substr(line.find('\t') + 1));
    }
    return lines;
}

} // namespace ZanLib::Testing
