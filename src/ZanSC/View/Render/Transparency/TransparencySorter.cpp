#include "ZanSC/View/Render/Transparency/TransparencySorter.h"

#include "Config/Settings.h"
#include "DataStruct/Array.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Transparency/TriangleOrder.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

constexpr double kResortDistance = 30;
constexpr double kResortAngle = std::numbers::pi / 4;
constexpr std::uint32_t kResortPeriod = 30;

std::array<float, 3> ToFloats(const Point3d& point) {
    return {float(point.x), float(point.y), float(point.z)};
}

Point3d ToPoint(const std::array<float, 3>& floats) {
    return {floats[0], floats[1], floats[2]};
}

double AngleBetween(const Point3d& a, const Point3d& b) {
    const double lengths = a.Length() * b.Length();
    if (lengths == 0)
        return 0;
    return std::acos(std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / lengths, -1.0, 1.0));
}

/// A sorted triangle; plain bytes, as the array moves it.
struct SortEntry {
    DepthTriangle triangle;
    std::uint32_t index = 0;
};

} // namespace

void TransparencySorter::Reset() {
    m_vertices.clear();
    m_triangles.clear();
    m_indices.clear();
    m_runs.clear();
    m_sorted = false;
    m_stale = false;
}

void TransparencySorter::AddTriangle(const std::array<Point3d, 3>& positions, const std::array<Point3d, 3>& normals,
                                     const std::array<std::array<float, 2>, 3>& texCoords, int32_t material,
                                     std::uint32_t group, std::uint8_t layer) {
    if (!IsCollecting())
        return;
    Triangle& triangle = m_triangles.emplace_back();
    for (int corner = 0; corner < 3; ++corner) {
        m_vertices.push_back({ToFloats(positions[corner]), ToFloats(normals[corner]), texCoords[corner]});
        triangle.box.Include(positions[corner]);
    }
    triangle.material = material;
    triangle.group = group;
    triangle.layer = layer;
    m_sorted = false;
}

int TransparencySorter::ResortReason(const View& view) const {
    if ((view.position - m_sortEye).Length() > kResortDistance)
        return 1;
    const Point3d turn = view.direction - m_sortDirection;
    if ((std::fabs(turn.x) >= 0.0001 || std::fabs(turn.y) >= 0.0001 || std::fabs(turn.z) >= 0.0001) &&
        AngleBetween(view.direction, m_sortDirection) > kResortAngle)
        return 2;
    if (m_frameCounter % kResortPeriod == 0)
        return 3;
    if (view.justStopped)
        return 4;
    return 0;
}

void TransparencySorter::Sort(const View& view) {
    m_sortEye = view.position;
    m_sortDirection = view.direction;
    const Point3d eye = m_sortEye;

    std::vector<bool> groupShown;
    for (const SCGroup& group : view.map->Objects<SCGroup>())
        groupShown.push_back(group.IsShown());

    Array<SortEntry> sorted;
    for (std::uint32_t i = 0; i < m_triangles.size(); ++i) {
        const Triangle& triangle = m_triangles[i];
        if ((triangle.layer & SortLayer::Blocks && !view.showBlocks) ||
            (triangle.layer & SortLayer::Boards && !view.showTexBoards))
            continue;
        if (view.map->Count<SCGroup>() > 0 && (triangle.group >= groupShown.size() || !groupShown[triangle.group]))
            continue;
        if (!triangle.box.Contains(eye)) {
            bool seen = false;
            for (const Viewport& viewport : view.viewports)
                seen |= viewport.enabled && viewport.frustum.IntersectsBox(triangle.box, false);
            if (!seen)
                continue;
        }
        SortEntry entry;
        entry.index = i;
        Point3d centre;
        for (int corner = 0; corner < 3; ++corner) {
            const Point3d position = ToPoint(m_vertices[3 * i + corner].position);
            entry.triangle.corners[corner] = position - eye;
            centre += position;
        }
        const Point3d toCentre = centre / 3 - eye;
        entry.triangle.depth =
            toCentre.x * m_sortDirection.x + toCentre.y * m_sortDirection.y + toCentre.z * m_sortDirection.z;
        sorted.Append(entry);
    }

    const SortMethod method = SortMethodFromText(Settings().GetText("rendering.enable_transparency_sort_method"));
    const auto compare = [method](const SortEntry* a, const SortEntry* b) {
        switch (method) {
        case SortMethod::Overlap: return CompareByOverlap(a->triangle, b->triangle);
        case SortMethod::Plane: return CompareByPlane(a->triangle, b->triangle);
        case SortMethod::Depth: break;
        }
        return CompareByDepth(a->triangle, b->triangle);
    };
    DoSort(sorted, SortMode::KeepAll, compare);

    m_indices.clear();
    m_runs.clear();
    for (const SortEntry& entry : sorted) {
        const int32_t material = m_triangles[entry.index].material;
        if (m_runs.empty() || m_runs.back().material != material)
            m_runs.push_back({material, std::uint32_t(m_indices.size()), 0});
        for (std::uint32_t corner = 0; corner < 3; ++corner)
            m_indices.push_back(3 * entry.index + corner);
        m_runs.back().count += 3;
    }
    m_sorted = true;
}

void TransparencySorter::Draw(View& view, bool rebuilt) {
    if (!IsActive() || m_triangles.empty())
        return;
    ++m_frameCounter;
    if (rebuilt || !m_sorted || ResortReason(view) != 0)
        Sort(view);
    DrawRuns(view);
}

void TransparencySorter::DrawRuns(View& view) const {
    if (m_indices.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(SortVertex), m_vertices.front().position.data());
    glNormalPointer(GL_FLOAT, sizeof(SortVertex), m_vertices.front().normal.data());
    glTexCoordPointer(2, GL_FLOAT, sizeof(SortVertex), m_vertices.front().texCoord.data());
    RunDriverWorkaround();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    view.SetTwoSidedLighting(false);
    // The lists called before have left a material that the view does not know of.
    view.ApplyMaterial(nullptr);
    view.ApplyMaterialByIndex(0);
    for (const Run& run : m_runs) {
        view.ApplyMaterialByIndex(run.material);
        glDrawElements(GL_TRIANGLES, GLsizei(run.count), GL_UNSIGNED_INT, m_indices.data() + run.first);
    }
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    RunDriverWorkaround();
}

} // namespace ZanLib
