/*
 * Sorts a model's ground triangles into a grid of squares and, within each, by group, then draws
 * them by material. BuildVertexBuffer copies the points and turns each square's groups into either
 * ranges of shared buffers or display lists, depending on the view's buffer mode.
 * BuildGroupDisplayLists then picks the squares in view for each group, and DrawGroups draws that
 * choice, so the three run in this order. Transparent triangles leave this path while runs are
 * formed and go to the view's sorter. The squares keep pointers to the model's triangles, which
 * must therefore stay where they are.
 */
#include "ZanSC/View/Render/Ground/LODs.h"

#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomEnts/Line.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ObjectRenderer.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ZanLib {

namespace {

/// Triangles repeat a texture once per tenth of their coordinates; the material says how large a repeat is.
constexpr double kTexCoordScale = 10;

/// Triangles in a part of a run that is drawn or left out as a whole: small enough that the parts outside the picture
/// spare the renderer real work, large enough that the calls stay few.
constexpr std::size_t kPartTriangles = 1024;
/// Parts are tested a little larger than they are, so that no rounding of the test leaves out one that shows.
constexpr double kPartMargin = 0.01;

// Fills the slot table before a build. The counter of built square groups would have to reach
// 4294967295 before an unused entry could pass for a used one.
constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

// Shared by every LODs in the program, so the progress text appears during the first build and not
// for later models or rebuilds.
bool firstGroundBuild = true;

// Takes the sign of twice the area seen from above, ignoring z. Corners (0,0), (0,1), (1,0) give 0
// * 0 - 1 * 1 = -1, which is clockwise; a triangle of no area in plan counts as not clockwise.
bool RunsClockwise(const SCFile& model, const SCTriangle& triangle) {
    const Point3d& a = model.At<SCPoint>(triangle.p0);
    const Point3d& b = model.At<SCPoint>(triangle.p1);
    const Point3d& c = model.At<SCPoint>(triangle.p2);
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) < 0;
}

// While sorting is off, or in the pass that receives shadows, materials with alpha count as opaque
// and are drawn with the rest.
bool IsTransparent(const View& view, int32_t material) {
    return view.transparency->IsActive() && !view.shadowReceivingPass &&
           view.map->GetModelMaterial(material).UsesAlpha();
}

} // namespace

// Takes the triangle if a corner lies strictly inside the square or an edge meets one of its
// sides. `force` skips that test but not the one for hidden triangles, so a hidden triangle ends
// up in no square.
bool LODSquare::EatIfValid(const SCTriangle& triangle, const SCFile& model, bool force) {
    if (triangle.hidden)
        return false;
    const std::array<const SCPoint*, 3> corners = {&model.At<SCPoint>(triangle.p0), &model.At<SCPoint>(triangle.p1),
                                                   &model.At<SCPoint>(triangle.p2)};
    if (!force) {
        bool touches = std::any_of(corners.begin(), corners.end(), [this](const SCPoint* point) {
            return minX < point->x && point->x < maxX && minY < point->y && point->y < maxY;
        });
        const std::array<Line, 4> sides = {Line(minX, minY, 0, maxX, minY, 0), Line(maxX, minY, 0, maxX, maxY, 0),
                                           Line(maxX, maxY, 0, minX, maxY, 0), Line(minX, maxY, 0, minX, minY, 0)};
        for (int edge = 0; edge < 3 && !touches; ++edge) {
            const Line line(*corners[edge], *corners[(edge + 1) % 3]);
            for (const Line& side : sides) {
                Point3d crossing;
                if (line.Intersect2D(side, crossing, true) != Contact::None) {
                    touches = true;
                    break;
                }
            }
        }
        if (!touches)
            return false;
    }
    // A group number beyond the known groups falls back to the first, so the triangle is still
    // drawn.
    std::size_t group = triangle.groupId;
    if (group >= groups.size())
        group = 0;
    // The box takes in the whole triangle and so may reach past the square's own bounds. Culling
    // has to use the box, or triangles overhanging the border would vanish with their square.
    groups[group].push_back(&triangle);
    for (const SCPoint* point : corners)
        box.Include(*point);
    return true;
}

