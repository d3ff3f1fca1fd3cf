#pragma once

#include <cstdint>

namespace ZanLib {

/// What has gone stale. Anyone sets these; the model pass acts on them and clears them.
struct ChangeFlags {
    bool allChanged = false;            ///< Every list and buffer, and the transparent triangles.
    bool geometryChanged = false;       ///< Each object's own list.
    bool texBoardsChanged = false;      ///< The lists that gather objects and ground squares.
    bool groundChanged = false;         ///< The ground's vertex buffer.
    std::uint32_t dirtyObjectTypes = 0; ///< Bit n: the gathered list of the objects of type n.

    void MarkAllChanged() { allChanged = geometryChanged = texBoardsChanged = groundChanged = true; }
    void ClearChanges() { *this = {}; }
    [[nodiscard]] bool AnyChanged() const {
        return allChanged || geometryChanged || texBoardsChanged || groundChanged || dirtyObjectTypes != 0;
    }
};

/// What `View::Update` is told has changed, as bits.
namespace UpdateFlag {
enum : std::uint32_t {
    None = 0,
    FillMode = 0x2,        ///< `wireframe`.
    Geometry = 0x4,        ///< Objects or the ground.
    FullScreen = 0x8,      ///< `fullScreen`.
    Ground = 0x10,         ///< The ground.
    TexBoards = 0x20,      ///< Which objects and boards show.
    KeepCamera = 0x100,    ///< Leaves out ground following and collision.
    Model = 0x200,         ///< The model as a whole.
    Textures = 0x400,      ///< Loads the textures that are missing.
    GroundSquares = 0x800, ///< Sorts the ground into squares again. Implies `KeepCamera` and `Model`.
};
}

} // namespace ZanLib
