/*
 * Writes the pipes, fences, meshes, texture boards and buildings of a model as VRML shapes.
 * Fences, meshes and buildings gather corners and texture coordinates in two parallel lists, write
 * a shape head for the material, and then pass both lists to the shared strip or triangle writers.
 * Pipes, and boards outside a plain-mesh export, put their node text straight into the stream and
 * convert the axes themselves: model x is negated, and model z becomes the file's y. In a
 * plain-mesh export the enclosing group nodes are left out, and boards hand over bare triangles
 * instead.
 */
#include "GeomEnts/PolyArray.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/VrmlDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

constexpr double kPi = std::numbers::pi;

/// A divisor that is not zero.
double Divisor(double value) {
    // Only an exact zero is replaced; small and negative values pass through unchanged.
    return value != 0 ? value : 1;
}

// An index past the last point gives a default point instead of reading out of range, so callers
// need not check the indices stored in an object.
Point3d ModelPoint(const SCFile& model, uint32_t index) {
    return index < model.Count<SCPoint>() ? model.At<SCPoint>(index).Position() : Point3d();
}

} // namespace

// Each pair of neighbouring points becomes one piece, built around the origin along the file's y
// axis and then moved into place. The transforms apply from the inside out: the slope about z, the
// heading about x, the quarter turn that lays the axis along model x, and last the shift to the
// midpoint. For a vertical piece with d = (0, 0, 3) the heading is 0 and the slope a quarter turn,
// which the outer turn cancels, leaving the piece upright. Fewer than two points give an empty
// Transform.
uint32_t VrmlDocument::WritePipe(SCPipe& pipe, SCFile& model, uint32_t index) {
    const size_t n = pipe.line.size();
    m_out << "# Pipe" << index << "\n  Transform {\n children [\n";
    const SCMaterial& material = Material(uint32_t(pipe.material));
    // The radii are stored per piece, not per point, so piece i reads entry i - 1. A missing entry
    // counts as 0.
    const auto value = [](const std::vector<double>& values, size_t i) { return i < values.size() ? values[i] : 0.0; };
    for (size_t i = 1; i < n; ++i) {
        const Point3d a = ModelPoint(model, pipe.line[i - 1]);
        const Point3d b = ModelPoint(model, pipe.line[i]);
        const double r = value(pipe.radii, i - 1);
        const double r2 = value(pipe.secondRadii, i - 1);
        const double length = Distance(a, b);
        const Point3d m = (a + b) / 2;
        const Point3d d = b - a;
        m_out << "  # Piece" << i - 1 << "\n Transform {\n      children Transform {\n         translation " << -m.x
              << ' ' << m.z << ' ' << m.y << "\n         rotation " << 0 << ' ' << 0 << ' ' << 1 << ' ' << 1.5707595
              << "\n         children Transform {\n             rotation " << 1 << ' ' << 0 << ' ' << 0 << ' '
              << std::atan2(d.y, d.x) << "\n             children Transform {\n                  rotation " << 0 << ' '
              << 0 << ' ' << 1 << ' ' << -std::atan2(d.z, std::sqrt(d.x * d.x + d.y * d.y))
              << "\n                  children [\n                      Shape {\n                      ";
        WriteAppearance(material);
        m_out << "                     geometry";
        // A round section uses only the first radius and is capped just at the two ends of the
        // whole pipe: the bottom lies at the start of a piece, the top at its end. A contour is
        // extruded along a spine centred on the origin, so the same transforms fit it; the first
        // radius scales its x and the second its y. Other sections, and an empty contour, give a
        // NULL geometry, which keeps the Shape node well formed.
        const uint32_t kind = pipe.flags & PipeFlag::SectionMask;
        if (kind == PipeFlag::RoundSection) {
            m_out << "\n                     Cylinder {\n                        height " << length
                  << "\n                        radius " << r << "\n                        bottom "
                  << (i == 1 ? "TRUE" : "FALSE") << "\n                        top " << (i == n - 1 ? "TRUE" : "FALSE")
                  << "\n                          }\n";
        } else if (kind == PipeFlag::ContourSection && !pipe.contour.empty()) {
            m_out << "\n                     Extrusion {\n                        beginCap FALSE\n"
                     "                        endCap FALSE\n                        ccw FALSE\n"
                     "                        orientation 0 0 1 0\n                        convex FALSE\n"
                     "                        creaseAngle 0\n                        scale 1 1\n"
                     "                        solid TRUE\n                        spine [0 "
                  << -0.5 * length << " 0, 0 " << 0.5 * length << " 0] \n                        crossSection [ ";
            for (const auto& [x, y] : pipe.contour)
                m_out << r2 * y << ' ' << r * x << ", ";
            m_out << "]\n                          }\n";
        } else {
            m_out << " NULL\n";
        }
        m_out << "                        }\n                        ]\n                    }\n                }\n"
                 "           }\n    }\n";
    }
    m_out << "  ]\n}\n\n";
    return 1;
}