LODs::LODs(View& view, int squaresPerSide)
    : m_view(view), m_model(*view.map), m_squaresPerSide(std::max(squaresPerSide, 0)) {
    InitLODs();
}

// Once the window is gone, no GL calls are made here, and the names are simply dropped.
LODs::~LODs() {
    if (!m_view.windowCreated)
        return;
    DeleteLists();
    DeleteBuffers();
}

// Count and capacity go back to zero with the names, so that the next build appends its indices
// from the start of a new buffer.
void LODs::DeleteBuffers() {
    for (std::uint32_t* buffer : {&m_vertexBuffer, &m_indexBuffer})
        if (*buffer != 0)
            glDeleteBuffers(1, buffer);
    m_vertexBuffer = m_indexBuffer = 0;
    m_indexCount = m_indexCapacity = 0;
}

// Each name is zeroed as it is deleted, so a second call does nothing. The runs go too, because
// they point into buffers that the destructor deletes next.
void LODs::DeleteLists() {
    for (auto& row : m_squares)
        for (LODSquare& square : row) {
            for (std::uint32_t& list : square.lists)
                if (list != 0)
                    glDeleteLists(std::exchange(list, 0), 1);
            square.runs.clear();
        }
    for (std::uint32_t& list : m_groupLists)
        if (list != 0)
            glDeleteLists(std::exchange(list, 0), 1);
}

