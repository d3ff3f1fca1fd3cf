/*
 * Finds the glyph library's two functions and hands out a pointer to them from a holder shared by
 * the whole program. Load fills a fresh bridge and publishes it only once both functions are
 * found, so Get never returns a half-filled one.
 */
#include "Sc/Model/Objects/GlyphBridge.h"

#include "Platform/SharedLibrary.h"

#include <memory>

namespace ZanLib {
namespace {

struct LoadedBridge {
    SharedLibrary library;
    GlyphBridge functions;
};

/// Never unloaded: texts may be generated until the program ends.
std::unique_ptr<LoadedBridge>& Loaded() {
    static std::unique_ptr<LoadedBridge> loaded;
    return loaded;
}

} // namespace

bool GlyphBridge::Load(const std::string& path) {
    if (Loaded())
        return true;
    auto bridge = std::make_unique<LoadedBridge>();
    bridge->library = SharedLibrary(path);
    bridge->functions.generate = bridge->library.Find<Generate>("GenerateTrianglesFromGlyph");
    bridge->functions.free = bridge->library.Find<Free>("FreeGlyphTriangles");
    if (!bridge->functions.generate || !bridge->functions.free)
        return false;
    Loaded() = std::move(bridge);
    return true;
}

const GlyphBridge* GlyphBridge::Get() {
    // Load also reports true for a library loaded earlier from another path, and that one is
    // returned.
    return Load(kLibraryName) ? &Loaded()->functions : nullptr;
}

} // namespace ZanLib
