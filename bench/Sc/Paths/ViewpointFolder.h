#pragma once

#include "Support/TempFolder.h"

#include <string>

namespace ZanLib::Bench {

/// Fills `folder` with `count` viewpoints of three fields and a marker each, and a marker configuration.
inline void WriteViewpointFolder(const Testing::TempFolder& folder, int count) {
    folder.Write("marker_config.txt", "Status|open#1,0,0|closed|\nOwner|\n");
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(100 + i);
        folder.Write("view " + std::to_string(i) + ".pth", "1\r\n100 200 10 0 3\r\nabsolute\r\n" + x +
                                                               " 200 12 1 0 0 0\r\nStatus open\r\nOwner someone\r\n"
                                                               "Phase " +
                                                               std::to_string(i % 7) + "\r\nmarker: [" + x +
                                                               ",200,10] absolute\r\nA comment");
    }
}

} // namespace ZanLib::Bench
