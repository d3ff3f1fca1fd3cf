#pragma once

#include <cstdint>

namespace ZanLib {

/// The OpenGL values that pass through a `GLEntryTable`.
namespace GLValue {
enum : uint32_t { LineStrip = 3, TriangleStrip = 5, TriangleFan = 6, ModelView = 0x1700, Texture = 0x1702 };
}

/// Where a tube's geometry goes: to OpenGL's own functions, or to a recorder. An entry that is not set ignores its
/// calls; none may be null.
struct GLEntryTable {
    template <class... Arguments>
    static void Ignore(Arguments...) {}

    void (*vertex3dv)(const double*) = Ignore;
    void (*vertex3fv)(const float*) = Ignore;
    void (*normal3dv)(const double*) = Ignore;
    void (*normal3fv)(const float*) = Ignore;
    void (*begin)(uint32_t mode) = Ignore;
    void (*end)() = Ignore;
    void (*color3fv)(const float*) = Ignore;
    void (*matrixMode)(uint32_t mode) = Ignore;
    void (*loadIdentity)() = Ignore;
    void (*pushMatrix)() = Ignore;
    void (*popMatrix)() = Ignore;
    void (*rotatef)(float degrees, float x, float y, float z) = Ignore;
    void (*scalef)(float x, float y, float z) = Ignore;
    void (*multMatrixf)(const float*) = Ignore;
    void (*multMatrixd)(const double*) = Ignore;
    void (*loadMatrixf)(const float*) = Ignore;
    void (*loadMatrixd)(const double*) = Ignore;
    void (*texCoord2f)(float s, float t) = Ignore;
    void (*texCoord2d)(double s, double t) = Ignore;
};

} // namespace ZanLib
