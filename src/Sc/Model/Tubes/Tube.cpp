/*
 * Builds tubes with the GLE library and sends its output to a GLEntryTable in place of OpenGL. The
 * two Emit functions turn the stations into the flat arrays that GLE takes, and Prepare then sets
 * the library's style and stores the table in currentTable. While GLE runs, it calls the sc_gle_
 * functions, which forward to that table. The pointer and the style are shared state, so one tube
 * must be finished before the next begins.
 */
#include "Sc/Model/Tubes/Tube.h"

#include <GL/gle.h>
#include <array>
#include <vector>

namespace ZanLib {
namespace {

// The two end stations are not drawn, so four leave two points, enough for one segment.
constexpr size_t kShortestPath = 4;
constexpr int kUsualSides = 20;

// Not cleared after a tube, so it is good only while the caller's table lives. The sc_gle_
// functions need Prepare to have run.
const GLEntryTable* currentTable = nullptr;

using Pair = std::array<gleDouble, 2>;
using Triple = std::array<gleDouble, 3>;
using Affine = std::array<Triple, 2>;

int JoinStyleOf(const TubeStyle& style) {
    // Both arrays follow the order of the enums in TubeStyle; a change there needs the same change
    // here.
    constexpr int kJoins[] = {TUBE_JN_RAW, TUBE_JN_ANGLE, TUBE_JN_CUT, TUBE_JN_ROUND};
    constexpr int kNormals[] = {TUBE_NORM_FACET, TUBE_NORM_EDGE, TUBE_NORM_PATH_EDGE};
    return kJoins[int(style.join)] | kNormals[int(style.normals)] | (style.caps ? TUBE_JN_CAP : 0);
}

void Prepare(const TubeStyle& style, const GLEntryTable& table) {
    constexpr int kMappings[] = {0, GLE_TEXTURE_ENABLE | GLE_TEXTURE_NORMAL_MODEL_FLAT,
                                 GLE_TEXTURE_ENABLE | GLE_TEXTURE_VERTEX_MODEL_CYL};
    currentTable = &table;
    // GLE keeps its settings between calls, so all three are set each time, or a tube would
    // inherit those of the one before.
    gleSetJoinStyle(JoinStyleOf(style));
    gleSetNumSides(style.sides > 0 ? style.sides : kUsualSides);
    gleTextureMode(kMappings[int(style.mapping)]);
}

std::vector<Triple> PointsOf(std::span<const TubeStation> path) {
    std::vector<Triple> points;
    points.reserve(path.size());
    for (const TubeStation& station : path)
        points.push_back({station.point.x, station.point.y, station.point.z});
    return points;
}

/// One outward normal for each edge, and the last once more.
std::vector<Pair> NormalsOf(std::span<const Point3d> contour) {
    // The sign tells which way the contour runs, and so which side of an edge is the outer one.
    double twiceArea = 0;
    for (size_t i = 0; i < contour.size(); ++i)
        twiceArea += CrossProduct2D(contour[i], contour[(i + 1) % contour.size()]);

    std::vector<Pair> normals;
    for (size_t i = 1; i < contour.size(); ++i) {
        // For a counterclockwise square, the bottom edge from (0, 0) to (1, 0) gives (-1, 0) here
        // and the normal (0, -1), which points out.
        const Point3d along = (contour[i] - contour[i - 1]).Normalized() * (twiceArea < 0 ? 1 : -1);
        normals.push_back({-along.y, along.x});
    }
    // There is one edge fewer than points, and GLE reads a normal for each point. With fewer than
    // two points back() would have nothing to read, hence the check in EmitContourTube.
    normals.push_back(normals.back());
    return normals;
}

template <class Row, class Element>
Row* AsRows(std::vector<Element>& elements) {
    static_assert(sizeof(Row) == sizeof(Element));
    return reinterpret_cast<Row*>(elements.data());
}

} // namespace

void EmitRoundTube(std::span<const TubeStation> path, const TubeStyle& style, const GLEntryTable& table) {
    if (path.size() < kShortestPath)
        return;
    std::vector<Triple> points = PointsOf(path);
    std::vector<gleDouble> radii;
    for (const TubeStation& station : path)
        radii.push_back(station.radius);

    Prepare(style, table);
    glePolyCone(int(path.size()), AsRows<gleDouble[3]>(points), nullptr, radii.data());
}

void EmitContourTube(std::span<const TubeStation> path, std::span<const Point3d> contour, const TubeStyle& style,
                     const GLEntryTable& table) {
    if (path.size() < kShortestPath || contour.size() < 2)
        return;
    std::vector<Triple> points = PointsOf(path);
    std::vector<Pair> normals = NormalsOf(contour);
    std::vector<Pair> section;
    for (const Point3d& point : contour)
        section.push_back({point.x, point.y});
    std::vector<Affine> scales;
    // Scales x by radius and y by secondRadius, without a shift: with 2 and 3, (1, 1) becomes (2,
    // 3).
    for (const TubeStation& station : path)
        scales.push_back({{{station.radius, 0, 0}, {0, station.secondRadius, 0}}});
    gleDouble up[] = {0, 0, 1};

    Prepare(style, table);
    gleSuperExtrusion(int(section.size()), AsRows<gleDouble[2]>(section), AsRows<gleDouble[2]>(normals), up,
                      int(path.size()), AsRows<gleDouble[3]>(points), nullptr, AsRows<gleAffine>(scales));
}

// What our copy of GLE calls in place of OpenGL; see cmake/Gle.cmake.
extern "C" {

void sc_gle_glBegin(uint32_t mode) {
    currentTable->begin(mode);
}

void sc_gle_glEnd() {
    currentTable->end();
}

void sc_gle_glVertex3dv(const double* vertex) {
    currentTable->vertex3dv(vertex);
}

void sc_gle_glNormal3dv(const double* normal) {
    currentTable->normal3dv(normal);
}

void sc_gle_glTexCoord2d(double s, double t) {
    currentTable->texCoord2d(s, t);
}

void sc_gle_glColor3fv(const float* colour) {
    currentTable->color3fv(colour);
}

void sc_gle_glColor4fv(const float* colour) {
    // The table's colour entry takes three values, so the alpha is left out.
    currentTable->color3fv(colour);
}

void sc_gle_glPushMatrix() {
    currentTable->pushMatrix();
}

void sc_gle_glPopMatrix() {
    currentTable->popMatrix();
}

void sc_gle_glMultMatrixd(const double* matrix) {
    currentTable->multMatrixd(matrix);
}

/// GLE asks only about lighting, and would leave out the normals without it.
unsigned char sc_gle_glIsEnabled(uint32_t) {
    return 1;
}
}

} // namespace ZanLib