// Lays the grid over the model's bounds and gives each visible triangle to at most one square, so
// that none is drawn or counted twice. A model without bounds gets squares of no size at the
// origin.
void LODs::InitLODs() {
    const int n = m_squaresPerSide;
    const std::size_t groups = std::max<std::size_t>(m_model.Count<SCGroup>(), 1);
    m_model.ComputeBounds();
    const BoundingBox bounds = m_model.GetBoundingBox();
    const double extentX = bounds.IsSet() ? double(bounds.maxX) - bounds.minX : 0;
    const double extentY = bounds.IsSet() ? double(bounds.maxY) - bounds.minY : 0;
    const double minX = bounds.IsSet() ? bounds.minX : 0;
    const double minY = bounds.IsSet() ? bounds.minY : 0;

    m_squares.assign(std::size_t(n), std::vector<LODSquare>(std::size_t(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            LODSquare& square = m_squares[i][j];
            // With an extent of 100 and 4 squares a side, square 1 runs from 25 to 50.
            square.minX = minX + i * extentX / n;
            square.maxX = minX + (i + 1) * extentX / n;
            square.minY = minY + j * extentY / n;
            square.maxY = minY + (j + 1) * extentY / n;
            square.groups.resize(groups);
        }
    m_groupTotals.assign(groups, 0);
    m_groupVisible.assign(groups, 0);
    // The placing below divides by n.
    if (n == 0)
        return;

    // The squares of the three corners are tried in turn, and the last must take the triangle if
    // the others refused. A corner that is not a number fails the range checks and is passed over.
    for (const SCTriangle& triangle : m_model.Objects<SCTriangle>()) {
        const std::array<uint32_t, 3> indices = triangle.Indices();
        for (int k = 0; k < 3; ++k) {
            const SCPoint& point = m_model.At<SCPoint>(indices[k]);
            // The added 1 keeps the farthest point in the grid and avoids dividing by zero on a
            // flat extent: 100 / (101 / 4) truncates to 3, where 100 / 25 would give 4. These
            // cells are a little wider than the squares, so a point at 25.1 is sent to square 0,
            // which ends at 25; hence the test in EatIfValid.
            const double column = std::trunc((point.x - minX) / ((extentX + 1) / n));
            const double row = std::trunc((point.y - minY) / ((extentY + 1) / n));
            if (column >= 0 && column < n && row >= 0 && row < n &&
                m_squares[std::size_t(column)][std::size_t(row)].EatIfValid(triangle, m_model, k == 2))
                break;
        }
    }
    for (const auto& row : m_squares)
        for (const LODSquare& square : row)
            for (std::size_t group = 0; group < m_groupTotals.size() && group < square.groups.size(); ++group)
                m_groupTotals[group] += std::uint32_t(square.groups[group].size());
}

// A model without groups has its ground in the first all the same.
void LODs::EnsureGroupCount() {
    // The tables grow but do not shrink, and triangles already placed keep the group they were
    // filed under.
    const std::size_t groups = std::max<std::size_t>(m_model.Count<SCGroup>(), 1);
    for (auto& row : m_squares)
        for (LODSquare& square : row)
            if (square.groups.size() < groups)
                square.groups.resize(groups);
    if (m_groupTotals.size() < groups) {
        m_groupTotals.resize(groups, 0);
        m_groupVisible.resize(groups, 0);
    }
}

void LODs::SetArrays(bool on) {
    if (!on) {
        DisableInterleavedArrays();
        if (m_vertexBuffer != 0) {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        return;
    }
    // The buffers are bound first because OpenGL reads an array pointer as an offset into the
    // bound buffer: null then means its start. Without buffers the pointer is the address of the
    // vertices in memory.
    if (m_vertexBuffer != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    }
    EnableInterleavedArrays(m_vertexBuffer != 0 ? nullptr : m_vertices.data());
}

// Does nothing if the arrays were filled before and the number of points is the same, so a caller
// that only moved points must pass `rebuild`.
void LODs::BuildVertexBuffer(bool rebuild) {
    EnsureGroupCount();
    const std::uint32_t count = m_model.Count<SCPoint>();
    const bool fresh = !m_filled || m_vertexCount != count;
    if (!fresh && !rebuild)
        return;

    m_vertices.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // This is the model's own point, not a copy: one with a coordinate that is not a number is
        // moved to the origin in the model itself.
        SCPoint& point = m_model.At<SCPoint>(i);
        if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z))
            point.Position() = Point3d();
        Vertex& vertex = m_vertices[i];
        vertex.position = {float(point.x), float(point.y), float(point.z)};
        vertex.normal = {float(point.normal.x), float(point.normal.y), float(point.normal.z)};
        vertex.texCoord = {float(point.TextureU()), float(point.TextureV())};
    }
    m_filled = true;
    m_vertexCount = count;

    DeleteBuffers();
    // In other modes, or without points, both buffer names stay 0, and that is what sends
    // BuildSquareDisplayLists down the display list path.
    if (m_view.VertexBufferMode() == 2 && count > 0) {
        glGenBuffers(1, &m_vertexBuffer);
        glGenBuffers(1, &m_indexBuffer);
        // Room for about two triangles per point, which a terrain has; more doubles it.
        m_indexCapacity = 4 * std::size_t(count);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_indexCapacity * sizeof(std::uint32_t)), nullptr,
                     GL_STATIC_DRAW);
        // Each square and group takes a copy of the vertices it uses, in the order it uses them: the renderer then
        // reads them from one small stretch of memory.
        m_squareVertices.reserve(count + count / 16);
        // One entry per model point: the square group that last copied it, and where that copy
        // lies in m_squareVertices.
        m_squareSlots.assign(count, {kNoSlot, kNoSlot});
    }

    // Must come before the squares are built: compiling a list reads the vertices through these
    // arrays, and the index uploads go to the buffer bound here.
    SetArrays(true);
    for (auto& row : m_squares)
        for (LODSquare& square : row) {
            if (firstGroundBuild && Progress::Main().IsShown()) {
                Progress::Main().SetText(Tr("Building ground LODs..."));
                Progress::Main().SetProgress(75);
            }
            BuildSquareDisplayLists(square);
        }
    firstGroundBuild = false;
    if (m_vertexBuffer != 0) {
        // The vertices go up last, since their number is known only when every square has added
        // its copies. The indices were uploaded square by square.
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_squareVertices.size() * sizeof(Vertex)), m_squareVertices.data(),
                     GL_STATIC_DRAW);
        RunDriverWorkaround();
    }
    SetArrays(false);
    // The buffer or the lists hold the vertices now, and nothing else reads them.
    std::vector<Vertex>().swap(m_vertices);
    std::vector<Vertex>().swap(m_squareVertices);
    std::vector<std::array<std::uint32_t, 2>>().swap(m_squareSlots);
}

