#pragma once

#include <QDockWidget>

#include <vector>

class QAction;
class QBoxLayout;
class QLabel;
class QToolBar;

namespace ZanLib {

/// The control window: a dock with the toolbar and the view's statistics.
///
/// The toolbar is made of two groups of buttons, which stand side by side when the window is wide enough for both and
/// one above the other when it is not, so that no button is hidden behind an overflow arrow.
class CZanSCDlg final : public QDockWidget {
    Q_OBJECT

public:
    explicit CZanSCDlg(QWidget* parent);

    /// Adds a button for the action; `newGroup` puts it and those after it into the second group.
    void AddToolButton(QAction& action, bool newGroup);
    [[nodiscard]] std::vector<const QToolBar*> ToolBars() const { return {m_toolBars[0], m_toolBars[1]}; }
    void ShowStatistics(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeToolBars();

    QToolBar* m_toolBars[2];
    int m_filling = 0; ///< The group that takes new buttons.
    QBoxLayout* m_toolBarRow;
    QLabel* m_statistics;
};

} // namespace ZanLib
