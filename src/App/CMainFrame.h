#pragma once

#include "App/Commands.h"

#include <QMainWindow>
#include <QTimer>

#include <vector>

class QAction;
class QDockWidget;
class QMenu;

namespace ZanLib {

class CZanSCDlg;
class ViewPane;

/// The one main window: the menus, the view in its centre and the control window docked above it. While it exists, a
/// switch of language translates its English texts.
class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    /// The size of the window until the user has given it another.
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 720;

    CMainFrame();
    /// The main window, if there is one.
    [[nodiscard]] static CMainFrame* Find();
    ~CMainFrame() override;

    [[nodiscard]] ViewPane& Pane() { return *m_pane; }
    [[nodiscard]] CZanSCDlg& ControlWindow() { return *m_control; }

    /// Shows each command's state: enabled, and checked.
    void RefreshMenuState();
    /// Hides the menu bar, the control window and the panes; the keys still work.
    void HideControlBar(bool hide);
    [[nodiscard]] bool IsControlBarHidden() const { return m_barHidden; }
    void SetFullScreen(bool on);

    /// Puts another program's window into a new pane titled `title` (translated), docked beside the view, and shows it.
    /// Gives the pane's index among the hosted panes, or -1 if the window cannot be taken in.
    int DockForeignWindow(unsigned long window, const char* title);
    /// Puts one of our widgets into the pane named `title` (translated), made on first use. Unless `hidden`, the pane
    /// shows.
    QDockWidget& EmbedWindow(QWidget& widget, const char* title, bool hidden);
    [[nodiscard]] const std::vector<QDockWidget*>& HostedPanes() const { return m_hostedPanes; }

    /// The places of the panes and the window, kept from run to run in the per-user store.
    void SaveLayout() const;
    void RestoreLayout();
    void ResetLayout();

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Keys typed into a pane or the control window belong to them: the shortcuts that the view's keys share with the
    /// menus work there only with Control or Alt, or on a function key.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    /// The entries of a submenu of choices, as they are when it opens.
    void FillChoices(QMenu& menu, const Command& command);
    /// The widget is deleted when it closes, and its pane goes once the widget has gone and none took its place.
    void TakePaneAwayWithItsContents(QDockWidget& pane, QWidget& widget);
    /// The widget lies in this window or in one of its floating panes, outside the view.
    [[nodiscard]] bool IsInAPane(const QWidget& widget) const;

    ViewPane* m_pane;
    CZanSCDlg* m_control;
    std::vector<std::pair<const Command*, QAction*>> m_actions;
    QTimer m_menuTimer;
    bool m_barHidden = false;
    bool m_barHiddenBeforeFullScreen = false;
    QByteArray m_firstLayout;
    std::vector<QDockWidget*> m_hostedPanes;
};

} // namespace ZanLib
