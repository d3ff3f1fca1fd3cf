#pragma once

#include "General/Progress.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ZanLib {

/// The time line of a progress window: the position, the time used and the time that remains at this pace.
[[nodiscard]] std::string ProgressTimeLine(double position, double secondsUsed);

/// The window of a `Progress`: status text, bar, time line, Cancel and an extra button. While long work pumps events
/// through it, only this window takes the user's input. Main thread only.
class ProgressWindow : public QDialog, public ProgressDisplay {
    Q_OBJECT

public:
    /// Installs itself as the display of `progress`, which must outlive it, and removes itself when it goes.
    explicit ProgressWindow(Progress& progress, QWidget* parent = nullptr);
    ~ProgressWindow() override;

    /// Puts the window in its place as it opens; false keeps it hidden, as if the work showed no window. Without
    /// one, the window is centred on its parent.
    using Placement = std::function<bool(QWidget& window)>;
    void SetPlacement(Placement placement) { m_placement = std::move(placement); }

    void Open() override;
    void Close() override;
    void Redraw(const ProgressState& state) override;
    /// Lets Qt work, at most once in 10 ms.
    void ProcessEvents() override;

    /// Escape and the window manager's close count as Cancel, and only while Cancel is shown.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshTimeLine(const ProgressState& state);

    Progress& m_progress;
    QLabel* m_text;
    QProgressBar* m_bar;
    QLabel* m_timeLine;
    QPushButton* m_extra;
    QPushButton* m_cancel;
    QTimer* m_tick;
    Placement m_placement;
    bool m_cancelShown = false;
    int m_pumping = 0;
    std::int64_t m_lastPump = INT64_MIN / 2;
};

} // namespace ZanLib
