/*
 * Converts between Windows-1252 text and `QString` by way of UTF-16, while paths use `QFile`'s
 * file name coding instead, so the two pairs of functions must not be mixed for the same string.
 */
#include "GUI/Kit/QtText.h"

#include <QFile>

#include "Zan/CodePage.h"

namespace ZanLib {

QString ToQt(std::string_view text) {
    const std::u16string wide = Windows1252ToUtf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQt(const QString& text) {
    return Utf16ToWindows1252(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

QString PathToQt(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace ZanLib
