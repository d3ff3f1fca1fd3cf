/*
 * Shows the coloured points of a point file beside the model. OpenPointFile puts new points into
 * the view's cloud, which raises its change count; the next Draw in the point cloud slot sees that
 * the count differs from the one it compiled, and builds the display list anew. Frames without a
 * change only call the list.
 */
#include "ZanSC/View/Overlays/PointCloud.h"

#include "Config/Settings.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {
namespace {

constexpr GLfloat kPointSize = 2;

/// A display list of the points, each in its colour, unlit and untextured.
unsigned CompileList(const ColoredPoints& cloud) {
    const unsigned list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    {
        // The inner block ends before glEndList, so that restoring the attributes is recorded in
        // the list too.
        GLAttributeScope saved(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glPointSize(kPointSize);
        // Only points that have a colour are drawn. The check for zero also guards the access to
        // the first elements below.
        const size_t count = std::min(cloud.points.size(), cloud.colors.size());
        if (count > 0) {
            // The arrays are copied into the list as it is compiled.
            glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_COLOR_ARRAY);
            glVertexPointer(3, GL_DOUBLE, sizeof(Point3d), &cloud.points[0].x);
            glColorPointer(3, GL_UNSIGNED_BYTE, sizeof(cloud.colors[0]), cloud.colors[0].data());
            glDrawArrays(GL_POINTS, 0, GLsizei(count));
            glPopClientAttrib();
        }
    }
    glEndList();
    return list;
}

} // namespace

PointCloudOverlay::~PointCloudOverlay() {
    // Display lists can be deleted only while their OpenGL context exists, which needs the window.
    if (m_view.windowCreated)
        DeleteList();
}

void PointCloudOverlay::DeleteList() {
    if (m_list != 0)
        glDeleteLists(m_list, 1);
    // Zero means no list, so a second call does nothing.
    m_list = 0;
}

void PointCloudOverlay::Draw(FrameSlot slot) {
    const PointCloud* cloud = m_view.pointCloud.Get();
    if (slot != FrameSlot::PointCloud || !cloud)
        return;
    // Testing for a difference rather than for a greater value still works when the counter wraps
    // round. An emptied cloud ends with no list.
    if (cloud->changeCount != m_compiled) {
        DeleteList();
        if (!cloud->points.points.empty())
            m_list = CompileList(cloud->points);
        m_compiled = cloud->changeCount;
    }
    if (m_list != 0)
        glCallList(m_list);
}

void PointCloudOverlay::OnModelClosing() {
    // The points lie in the closing model's coordinates.
    if (PointCloud* cloud = m_view.pointCloud.Get(); cloud && !cloud->points.points.empty())
        cloud->Replace({});
    if (m_view.windowCreated)
        DeleteList();
}

bool CanOpenPointFiles() {
    return Settings().IsFeatureEnabled("control.enable_las_reader");
}

void OpenPointFile(View& view) {
    if (!CanOpenPointFiles() || !view.pointCloud)
        return;
    std::optional<ColoredPoints> cloud = OpenColoredPointFile(view.map->header.origin);
    view.pointCloud->Replace(cloud ? std::move(*cloud) : ColoredPoints{});
    view.Update();
}

} // namespace ZanLib
