/*
 * Passes the view's camera changes on to the remote dispatcher, and clears the remote object
 * callbacks when the watch is made and when the model closes or changes.
 */
#include "ZanSC/Remote/RemoteViewWatch.h"

#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/View/Render/Lines/AnnotationLines.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

RemoteViewWatch::RemoteViewWatch(View& view) : ViewFeature(view) {
    ClearRemoteObjectCallBacks(true);
}

void RemoteViewWatch::OnCameraChanged() {
    if (RemoteDispatcher* remote = RemoteDispatcher::Current())
        remote->NotifyCameraListeners();
}

void RemoteViewWatch::OnModelClosing() {
    ClearRemoteObjectCallBacks(true);
}

void RemoteViewWatch::OnModelChanged() {
    ClearRemoteObjectCallBacks(false);
}

void WatchViewForRemote() {
    RemoteDispatcher* remote = RemoteDispatcher::Current();
    // A view that already has the watch is left alone, so repeated calls add neither it nor the
    // lines twice.
    if (!theView || !remote || theView->FindFeature<RemoteViewWatch>())
        return;
    theView->AddFeature<RemoteViewWatch>();
    theView->AddFeature<AnnotationLines>(remote->SharedAnnotationLines());
}

} // namespace ZanLib
