#pragma once

#include <cstdint>
#include <vector>

namespace ZanLib {

class View;

/// Draws the ground: the model's triangles, cut into a grid of squares that are culled one by one. Despite the name it
/// has a single level of detail. It draws from buffers of its own, and must not be called inside a display list.
class LODs {
public:
    explicit LODs(View& view) : m_view(view) {}
    LODs(const LODs&) = delete;
    LODs& operator=(const LODs&) = delete;
    ~LODs();

    /// Hands the triangles to `count` × `count` squares. It needs no window. The model must not lose triangles
    /// afterwards.
    void InitLODs(int count);

    /// Fills the buffers if they are missing or stale, or with `rebuild`. While the sorter collects it always does, and
    /// gives it the transparent triangles.
    void BuildVertexBuffer(bool rebuild);

    /// Chooses the squares that can be seen, and gives the number of their triangles. Cheap enough for every frame.
    std::uint32_t BuildGroupDisplayLists();

    /// Draws the chosen squares' triangles of the groups that are shown, and gives their number.
    std::uint32_t DrawGroups();

    [[nodiscard]] bool UseVertexBufferObjects() const;

private:
    View& m_view;
};

} // namespace ZanLib
