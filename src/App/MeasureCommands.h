#pragma once

namespace ZanLib {

/// The measuring commands of the Tools menu. Each asks in a dialog, computes without a window, and shows a report.
void RunTinVolumeCommand();
void RunQuantityCommand();
/// Has the user click the ground and tells the area of the region of one material round the triangle clicked.
void RunAreaOfSelectionCommand();
void RunClashCommand();
/// Clash detection, with the "Clash Detection" dialog or else of everything against everything.
void RunClashDetectionDialog(bool showDialog);

/// Whether the progress window shows only while the user picks in the view, which must then go on drawing.
[[nodiscard]] bool IsWaitingForPick();

/// Opens the modeless "Cross Section View" and has the user draw the line to cut along.
void ShowCrossSectionCommand();

} // namespace ZanLib
