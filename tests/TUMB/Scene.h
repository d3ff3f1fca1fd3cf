/*
 * Gives the simulator tests a scene with its own clock and floor, bodies that reveal protected
 * state, and makers of spheres and cubes. A scene does not add its floor by itself, so tests can
 * leave it out or call a collision routine on it directly. Objects are added by address and must
 * stay where they are while the scene uses them.
 */
#pragma once

#include "TUMB/Shapes/Convex.h"
#include "TUMB/Shapes/Cylinder.h"
#include "TUMB/Shapes/GroupObject.h"
#include "TUMB/Shapes/HalfSpace.h"
#include "TUMB/Shapes/Sphere.h"
#include "TUMB/Simulator.h"

#include <gtest/gtest.h>

namespace TUMB_Base3D {

// Googletest finds this by the namespace of `BVector`, so it must stay in that one; elsewhere,
// failures would show raw bytes.
inline void PrintTo(const BVector& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace TUMB_Base3D

/// A simulator without air drag whose clock is the simulated time, and a floor at z = 0 to add to it.
struct Scene : TUMB_Simulator {
    Scene() {
        Disable(TUMB_FEATURE_AIR_DRAG);
        // The clock holds the address of this scene, so a copied scene would still read the time
        // of the first.
        SetClock([this] { return time; });
        floor.SetBoundingBox({-100, -100, -100}, {100, 100, 0});
    }

    void Run(double seconds) {
        constexpr double kFrame = 0.02;
        // Ending half a frame early keeps rounding errors in `time` from adding or losing a frame:
        // 1 second is 50 frames.
        for (const double end = time + seconds - kFrame / 2; time < end; time += kFrame)
            SimulateTimeStep(kFrame);
    }

    /// How many pairs one pass looks at.
    int TestedPairs() {
        int tested = 0;
        CollideObjectsAdvanced(0, tested);
        return tested;
    }

    [[nodiscard]] BVector Up() const { return m_vUp; }
    [[nodiscard]] DispatchEntry CollideEntry(int first, int second) const { return m_CollideMatrix[first][second]; }
    [[nodiscard]] int ObjectTypes() const { return m_nObjectTypes; }

    double time = 0;
    TUMB_HalfSpace floor;
};

/// A unit cube of water that shows what the simulator keeps on it.
struct Block : TUMB_Convex {
    explicit Block(const BVector& center) {
        // The volume is 1 and the density that of water, so a block weighs 1000.
        CreateBox(1, 1, 1, 1);
        SetMassCenter(center);
    }

    [[nodiscard]] double StackMass() const { return m_dStackMass; }
    [[nodiscard]] int Score() const { return m_nRestContacts; }
    void SetScore(int score) { m_nRestContacts = score; }
    [[nodiscard]] int Pairs() const { return m_Overlaps.GetSize(); }
    void MarkPairsCollided() {
        for (TUMB_OverlapInfo& pair : m_Overlaps)
            pair.m_bCollided = true;
    }
};

inline TUMB_Sphere SphereAt(const BVector& center, const BVector& velocity = {}) {
    TUMB_Sphere sphere;
    sphere.SetMassCenter(center);
    sphere.SetVelocity(velocity);
    // Momentum equals velocity only because a new sphere has mass 1; with another mass the two
    // would have to differ.
    sphere.SetLinearMomentum(velocity);
    return sphere;
}

inline TUMB_Convex CubeAt(const BVector& center, double density = 1) {
    TUMB_Convex cube;
    // The mass is 1000 times the density: 0.001 gives 1, and 0 gives a cube without mass.
    cube.CreateBox(1, 1, 1, density);
    cube.SetMassCenter(center);
    return cube;
}
