#pragma once

#include "ZanSC/Output/Printing.h"

#include <QImage>

class QPrinter;
class QWidget;

namespace ZanLib {

class View;

/// The picture of a bitmap record, upright.
[[nodiscard]] QImage ImageOfBitmap(const BitmapRecord& bitmap);

/// Asks for a printer and a render factor (rendered pixels per printer pixel), draws the view at the page's size
/// divided by it and stretches the picture over the page. True also when the user cancels.
bool PrintView(QWidget* parent, View& view);
/// Draws the view at the printable size of `printer` divided by `factor`, and prints it on one page.
bool PrintViewOn(QPrinter& printer, View& view, int factor);
/// Prints a picture stretched over the printable area of one page.
bool PrintPicture(QPrinter& printer, const QImage& picture);

/// Puts a picture of the view on the clipboard. False, having said why, when it fails.
bool CopyViewToClipboard(View& view, int width, int height, bool software);

} // namespace ZanLib
