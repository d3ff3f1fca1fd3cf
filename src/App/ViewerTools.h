#pragma once

namespace ZanLib {

class Animation;
class PathStatus;
class ViewerTools;
class ViewpointList;

/// The viewpoints, movement paths, animations and picture outputs of the view, as the commands reach them.
///
/// `StartViewerTools` makes them once the view has started, as a feature of the view, which owns them. They then
/// record and play the camera, step the animation with the view's timer and put their status texts over the view.
/// Main thread only.
void StartViewerTools();

/// Null until `StartViewerTools`, and after the view is gone.
[[nodiscard]] ViewerTools* Tools();

// What the commands of the table call. Each does nothing without the tools.

void ToggleViewpointPalette();
/// Gives the palette's columns their first widths, for "Reset windows".
void ResetViewpointColumnWidths();
[[nodiscard]] bool IsViewpointPaletteShown();
[[nodiscard]] bool HasViewpoints();
/// While the edit dialog of a viewpoint waits for a click in the view that places its marker.
[[nodiscard]] bool IsPickingMarker();
void NextViewpoint();
void PreviousViewpoint();

/// Asks for the name of a new movement path, records it and keeps it among the viewpoints.
void SavePathFromPalette();
[[nodiscard]] bool CanSavePathFromPalette();
void RecordMovementPath();
void StopRecordingPath();
[[nodiscard]] bool IsRecordingPath();
[[nodiscard]] bool HasRecordedPath();
void SaveMovementPath();
void PlayMovementPath();
void PauseMovementPath();
void StopMovementPath();
[[nodiscard]] bool IsPlayingPath();
[[nodiscard]] bool IsPathPaused();
/// Plays the path that the player holds, with its options, and starts stepping it. False if it did not start.
bool PlayLoadedPath(bool quiet);
/// Space pauses or continues a playback, and Escape ends it or a recording. False for a key that they leave alone.
bool HandlePathKey(int key);

void LoadAnimationFilesCommand();
void RestartAnimations();
void PauseAnimations();
void StopAnimations();
[[nodiscard]] bool HasAnimation();
[[nodiscard]] bool AreAnimationsPaused();

// What the remote requests reach. Null without the tools; with `create` an animation is made when there is none.

[[nodiscard]] ViewpointList* RemoteViewpoints();
[[nodiscard]] PathStatus* RemotePlayer();
[[nodiscard]] Animation* RemoteAnimation(bool create);

void PrintViewCommand();
void SaveImageCommand();
void SaveBitmapCommand();
void SaveMetafileCommand();
void CopyViewCommand();

} // namespace ZanLib
