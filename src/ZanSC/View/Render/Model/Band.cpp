/*
 * Draws a band of corner pairs directly as a quad strip, or hands it as triangles to the
 * transparency sorter.
 */
#include "ZanSC/View/Render/Model/Band.h"

#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {

void DrawQuadStrip(std::span<const BandVertex> band) {
    glBegin(GL_QUAD_STRIP);
    for (const BandVertex& vertex : band) {
        // `GLVertex` comes last, because a vertex takes the normal and texture coordinates current
        // at that moment.
        GLNormal(vertex.normal);
        glTexCoord2fv(vertex.texCoord.data());
        GLVertex(vertex.position);
    }
    glEnd();
}

void SortQuadStrip(TransparencySorter& sorter, std::span<const BandVertex> band, int32_t material, uint32_t group) {
    if (!sorter.IsCollecting()) {
        sorter.MarkStale();
        return;
    }
    // Six corners give quads at 0 and 2; fewer than four give none.
    for (std::size_t i = 0; i + 3 < band.size(); i += 2) {
        const BandVertex& a = band[i];
        const BandVertex& b = band[i + 1];
        const BandVertex& c = band[i + 2];
        const BandVertex& d = band[i + 3];
        sorter.AddTriangle({a.position, b.position, c.position}, {a.normal, b.normal, c.normal},
                           {a.texCoord, b.texCoord, c.texCoord}, material, group, SortLayer::Blocks);
        // The order c, b, d keeps the winding of the first triangle, so both halves face the same
        // way.
        sorter.AddTriangle({c.position, b.position, d.position}, {c.normal, b.normal, d.normal},
                           {c.texCoord, b.texCoord, d.texCoord}, material, group, SortLayer::Blocks);
    }
}

} // namespace ZanLib
