/*
 * Draws each annotation line in immediate mode with its own width, colour and depth testing, once
 * per call for the annotations slot.
 */
#include "ZanSC/View/Render/Lines/AnnotationLines.h"

#include "ZanSC/View/Window/GL.h"

namespace ZanLib {

void AnnotationLines::Draw(FrameSlot slot) {
    if (slot != FrameSlot::Annotations || m_lines->empty())
        return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    for (const auto& [id, line] : *m_lines) {
        if (line.onTop)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        glLineWidth(static_cast<GLfloat>(line.width));
        glColor4ub(line.colour[0], line.colour[1], line.colour[2], line.colour[3]);
        glBegin(GL_LINES);
        glVertex3d(line.start.x, line.start.y, line.start.z);
        glVertex3d(line.end.x, line.end.y, line.end.z);
        glEnd();
    }
    // The attribute push saved the enable flags but not the line width, so the width is put back
    // by hand.
    glLineWidth(1);
    glDepthFunc(GL_LEQUAL);
    glPopAttrib();
}

} // namespace ZanLib
