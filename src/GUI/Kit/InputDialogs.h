#pragma once

#include "General/Prompts.h"

#include <QDialog>

#include <vector>

class QListWidget;

namespace ZanLib {

/// A dialog of labelled text fields, field buttons and check boxes, grouped in frames. What is typed and ticked reaches
/// `form` at once, so it holds the last state after Cancel too. `exec` gives 1 for OK and 2 for Cancel. Field i is
/// control 100 + i, its button 200 + i, check box j 300 + j.
class InputFormDialog : public QDialog {
    Q_OBJECT

public:
    /// `form` must outlive the dialog.
    explicit InputFormDialog(InputForm& form, QWidget* parent = nullptr);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* AddField(std::size_t index, QWidget* parent);

    InputForm& m_form;
    std::vector<QWidget*> m_fields;
};

/// Lets the user pick one entry, or several when `question.several`. After OK `question.selected` holds the chosen
/// positions in list order. The list is control 15.
class ListChooserDialog : public QDialog {
    Q_OBJECT

public:
    /// `question` must outlive the dialog.
    explicit ListChooserDialog(ListQuestion& question, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    /// A long list on a small screen is cut to the screen.
    void showEvent(QShowEvent* event) override;

private:
    ListQuestion& m_question;
    QListWidget* m_list;
};

/// Turns "Text (*.txt)|*.txt||" into the filter text of a file dialog.
[[nodiscard]] QString FileDialogFilter(std::string_view filter);

} // namespace ZanLib
