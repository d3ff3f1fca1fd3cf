#pragma once

#include <QDockWidget>

class QLabel;
class QToolBar;

namespace ZanLib {

/// The control window: a dock with the toolbar and the view's statistics.
class CZanSCDlg final : public QDockWidget {
    Q_OBJECT

public:
    explicit CZanSCDlg(QWidget* parent);

    [[nodiscard]] QToolBar& ToolBar() { return *m_toolBar; }
    void ShowStatistics(const QString& text);

private:
    QToolBar* m_toolBar;
    QLabel* m_statistics;
};

} // namespace ZanLib
