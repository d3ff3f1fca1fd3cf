#pragma once

namespace ZanLib {

/// Shows the summary of the model that the view shows: its file, metadata, extents and what it holds and draws.
void ShowModelInformationCommand();

/// Shows, for each material in use, its texture file, whether it was found and what it takes in memory.
void ShowTextureReportCommand();

} // namespace ZanLib
