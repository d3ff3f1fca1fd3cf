/*
 * Collects what a volume calculation between two TIN surfaces needs and hands it over as a
 * `TinVolumeRequest`. The constructor builds the controls, restores kept values, and only then
 * connects the signals and calls `UpdateControls`, which from then on decides which fields are
 * open and whether OK can be pressed. `done` stores the values however the dialog ends. The model
 * and the report template belong to the caller and are held by reference.
 */
#include "GUI/Tools/TinVolumeDialog.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Tools/MeasureResultWindow.h"
#include "General/Translator.h"
#include "ZanSC/Measure/ModelChoice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

/// What the dialog keeps between openings in one run.
struct Remembered {
    // False stands for the second surface being given by groups.
    bool lowerHeight = false;
    bool digArea = false;
};
// Lives as long as the program. For these two choices it takes precedence over what
// `DlgValueKeeper` restores.
Remembered g_remembered;

// Gives the control its number as object name and returns it, so that creation and naming fit in
// one expression.
template <class Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// Makes a field for a number written with a decimal point whatever the computer's locale.
// `NumberOf` must read with the same locale, or "1.5" could be refused or misread.
QLineEdit* NumberEdit(QWidget* parent, int id, const char* text) {
    auto* edit = Named(new QLineEdit(text, parent), id);
    auto* validator = new QDoubleValidator(edit);
    validator->setLocale(QLocale::c());
    edit->setValidator(validator);
    return edit;
}

// Text that is no number, such as an empty field or a lone minus, reads as 0.
double NumberOf(const QLineEdit* edit) {
    return QLocale::c().toDouble(edit->text());
}

} // namespace

