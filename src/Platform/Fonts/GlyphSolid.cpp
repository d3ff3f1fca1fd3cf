#include "Platform/Fonts/GlyphSolid.h"

#include <GL/glu.h>

#include <algorithm>
#include <deque>

namespace ZanLib {
namespace {

/// A corner of a triangle of the glyph's face.
struct Corner {
    GlyphPoint point;
    bool startsRim; ///< The edge to the next corner has no ink on its other side.
};

/// Cuts the union of contours into counter-clockwise triangles.
class Tessellation {
public:
    explicit Tessellation(const std::vector<GlyphContour>& contours) {
        const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> tessellator(gluNewTess(), gluDeleteTess);
        GLUtesselator* const tess = tessellator.get();
        if (!tess)
            throw std::bad_alloc();
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tess, 0, 0, 1);
        // Asking for edge flags also makes it give separate triangles, not strips and fans.
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(OnEdgeFlag));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(OnVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(OnCrossing));

        gluTessBeginPolygon(tess, this);
        for (const GlyphContour& contour : contours) {
            gluTessBeginContour(tess);
            for (const GlyphPoint& point : contour) {
                GLdouble position[]{point.x, point.y, 0};
                gluTessVertex(tess, position, &m_points.emplace_back(point));
            }
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
    }

    /// Three for each triangle.
    [[nodiscard]] const std::vector<Corner>& Corners() const { return m_corners; }

private:
    static void OnEdgeFlag(GLboolean rim, Tessellation* self) { self->m_onRim = rim; }
    static void OnVertex(const GlyphPoint* point, Tessellation* self) {
        self->m_corners.push_back({*point, self->m_onRim});
    }
    static void OnCrossing(const GLdouble* position, void**, const GLfloat*, void** made, Tessellation* self) {
        *made = &self->m_points.emplace_back(GlyphPoint{position[0], position[1]});
    }

    std::deque<GlyphPoint> m_points; ///< The tessellator keeps their addresses.
    std::vector<Corner> m_corners;
    bool m_onRim = false;
};

bool operator==(const GlyphPoint& a, const GlyphPoint& b) {
    return a.x == b.x && a.y == b.y;
}

/// Twice the signed area of a triangle of the face.
double DoubleArea(const Corner* corners) {
    const GlyphPoint& a = corners[0].point;
    const GlyphPoint& b = corners[1].point;
    const GlyphPoint& c = corners[2].point;
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

std::vector<GlyphTriangle> ExtrudeGlyph(const std::vector<GlyphContour>& contours, double depth) {
    const auto front = [depth](const Corner& corner) {
        return GlyphVertex{corner.point.x, corner.point.y, std::max(depth, 0.0)};
    };
    const auto back = [depth](const Corner& corner) {
        return GlyphVertex{corner.point.x, corner.point.y, std::min(depth, 0.0)};
    };

    const Tessellation face(contours);
    std::vector<GlyphTriangle> triangles;
    for (size_t first = 0; first + 2 < face.Corners().size(); first += 3) {
        const Corner* const corners = &face.Corners()[first];
        // The outlines repeat points and run straight through others; a triangle of no area there draws nothing,
        // and readers of exported files drop it, or keep it as a line.
        const bool hasArea = DoubleArea(corners) != 0;
        if (hasArea)
            triangles.push_back({front(corners[0]), front(corners[1]), front(corners[2])});
        if (depth == 0)
            continue;
        if (hasArea)
            triangles.push_back({back(corners[2]), back(corners[1]), back(corners[0])});
        for (int i = 0; i < 3; ++i) {
            const Corner& from = corners[i];
            const Corner& to = corners[(i + 1) % 3];
            if (from.startsRim && !(from.point == to.point)) {
                triangles.push_back({back(from), back(to), front(to)});
                triangles.push_back({back(from), front(to), front(from)});
            }
        }
    }
    return triangles;
}

} // namespace ZanLib
