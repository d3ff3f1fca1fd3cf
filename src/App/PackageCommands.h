#pragma once

#include "ZanSC/Package/ViewerPackage.h"

namespace ZanLib {

/// What a viewer package takes of the running program: the shown model, the settings, the view's sounds and the
/// program's own files. Without `withSounds` the sound system is left as it is and no sounds are listed.
[[nodiscard]] PackageSources CurrentPackageSources(bool withSounds = true);

/// The File menu's "Export viewer package..." and "Upload to web service...".
void ExportViewerPackageCommand();
void OpenHarlLiveExportDialog();

} // namespace ZanLib
