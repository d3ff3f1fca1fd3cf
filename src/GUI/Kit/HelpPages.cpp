/*
 * Turns the name of a help page into a path, the path into a file URL, and opens that through the
 * desktop. Each function builds on the one before it, and an empty string carries a missing page
 * up to OpenHelpPage, which tells the user.
 */
#include "GUI/Kit/HelpPages.h"

#include "GUI/Kit/QtText.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <filesystem>

namespace ZanLib {

std::string FindHelpFile(std::string_view page) {
    // Names with a slash or a leading dot are refused, which keeps the lookup directly inside the
    // help folder: "Contents.htm" passes, "../Contents.htm" does not.
    if (page.empty() || page.find('/') != std::string_view::npos || page.starts_with('.'))
        return {};
    std::error_code ignored;
    const std::filesystem::path path = std::filesystem::path(GetExecutableFolder()) / "help" / page;
    return std::filesystem::is_regular_file(path, ignored) ? path.string() : std::string();
}

std::string HelpAddress(std::string_view page, std::string_view anchor) {
    const std::string file = FindHelpFile(page);
    if (file.empty())
        return {};
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file)));
    if (!anchor.empty())
        url.setFragment(ToQt(anchor));
    // A blank in the anchor leaves here as %20.
    return url.toString(QUrl::FullyEncoded).toStdString();
}

bool OpenHelpPage(std::string_view page, std::string_view anchor) {
    const std::string address = HelpAddress(page, anchor);
    if (address.empty()) {
        const std::string name(page);
        ShowError(Tr("Help"), Tr("The help page \"%s\" is missing."), name.c_str());
        return false;
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

} // namespace ZanLib
