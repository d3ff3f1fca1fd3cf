#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// Tells the remote peers of the view's changes: the camera listeners after every camera update, and it forgets the
/// objects' menu entries and the waiting work when the model goes.
class RemoteViewWatch final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;
    void OnCameraChanged() override;
    void OnModelClosing() override;
};

/// Puts the watch, and the drawing of the peers' lines, on the current view, once. Without a view or a dispatcher
/// it does nothing.
void WatchViewForRemote();

} // namespace ZanLib
