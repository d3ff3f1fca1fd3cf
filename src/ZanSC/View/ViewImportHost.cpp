#include "ZanSC/View/ViewImportHost.h"

#include "Sc/Model/SCFile.h"
#include "Sc/Paths/ViewpointList.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

SCFile* ViewImportHost::ViewModel() {
    return View::IsReady() ? theView->map : nullptr;
}

bool ViewImportHost::ImportModelFile(SCFile& model, const std::string& path, std::string& error) {
    if (!ImportFile_Sc(model, path, error))
        return false;
    ExportOptions& options = ExportOptions::Global();
    if (options.includeViewpoints)
        for (const String& file : ListPathFilesBeside(path))
            options.viewpointFiles.Append(file);
    return true;
}

void ViewImportHost::RefreshAfterImport(bool wasEmpty, const BoundingBox& imported) {
    if (!View::IsReady())
        return;
    View& view = *theView;
    // New ground is sorted into squares, new materials get their textures, and the viewports' groups may name new
    // groups. The lists of new objects are compiled by the next frame.
    view.Update(UpdateFlag::GroundSquares | UpdateFlag::Textures | UpdateFlag::Geometry);
    if (wasEmpty) {
        view.direction = Point3d(0, 1, -0.5).Normalized();
        view.DirectionToAngles();
    }
    if (imported.IsSet())
        view.ZoomToBox(&imported, wasEmpty);
    if (wasEmpty && view.navigator)
        view.navigator->ClearHistory();
}

void ViewImportHost::RunDeferredActions() {
    if (runDeferredActions)
        runDeferredActions();
}

} // namespace ZanLib
