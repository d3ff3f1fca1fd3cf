#pragma once

#include "General/MessageBox.h"

#include <QDialog>

#include <vector>

class QAbstractButton;
class QPlainTextEdit;

namespace ZanLib {

/// The program's message box: a selectable, scrollable text that the box sizes itself to, one set of buttons, an
/// optional icon, Help button and never-show check box. `exec` gives the identifier of the button that ended it (the
/// values of `BoxResult`); Escape and the window's close give 2. Main thread only.
class MessageBoxDialog : public QDialog {
    Q_OBJECT

public:
    /// `request` is copied, apart from `neverShowAgain`, which must outlive the box.
    explicit MessageBoxDialog(const BoxRequest& request, QWidget* parent = nullptr);

    /// The buttons, in order from the left.
    [[nodiscard]] const std::vector<QAbstractButton*>& Buttons() const { return m_buttons; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddButtons(std::uint32_t flags);
    void Press(int id);
    void SizeTextToContents(const QString& text, bool fixedFont);
    [[nodiscard]] QAbstractButton* OpeningFocus() const;

    std::uint32_t m_flags;
    QString m_helpTarget;
    QPlainTextEdit* m_text;
    std::vector<QAbstractButton*> m_buttons;
    QAbstractButton* m_focusOnOpening = nullptr;
};

} // namespace ZanLib
