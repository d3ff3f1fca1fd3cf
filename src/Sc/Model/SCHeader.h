#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>

namespace ZanLib {

class SCFile;

/// The head of a model file, as the model keeps it.
struct SCHeader {
    static constexpr uint32_t kMagic = 0xC00CFACE;
    static constexpr int32_t kCurrentVersion = 12;

    [[nodiscard]] static const char* GetClassName() { return "SCHeader"; }

    uint32_t magic = kMagic;
    uint32_t blockCount = 0;
    Point3d origin;                    ///< World coordinates are the model's plus this.
    int32_t version = kCurrentVersion; ///< After a read, that of the file.
    bool compressed = false;
    SCFile* file = nullptr; ///< The model that has this header.
};

} // namespace ZanLib
