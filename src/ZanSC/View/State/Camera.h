#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

/// Where the viewer stands and looks, in model coordinates: world coordinates minus the model's origin.
struct Camera {
    static constexpr double kSteepestPitch = 89.99;

    Point3d position;
    Point3d direction; ///< Of unit length.
    Point3d up = {0, 0, 1};
    double pitch = 0;          ///< Degrees; positive looks down.
    double heading = -20;      ///< Degrees, counter-clockwise from +y.
    double fieldOfView = 0.67; ///< Radians. It counts only while there is no viewport.
    double zScale = 1;         ///< Stretches the drawn scene upwards.

    float horizonDistance = 5000; ///< The radius of the sky dome.
    float groundHeight = 0;       ///< Of the ground plane: a metre below the model.
    bool nearFixed = false;       ///< Keeps the automatic near distance at its least.

    /// Sets `direction` from `heading` and `pitch`, after limiting the pitch.
    void AnglesToDirection();

    /// Normalises `direction`, which becomes +x if it is zero, and sets `heading` and `pitch` from it.
    void DirectionToAngles();
};

/// How the two eyes' pictures differ.
struct StereoState {
    enum Type : int { ShiftedFrustums = 1, TurnedEyes = 2, TurnedEyesAlternative = 3 };

    bool stereo = false; ///< Quad-buffer stereo. It is settled when the window is made.
    bool swapEyes = false;
    bool stereoDebug = false; ///< Shows the focus point.
    int stereoType = ShiftedFrustums;
    double ocularDistance = 0.035; ///< Metres from the camera to each eye.
    double stereoFocusSpeed = 6;
    double outwardDisplacement = 1.5;
    double oculusRenderScale = 1.25;

    double focusDistance = 10; ///< Where the two pictures coincide.
    Point3d focusPoint;
    double measuringSeconds = 0; ///< How long it last took to find the focus.
};

} // namespace ZanLib
