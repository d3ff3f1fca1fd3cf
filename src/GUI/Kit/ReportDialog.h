#pragma once

#include "General/MessageBox.h"

#include <QDialog>

#include <string>
#include <string_view>

namespace ZanLib {

/// The window that shows the report of a failed assertion or of a crash, from which the user can send or save it.
/// `exec` gives the identifier of the button that ended it: 1 (OK, or Quit application) or 2 (Try to continue, or
/// Escape). Main thread only.
class ReportDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Assertion, Crash };

    ReportDialog(Kind kind, std::string_view report, QWidget* parent = nullptr);

    /// The Debug button of an assertion report was pressed.
    [[nodiscard]] bool BreakRequested() const { return m_breakRequested; }

    void reject() override;

protected:
    /// A window wider or taller than the screen is cut to it.
    void showEvent(QShowEvent* event) override;

private:
    void OnDebug();

    Kind m_kind;
    std::string m_report;
    bool m_breakRequested = false;
};

} // namespace ZanLib