void LODs::BuildSquareDisplayLists(LODSquare& square) {
    if (m_model.Count<SCPoint>() == 0)
        return;
    square.lists.resize(square.groups.size(), 0);
    square.runs.assign(m_indexBuffer != 0 ? square.groups.size() : 0, {});
    for (std::size_t group = 0; group < square.groups.size(); ++group) {
        std::vector<const SCTriangle*>& triangles = square.groups[group];
        if (triangles.empty())
            continue;
        // ForEachOpaqueRun needs equal materials side by side. The square's own list is sorted, so
        // triangle i keeps matching indices 3i to 3i + 2; as unsigned numbers, a material of -1
        // comes last, as 65535.
        std::stable_sort(triangles.begin(), triangles.end(), [](const SCTriangle* a, const SCTriangle* b) {
            return uint16_t(a->material) < uint16_t(b->material);
        });

        std::vector<std::uint32_t> indices;
        indices.reserve(3 * triangles.size());
        for (const SCTriangle* triangle : triangles) {
            std::array<uint32_t, 3> corners = triangle->Indices();
            // Turns every triangle the same way round as seen from above. The model's triangle is
            // left alone; just this copy of its indices changes.
            if (RunsClockwise(m_model, *triangle))
                std::swap(corners[0], corners[2]);
            indices.insert(indices.end(), corners.begin(), corners.end());
        }
        if (m_indexBuffer != 0) {
            // A list of a build without buffers would copy what the buffers hold.
            if (square.lists[group] != 0)
                glDeleteLists(std::exchange(square.lists[group], 0), 1);
            // A new number makes all older slots stale without clearing the table. A point shared
            // by two square groups is copied once for each, but once only within either.
            ++m_squareGroupsBuilt;
            for (std::uint32_t& index : indices) {
                auto& [builtFor, slot] = m_squareSlots[index];
                if (builtFor != m_squareGroupsBuilt) {
                    builtFor = m_squareGroupsBuilt;
                    slot = std::uint32_t(m_squareVertices.size());
                    m_squareVertices.push_back(m_vertices[index]);
                }
                index = slot;
            }
            // Must precede the upload, which cannot enlarge a buffer. The indices of transparent
            // triangles are uploaded as well, though no run refers to them, which keeps positions
            // in the buffer in step with the triangles.
            EnsureIndexCapacity(m_indexCount + indices.size());
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(m_indexCount * sizeof(std::uint32_t)),
                            GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data());
            // Needs m_indexCount as it was before this group, and the indices already rewritten to
            // slots.
            square.runs[group] = MakeRuns(triangles, m_indexCount, indices);
            m_indexCount += indices.size();
            continue;
        }
        if (square.lists[group] == 0)
            square.lists[group] = glGenLists(1);
        // Compiling into a name that is already in use replaces its contents, so group lists that
        // call it stay valid.
        glNewList(square.lists[group], GL_COMPILE);
        CompileRuns(triangles, indices.data());
        glEndList();
    }
}

