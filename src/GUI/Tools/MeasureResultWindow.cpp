/*
 * Shows measuring results as text and passes them on as a file: the user's own choice through
 * `SaveTo`, or a temporary CSV file opened with the desktop's default program. Both ways end in
 * `WriteText`, whose result decides whether an error box appears. The separate
 * `EditReportTemplate` runs a modal editor and hands its text back through a reference.
 */
#include "GUI/Tools/MeasureResultWindow.h"

#include "GUI/Kit/QtText.h"
#include "General/Files/TempFiles.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/SafeFileWriter.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

// Success is known only from `Commit`, so a failure while writing or finishing the file comes back
// as one false.
bool WriteText(const std::string& path, std::string_view text) {
    SafeFileWriter file(path, FileMode::Text);
    file.Write(text);
    return file.Commit();
}

} // namespace

MeasureResultWindow::MeasureResultWindow(std::string_view text, std::string_view table, QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this)), m_table(table) {
    setWindowTitle(ToQt(Tr("Result")));
    setModal(false);
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(ToQt(text));

    auto* save = new QPushButton(ToQt(Tr("Save to file")), this);
    auto* spreadsheet = new QPushButton(ToQt(Tr("View in Excel")), this);
    auto* close = new QPushButton(ToQt(Tr("Close")), this);
    connect(save, &QPushButton::clicked, this, &MeasureResultWindow::OnSave);
    connect(spreadsheet, &QPushButton::clicked, this, &MeasureResultWindow::OnSpreadsheet);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(spreadsheet);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(640, 480);
}

// The guarded pointer turns null by itself when the user closes the window, because closing
// deletes it. A window still open is closed first, and the pointer then moves on to the new one.
// The returned reference is good only until that window is closed.
MeasureResultWindow& MeasureResultWindow::ShowResult(QWidget* owner, std::string_view text, std::string_view table) {
    static QPointer<MeasureResultWindow> window;
    if (window)
        window->close();
    window = new MeasureResultWindow(text, table, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    return *window;
}

std::string MeasureResultWindow::Text() const {
    return FromQt(m_text->toPlainText());
}

bool MeasureResultWindow::SaveTo(const std::string& path) {
    if (WriteText(path, Text()))
        return true;
    TitledMessageBox(std::string(Tr("The file could not be written: ")) + path, Tr("Error"), BoxStyle::Ok);
    return false;
}

// Returns an empty string when either the folder or the file can't be made, which `OnSpreadsheet`
// reports to the user. Without a table the shown text is written instead.
std::string MeasureResultWindow::WriteSpreadsheetFile() const {
    String folder;
    if (!MakeTempFolder("sc-viewer", folder))
        return {};
    const std::string path = std::string(std::string_view(folder)) + "/result.csv";
    return WriteText(path, m_table.empty() ? Text() : m_table) ? path : std::string();
}

void MeasureResultWindow::OnSave() {
    const QString path =
        QFileDialog::getSaveFileName(this, ToQt(Tr("Save to file")), {}, ToQt(Tr("Text files (*.txt);;All files (*)")));
    // An empty path means that the user cancelled the file dialog.
    if (!path.isEmpty())
        SaveTo(FromQt(path));
}

void MeasureResultWindow::OnSpreadsheet() {
    const std::string path = WriteSpreadsheetFile();
    if (path.empty()) {
        TitledMessageBox(Tr("The table could not be written to a temporary file."), Tr("Error"), BoxStyle::Ok);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(path)));
}

// Cancel returns false with `text` untouched. Confirming an emptied editor stores an empty text,
// so the next call opens on `fallback` again.
bool EditReportTemplate(QWidget* parent, std::string& text, std::string_view fallback) {
    QDialog dialog(parent);
    dialog.setWindowTitle(ToQt(Tr("Report template")));
    auto* editor = new QPlainTextEdit(&dialog);
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlainText(ToQt(text.empty() ? fallback : std::string_view(text)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(editor);
    layout->addWidget(buttons);
    dialog.resize(560, 420);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = FromQt(editor->toPlainText());
    return true;
}

} // namespace ZanLib
