/*
 * Shows an editor through the installed embedder; with no embedder, or when it gives a null pane,
 * the flags are set back from widget to window before the editor is shown.
 */
#include "GUI/Settings/EditorPanes.h"

#include <QWidget>

namespace ZanLib {
namespace {

PaneEmbedder& Embedder() {
    static PaneEmbedder embedder;
    return embedder;
}

} // namespace

void SetPaneEmbedder(PaneEmbedder embedder) {
    Embedder() = std::move(embedder);
}

QWidget* ShowInPane(QWidget& editor, const char* title) {
    if (Embedder()) {
        editor.setWindowFlags(Qt::Widget);
        if (QWidget* pane = Embedder()(editor, title)) {
            editor.show();
            return pane;
        }
    }
    editor.setWindowFlags(Qt::Window);
    editor.show();
    editor.raise();
    return nullptr;
}

} // namespace ZanLib
