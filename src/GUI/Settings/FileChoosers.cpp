#include "GUI/Settings/FileChoosers.h"

#include "GUI/Kit/QtText.h"
#include "General/InputBox.h"
#include "General/Translator.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace ZanLib {
namespace {

/// Path bytes pass unchanged; Qt gets them as the file system's own encoding.
QString PathToQt(std::string_view path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

std::string PathFromQt(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

} // namespace

std::optional<std::string> AskForFileName(bool save, std::string_view title, std::string_view filter,
                                          std::string_view startName, std::string_view defaultExtension) {
    std::string path =
        AskForFile(FileQuestion{.purpose = save ? FileQuestion::Purpose::Save : FileQuestion::Purpose::Open,
                                .title = std::string(title),
                                .path = std::string(startName),
                                .filter = std::string(filter)});
    if (path.empty())
        return std::nullopt;
    const size_t name = path.find_last_of('/') + 1;
    if (!defaultExtension.empty() && path.find('.', name) == std::string::npos)
        path += "." + std::string(defaultExtension);
    return path;
}

std::optional<std::string> AskForFolder(QWidget* parent, std::string_view title, std::string_view start) {
    QFileDialog dialog(parent, ToQt(title.empty() ? std::string_view(Tr("Open")) : title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(start.empty() ? QDir::currentPath() : PathToQt(start));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return PathFromQt(dialog.selectedFiles().front());
}

std::optional<String> ChooseFile(const String& value, void* parent, Config& /*store*/, Config::Base* /*record*/) {
    (void)parent;
    const std::optional<std::string> path = AskForFileName(false, Tr("Open"), "", value.View());
    return path ? String(*path) : value;
}

String ChooseFromList(const Array<String>& values, const String& value, void* parent) {
    QMenu menu(static_cast<QWidget*>(parent));
    menu.setObjectName("ChooseFromList");
    // Qt breaks a menu that is taller than the screen into columns of its own; the entries keep their list order.
    int index = 0;
    for (const String& entry : values) {
        if (entry.View() == "---") {
            menu.addSeparator();
            continue;
        }
        QString text = ToQt(Tr(entry.CStr()));
        text.replace("&", "&&");
        menu.addAction(text)->setData(index++);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return value;
    // Separators take no place in the numbering, so the index counts the entries that are not "---".
    int wanted = chosen->data().toInt();
    for (const String& entry : values) {
        if (entry.View() == "---")
            continue;
        if (wanted-- == 0)
            return entry;
    }
    return value;
}

FolderBrowser::FolderBrowser() {
    StartFolder().clear();
}

std::string& FolderBrowser::StartFolder() {
    static std::string folder;
    return folder;
}

bool FolderBrowser::Browse(QWidget* owner) {
    const std::optional<std::string> chosen = AskForFolder(owner, title, StartFolder());
    if (!chosen)
        return false;
    path = *chosen;
    return !path.empty();
}

} // namespace ZanLib
