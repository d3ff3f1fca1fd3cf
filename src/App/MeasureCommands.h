#pragma once

namespace ZanLib {

/// The measuring commands of the Tools menu. Each asks in a dialog, computes without a window, and shows a report.
void RunTinVolumeCommand();
void RunQuantityCommand();
void RunClashCommand();

/// Opens the modeless "Cross Section View" and has the user draw the line to cut along.
void ShowCrossSectionCommand();

} // namespace ZanLib