// Builds one strip with a top and a bottom corner for each point of the line, in that order. A
// line of fewer than two points returns before anything is written, so no shape head is left
// without a body. The result is the number of points.
uint32_t VrmlDocument::WriteFence(SCFence& fence, SCFile& model, uint32_t /*index*/) {
    const size_t n = fence.line.size();
    if (n < 2)
        return 0;
    const double sign = m_options.plainMesh && m_options.staticVrml ? -1 : 1;
    PolyLine line;
    for (uint32_t p : fence.line)
        line.Append(ModelPoint(model, p));
    double total = 0;
    for (size_t i = 1; i < n; ++i)
        total += Distance(line[uint32_t(i - 1)], line[uint32_t(i)]);
    const SCMaterial& material = Material(uint32_t(fence.material));
    const VrmlShapeHead head{&material, uint32_t(fence.material), "Fence", 0, false};
    WriteShapeHead(head);
    const double su = VrmlTextureSize(material.defaultWidth);
    const bool leans = fence.flags & FenceFlag::Leans;
    const double angle = leans ? fence.leanAngle * kPi / 180 : 0;
    const double cosine = leans ? std::cos(angle) : 1;
    // The base line is the fence line shifted sideways by the sine of the lean angle, which is the
    // horizontal lean for one unit of height. If the offset yields no line, the copy stays in
    // place and the tops get no sideways shift.
    PolyLine base = line;
    if (leans) {
        const PolyArray offset = line.Offset(-std::sin(angle), true, true);
        if (offset.Amount() > 0)
            base = *offset[0];
    }
    std::vector<Point3d> points;
    std::vector<Point3d> texCoords;
    double u = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point3d p = line[uint32_t(i)];
        const Point3d q = line[uint32_t((i + 1) % n)];
        const double h = i < fence.pointHeights.size() ? fence.pointHeights[i] : fence.height;
        const bool sunk = ((fence.flags & FenceFlag::SinkFirstPost) && i == 0) ||
                          ((fence.flags & FenceFlag::SinkLastPost) && i == n - 1);
        // A sunk end post is lowered by its own height. With an upright fence of height 2 its top
        // lies at ground level and its bottom 2 below, so the fence slopes into the ground there.
        const double low = sunk ? -h : 0;
        Point3d e;
        // The step from the post to the nearest vertex of the base line, scaled by the height,
        // moves the top. On a straight stretch leaning 30 degrees the step is 0.5 long, so a post
        // of height 2 has its top shifted by 1 and raised by about 1.73.
        if (leans) {
            const int j = base.FindNearest(p);
            if (j >= 0)
                e = Point3d(base[uint32_t(j)].x - p.x, base[uint32_t(j)].y - p.y, 0);
        }
        points.emplace_back(p.x + e.x * h, p.y + e.y * h, p.z + h * cosine + low);
        // The v values stay just inside 0 and 1, as a repeating texture that is filtered at its
        // very edge mixes in the opposite edge.
        texCoords.emplace_back(u * sign / su, 0.99, 0);
        points.emplace_back(p.x, p.y, p.z + low);
        texCoords.emplace_back(u * sign / su, 0.01, 0);
        const double l = Distance(p, q);
        // What is added to u here counts for the next post. As u is divided by su when stored,
        // adding su gives one whole texture per segment, and the stretched case reaches 1 at the
        // end of the line.
        if (fence.flags & FenceFlag::TexturePerSegment) {
            u += su;
        } else if (fence.flags & FenceFlag::TextureStretched) {
            u += l / Divisor(total) * su;
        } else {
            // Lengths snap to quarters, so small inaccuracies do not shift the pattern: 2.6
            // becomes 2.5, which is one section if sections are 2.5 long. A length below 0.125
            // would round to 0 and freeze u, so it is used as it is.
            const double rounded = std::round(l / 0.25) * 0.25;
            u += (rounded < 0.1 ? l : rounded) / Divisor(fence.sectionLength);
        }
    }
    WriteQuadStripShapes(head, points, texCoords);
    return uint32_t(n);
}

