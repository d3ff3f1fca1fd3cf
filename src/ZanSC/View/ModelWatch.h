#pragma once

#include "Sc/Model/Seams/ModelObserver.h"
#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// Keeps the view and the model in step: it tells the view what happens to the model, and the model where the camera
/// is.
class ModelWatch final : public ViewFeature, private ModelObserver {
public:
    using ViewFeature::ViewFeature;

private:
    void OnCameraChanged() override;

    void OnObjectAdded(SCObject& object) override;
    void OnObjectRemoving(SCObject& object) override;
    void OnModelClearing(SCFile&) override;
    void OnModelReplaced(SCFile&) override;
    void OnRedrawNeeded() override;
    void OnShowInfo(SCObject& object, const SCInfo& info, std::uint32_t) override;
};

} // namespace ZanLib
