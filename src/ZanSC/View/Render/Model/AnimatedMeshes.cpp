/*
 * Advances the view's animation on timer ticks and draws the objects it shows, with labels and
 * path lines for highlighted ones. `OnTick` gathers time, camera, ground height and sound
 * callbacks into a frame, lets the animation step with it, and asks for a redraw when something
 * moved. `Draw` and `FindIntersection` then read the resulting poses, both through `PlacementOf`,
 * so that a mesh is hit where it is seen. The animation belongs to the view and may be absent,
 * which the methods check before using it.
 */
#include "ZanSC/View/Render/Model/AnimatedMeshes.h"

#include "Audio/SoundEffects.h"
#include "General/Translator.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Model/MeshLists.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <limits>

namespace ZanLib {
namespace {

// Colours are 0xBBGGRR.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr double kPlaceholderSize = 30;
constexpr double kPlaceholderTextRise = 35;
constexpr double kHighlightGrowth = 1.3;
constexpr float kAlphaThreshold = 0.3f;

// Red goes into the lowest byte: {255, 128, 0} becomes 0x0080FF.
std::uint32_t Packed(const std::uint8_t (&rgb)[3]) {
    return rgb[0] | std::uint32_t(rgb[1]) << 8 | std::uint32_t(rgb[2]) << 16;
}

} // namespace

// Drawing, the highlight's box and the hit test share this conversion; a field left out here would
// be ignored by all three. The pose's `tilt` becomes the placement's `pitch`.
Placement AnimatedMeshes::PlacementOf(const AnimationPose& pose) {
    Placement placement;
    placement.position = pose.location;
    placement.scale = pose.scale;
    placement.heading = pose.heading;
    placement.pitch = pose.tilt;
    placement.roll = pose.roll;
    placement.tilted = pose.tilted;
    placement.tiltAngle = pose.tiltAngle;
    placement.tiltAxis = pose.tiltAxis;
    placement.tiltPivot = pose.tiltPivot;
    placement.cutoffDistance = pose.cutoffDistance;
    return placement;
}

// The animation's objects hold pointers to meshes, so it must not outlive the model.
void AnimatedMeshes::OnModelClosing() {
    m_view.animation.Reset();
}

void AnimatedMeshes::OnTick() {
    Animation* animation = m_view.animation.Get();
    if (!animation || !animation->IsRunning())
        return;
    // The setting is read again only after a change; between changes the member keeps its value
    // from tick to tick.
    if (m_settingsWatch.Changed())
        m_blockCutoffDistance = Settings().GetDouble("optimization.block_cutoff_dist");
    Animation::Frame frame;
    frame.now = GetTimer();
    frame.camera = m_view.position;
    frame.blockCutoffDistance = m_blockCutoffDistance;
    // A height at the largest double means that nothing was found, and is passed on as no value,
    // so that it cannot be taken for real ground.
    frame.groundHeight = [this](const Point3d& point) -> std::optional<double> {
        const double height = m_view.FindNearestIntersection(point);
        if (height >= std::numeric_limits<double>::max())
            return std::nullopt;
        return height;
    };
    // Without sound effects both callbacks stay unset. They capture the plain pointer, which is
    // meant for the `Step` call below and not for keeping.
    if (SoundEffects* sounds = m_view.soundEffects.Get()) {
        frame.moveSound = [sounds](Animation::Starting& starting, const Point3d& velocity) {
            sounds->PlaySoundAt(starting.pose.location, velocity, starting.soundCopyMade, starting.soundName,
                                starting.objectName.View());
        };
        frame.silenceSound = [sounds](Animation::Starting& starting) { sounds->StopSound(starting.soundName); };
    }
    // `moving` also affects culling: while it is set, `IsBoxVisible` can apply cut-off distances
    // that it passes over for a camera at rest.
    if (animation->Step(frame)) {
        m_view.moving = true;
        m_view.PostRedisplay();
    }
}

std::uint32_t AnimatedMeshes::Activities() const {
    const Animation* animation = m_view.animation.Get();
    if (!animation)
        return 0;
    std::uint32_t activities = Activity::AnimationLoaded;
    // A paused animation still counts as loaded, but not as playing.
    if (animation->IsRunning() && !animation->IsPaused())
        activities |= Activity::AnimationPlaying;
    return activities;
}

void AnimatedMeshes::AppendText(StatusText kind, std::string& text) const {
    if (const Animation* animation = m_view.animation.Get(); kind == StatusText::Player && animation)
        text += animation->GetStatusText(GetTimer()).View();
}

void AnimatedMeshes::Draw(FrameSlot slot) {
    const Animation* animation = m_view.animation.Get();
    // The shadow map pass is left out, so the animated meshes drawn here cast no shadows into it.
    if (slot != FrameSlot::Animations || !animation || !animation->IsRunning() || m_view.shadowMapPass)
        return;
    // Paths come after the meshes, as their lines are to lie on top.
    DrawShown(*animation);
    DrawHighlightedPaths(*animation);
}

void AnimatedMeshes::DrawShown(const Animation& animation) {
    SCFile& model = *m_view.map;
    for (const Animation::Starting* starting : animation.Shown()) {
        SCMesh* mesh = animation.Objects().at(starting->object).mesh;
        const Placement placement = PlacementOf(starting->pose);
        const Point3d& location = starting->pose.location;
        const std::uint32_t tint = Packed(starting->tintColour);
        {
            // The block ends before the highlight is drawn, so that the pin and label below do not
            // inherit the tint's texture environment, the alpha test or the blending.
            const GLAttributeScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT |
                                              GL_TEXTURE_BIT);
            if (starting->tint) {
                GLSetFlatColor(tint);
                // The mesh's list turns texturing on for its materials; the texture unit then passes the flat colour
                // through untouched, so the tinted mesh shows no texture.
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
                // Colour and alpha are both replaced by the primary colour; without the alpha
                // half, the texture's alpha would still cut holes into the tinted mesh.
                glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
                glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
                glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
                glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
                glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
                glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
            }
            // Fragments with an alpha of 0.3 or less are dropped before they can write depth, so
            // the clear parts of a texture do not hide what is drawn behind them later.
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GREATER, kAlphaThreshold);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // An object without a mesh in the model is shown as a pin in its tint colour, with its
            // name 35 units above the location.
            if (mesh) {
                BuildMeshDisplayList(m_view, *mesh, model, &placement);
            } else {
                GLDrawPin(kPlaceholderSize, kPlaceholderSize, location, tint);
                GLDrawTextLines(
                    location + Point3d(0, 0, kPlaceholderTextRise),
                    String::Formatted("[OBJECT \"%s\" NOT FOUND IN .SC]", starting->objectName.CStr()).View(), nullptr,
                    1, 2, kWhite);
            }
        }
        if (!starting->highlight)
            continue;
        // Size of the marker: that of the placed mesh, or 30 by 30 when there is no mesh or its
        // box is empty.
        double width = kPlaceholderSize;
        double height = kPlaceholderSize;
        if (mesh) {
            const BoundingBox box = PlacedMeshBox(*mesh, placement);
            if (box.IsSet()) {
                width = box.maxX - box.minX;
                height = box.maxZ - box.minZ;
            }
        }
        // For a height of 13 the two sizes are 10 and 16.9. The label below starts at that same
        // 16.9 above the location.
        GLDrawPin(height / kHighlightGrowth, height * kHighlightGrowth, location, kGreen);
        const Animation::Movement& movement = animation.Movements().at(starting->movement);
        const Animation::Path& path = animation.Paths().at(movement.path);
        const String object =
            mesh ? String::Formatted("(%u tris)", mesh->TriangleCount(model)) : String(Tr("[NOT FOUND IN .SC]"));
        const String where = String::Formatted("%3.1f,%3.1f,%3.1f", location.x, location.y, location.z);
        const String text =
            String::Formatted("Movement: %s\nPath: %s\nObject: %s %s\nCur location: %s", movement.name.CStr(),
                              path.name.CStr(), starting->objectName.CStr(), object.CStr(), where.CStr());
        // The lettering grows with the object: a width of 75 gives 3 and 5.
        GLDrawTextLines(location + Point3d(0, 0, kHighlightGrowth * height), text.View(), nullptr, width / 25,
                        width / 15, kWhite);
    }
}