// Splits the triangles into runs of equal material, because a shape has a single appearance. Only
// neighbours are joined: materials 3, 3, 5, 3 give three shapes, numbered 0 to 2. The triangle
// list comes from the mesh's source, while corners and texture coordinates are asked of the mesh
// itself. A mesh without a source writes no shapes and returns 0; otherwise the result counts the
// source's triangles, including those left out.
uint32_t VrmlDocument::WriteMesh(SCMesh& mesh, SCFile& model, uint32_t index) {
    const bool plain = m_options.plainMesh;
    if (!plain)
        m_out << "# Mesh" << index << "\n  Transform {\n children [\n";
    const SCMesh* source = mesh.Source(model);
    const size_t count = source ? source->triangles.size() : 0;
    for (size_t start = 0, run = 0; start < count; ++run) {
        const int32_t value = source->triangles[start].material;
        size_t end = start;
        while (end + 1 < count && source->triangles[end + 1].material == value)
            ++end;
        const SCMaterial& material = Material(uint32_t(value));
        const VrmlShapeHead head{&material, uint32_t(value), "Mesh" + std::to_string(index) + "_Mat", int(run), false};
        if (!plain)
            m_out << "   ";
        WriteShapeHead(head);
        const double width = VrmlTextureSize(material.defaultWidth);
        const double height = VrmlTextureSize(material.defaultHeight);
        std::vector<Point3d> points;
        std::vector<Point3d> texCoords;
        for (uint32_t t = uint32_t(start); t <= end; ++t) {
            // The placed corners give the positions to write, while the local ones serve only to
            // work out the texture coordinates.
            std::array<Point3d, 3> placed;
            std::array<Point3d, 3> local;
            // A corner that names no point leaves the triangle out rather than writing it somewhere else.
            if (!mesh.GetTri(t, placed[0], placed[1], placed[2], true, model) ||
                !mesh.GetTri(t, local[0], local[1], local[2], false, model))
                continue;
            for (int c = 0; c < 3; ++c) {
                points.push_back(placed[c]);
                const TexturePoint uv = mesh.GetTexCoord(t, c, local[0], local[1], local[2], width, height, model);
                texCoords.emplace_back(uv.u, uv.v, 0);
            }
        }
        WriteTriangleListShapes(head, points, texCoords);
        start = end + 1;
    }
    if (!plain)
        m_out << "  ]\n}\n\n";
    return uint32_t(count);
}

