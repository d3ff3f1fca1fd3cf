/*
 * Converts between window pixels and world points, and reports what lies under the pointer and how
 * much was drawn. Pixels count from the top left corner here, whereas OpenGL counts y from the
 * bottom.
 */
#include "Sc/Model/File/ModelInformation.h"
#include "ZanSC/View/Navigation/CameraRay.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Render/Ground/LODs.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>

// What the view answers about the pointer's place in the picture, and the other way round.

namespace ZanLib {

// Each output may be null. On a miss nothing is written, so pickedNormal keeps the value of the
// last hit.
bool View::OnHover(int x, int y, Point3d* point, SCObject** object, int32_t* material) {
    if (!navigator)
        return false;
    const auto hit = navigator->PointUnder(x, y);
    if (!hit)
        return false;
    pickedNormal = hit->normal;
    if (point)
        *point = hit->point;
    if (object)
        *object = hit->object;
    if (material)
        *material = hit->material;
    return true;
}

Point3d View::WindowPointToWorld(int x, int y) const {
    // A window of no size counts as one pixel, which keeps the ray from dividing by zero.
    const ScreenFrame screen{
        .width = std::max(width, 1), .height = std::max(height, 1), .fieldOfView = GetFieldOfView()};
    return position + screen.RayThrough(*this, x, y);
}

// Needs a viewport that is current, and leaves `pixel` alone when it fails.
bool View::ProjectToScreen(const Point3d& point, Point3d& pixel) const {
    if (!currentViewport)
        return false;
    const Viewport& viewport = *currentViewport;
    const PixelRect rect = viewport.InPixels(width, height);
    const GLint pixels[4] = {rect.x, rect.y, rect.width, rect.height};
    double x = 0, y = 0, z = 0;
    if (gluProject(point.x, point.y, point.z, viewport.modelviewMatrix.data(), viewport.projectionMatrix.data(), pixels,
                   &x, &y, &z) != GL_TRUE)
        return false;
    // In a window 600 high, 590 from the bottom becomes 10 from the top.
    pixel = {x, height - y, z};
    return true;
}

DrawnFigures View::CountDrawnFigures() const {
    DrawnFigures figures;
    // The ground is a square grid, so 16 squares a side count as 256 areas.
    if (lods)
        figures.groundAreas = std::uint32_t(lods->SquaresPerSide() * lods->SquaresPerSide());
    if (modelPass) {
        figures.buildingPolygons = modelPass->buildings.rebuildCount;
        figures.fenceQuads = modelPass->fences.rebuildCount;
        figures.meshTriangles = modelPass->meshes.rebuildCount;
        figures.pipePolygons = modelPass->pipes.rebuildCount;
        figures.textPolygons = modelPass->textTriangles;
    }
    // A negative count would turn into a huge unsigned number.
    figures.totalPolygons = std::uint32_t(std::max(frameCounts[FrameCount::Total], 0));
    return figures;
}

} // namespace ZanLib