// Grows to twice the size, or to what is needed if that is more: from 4000, a need of 4100 gives
// 8000 and one of 9000 gives 9000. Indices already uploaded are carried over, so the offsets in
// finished runs still hold.
void LODs::EnsureIndexCapacity(std::size_t needed) {
    if (m_indexBuffer == 0 || needed <= m_indexCapacity)
        return;
    const std::size_t capacity = std::max(2 * m_indexCapacity, needed);
    GLuint grown = 0;
    glGenBuffers(1, &grown);
    glBindBuffer(GL_COPY_WRITE_BUFFER, grown);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(capacity * sizeof(std::uint32_t)), nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_READ_BUFFER, m_indexBuffer);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0,
                        GLsizeiptr(m_indexCapacity * sizeof(std::uint32_t)));
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    glDeleteBuffers(1, &m_indexBuffer);
    m_indexBuffer = grown;
    m_indexCapacity = capacity;
    // Deleting the old buffer also unbound it, and the caller uploads to this target next.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
}

// Expects the triangles sorted by material. For materials 2, 2, 5 with 5 transparent, `each` gets
// (0, 2, 2) and the third triangle goes to the sorter.
template <class Each>
void LODs::ForEachOpaqueRun(const std::vector<const SCTriangle*>& triangles, Each&& each) {
    for (std::size_t start = 0; start < triangles.size();) {
        const uint16_t material = uint16_t(triangles[start]->material);
        const bool transparent = IsTransparent(m_view, material);
        std::size_t end = start + 1;
        while (end < triangles.size() && uint16_t(triangles[end]->material) == material &&
               IsTransparent(m_view, material) == transparent)
            ++end;
        if (transparent) {
            for (std::size_t i = start; i < end; ++i)
                HandTransparentToSorter(*triangles[i]);
        } else {
            each(start, end, std::int32_t(material));
        }
        start = end;
    }
}

// Scaling is done in the texture matrix because the vertices hold unscaled coordinates, shared by
// all materials: a repeat width of 5 gives a factor of 10 / 5 = 2. After a scaled draw the matrix
// mode is left at GL_MODELVIEW.
template <class Draw>
void LODs::DrawInMaterial(std::int32_t material, bool force, Draw&& draw) {
    m_view.ApplyMaterialByIndex(material, force, false);
    const MaterialState& state = *m_view.materials;
    const bool scaled = m_view.textureScaling && std::fabs(state.repeatWidth) >= 0.0001;
    const double scaleX = kTexCoordScale / state.repeatWidth;
    const double scaleY = kTexCoordScale / state.repeatHeight;
    m_view.shadowProjector->DrawReceiver([&] {
        // The shadow map's coordinates are generated as they must stay: only the material's are scaled.
        const bool scale = scaled && !m_view.shadowReceivingPass;
        if (scale) {
            glMatrixMode(GL_TEXTURE);
            glPushMatrix();
            glScaled(scaleX, scaleY, 1);
        }
        RunDriverWorkaround();
        draw();
        RunDriverWorkaround();
        if (scale) {
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        }
    });
}

// The first run forces its material, since the list is replayed after other drawing and cannot
// count on the state it was compiled in. `indices` is an address in memory, so no index buffer may
// be bound.
void LODs::CompileRuns(const std::vector<const SCTriangle*>& triangles, const std::uint32_t* indices) {
    bool first = true;
    ForEachOpaqueRun(triangles, [&](std::size_t start, std::size_t end, std::int32_t material) {
        DrawInMaterial(material, std::exchange(first, false), [&] {
            glDrawElements(GL_TRIANGLES, GLsizei(3 * (end - start)), GL_UNSIGNED_INT, indices + 3 * start);
        });
    });
}

