#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace ZanLib {

/// The modeless "Result" window of the measuring commands: read-only, selectable text in a fixed font, which the user
/// can save or open in a spreadsheet. Main thread only.
class MeasureResultWindow : public QDialog {
    Q_OBJECT

public:
    /// `table` is what the spreadsheet gets; empty, it gets `text`.
    MeasureResultWindow(std::string_view text, std::string_view table, QWidget* parent = nullptr);

    /// Shows the results in the one window, which it makes anew, kept over `owner` (the main window) so that a click
    /// into the view does not bury it.
    static MeasureResultWindow& ShowResult(QWidget* owner, std::string_view text, std::string_view table = {});

    [[nodiscard]] std::string Text() const;

    /// Writes the text shown; false after telling the user why not.
    bool SaveTo(const std::string& path);

    /// The file that `OpenInSpreadsheet` writes, with a ".csv" name in the private temporary folder.
    [[nodiscard]] std::string WriteSpreadsheetFile() const;

private:
    void OnSave();
    void OnSpreadsheet();

    QPlainTextEdit* m_text;
    std::string m_table;
};

/// The modal editor of the report template. It opens on `fallback` when `text` is empty; only OK changes `text`.
bool EditReportTemplate(QWidget* parent, std::string& text, std::string_view fallback);

} // namespace ZanLib
