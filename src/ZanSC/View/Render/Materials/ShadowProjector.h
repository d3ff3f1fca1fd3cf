#pragma once

#include "GeomEnts/Point3d.h"

#include <array>

namespace ZanLib {

/// What geometry needs of the shadow map in order to receive shadows. This one casts none; the shadow map derives from
/// it and enters itself as the view's `shadowProjector`.
class ShadowProjector {
public:
    /// The rows of a matrix.
    using Planes = std::array<std::array<float, 4>, 4>;

    virtual ~ShadowProjector() = default;

    [[nodiscard]] static ShadowProjector& None() {
        static ShadowProjector none;
        return none;
    }

    /// Calls `draw` in the light of the shade and, while there are shadows, again for the places that the sun reaches.
    /// During the second call the view's `shadowReceivingPass` is set.
    template <class Draw>
    void DrawReceiver(Draw&& draw) {
        SetShadowLightState();
        draw();
        if (!IsActive())
            return;
        BeginProjection();
        draw();
        EndProjection();
    }

    [[nodiscard]] virtual bool IsActive() const { return false; }
    virtual void SetShadowLightState() {}
    virtual void BeginProjection() {}
    virtual void EndProjection() {}

    /// Where the shadows' light stands, in model coordinates.
    [[nodiscard]] virtual Point3d LightPosition() const { return {0, 0, 1}; }

    /// Takes model coordinates to those of the shadow texture.
    [[nodiscard]] virtual Planes TexturePlanes() const {
        return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    }
};

} // namespace ZanLib
