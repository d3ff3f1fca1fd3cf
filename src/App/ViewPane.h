#pragma once

#include "ZanSC/View/ViewHost.h"

#include <QWidget>

class QWindow;

namespace ZanLib {

/// The main window's centre: it holds the render window, takes the focus when the view is clicked and hands the keys
/// that no menu item takes to the view. Held keys are let go when the focus leaves. Before the main window handles a
/// key, the view takes what the user did in the render window until then, so that a click ends a flight before a key
/// pressed after it starts the next one.
class ViewPane final : public QWidget {
    Q_OBJECT

public:
    explicit ViewPane(QWidget* parent);

    /// Takes in the render window, which keeps its own mouse input.
    void Embed(NativeWindow window);
    void Release();

    /// The key as `View::OnKeyboard` takes it: a character, or a special key with `special`. False for a key that the
    /// view has no use for.
    static bool Translate(int qtKey, const QString& text, int& key, bool& special);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void HandKey(QKeyEvent* event, bool released);
    void WatchKeysOfMainWindow();

    QWindow* m_window = nullptr;
    QWidget* m_container = nullptr;
    QWindow* m_watchedKeys = nullptr; ///< The main window's, whose keys wait for the render window's input.
};

} // namespace ZanLib
