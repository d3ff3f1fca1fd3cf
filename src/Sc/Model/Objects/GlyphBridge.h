#pragma once

#include <cstdint>
#include <string>

namespace ZanLib {

/// The two functions of the glyph library, which turns a text into triangles. The library is loaded on first use and
/// kept for the rest of the run. Main thread only.
struct GlyphBridge {
    using Generate = int32_t(const char* font, const char* text, float size, float depth, int32_t alignment,
                             float** triangles);
    using Free = void(float* triangles);

    /// The file name of the library, which lies beside the program.
    static constexpr const char* kLibraryName = "TessorWrapper.so";

    /// Null while the library cannot be loaded; each call tries again until it succeeds.
    [[nodiscard]] static const GlyphBridge* Get();

    /// Loads the library from `path` instead, unless one is loaded already. A relative path starts at the program's
    /// folder. False when it does not load or lacks a function.
    static bool Load(const std::string& path);

    Generate* generate = nullptr;
    Free* free = nullptr;
};

} // namespace ZanLib