TinVolumeDialog::TinVolumeDialog(const SCFile& model, std::string& reportTemplate, QWidget* parent)
    : QDialog(parent), m_model(model), m_reportTemplate(reportTemplate) {
    setObjectName(QString::number(kId));
    setWindowTitle(ToQt(Tr("TIN volume calculation")));

    auto* upperBox = Named(new QGroupBox(ToQt(Tr("TIN Surface 1 (existing terrain)")), this), 1161);
    m_upperGroups = Named(new QRadioButton(ToQt(Tr("Groups")), upperBox), 1002);
    m_upperGroups->setChecked(true);
    m_upperNames = Named(new QLineEdit(upperBox), 1163);
    m_selectUpper = MakeButton(ToQt(Tr("Select")), 1164, upperBox);
    auto* upperLayout = new QGridLayout(upperBox);
    upperLayout->addWidget(m_upperGroups, 0, 0);
    upperLayout->addWidget(m_upperNames, 0, 1);
    upperLayout->addWidget(m_selectUpper, 0, 2);

    auto* lowerBox = Named(new QGroupBox(ToQt(Tr("TIN Surface 2 (new terrain)")), this), 1168);
    // Radio buttons exclude each other within one parent, so this one pairs with Height in the
    // same box and leaves the button of the first surface alone.
    m_lowerGroups = Named(new QRadioButton(ToQt(Tr("Groups")), lowerBox), 1005);
    m_lowerNames = Named(new QLineEdit(lowerBox), 1184);
    m_selectLower = MakeButton(ToQt(Tr("Select")), 1166, lowerBox);
    m_lowerHeight = Named(new QRadioButton(ToQt(Tr("Height")), lowerBox), 1016);
    // The starting text is not empty, so choosing Height is enough to make the second surface
    // count as given.
    m_height = NumberEdit(lowerBox, 1175, "0.0");
    auto* lowerLayout = new QGridLayout(lowerBox);
    lowerLayout->addWidget(m_lowerGroups, 0, 0);
    lowerLayout->addWidget(m_lowerNames, 0, 1);
    lowerLayout->addWidget(m_selectLower, 0, 2);
    lowerLayout->addWidget(m_lowerHeight, 1, 0);
    lowerLayout->addWidget(m_height, 1, 1);
    // Heights are world heights here, as the viewer shows them everywhere else.
    lowerLayout->addWidget(new QLabel(ToQt(Tr("world height")), lowerBox), 1, 2);
    (g_remembered.lowerHeight ? m_lowerHeight : m_lowerGroups)->setChecked(true);

    auto* borderBox = Named(new QGroupBox(ToQt(Tr("Border")), this), 1176);
    m_border = Named(new QCheckBox(ToQt(Tr("Additional border polyline")), borderBox), 1177);
    (new QVBoxLayout(borderBox))->addWidget(m_border);

    auto* resultBox = Named(new QGroupBox(ToQt(Tr("Result")), this), 1179);
    auto* editTemplate = MakeButton(ToQt(Tr("Edit report template...")), 417, resultBox);
    m_resultFile = Named(new QLineEdit("result.txt", resultBox), 1181);
    auto* selectFile = MakeButton(ToQt(Tr("Select")), 1182, resultBox);
    m_digArea = Named(new QCheckBox(ToQt(Tr("Calculate dig area under:")), resultBox), 404);
    m_digArea->setChecked(g_remembered.digArea);
    m_digDepth = NumberEdit(resultBox, 416, "1.0");
    auto* resultLayout = new QGridLayout(resultBox);
    resultLayout->addWidget(editTemplate, 0, 0, 1, 3);
    resultLayout->addWidget(Named(new QLabel(ToQt(Tr("Result file")), resultBox), 1180), 1, 0);
    resultLayout->addWidget(m_resultFile, 1, 1);
    resultLayout->addWidget(selectFile, 1, 2);
    resultLayout->addWidget(m_digArea, 2, 0);
    resultLayout->addWidget(m_digDepth, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    // Kept as a member because `UpdateControls` switches it on and off.
    m_ok = buttons->addButton(ToQt(Tr("OK")), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName("1");
    buttons->addButton(ToQt(Tr("Cancel")), QDialogButtonBox::RejectRole)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* box : {static_cast<QWidget*>(upperBox), static_cast<QWidget*>(lowerBox),
                         static_cast<QWidget*>(borderBox), static_cast<QWidget*>(resultBox)})
        layout->addWidget(box);
    layout->addWidget(buttons);

    // The order matters: the kept values come first and this run's two choices are put over them.
    // No signal is connected yet, so restoring does not call `UpdateControls` for every field.
    DlgValueKeeper::Instance().Restore(*this, kId);
    DlgValueKeeper::Instance().RestoreWindowRect(*this, kId);
    (g_remembered.lowerHeight ? m_lowerHeight : m_lowerGroups)->setChecked(true);
    // Set a second time, as restoring may have changed the box since it was made.
    m_digArea->setChecked(g_remembered.digArea);

    // Switching between the two fires both signals. That does no harm, since `UpdateControls`
    // works everything out anew from the fields.
    for (QRadioButton* radio : {m_lowerGroups, m_lowerHeight})
        connect(radio, &QRadioButton::toggled, this, &TinVolumeDialog::UpdateControls);
    // Only the fields that decide about OK are watched; the dig depth and the result file do not.
    for (QLineEdit* edit : {m_upperNames, m_lowerNames, m_height})
        connect(edit, &QLineEdit::textChanged, this, &TinVolumeDialog::UpdateControls);
    connect(m_selectUpper, &QPushButton::clicked, this, [this] { ChooseGroups(m_upperNames); });
    connect(m_selectLower, &QPushButton::clicked, this, [this] { ChooseGroups(m_lowerNames); });
    // The editor gets the caller's own string rather than a copy, so a change made to it there is
    // not undone by cancelling this dialog.
    connect(editTemplate, &QPushButton::clicked, this,
            [this] { EditReportTemplate(this, m_reportTemplate, DefaultVolumeTemplate()); });
    connect(selectFile, &QPushButton::clicked, this, [this] {
        // A cancelled file dialog gives an empty path, and the name already in the field stays.
        const QString path = QFileDialog::getOpenFileName(this, {}, {}, ToQt(".txt files (*.txt);;All Files (*)"));
        if (!path.isEmpty())
            m_resultFile->setText(path);
    });
    // Nothing above has set the enabled states, so they are worked out once for the restored
    // values.
    UpdateControls();
}

void TinVolumeDialog::UpdateControls() {
    const bool height = m_lowerHeight->isChecked();
    m_lowerNames->setEnabled(!height);
    m_selectLower->setEnabled(!height);
    m_height->setEnabled(height);
    // Only the chosen kind of second surface counts. With Height chosen and "0.0" in its field,
    // empty group names do not hold OK back; with Groups chosen, the height is ignored.
    const bool lowerGiven = height ? !m_height->text().isEmpty() : !m_lowerNames->text().isEmpty();
    m_ok->setEnabled(!m_upperNames->text().isEmpty() && lowerGiven);
}

void TinVolumeDialog::ChooseGroups(QLineEdit* edit) {
    // The present names go in as the starting choice and the answer replaces them. A different
    // text emits `textChanged`, so OK follows without a call here.
    edit->setText(ToQt(SelectGroupsDialog(m_model, FromQt(edit->text()), true)));
}

// Copies both descriptions of the second surface, whichever is chosen. With Height on, "12.5"
// typed and old names left over, `planeHeight` is 12.5 and `lowerNames` still holds the names, so
// a reader must go by `levelPlane`. The dig depth depends on `digArea` in the same way.
TinVolumeRequest TinVolumeDialog::Request() const {
    TinVolumeRequest request;
    request.upperNames = FromQt(m_upperNames->text());
    request.lowerNames = FromQt(m_lowerNames->text());
    request.levelPlane = m_lowerHeight->isChecked();
    request.planeHeight = NumberOf(m_height);
    request.digArea = m_digArea->isChecked();
    request.digDepth = NumberOf(m_digDepth);
    return request;
}

// Not part of the request, so the caller has to ask for it separately.
bool TinVolumeDialog::WantsBorder() const {
    return m_border->isChecked();
}

// Accepting and rejecting both come through here, so the values are kept after Cancel too. They
// are saved before the base call, while the window is still open and its place can be read.
void TinVolumeDialog::done(int result) {
    // Filled by position: the order must match the fields of `Remembered`.
    g_remembered = {m_lowerHeight->isChecked(), m_digArea->isChecked()};
    DlgValueKeeper::Instance().Save(*this, kId);
    DlgValueKeeper::Instance().SaveWindowRect(*this, kId);
    QDialog::done(result);
}

} // namespace ZanLib