// A crossed board is two upright faces at right angles, one along x and one along y, whatever its
// heading; other boards are a single face turned by the heading. Three forms of output exist: one
// texb node, plain triangles, or an indexed face set.
uint32_t VrmlDocument::WriteTexBoard(SCTexBoard& board, SCFile& /*model*/, uint32_t index) {
    const SCMaterial& material = Material(uint32_t(board.material));
    const bool crossed = board.flags & BoardFlag::Crossed;
    const double h = board.height;
    const double w = board.width;
    const double x = board.position.x;
    const double y = board.position.y;
    const double z = board.position.z;
    // texb is not a built-in node, so its prototype has to stand earlier in the document. The size
    // is passed as half the width, the full height and half the width again.
    if (!m_options.staticVrml && crossed) {
        char diffuse[64];
        std::snprintf(diffuse, sizeof diffuse, "%2.2f %2.2f %2.2f", material.diffuse[0] / 255.0,
                      material.diffuse[1] / 255.0, material.diffuse[2] / 255.0);
        m_out << " texb { p " << -x << ' ' << z << ' ' << y << " s " << w / 2 << ' ' << h << ' ' << w / 2 << " t \""
              << VrmlTextureUrl(material.fileName.View(), m_options) << "\" d " << diffuse << "}\n";
        return 1;
    }
    const bool plain = m_options.plainMesh;
    if (!plain) {
        m_out << "#  TexBoard" << index << "\nShape {\n ";
        WriteAppearance(material);
    }
    const double rotation = board.heading * kPi / 180;
    // (dx, dy) runs along the board from its middle to one end. A board with heading 0 and width 4
    // gets dx = 0 and dy = 2 or -2, so it spans y - 2 to y + 2. The plain form works in model x
    // and the other in negated x, which is why their angles differ; both give the same line with
    // its ends swapped.
    const double phi = crossed ? kPi / 2 : plain ? kPi - rotation : -rotation;
    const double dx = -0.5 * w * std::sin(phi);
    const double dy = 0.5 * w * std::cos(phi);
    const bool tilted = board.flags & BoardFlag::Pitched;
    const double ts = tilted ? double(std::sin(float(-board.pitch * kPi / 180))) : 0;
    const double tc = tilted ? double(std::cos(float(-board.pitch * kPi / 180))) : 1;
    if (plain) {
        const uint32_t value = uint32_t(board.material);
        // Splits an upright rectangle over the edge a to b along its diagonal. Both triangles turn
        // the same way, and the texture covers the rectangle exactly once.
        const auto quad = [&](Point3d a, Point3d b) {
            const Point3d up(0, 0, h);
            AddTriangle(value, {a, b, b + up}, {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0)});
            AddTriangle(value, {a + up, a, b + up}, {Point3d(0, 1, 0), Point3d(0, 0, 0), Point3d(1, 1, 0)});
        };
        quad(Point3d(x + dx, y - dy, z), Point3d(x - dx, y + dy, z));
        if (crossed)
            quad(Point3d(x, y - w / 2, z), Point3d(x, y + w / 2, z));
        return 1;
    }
    // The pitch moves the top edge by lean at right angles to the board's main face and lowers it
    // by the cosine. A pitch of 30 degrees and a height of 2 give a lean of -1 and a top about
    // 1.73 above the foot.
    const double lean = h * ts;
    // Swaps y and z but does not negate x, so callers pass an x that is already negated.
    const auto corner = [&](double px, double py, double pz) {
        m_out << "            " << px << ' ' << pz << ' ' << py << ",\n";
    };
    m_out << " geometry IndexedFaceSet {\n  ccw FALSE\n  solid FALSE\n  coord Coordinate { point [\n";
    corner(-x - dx, y - dy, z);
    corner(-x + dx, y + dy, z);
    corner(-x + dx + lean * std::cos(phi), y + dy + lean * std::sin(phi), z + h * tc);
    corner(-x - dx + lean * std::cos(phi), y - dy + lean * std::sin(phi), z + h * tc);
    if (crossed) {
        corner(-x, y - w / 2, z);
        corner(-x, y + w / 2, z);
        corner(-x + lean * std::cos(phi), y + w / 2 + lean * std::sin(phi), z + h * tc);
        corner(-x + lean * std::cos(phi), y - w / 2 + lean * std::sin(phi), z + h * tc);
    }
    // Both faces use the same four texture corners, so the second face has its own coordinate
    // indices 4 to 7 but repeats texture indices 0 to 3.
    m_out << "  ] }\n  texCoord TextureCoordinate { point [\n            0 0, 1 0, 1 1, 0 1\n  ] }\n"
          << "  coordIndex [\n    0, 1, 2, 3, -1,\n"
          << (crossed ? "    4, 5, 6, 7, -1\n" : "") << "  ]\n"
          << "  texCoordIndex [\n    0, 1, 2, 3, -1,\n"
          << (crossed ? "    0, 1, 2, 3, -1\n" : "") << "  ]\n"
          << " }\n}\n\n";
    return 1;
}

