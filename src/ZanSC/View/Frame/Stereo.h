#pragma once

#include "ZanSC/View/Frame/EyeCamera.h"

namespace ZanLib {

class View;
struct StereoState;

/// Loads the model-view and projection matrices of `eye`, or of the camera itself for `Eye::Mono`. False, with nothing
/// changed, for a stereo type that is not known.
bool StereoCamera(const StereoState& stereo, Eye eye, const EyeCamera& camera);

/// Eases the focus towards what the last frame showed in the middle of the first viewport.
void MeasureStereoFocusDistance(View& view);

} // namespace ZanLib