// `first` is where the group's indices start in the index buffer. With `first` 600, a run of 2500
// triangles from the start becomes parts of 1024, 1024 and 452 triangles at indices 600, 3672 and
// 6744.
std::vector<GroundRun> LODs::MakeRuns(const std::vector<const SCTriangle*>& triangles, std::size_t first,
                                      const std::vector<std::uint32_t>& indices) {
    std::vector<GroundRun> runs;
    ForEachOpaqueRun(triangles, [&](std::size_t start, std::size_t end, std::int32_t material) {
        GroundRun& run = runs.emplace_back();
        run.material = material;
        for (std::size_t from = start; from < end; from += kPartTriangles) {
            const std::size_t to = std::min(end, from + kPartTriangles);
            GroundPart& part = run.parts.emplace_back();
            part.firstIndex = std::uint32_t(first + 3 * from);
            part.indexCount = std::uint32_t(3 * (to - from));
            part.lowest = std::numeric_limits<std::uint32_t>::max();
            for (std::size_t i = 3 * from; i < 3 * to; ++i) {
                const std::uint32_t index = indices[i];
                part.lowest = std::min(part.lowest, index);
                part.highest = std::max(part.highest, index);
                // The boxes come from the copied vertices, so they match what is drawn even if the
                // model's points move before the next build.
                const std::array<float, 3>& position = m_squareVertices[index].position;
                part.box.Include(Point3d(position[0], position[1], position[2]));
            }
            part.box.Grow(kPartMargin);
        }
    });
    return runs;
}

// Relies on DrawGroups having bound the buffers and taken m_drawnVolume from the current GL
// matrices.
void LODs::DrawRuns(const std::vector<GroundRun>& runs) {
    // A user's vertex shader may move the corners anywhere, so then every part is drawn.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const auto shows = [&](const GroundPart& part) {
        return program != 0 || m_drawnVolume.IntersectsBox(part.box, true);
    };
    bool first = true;
    for (const GroundRun& run : runs)
        DrawInMaterial(run.material, std::exchange(first, false), [&] {
            // Neighbouring parts in view are drawn in one call, in their order.
            const std::vector<GroundPart>& parts = run.parts;
            // Parts of a run lie end to end in the index buffer, so a stretch in view is one
            // range. If the third of four parts is out of view, two calls are made: one for the
            // first two, one for the last.
            for (std::size_t i = 0; i < parts.size();) {
                if (!shows(parts[i])) {
                    ++i;
                    continue;
                }
                const GroundPart& from = parts[i];
                std::uint32_t count = 0;
                std::uint32_t lowest = from.lowest;
                std::uint32_t highest = from.highest;
                for (; i < parts.size() && shows(parts[i]); ++i) {
                    count += parts[i].indexCount;
                    lowest = std::min(lowest, parts[i].lowest);
                    highest = std::max(highest, parts[i].highest);
                }
                // With an index buffer bound, the last argument is an offset in bytes, at 4 bytes
                // an index. Widening before multiplying keeps large offsets from overflowing 32
                // bits on a 64-bit build.
                glDrawRangeElements(GL_TRIANGLES, lowest, highest, GLsizei(count), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(std::uintptr_t(from.firstIndex) * 4));
            }
        });
}

// With buffers, a group whose triangles are all transparent still counts, with an empty list of
// runs. In list mode a square needs a compiled list.
bool LODs::HasDrawing(const LODSquare& square, std::size_t group) const {
    return UseVertexBufferObjects() ? group < square.runs.size()
                                    : group < square.lists.size() && square.lists[group] != 0;
}

// Outside a collecting pass the triangle is not stored; the sorter is told that its contents are
// out of date instead.
void LODs::HandTransparentToSorter(const SCTriangle& triangle) {
    TransparencySorter& sorter = *m_view.transparency;
    if (!sorter.IsCollecting()) {
        sorter.MarkStale();
        return;
    }
    double width = 1;
    double height = 1;
    m_view.GetMaterialTextureScale(triangle.material, width, height);
    const Point3d normal = triangle.GetNormal(m_model);
    std::array<Point3d, 3> positions;
    std::array<std::array<float, 2>, 3> texCoords;
    const std::array<uint32_t, 3> corners = triangle.Indices();
    for (int k = 0; k < 3; ++k) {
        const SCPoint& point = m_model.At<SCPoint>(corners[k]);
        positions[k] = point;
        // The scale that DrawInMaterial puts in the texture matrix is worked into the coordinates
        // here: u = 0.3 at a width of 5 becomes 0.6.
        texCoords[k] = {float(point.TextureU() * kTexCoordScale / width),
                        float(point.TextureV() * kTexCoordScale / height)};
    }
    // The ground belongs to no layer that can be switched off.
    sorter.AddTriangle(positions, {normal, normal, normal}, texCoords, triangle.material, triangle.groupId, 0);
}

