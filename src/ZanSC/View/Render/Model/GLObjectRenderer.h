#pragma once

#include "Sc/Model/Seams/ObjectRenderer.h"

#include <cstdint>

namespace ZanLib {

class SCShape;
class View;

/// Draws the model's objects into the view's context, on behalf of their `Draw`. Main thread only.
class GLObjectRenderer final : public ObjectRenderer {
public:
    explicit GLObjectRenderer(View& view) : m_view(view) {}

    uint32_t DrawPoint(SCPoint& point, SCFile& model) override;
    uint32_t DrawTriangle(SCTriangle& triangle, SCFile& model) override;
    /// Over what is drawn at the same depth, in the triangle's material.
    void DrawTriangleOnTop(SCTriangle& triangle) override;
    void DrawTexBoardOnTop(SCTexBoard& board) override;
    uint32_t DrawBuilding(SCBuilding& building, SCFile& model) override;
    uint32_t DrawFence(SCFence& fence, SCFile& model) override;
    uint32_t DrawPipe(SCPipe& pipe, SCFile& model) override;

    /// The selection, or the object under the pointer.
    [[nodiscard]] bool IsMarked(const SCObject& object) const override;
    void BeginHighlight(const SCObject& object) override;
    void EndHighlight() override;

private:
    /// For a shape drawn from a list of its own: called when it is visible and compiled, compiled by `compile` when
    /// the geometry changed or it has no list. A `transparent` shape is compiled again whenever the sorter is
    /// refilled. `prepare` comes before either. Gives `count` for a call, what `compile` gives, or 0 when culled.
    template <class Compile, class Prepare>
    uint32_t DrawListed(SCShape& shape, SCFile& model, bool transparent, uint32_t count, Compile&& compile,
                        Prepare&& prepare);

    View& m_view;
    bool m_colorMaterial = false;
};

} // namespace ZanLib
