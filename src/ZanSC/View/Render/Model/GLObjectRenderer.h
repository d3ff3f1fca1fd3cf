#pragma once

#include "Sc/Model/Seams/ObjectRenderer.h"

namespace ZanLib {

class View;

/// Draws the model's objects into the view's context, on behalf of their `Draw`. Main thread only.
class GLObjectRenderer final : public ObjectRenderer {
public:
    explicit GLObjectRenderer(View& view) : m_view(view) {}

    uint32_t DrawPoint(SCPoint& point, SCFile& model) override;
    uint32_t DrawTriangle(SCTriangle& triangle, SCFile& model) override;
    uint32_t DrawFence(SCFence& fence, SCFile& model) override;
    uint32_t DrawPipe(SCPipe& pipe, SCFile& model) override;

    /// The selection, or the object under the pointer.
    [[nodiscard]] bool IsMarked(const SCObject& object) const override;
    void BeginHighlight(const SCObject& object) override;
    void EndHighlight() override;

private:
    View& m_view;
    bool m_colorMaterial = false;
};

} // namespace ZanLib
