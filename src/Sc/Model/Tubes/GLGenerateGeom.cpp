/*
 * Turns a stream of OpenGL-style calls into a bounding box or into the points, triangles and
 * polylines of a Surface. InitBoundsTable or InitSurfaceTable fills a table with plain function
 * pointers, so its entries share their state through one static Recorder. Matrix calls change the
 * stack that MatrixMode selected, and a vertex passes through the top of the model-view stack
 * before it is stored. EndSurface closes a surface recording; End empties the stacks, so that the
 * next recording starts afresh.
 */
#include "Sc/Model/Tubes/GLGenerateGeom.h"

#include "General/DebugLog.h"
#include "GeomEnts/Angles.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Tubes/Matrix4x4.h"

#include <vector>

namespace ZanLib::GLGenerateGeom {
namespace {

using MatrixStack = std::vector<Matrix4x4>;

constexpr uint32_t kNoMaterial = UINT32_MAX;

struct Recorder {
    MatrixStack modelView;
    MatrixStack texture;
    MatrixStack other;
    // Points into this same object, so a copy of a Recorder would still work on the stacks of the
    // first. State gives a reference for that reason.
    MatrixStack* current = &modelView;

    BoundingBox bounds;

    Surface* target = nullptr;
    uint32_t primitive = 0;
    uint32_t stripLength = 0; ///< The vertices of the strip or fan so far.
    uint32_t fanCentre = 0;
    PolyLine pendingLine;
    Surface::TexCoord texCoord{};
    bool droppedVertices = false;
};

Recorder& State() {
    static Recorder recorder;
    return recorder;
}

// An empty stack counts as the identity: points that come before any push pass unchanged.
Point3d Transformed(const MatrixStack& stack, const Point3d& point) {
    return stack.empty() ? point : stack.back().Transform(point);
}

void MatrixMode(uint32_t mode) {
    Recorder& state = State();
    state.current = mode == GLValue::ModelView ? &state.modelView
                    : mode == GLValue::Texture ? &state.texture
                                               : &state.other;
}

void PushMatrix() {
    MatrixStack& stack = *State().current;
    // The first push puts an identity on the empty stack. Until then ReplaceTop and MultiplyTop
    // have no entry to change and ignore their calls.
    stack.push_back(stack.empty() ? Matrix4x4() : stack.back());
}

void PopMatrix() {
    if (MatrixStack& stack = *State().current; !stack.empty())
        stack.pop_back();
}

void ReplaceTop(const Matrix4x4& matrix) {
    if (MatrixStack& stack = *State().current; !stack.empty())
        stack.back() = matrix;
}

void MultiplyTop(const Matrix4x4& matrix) {
    // The new matrix goes first, so it acts on a point before the older ones do, as in OpenGL.
    if (MatrixStack& stack = *State().current; !stack.empty())
        stack.back() = Matrix4x4::Multiply(matrix, stack.back());
}

void LoadIdentity() {
    ReplaceTop({});
}

void LoadMatrixd(const double* values) {
    ReplaceTop(Matrix4x4::FromColumns(values));
}

void MultMatrixd(const double* values) {
    MultiplyTop(Matrix4x4::FromColumns(values));
}

/// Tubes turn only their texture, so the axis is always z.
void Rotatef(float degrees, float, float, float) {
    Matrix4x4 rotation;
    rotation.SetRotation(0, 0, ToRadians(degrees));
    MultiplyTop(rotation);
}

void Scalef(float x, float y, float z) {
    MultiplyTop({{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}});
}

void BoundsVertex3dv(const double* v) {
    State().bounds.Include(Transformed(State().modelView, {v[0], v[1], v[2]}));
}

/// The surface's number of the new point.
uint32_t AppendPoint(const Point3d& point) {
    Recorder& state = State();
    Surface& surface = *state.target;
    const uint32_t index = surface.Append(point);
    // Keeps the coordinates in step with the points, one for one, which EndSurface checks.
    if (surface.texCoords)
        surface.texCoords->Append(state.texCoord);
    return index;
}

void AddStripPoint(const Point3d& point) {
    Recorder& state = State();
    Surface& surface = *state.target;
    const uint32_t last = AppendPoint(point);
    if (++state.stripLength < 3)
        return;
    // The winding of a strip turns with each triangle, so every second one swaps its last two
    // points to face the same way. Points 0, 1, 2, 3 give the triangles 0 1 2 and 1 3 2.
    if (state.stripLength % 2 == 1)
        surface.AddTriangle(last - 2, last - 1, last, kNoMaterial);
    else
        surface.AddTriangle(last - 2, last, last - 1, kNoMaterial);
}

/// The tube's end caps: every point after the second closes a triangle with the first and the one before.
void AddFanPoint(const Point3d& point) {
    Recorder& state = State();
    const uint32_t last = AppendPoint(point);
    if (++state.stripLength == 1)
        state.fanCentre = last;
    else if (state.stripLength >= 3)
        state.target->AddTriangle(state.fanCentre, last - 1, last, kNoMaterial);
}

void SurfaceVertex3dv(const double* v) {
    Recorder& state = State();
    const Point3d point = Transformed(state.modelView, {v[0], v[1], v[2]});
    // Any other mode only sets a flag, so that End warns once and not for each lost vertex.
    if (state.primitive == GLValue::TriangleStrip)
        AddStripPoint(point);
    else if (state.primitive == GLValue::TriangleFan)
        AddFanPoint(point);
    else if (state.primitive == GLValue::LineStrip)
        state.pendingLine.Append(point);
    else
        state.droppedVertices = true;
}

void SurfaceVertex3fv(const float* v) {
    const double wide[] = {v[0], v[1], v[2]};
    SurfaceVertex3dv(wide);
}

void EndPrimitive() {
    Recorder& state = State();
    // Only line strips leave anything pending; triangles are in the surface already. A second call
    // finds nothing to do, which lets BeginPrimitive and EndSurface call this after a regular end.
    if (state.pendingLine.IsEmpty())
        return;
    state.target->polylines.Append(state.pendingLine);
    state.pendingLine.Clear();
}

void BeginPrimitive(uint32_t mode) {
    EndPrimitive();
    State().stripLength = 0;
    State().primitive = mode;
}

void TexCoord2d(double s, double t) {
    // Mapped when it is set, so a later change of the texture matrix does not touch it.
    const Point3d mapped = Transformed(State().texture, {s, t});
    State().texCoord = {float(mapped.x), float(mapped.y)};
}

void TexCoord2f(float s, float t) {
    TexCoord2d(s, t);
}

GLEntryTable MatrixTable() {
    // Entries not named here, such as those for normals and colours, keep the default that ignores
    // the call.
    return {.matrixMode = MatrixMode,
            .loadIdentity = LoadIdentity,
            .pushMatrix = PushMatrix,
            .popMatrix = PopMatrix,
            .rotatef = Rotatef,
            .scalef = Scalef,
            .multMatrixd = MultMatrixd,
            .loadMatrixd = LoadMatrixd};
}

void EmptyStack(MatrixStack& stack, const char* complaint) {
    if (!stack.empty())
        DebugLogWrite("GLGenerateGeom: %s matrix! %d\n", complaint, int(stack.size()));
    stack.clear();
}

} // namespace

void ResetBounds() {
    End();
    State().bounds.Reset();
}

void InitBoundsTable(GLEntryTable& table) {
    table = MatrixTable();
    table.vertex3dv = BoundsVertex3dv;
}

const BoundingBox& GetBounds() {
    return State().bounds;
}

void InitSurfaceTable(GLEntryTable& table, Surface& surface) {
    // Held as a bare pointer until EndSurface, so the surface must outlive the recording.
    State().target = &surface;
    State().texCoord = {};
    table = MatrixTable();
    table.vertex3dv = SurfaceVertex3dv;
    table.vertex3fv = SurfaceVertex3fv;
    table.begin = BeginPrimitive;
    table.end = EndPrimitive;
    if (surface.texCoords) {
        table.texCoord2f = TexCoord2f;
        table.texCoord2d = TexCoord2d;
    }
}

void EndSurface() {
    EndPrimitive();
    if (const Surface* surface = std::exchange(State().target, nullptr); surface && surface->texCoords) {
        // No coordinates at all is accepted. Any other mismatch is only logged, and the surface
        // stays as it is.
        const int count = surface->texCoords->Amount();
        if (count != 0 && count != int(surface->Amount()))
            DebugLogWrite("GLGenerateGeom: wrong tex coord count: %d != %d\n", int(surface->Amount()), count);
    }
    End();
}

void End() {
    Recorder& state = State();
    if (std::exchange(state.droppedVertices, false))
        DebugLogWrite("Warning: Unprocessed geometry when calling GetGeometry\n");
    EmptyStack(state.modelView, "unpopped modelview");
    EmptyStack(state.texture, "unpopped texture");
    EmptyStack(state.other, "used unknown");
    // MatrixMode may have left another stack selected, and the next recording would then begin on
    // that one.
    state.current = &state.modelView;
}

} // namespace ZanLib::GLGenerateGeom