// Writes three shapes in turn: walls, socket and roof. The walls start at one common level, and
// the socket fills the space from there down to the lowest ground point when the building has a
// base. A change of wall material ends the current shape and opens another. The result counts two
// for each wall corner written and one for each roof triangle; a footprint of fewer than two
// points writes nothing.
uint32_t VrmlDocument::WriteBuilding(SCBuilding& building, SCFile& model, uint32_t index) {
    const size_t n = building.footprint.size();
    if (n < 2)
        return 0;
    const bool plain = m_options.plainMesh;
    const uint32_t flags = building.flags;
    std::vector<Point3d> footprint;
    for (uint32_t p : building.footprint)
        footprint.push_back(ModelPoint(model, p));
    const auto height = [&](size_t i) { return i < building.pointHeights.size() ? building.pointHeights[i] : 0.0; };
    const bool parts = (flags & BuildingFlag::HasWallGroups) && building.wallGroups.size() >= n;
    // Group numbers serve as indices into lists of n entries, so a number of n or more falls back
    // to group 0. Groups apply only if there is one for each footprint point.
    const auto part = [&](size_t i) {
        const uint32_t value = parts && i < building.wallGroups.size() ? building.wallGroups[i] : 0;
        return value < n ? value : 0;
    };
    double zmin = footprint[0].z;
    double zmax = footprint[0].z;
    for (const Point3d& p : footprint) {
        zmin = std::min(zmin, p.z);
        zmax = std::max(zmax, p.z);
    }
    const bool hasBase = std::fabs(building.baseHeight) >= 0.0001;
    const double b = building.baseHeight;
    // With ground from 10 to 12 and a base of 0.5, the walls start at 12.5 and the socket covers
    // 10 to 12.5. Without a base the walls start at 10.
    const double bottom = hasBase ? b + zmax : zmin;
    // These two terms make absolute heights count from the highest ground point, with or without a
    // base. With ground from 10 to 12 and a wall height of 6, the top is at 18 either way; without
    // the flags it would be 18.5 with a base of 0.5 and 16 without one.
    const double baseCorrection = hasBase && (flags & (BuildingFlag::AbsoluteTop | BuildingFlag::RoofGiven)) ? b : 0;
    const double heightOffset = !hasBase && (flags & BuildingFlag::AbsoluteTop) ? zmax - zmin : 0;
    double highestWall = 0;
    for (size_t i = 0; i < n; ++i)
        highestWall = std::max(highestWall, height(i) + heightOffset);
    double perimeter = 0;
    double longest = -1;
    double mainDirection = 0;
    std::vector<double> partLength(n, 0);
    std::vector<double> partHeight(n, 0);
    for (size_t i = 1; i < n; ++i) {
        const double length = Distance(footprint[i - 1], footprint[i]);
        perimeter += length;
        // The margin lets the first of several equally long walls win despite rounding. The
        // direction at right angles to that wall later lines up the texture of flat roofs.
        if (length > longest + 1e-7) {
            longest = length;
            mainDirection = Point3d::DirectionAngle2D(footprint[i - 1], footprint[i]) + kPi / 2;
        }
        if ((flags & BuildingFlag::HasWallGroups) && parts) {
            const uint32_t p = part(i - 1);
            partLength[p] += (footprint[i] - footprint[i - 1]).Length2D();
            partHeight[p] = std::max({partHeight[p], height(i - 1), height(i)});
        }
    }
    const double s = plain && m_options.staticVrml ? -1 : 1;
    uint32_t count = 0;

    if (!plain)
        m_out << "DEF Building" << index << " Group {\n  children [\n";
    const auto sizes = [&](uint32_t value) {
        const SCMaterial& material = Material(value);
        return std::pair(VrmlTextureSize(material.defaultWidth), VrmlTextureSize(material.defaultHeight));
    };
    uint32_t facade = uint32_t(building.wallMaterial);
    VrmlShapeHead head{&Material(facade), facade, "Walls", 0, true};
    if (!plain)
        m_out << "  ";
    WriteShapeHead(head);
    // Plain variables, as a lambda below uses the height.
    auto facadeSize = sizes(facade);
    auto su = facadeSize.first;
    auto sv = facadeSize.second;

    // A footprint may repeat its first point at the end. The walk below closes the ring by itself,
    // so m leaves the repeated point out.
    const size_t m = n > 1 && (footprint[0] - footprint[n - 1]).Length() < 0.0001 ? n - 1 : n;
    PolyLine ring;
    for (size_t i = 0; i < m; ++i)
        ring.Append(footprint[i]);
    const bool clockwise = ring.IsClockwise();
    const int step = clockwise ? -1 : 1;
    // Wraps an index into the ring in both directions: with m = 4, -1 gives 3 and 4 gives 0.
    const auto at = [&](long i) { return size_t(((i % long(m)) + long(m)) % long(m)); };
    const double facadeWidth = Divisor(building.facadeWidth);
    const double floorHeight = Divisor(building.floorHeight - baseCorrection);
    const bool wallMaterials = (flags & BuildingFlag::HasWallMaterials) && !building.wallMaterials.empty();

    std::vector<Point3d> points;
    std::vector<Point3d> texCoords;
    std::vector<std::pair<Point3d, double>> columns;
    double u = 0;
    double lastV = 0;
    double along = 0;
    // Adds the top corner before the bottom one, the order in which the strip expects them. It
    // reads u and sv by reference, so both must hold their values for this corner before the call.
    const auto addPair = [&](const Point3d& c, double top, double v) {
        points.emplace_back(c.x, c.y, top);
        texCoords.emplace_back(u * s, v / sv, 0);
        points.emplace_back(c.x, c.y, bottom);
        texCoords.emplace_back(u * s, 0, 0);
    };
    // Visits the first corner again at the end to close the ring, and walks a clockwise footprint
    // backwards so that the walls face the same way for both directions. With m = 4 the order is
    // 0, 1, 2, 3, 0 or 0, 3, 2, 1, 0.
    for (long k = 0; k <= long(m); ++k) {
        const long i = clockwise ? long(m) - k : k;
        const size_t ci = at(i);
        const Point3d c = footprint[ci];
        Point3d prev = footprint[at(i - step)];
        const Point3d next = footprint[at(i + step)];
        // The edge that the walk has just passed, named by its lower end in footprint order: the
        // one before the corner when walking forwards, the one starting at it when walking
        // backwards.
        const size_t e = clockwise ? at(i) : at(i - 1);
        const uint32_t p = part(e);
        if (std::fabs(prev.x - c.x) < 0.0001 && std::fabs(prev.y - c.y) < 0.0001)
            prev = footprint[at(i - 2 * step)];
        // A corner that coincides with the next one is skipped, as it would add a wall of no
        // width.
        double length = Distance(c, next);
        if (std::fabs(length / facadeWidth) < 0.0001)
            continue;
        // Rounds the wall's share of the texture to whole steps of 1 / su, with one step as the
        // least. For a wall of 10, a facade width of 3 and su = 4, 13.33 steps become 13, so u
        // grows by 3.25.
        const double du = std::max(std::round(length / facadeWidth * su) / su, 1 / su);
        const double top = height(ci) + heightOffset + bottom - baseCorrection;
        const double h = top - bottom;
        double v = h / floorHeight;
        // In this mode u advances before the corner is added, by the wall that ends here; the
        // other modes advance it afterwards, by the wall that follows. Walls of one group share a
        // single texture width in proportion to their lengths.
        if (flags & BuildingFlag::FacadePerWall) {
            length = (c - prev).Length2D();
            u += (flags & BuildingFlag::HasWallGroups) && parts && i >= 1 ? length / Divisor(partLength[p]) : 1;
        }
        if ((flags & BuildingFlag::FacadePerWall) && parts) {
            const uint32_t nextPart = i == 0 ? part(0) : part((e + 1) % m);
            const double vNext = h / Divisor(heightOffset + partHeight[nextPart]) * sv;
            const double vHere = h / Divisor(heightOffset + partHeight[p]) * sv;
            // Where the height of the texture changes, the corner is added twice, first with the
            // old v, so the jump falls on a quad of no width instead of being smeared over a wall.
            // A corner 6 high between groups of height 6 and 9 gets 1 and then 0.67. The test of
            // lastV skips the first corner, which has no wall before it.
            if (std::fabs(vNext - vHere) >= 0.0001 && std::fabs(lastV) >= 0.0001)
                addPair(c, top, vHere);
            v = vNext;
        } else if (flags & BuildingFlag::FacadeStretched) {
            v = h / Divisor(highestWall) * sv;
        }
        if (wallMaterials) {
            const size_t which = parts ? part(ci) : ci;
            const uint32_t value =
                uint32_t(which < building.wallMaterials.size() ? building.wallMaterials[which] : building.wallMaterial);
            // The old strip is finished at this corner and written before the next head goes out.
            // The same corner is then added again below and opens the new strip, which leaves no
            // gap between the materials.
            if (value != facade) {
                addPair(c, top, v);
                WriteQuadStripShapes(head, points, texCoords);
                points.clear();
                texCoords.clear();
                facade = value;
                head = VrmlShapeHead{&Material(facade), facade, "Walls", 0, true};
                WriteShapeHead(head);
                const auto [nextSu, nextSv] = sizes(facade);
                su = nextSu;
                // Here v is scaled by the old sv, so it is converted before sv changes; the
                // fraction of the texture then stays the same.
                if (flags & (BuildingFlag::FacadePerWall | BuildingFlag::FacadeStretched))
                    v = v / sv * nextSv;
                // Starts the new material at a whole texture: 1.4 becomes 2, while 2.000001 stays
                // 2 because the added amount is slightly below 1.
                if (flags & BuildingFlag::FacadePerWall)
                    u = std::floor(u + 0.99999);
                sv = nextSv;
            }
        }
        addPair(c, top, v);
        // Keeps the corners that were really written, so that the socket stands exactly below the
        // walls.
        columns.emplace_back(c, along);
        count += 2;
        if (flags & BuildingFlag::FacadeStretched)
            u += length / Divisor(perimeter);
        else if (!(flags & BuildingFlag::FacadePerWall))
            u += du;
        along += length;
        lastV = v;
    }
    WriteQuadStripShapes(head, points, texCoords);
    points.clear();
    texCoords.clear();

    const uint32_t socketValue = uint32_t(building.baseMaterial);
    const VrmlShapeHead socket{&Material(socketValue), socketValue, "Socket", 0, true};
    if (!plain)
        m_out << "  ";
    WriteShapeHead(socket);
    const auto [s1, s2] = sizes(socketValue);
    // The v values follow the absolute level: a socket from 10 to 12.5 with a texture height of 2
    // runs from 5 to 6.25. Without a base the lists stay empty.
    if (hasBase) {
        for (const auto& [c, a] : columns) {
            points.emplace_back(c.x, c.y, bottom);
            texCoords.emplace_back(a / s1, bottom / s2, 0);
            points.emplace_back(c.x, c.y, zmin);
            texCoords.emplace_back(a / s1, zmin / s2, 0);
        }
    }
    WriteQuadStripShapes(socket, points, texCoords);
    points.clear();
    texCoords.clear();

    const uint32_t roofValue = uint32_t(building.roofMaterial);
    const VrmlShapeHead roof{&Material(roofValue), roofValue, "Roof", 0, true};
    if (!plain)
        m_out << "  ";
    WriteShapeHead(roof);
    const auto [r1, r2] = sizes(roofValue);
    const std::vector<Point3d>& r = building.roofPoints;
    // The points are taken in threes with j on the middle one; one or two left over at the end are
    // ignored.
    for (size_t j = 1; j + 1 < r.size(); j += 3) {
        Point3d normal = CrossProduct(r[j] - r[j - 1], r[j + 1] - r[j - 1]);
        if (normal.z < 0)
            normal = -normal;
        const double length = normal.Length();
        // Scaling to length 1 makes the slope test below independent of the triangle's size. A
        // triangle too small for that keeps its raw normal and is treated as flat.
        if (length >= 0.0001)
            normal = normal / length;
        // Flat triangles line their texture up with the longest wall, sloping ones with the
        // direction of their slope. A normal leaning towards +y gives 0, one towards +x a quarter
        // turn, and one towards -x first gives minus a quarter turn, which becomes three quarters.
        double angle = -mainDirection;
        if (length >= 0.0001 && (std::fabs(normal.x) >= 0.0001 || std::fabs(normal.y) >= 0.0001)) {
            angle = kPi / 2 - std::atan2(normal.y, normal.x);
            if (angle < 0)
                angle += 2 * kPi;
        }
        // Clockwise triangles are written back to front, so that the roof's triangles turn one way
        // in plan.
        const bool reversed = IsClockwiseInPlan(r[j - 1], r[j], r[j + 1]);
        for (size_t q : reversed ? std::array{j + 1, j, j - 1} : std::array{j - 1, j, j + 1}) {
            // Measuring from the first point of the whole roof, not of the triangle, lets the
            // texture run on across neighbouring triangles that share an angle.
            Point3d d = r[q] - r[0];
            Point3d::RotateAround(d, Point3d(), angle, 0);
            points.emplace_back(r[q].x, r[q].y, building.LevelZ(r[q].z, zmax, zmin, 1));
            texCoords.emplace_back(d.x / r1, d.y / r2, 0);
        }
        ++count;
    }
    WriteTriangleListShapes(roof, points, texCoords);
    if (!plain)
        m_out << "  ]\n}\n";
    return count;
}

} // namespace ZanLib