void AnimatedMeshes::DrawHighlightedPaths(const Animation& animation) const {
    for (const Animation::Path& path : animation.Paths()) {
        if (!path.highlight)
            continue;
        const std::uint32_t colour = Packed(path.highlightColour);
        // Each point is joined to the one before it, so a path of one point or none draws nothing,
        // and the last point is not joined to the first.
        for (uint32_t i = 1; i < path.Amount(); ++i)
            GLDrawLineOnTop(path[i - 1], path[i], colour);
    }
}

// The animation runs the search and calls `test` for an object's triangles. Without an animation
// the result is false, `hit` is untouched, and the optional outputs get null and -1.
bool AnimatedMeshes::FindIntersection(const Point3d& a, const Point3d& b, Point3d& hit, std::uint32_t flags,
                                      SCMesh** mesh, std::int32_t* triangle) const {
    const Animation* animation = m_view.animation.Get();
    SCMesh* hitMesh = nullptr;
    std::int32_t hitTriangle = -1;
    const SCFile& model = *m_view.map;
    const auto test = [&](const Animation::Starting& starting, SCMesh& candidate, const Point3d& start,
                          const Point3d& end, Point3d& point, std::int32_t& index) {
        // The triangles are read from the source mesh, which may be another than the candidate;
        // without a source there is nothing to hit.
        const SCMesh* source = candidate.Source(model);
        if (!source)
            return false;
        const Placement placement = PlacementOf(starting.pose);
        double best = std::numeric_limits<double>::max();
        bool found = false;
        for (uint32_t i = 0; i < source->TriangleCount(model); ++i) {
            Point3d p0, p1, p2;
            // The points are asked for untransformed, because `PlaceMeshPoint` puts them where the
            // animation has the mesh now. Transforming them here too would place them twice.
            if (!source->GetTri(i, p0, p1, p2, /*transform*/ false, model))
                continue;
            Point3d crossing, result;
            if (!IntersectSegmentTriangle(start, end, PlaceMeshPoint(p0, placement), PlaceMeshPoint(p1, placement),
                                          PlaceMeshPoint(p2, placement), crossing, result, flags, nullptr))
                continue;
            // Squared distances order the hits just as distances do, without a root. Of two
            // equally near triangles the first one stays.
            if (const double squared = SquaredDistance(start, result); squared < best) {
                best = squared;
                point = result;
                index = static_cast<std::int32_t>(i);
                found = true;
            }
            // Without `Nearest` the first triangle hit is enough, even if a later one is closer.
            if (!(flags & CollisionMode::Nearest))
                break;
        }
        return found;
    };
    const bool found = animation && animation->FindIntersection(a, b, hit, flags, hitMesh, hitTriangle, test);
    if (mesh)
        *mesh = hitMesh;
    if (triangle)
        *triangle = hitTriangle;
    return found;
}

} // namespace ZanLib
