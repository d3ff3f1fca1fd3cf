#pragma once

#include <functional>

class QWidget;

namespace ZanLib {

/// Puts an editor into a pane of the main window, titled `title` (English), and shows it; gives the pane. The
/// application installs it; without one, or when it gives null, an editor opens as a window of its own.
using PaneEmbedder = std::function<QWidget*(QWidget& editor, const char* title)>;

void SetPaneEmbedder(PaneEmbedder embedder);

/// Shows `editor` in its pane, or as a window. Gives the pane, or null.
QWidget* ShowInPane(QWidget& editor, const char* title);

} // namespace ZanLib