// Chooses squares for the camera as it stands now, so it has to run again when the view or the
// cutoff changes. The result counts every triangle of the chosen squares, including transparent
// ones and those outside the picture.
std::uint32_t LODs::BuildGroupDisplayLists() {
    EnsureGroupCount();
    for (std::uint32_t& list : m_groupLists)
        if (list != 0)
            glDeleteLists(std::exchange(list, 0), 1);
    m_groupLists.assign(m_groupTotals.size(), 0);
    m_groupSquares.assign(m_groupTotals.size(), {});

    const bool direct = UseVertexBufferObjects();
    std::uint32_t result = 0;
    const float cutoff = m_view.surfaceCutoffDistance;
    for (std::size_t group = 0; group < m_groupTotals.size(); ++group) {
        if (m_groupTotals[group] == 0)
            continue;
        m_groupVisible[group] = 0;
        if (!direct) {
            m_groupLists[group] = glGenLists(1);
            glNewList(m_groupLists[group], GL_COMPILE);
        }
        for (const auto& row : m_squares)
            for (const LODSquare& square : row) {
                if (!HasDrawing(square, group) || square.groups[group].empty() ||
                    !m_view.IsBoxVisible(square.box, cutoff))
                    continue;
                // With buffers the square is just remembered and its parts are culled at drawing.
                // These pointers lead into m_squares, which must not be resized while they are
                // held.
                if (direct)
                    m_groupSquares[group].push_back(&square);
                else
                    glCallList(square.lists[group]);
                const auto count = std::uint32_t(square.groups[group].size());
                m_groupVisible[group] += count;
                result += count;
            }
        if (!direct)
            glEndList();
    }
    return result;
}

// Draws what BuildGroupDisplayLists last chose and returns the triangle count of the groups drawn.
// The view volume is read once, up front, and serves every group.
std::uint32_t LODs::DrawGroups() {
    const bool direct = UseVertexBufferObjects();
    if (direct) {
        m_drawnVolume.ExtractFromGL();
        SetArrays(true);
    }
    std::uint32_t result = 0;
    for (std::size_t group = 0; group < m_groupTotals.size(); ++group) {
        const bool recorded = direct ? group < m_groupSquares.size() && !m_groupSquares[group].empty()
                                     : group < m_groupLists.size() && m_groupLists[group] != 0;
        if (!recorded || m_groupTotals[group] == 0 || m_groupVisible[group] == 0)
            continue;
        // Ground filed under a group that has no object is drawn all the same, without
        // highlighting.
        SCGroup* groupObject = m_model.Find<SCGroup>(uint32_t(group));
        if (groupObject && !groupObject->IsShown())
            continue;
        // The checks that skip a group come before this, so each BeginHighlight is matched by its
        // EndHighlight.
        if (groupObject)
            groupObject->BeginHighlight(*m_view.objectRenderer);
        if (direct) {
            for (const LODSquare* square : m_groupSquares[group])
                DrawRuns(square->runs[group]);
        } else {
            glCallList(m_groupLists[group]);
        }
        if (groupObject)
            groupObject->EndHighlight(*m_view.objectRenderer);
        result += m_groupVisible[group];
    }
    if (direct)
        SetArrays(false);
    return result;
}

} // namespace ZanLib
