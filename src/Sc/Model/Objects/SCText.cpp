/*
 * Turns a text into triangles and answers for the space it takes up. The glyph library draws the
 * lettering at one fixed size; it is scaled and aligned about the origin, and only then turned and
 * moved to the position. Bounds are worked out on demand and cached, either from the line boxes or
 * as a rough estimate from position, width and height. The cached bounds lie in the model's frame,
 * so a change to the position, the lettering or its sizes must be followed by DropCaches.
 */
#include "Sc/Model/Objects/SCText.h"

#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/GlyphBridge.h"
#include "Sc/Model/SCFile.h"

#include <numbers>

namespace ZanLib {
namespace {

/// The size in which the library draws; the text's own sizes scale from it.
constexpr float kGlyphSize = 35;
constexpr double kWidthScale = 1.77;
constexpr double kHeightScale = 1.44;

struct Alignment {
    int32_t code = 0;
    double across = 0; ///< Of the width, to the right.
    double down = 1;   ///< Of the height, upwards.
};

// Centre wins over right and middle over top when both bits are set. The vertical code is or-ed
// onto the horizontal one: AlignRight with AlignMiddle gives 2 | 4 = 6, across 2.0 and down 0.5.
Alignment AlignmentOf(uint32_t attribs) {
    Alignment alignment;
    if (attribs & TextFlag::AlignCenter) {
        alignment.code = 1;
        alignment.across = 0.7;
    } else if (attribs & TextFlag::AlignRight) {
        alignment.code = 2;
        alignment.across = 2.0;
    }
    if (attribs & TextFlag::AlignMiddle) {
        alignment.code |= 4;
        alignment.down = 0.5;
    } else if (attribs & TextFlag::AlignTop) {
        alignment.code |= 8;
        alignment.down = 0;
    }
    return alignment;
}

} // namespace

int SCText::GenerateGeometry(Surface& surface, const SCFile& model) {
    const GlyphBridge* bridge = GlyphBridge::Get();
    if (!bridge)
        return 0;
    const Alignment alignment = AlignmentOf(attribs);
    float* buffer = nullptr;
    const int32_t count = bridge->generate(font.CStr(), text.CStr(), kGlyphSize, float(depth), alignment.code, &buffer);
    if (count <= 0 || !buffer) {
        bridge->free(buffer);
        return 0;
    }

    // From glyph units to model units: a width of 2 gives 2 * 1.77 / 35, about 0.101. The depth
    // went to the library unscaled, so g[2] is taken as it comes.
    const double sx = width * kWidthScale / kGlyphSize;
    const double sy = height * kHeightScale / kGlyphSize;
    const double ox = alignment.across * width * kWidthScale;
    const double oy = alignment.down * height * kHeightScale;
    const SCMaterial& look = model.GetMaterial(material);
    // Points already in the surface may lack texture coordinates; padding them keeps each
    // coordinate at the index of its point.
    if (surface.texCoords)
        while (surface.texCoords->Amount() < surface.Amount())
            surface.texCoords->Append({0, 0});

    const uint32_t firstPoint = surface.Amount();
    for (int32_t t = 0; t < count; ++t) {
        const float* corners = buffer + 9 * t;
        uint32_t indices[3];
        for (int c = 0; c < 3; ++c) {
            // Negating y below mirrors the triangle, so its corners are taken last to first to
            // keep the winding.
            const float* g = corners + 3 * (2 - c);
            indices[c] = surface.Append({g[0] * sx + ox, oy - g[1] * sy, g[2]});
            if (surface.texCoords)
                surface.texCoords->Append({float(g[0] / kGlyphSize * look.GetTextureWidth()),
                                           float(g[1] / -kGlyphSize * look.GetTextureHeight())});
        }
        const uint32_t index = surface.AddTriangle(indices[0], indices[1], indices[2], uint32_t(material));
        surface.triangles[index].info = infoIndex;
        surface.triangles[index].group = groupId;
    }
    bridge->free(buffer);

    // Starts at firstPoint to leave the surface's earlier points alone. Both turns are about the
    // origin, so the position must be added last, or the text would swing away from it.
    for (uint32_t i = firstPoint; i < surface.Amount(); ++i) {
        Point3d& point = surface[i];
        Point3d::RotateAroundAxis(point, {1, 0, 0}, zrotation * std::numbers::pi / 180);
        Point3d::RotateAround(point, {}, rotation * std::numbers::pi / 180);
        point += position;
    }
    surface.DropCaches();
    return count;
}

BoundingBox SCText::FastBounds() const {
    return BoundingBox(position.x - width / 2, position.x + width / 2, position.y - width / 2, position.y + width / 2,
                       position.z, position.z + height);
}

BoundingBox SCText::GetBounds(const SCFile& /*model*/, bool fullExtent) {
    if (fullExtent) {
        if (!m_fastBounds)
            m_fastBounds = FastBounds();
        return *m_fastBounds;
    }
    if (!m_bounds) {
        // Measured once until the caches drop; after a failed try the estimate serves instead. An
        // estimate cached earlier is replaced by the measured box.
        if (!m_geometryTried)
            BuildGeometry();
        if (!m_bounds)
            m_bounds = FastBounds();
        else if (m_fastBounds)
            m_fastBounds = m_bounds;
    }
    return *m_bounds;
}

void SCText::DropCaches() {
    SCShape::DropCaches();
    m_fastBounds.reset();
    m_bounds.reset();
    m_geometryTried = false;
    m_boxPoints.clear();
    m_boxQuads.clear();
}

int SCText::InterpolateToGround(SCFile& model) {
    if (attribs & TextFlag::Placed)
        return 1;
    // z is a height above the ground until now: 2 over ground at 10 becomes 12. Without the flag a
    // second call would make it 22.
    position.z += model.InterpolateZ({position.x, position.y, 0});
    attribs |= TextFlag::Placed;
    DropCaches();
    return 1;
}

int SCText::Transform(const SCFile& /*model*/, const Point3d& offset) {
    position += offset;
    DropCaches();
    return 1;
}

} // namespace ZanLib
