/*
 * Holds two question dialogs and the conversion of a Windows-style file filter to Qt's form.
 * InputFormDialog builds its controls from an InputForm and writes each change straight back into
 * it, while ListChooserDialog changes its question only on OK. Controls are tied to the form by
 * index, so its fields and checks must not be added, removed or reordered while the dialog exists.
 * Both dialogs end with 1 for OK and 2 for Cancel.
 */
#include "GUI/Kit/InputDialogs.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "Zan/FormatText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

constexpr int kFieldId = 100;
constexpr int kFieldButtonId = 200;
constexpr int kCheckId = 300;
constexpr int kListId = 15;
constexpr int kOk = 1;
// QDialog::Rejected is 0, so both dialogs override reject to make Escape and closing the window
// give 2 as well.
constexpr int kCancel = 2;

// The field must be one of the two kinds that AddField creates, since whatever is not a QLineEdit
// is cast unchecked.
void SetTextOf(QWidget* field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(field)->setPlainText(text);
}

/// Runs of neighbours that share a group number other than 0 share a frame.
class GroupedLayout {
public:
    GroupedLayout(QWidget& dialog, QVBoxLayout& outer, const std::vector<std::string>& captions)
        : m_dialog(dialog), m_outer(outer), m_captions(captions) {}

    /// The widget that the entry's controls belong in.
    QWidget* Enter(int group) {
        // A new frame starts when the number changes, not once per number: groups 1, 1, 0, 1 give
        // two frames, the second for the last entry alone. Entries of group 0 go straight into the
        // dialog.
        if (group != m_group) {
            m_group = group;
            m_frame = nullptr;
            if (group != 0) {
                // Captions are used up in the order of the frames, whatever their group numbers.
                // Once they run out, a frame of group 3 is headed "[group 3]", subject to
                // translation.
                const std::string caption =
                    m_nextCaption < m_captions.size() ? m_captions[m_nextCaption] : FormatText(Tr("[group %i]"), group);
                ++m_nextCaption;
                m_frame = new QGroupBox(ToQt(caption), &m_dialog);
                new QVBoxLayout(m_frame);
                m_outer.addWidget(m_frame);
            }
        }
        return m_frame ? static_cast<QWidget*>(m_frame) : &m_dialog;
    }

    // The widget lands in the frame chosen by the last Enter, so Enter must be called first for
    // each entry.
    void Add(QWidget* widget) {
        (m_frame ? static_cast<QVBoxLayout*>(m_frame->layout()) : &m_outer)->addWidget(widget);
    }
    void Add(QLayout* layout) {
        (m_frame ? static_cast<QVBoxLayout*>(m_frame->layout()) : &m_outer)->addLayout(layout);
    }

private:
    QWidget& m_dialog;
    QVBoxLayout& m_outer;
    const std::vector<std::string>& m_captions;
    std::size_t m_nextCaption = 0;
    int m_group = 0;
    QGroupBox* m_frame = nullptr;
};

} // namespace

InputFormDialog::InputFormDialog(InputForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
    setWindowTitle(ToQt(form.title));
    BuildControls();
    // This must follow BuildControls, as only children that exist by now get the filter. Through
    // it the dialog sees their keys before they do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void InputFormDialog::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    GroupedLayout groups(*this, *layout, m_form.groupCaptions);
    for (std::size_t index = 0; index < m_form.fields.size(); ++index) {
        const InputField& field = m_form.fields[index];
        QWidget* parent = groups.Enter(field.group);
        auto* label = new QLabel(ToQt(field.label), parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        groups.Add(label);
        auto* row = new QHBoxLayout;
        // A height of 0 means a field without an input: it shows its label and, if it has one, its
        // button, and its place in `m_fields` stays null.
        if (field.height != 0) {
            QWidget* input = AddField(index, parent);
            label->setBuddy(input);
            row->addWidget(input, 1);
        }
        if (field.onButton) {
            QPushButton* button =
                MakeButton(ToQt(field.buttonCaption), kFieldButtonId + static_cast<int>(index), parent);
            connect(button, &QPushButton::clicked, this, [this, index] {
                // The button's function gets the current value and its result replaces it. Showing
                // the result fires textChanged, which writes the text into the form once more.
                InputField& target = m_form.fields[index];
                target.value = target.onButton(target.value);
                if (index < m_fields.size() && m_fields[index])
                    SetTextOf(m_fields[index], ToQt(target.value));
            });
            row->addWidget(button, 0, Qt::AlignTop);
            if (field.height == 0)
                row->addStretch();
        }
        groups.Add(row);
    }
    // AddField grows the list only as far as the last field with an input. With an input at 0 and
    // a mere button at 1 the size is 1 here, and this adds the missing null.
    m_fields.resize(m_form.fields.size());
    for (std::size_t index = 0; index < m_form.checks.size(); ++index) {
        const InputCheck& check = m_form.checks[index];
        auto* box = new QCheckBox(ToQt(check.caption), groups.Enter(check.group));
        box->setObjectName(QString::number(kCheckId + static_cast<int>(index)));
        box->setChecked(check.checked);
        // `clicked` reports the user's clicks but not calls of setChecked. The new state is stored
        // after onClick, which therefore still finds the old one in the form.
        connect(box, &QCheckBox::clicked, this, [this, index](bool checked) {
            InputCheck& target = m_form.checks[index];
            if (target.onClick)
                target.onClick();
            target.checked = checked;
        });
        groups.Add(box);
    }
    groups.Enter(0);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = MakeButton(m_form.okCaption.empty() ? ToQt(Tr("OK")) : ToQt(m_form.okCaption), kOk, this);
    QPushButton* cancel = MakeButton(ToQt(Tr("Cancel")), kCancel, this);
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumWidth(UnitsAcross(*this, 56));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
    setMinimumWidth(UnitsAcross(*this, 194));
}

// Creates the input of one field, a plain text box if it is taller than one line and a line edit
// otherwise. Its changes go into the form as they are typed, and it is entered in `m_fields` under
// the field's index, where the field's button and showEvent find it.
QWidget* InputFormDialog::AddField(std::size_t index, QWidget* parent) {
    const InputField& field = m_form.fields[index];
    QWidget* input = nullptr;
    if (field.height > InputField::kOneLine) {
        auto* edit = new QPlainTextEdit(ToQt(field.value), parent);
        edit->setMinimumHeight(UnitsDown(*this, field.height));
        // Without this Tab would be typed into the text instead of moving to the next control.
        edit->setTabChangesFocus(true);
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, index, edit] { m_form.fields[index].value = FromQt(edit->toPlainText()); });
        input = edit;
    } else {
        auto* edit = new QLineEdit(ToQt(field.value), parent);
        if (field.secret)
            edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textChanged, this,
                [this, index](const QString& text) { m_form.fields[index].value = FromQt(text); });
        input = edit;
    }
    input->setObjectName(QString::number(kFieldId + static_cast<int>(index)));
    input->setMinimumWidth(UnitsAcross(*this, field.onButton ? 140 : 182));
    // Fields without an input may have been passed over, so the list can be more than one entry
    // short.
    if (m_fields.size() <= index)
        m_fields.resize(index + 1);
    m_fields[index] = input;
    return input;
}

void InputFormDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first field that has an input gets the focus with its text selected, so that typing
    // replaces it. Null entries are fields with only a button.
    for (QWidget* field : m_fields) {
        if (!field)
            continue;
        field->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else
            static_cast<QPlainTextEdit*>(field)->selectAll();
        break;
    }
    ClipRectToMonitor(*this, true);
}

// Gives Escape and Enter their meaning for the whole dialog, whichever child has the focus.
// Returning true stops the key there, so that the control does not act on it a second time.
bool InputFormDialog::eventFilter(QObject* watched, QEvent* event) {
    const DialogKey key = DialogKeyOf(*event);
    if (key == DialogKey::Other)
        return QDialog::eventFilter(watched, event);
    if (key == DialogKey::Escape) {
        reject();
        return true;
    }
    // A text box of several lines needs Enter for a new line, so the key goes on to it.
    if (qobject_cast<QPlainTextEdit*>(focusWidget()))
        return false;
    // A button with the focus does what it says; Enter anywhere else is OK.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && ControlId(button) != kOk)
        button->click();
    else
        done(kOk);
    return true;
}

void InputFormDialog::reject() {
    done(kCancel);
}

ListChooserDialog::ListChooserDialog(ListQuestion& question, QWidget* parent)
    : QDialog(parent), m_question(question), m_list(new QListWidget(this)) {
    setWindowTitle(ToQt(question.title));
    m_list->setObjectName(QString::number(kListId));
    m_list->setSelectionMode(question.several ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    for (const std::string& entry : question.entries)
        m_list->addItem(ToQt(entry));
    // Positions beyond the list are passed over. With single selection the first valid one wins:
    // of {7, 1, 2} in a list of three, row 1 is selected and made current.
    for (const std::size_t index : question.selected) {
        if (index < question.entries.size()) {
            m_list->item(static_cast<int>(index))->setSelected(true);
            if (!question.several) {
                m_list->setCurrentRow(static_cast<int>(index));
                break;
            }
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = MakeButton(ToQt(Tr("OK")), kOk, this);
    QPushButton* cancel = MakeButton(ToQt(Tr("Cancel")), kCancel, this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ListChooserDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ListChooserDialog::reject);
    resize(UnitsAcross(*this, 240), UnitsDown(*this, 245));
}

// Walking the rows from the top gives the positions in list order, whatever order the user picked
// them in. OK with nothing selected leaves an empty result.
void ListChooserDialog::accept() {
    m_question.selected.clear();
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            m_question.selected.push_back(static_cast<std::size_t>(row));
    done(kOk);
}

void ListChooserDialog::reject() {
    done(kCancel);
}

void ListChooserDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ClipRectToMonitor(*this, true);
}

// The text is pairs of caption and patterns, and an empty caption ends it. "log files
// (*.log)|*.log|All Files (*.*)|*.*||" splits into six parts, stops at the fifth, and gives "log
// files (*.log);;All Files (*)".
QString FileDialogFilter(std::string_view filter) {
    const QStringList parts = ToQt(filter).split(u'|');
    QStringList filters;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        if (parts[index].isEmpty())
            break;
        QString patterns = parts[index + 1];
        patterns.replace(u';', u' ');
        // Qt reads the patterns from the parentheses, separated by blanks, so "Images|*.png;*.jpg"
        // becomes "Images (*.png *.jpg)". A caption that already has a parenthesis is used as it
        // is, and its separate patterns are not looked at.
        QString filter = parts[index].contains(u'(') ? parts[index] : parts[index] + " (" + patterns + ')';
        // "*.*" names every file on Windows, but only names with a dot here.
        filter.replace("*.*", "*");
        filters << filter;
    }
    return filters.join(";;");
}

} // namespace ZanLib
