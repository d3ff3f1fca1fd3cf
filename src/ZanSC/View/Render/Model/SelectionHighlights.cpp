/*
 * Draws the selected and the hovered objects once more during the frame's selection slot, through
 * the view's object renderer.
 */
#include "ZanSC/View/Render/Model/SelectionHighlights.h"

#include "Sc/Model/SCObject.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

void SelectionHighlights::Draw(FrameSlot slot) {
    if (slot != FrameSlot::Selection)
        return;
    if (m_view.highlightSelection)
        for (SCObject* object : m_view.selectedObjects.Objects())
            object->DrawOnTop(*m_view.objectRenderer);
    // An object in the highlighted selection was drawn by the loop above, so hovering it does not
    // draw it twice.
    if (m_view.hoveredObject && !(m_view.highlightSelection && m_view.selectedObjects.Contains(m_view.hoveredObject)))
        m_view.hoveredObject->DrawOnTop(*m_view.objectRenderer);
}

} // namespace ZanLib
