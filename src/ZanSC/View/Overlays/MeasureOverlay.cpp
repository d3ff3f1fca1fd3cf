/*
 * Draws the measuring results straight from the shared lists that MeasureLines() and Clashes()
 * return, with immediate OpenGL calls in every frame. Draw picks the list by frame slot. Both
 * kinds of line go through two passes, a wide one that obeys the depth test and a narrower one
 * that ignores it, so hidden stretches still show. Saved attributes keep the changed state from
 * leaking into the rest of the frame.
 */
#include "ZanSC/View/Overlays/MeasureOverlay.h"

#include "ZanSC/Measure/Clash.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {
namespace {

/// A colour in the 0xBBGGRR form, scaled by `intensity`.
void SetColour(uint32_t colour, double intensity = 1) {
    // Red sits in the lowest byte, so 0x223399 gives red 0x99, green 0x33 and blue 0x22. The
    // product is cut to a whole number: 0xFF at intensity 0.5 becomes 127. An intensity above 1
    // would no longer fit in the byte.
    const auto part = [&](int shift) { return GLubyte(double((colour >> shift) & 0xFF) * intensity); };
    glColor3ub(part(0), part(8), part(16));
}

void Vertices(const Line& line) {
    GLVertex(line.GetStart());
    GLVertex(line.GetEnd());
}

void DrawMeasureLines() {
    const MeasureLineList& list = MeasureLines();
    const uint32_t count = list.lines.Amount();
    if (count == 0)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Wide and dim where the scene hides them, then thin and bright over everything.
    for (const bool onTop : {false, true}) {
        // With the test off, the second pass reaches the stretches behind the scene, which the
        // first pass leaves out.
        GLSetEnabled(GL_DEPTH_TEST, !onTop);
        glLineWidth(onTop ? 0.5F : 4.0F);
        glBegin(GL_LINES);
        for (uint32_t i = 0; i < count; ++i) {
            // The colour list may be shorter than the line list; lines without an entry are red.
            SetColour(i < list.colours.size() ? list.colours[i] : MeasureColour::kRed, onTop ? 1.0 : 0.5);
            Vertices(list.lines[i]);
        }
        glEnd();
    }
    glPopAttrib();
}

void DrawBox(const BoundingBoxBase<double>& box) {
    const double xs[] = {box.minX, box.maxX}, ys[] = {box.minY, box.maxY}, zs[] = {box.minZ, box.maxZ};
    glBegin(GL_LINES);
    // Each pair (a, b) gives one edge along each axis, so four pairs give the twelve edges. For a
    // = 0, b = 1 the x edge runs at minY and maxZ.
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            glVertex3d(xs[0], ys[a], zs[b]), glVertex3d(xs[1], ys[a], zs[b]);
            glVertex3d(xs[a], ys[0], zs[b]), glVertex3d(xs[a], ys[1], zs[b]);
            glVertex3d(xs[a], ys[b], zs[0]), glVertex3d(xs[a], ys[b], zs[1]);
        }
    glEnd();
}

constexpr double kHardClashDistance = 0.0001;

void DrawClash(const Clash& clash, bool selected) {
    if (selected) {
        SetColour(0xFFFF00);
        glLineWidth(2);
        DrawBox(clash.box);
    }
    SetColour(selected ? 0xFF0000 : 0x223399);
    // A clearance clash shows its shortest segment only.
    const Line* shortest = nullptr;
    // Equal lengths keep the earlier segment. Below the limit, or with no segments, `shortest`
    // stays null and the passes go through the whole list.
    if (clash.distance >= kHardClashDistance)
        // An empty list has no storage, which the analyzer takes for a null element.
        // NOLINTNEXTLINE(clang-analyzer-core.NullDereference)
        for (const Line& line : clash.lines)
            if (!shortest || line.Length() < shortest->Length())
                shortest = &line;
    for (const bool onTop : {false, true}) {
        glDepthFunc(onTop ? GL_ALWAYS : GL_LESS);
        glLineWidth(onTop ? (selected ? 3.0F : 1.0F) : shortest ? 9.0F : 6.0F);
        glBegin(GL_LINES);
        if (shortest)
            Vertices(*shortest);
        else
            for (const Line& line : clash.lines)
                Vertices(line);
        glEnd();
    }
    glLineWidth(1);
    // The box of a selected clash is drawn before the loop sets a depth function, so the next
    // clash must find GL_LESS here.
    glDepthFunc(GL_LESS);
}

void DrawClashes() {
    const ClashList& list = Clashes();
    if (list.clashes.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // A `selected` that matches no index, such as a negative one, highlights nothing.
    for (size_t i = 0; i < list.clashes.size(); ++i)
        DrawClash(*list.clashes[i], int(i) == list.selected);
    glPopAttrib();
}

} // namespace

void MeasureOverlay::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Clashes)
        DrawClashes();
    else if (slot == FrameSlot::ToolOverlay)
        DrawMeasureLines();
}

// The caption stays stored when the clash list is emptied, but shows only while there are clashes.
// Two spaces part it from text that is already there.
void MeasureOverlay::AppendText(StatusText kind, std::string& text) const {
    if (kind == StatusText::Caption && !m_caption.empty() && !Clashes().clashes.empty())
        text += (text.empty() ? "" : "  ") + m_caption;
}

void MeasureOverlay::OnModelClosing() {
    // Both point into the model.
    ClearClashes();
    ClearMeasureLines();
    m_caption.clear();
}

} // namespace ZanLib
