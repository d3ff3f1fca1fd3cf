/*
 * Renders the view into a bitmap record and sends the picture to a printer or to the clipboard.
 * `PrintView` asks the user for a printer and a factor, `PrintViewOn` renders at the reduced size,
 * and `PrintPicture` stretches the result over the page. Both ways out turn the record into a
 * `QImage` through `ImageOfBitmap`.
 */
#include "GUI/Tools/ViewOutput.h"

#include "GUI/Kit/QtText.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "ZanSC/View/View.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cstring>

namespace ZanLib {
namespace {

/// The factor typed last in this run.
std::string& LastFactor() {
    // Handed out by reference, so what `InputBox` writes into it is what the next print proposes.
    static std::string factor = "4";
    return factor;
}

} // namespace

QImage ImageOfBitmap(const BitmapRecord& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int row = 0; row < bitmap.height; ++row) {
        // Blue first in memory is Qt's 32-bit layout; the bottom row comes first in the record.
        std::memcpy(image.scanLine(bitmap.height - 1 - row), bitmap.bits.data() + std::size_t(row) * bitmap.widthBytes,
                    std::size_t(bitmap.width) * 4);
    }
    return image;
}

bool PrintPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        // No printer is set up, or it refused the job: say so rather than end as if the page had gone out.
        TitledMessageBox(Tr("The printer could not be opened. Nothing was printed."), Tr("Error"),
                         BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    // The target has the size of the printable area, so a picture of other proportions is
    // distorted.
    painter.drawImage(QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()), picture);
    return painter.end();
}

bool PrintViewOn(QPrinter& printer, View& view, int factor) {
    // Keeps the divisions below from dividing by zero.
    factor = std::max(1, factor);
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    // Stays alive until the function returns, so it spans both rendering and printing.
    const OutputProgress progress(Tr("Printing a view from SC file ..."));
    BitmapRecord bitmap;
    // A page of 4800 x 6800 pixels with factor 4 is rendered at 1200 x 1700, a sixteenth of the
    // pixels.
    if (!Printing(view).RenderToBuffer(bitmap, page.width() / factor, page.height() / factor, /*software*/ false))
        return false;
    return PrintPicture(printer, ImageOfBitmap(bitmap));
}

bool PrintView(QWidget* parent, View& view) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQt(Tr("Scapelor - Screen shot")));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return true;

    // Read only after the dialog, in which the user may have changed printer, paper or
    // orientation.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const String prompt = String::Formatted(
        Tr("The paper size is x=%i, y=%i pixels (%i x %i mm).\nPlease choose rendering quality.\n(Rendered pixels per "
           "printer pixels,\nbigger value = worse quality, default = 4):"),
        page.width(), page.height(), static_cast<int>(paper.width()), static_cast<int>(paper.height()));
    std::string& typed = LastFactor();
    const bool chosen = InputBox(Tr("Print rendering resolution"), prompt.View(), typed);
    // `atoi` gives 0 for text that is no number, and whatever is below 1 becomes 4 in the next
    // line: "2" gives 2, "abc" and "0" give 4. Cancelling this box still prints, with 4.
    const int factor = chosen ? std::atoi(typed.c_str()) : 4;
    return PrintViewOn(printer, view, factor >= 1 ? factor : 4);
}

bool CopyViewToClipboard(View& view, int width, int height, bool software) {
    const OutputProgress progress(Tr("Rendering a view from SC file  to clipboard..."));
    BitmapRecord bitmap;
    if (!Printing(view).RenderToBuffer(bitmap, width, height, software))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        TitledMessageBox(Tr("Cannot open the Clipboard."), {}, BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    // The image has pixels of its own, so it does not depend on `bitmap`, which ends with this
    // function.
    clipboard->setImage(ImageOfBitmap(bitmap));
    return true;
}

} // namespace ZanLib
