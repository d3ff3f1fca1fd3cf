#pragma once

namespace ZanLib {

/// Shows the summary of the model that the view shows: its file, metadata, extents and what it holds and draws.
void ShowModelInformationCommand();

} // namespace ZanLib
