#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// Tells the remote peers of the view's changes: the camera listeners after every camera update. It forgets the
/// objects' menu entries and the waiting work when it comes onto a new view and when the model goes, and the menu
/// entries alone when the model changes as a whole.
class RemoteViewWatch final : public ViewFeature {
public:
    explicit RemoteViewWatch(View& view);
    void OnCameraChanged() override;
    void OnModelClosing() override;
    void OnModelChanged() override;
};

/// Puts the watch, and the drawing of the peers' lines, on the current view, once. Without a view or a dispatcher
/// it does nothing.
void WatchViewForRemote();

} // namespace ZanLib
