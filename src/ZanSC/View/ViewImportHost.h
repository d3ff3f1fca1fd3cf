#pragma once

#include "Sc/Plugins/ModelImporter.h"

#include <functional>

namespace ZanLib {

/// What an import asks of the program's view: its model, the textures, ground squares and group filters after new
/// content came in, and a camera that frames it. Each call asks `View::IsReady`, so it may be installed before the
/// view exists. Main thread only.
class ViewImportHost final : public ImportHost {
public:
    /// Runs what remote requests queued for after an import; unset, nothing.
    std::function<void()> runDeferredActions;

    SCFile* ViewModel() override;
    /// Also lists the viewpoint files beside the model for an export that takes them.
    bool ImportModelFile(SCFile& model, const std::string& path, std::string& error) override;
    /// An empty model turns to look along +y and down, jumps to the new content and starts its history there; any
    /// other flies to it.
    void RefreshAfterImport(bool wasEmpty, const BoundingBox& imported) override;
    void RunDeferredActions() override;
};

} // namespace ZanLib
