#pragma once

// The library's classes lie in the global namespace and use its value types by their short names.

#include "TUMB/Base3D/Quaternion.h"
#include "TUMB/Base3D/Segment.h"

using TUMB_Base3D::B3x3Matrix;
using TUMB_Base3D::BOrientation;
using TUMB_Base3D::BQuaternion;
using TUMB_Base3D::BSegment;
using TUMB_Base3D::BVector;
using TUMB_Base3D::TIM_KEEP;
using TUMB_Base3D::TIM_SHAPE;
using TUMB_Base3D::TInertiaTensorMode;
