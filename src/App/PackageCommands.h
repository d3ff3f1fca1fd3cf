#pragma once

#include "ZanSC/Package/ViewerPackage.h"

namespace ZanLib {

/// What a viewer package takes of the running program: the shown model, the settings, the view's sounds and the
/// program's own files.
[[nodiscard]] PackageSources CurrentPackageSources();

/// The File menu's "Export viewer package..." and "Upload to web service...".
void ExportViewerPackageCommand();
void OpenHarlLiveExportDialog();

} // namespace ZanLib
