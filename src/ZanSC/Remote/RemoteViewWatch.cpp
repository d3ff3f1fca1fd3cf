#include "ZanSC/Remote/RemoteViewWatch.h"

#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

void RemoteViewWatch::OnCameraChanged() {
    if (RemoteDispatcher* remote = RemoteDispatcher::Current())
        remote->NotifyCameraListeners();
}

void RemoteViewWatch::OnModelClosing() {
    if (RemoteDispatcher* remote = RemoteDispatcher::Current())
        remote->ClearObjectCallBacks(true);
}

void WatchViewForRemote() {
    if (theView && !theView->FindFeature<RemoteViewWatch>())
        theView->AddFeature<RemoteViewWatch>();
}

} // namespace ZanLib
