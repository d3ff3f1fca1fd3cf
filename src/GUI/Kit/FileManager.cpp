/*
 * Finds out whether the desktop has a default application for a file extension, and shows a file
 * selected in the desktop's file manager. The first goes through Qt's MIME database and then runs
 * xdg-mime, one blocking process per type. Showing a file is an asynchronous D-Bus call, and the
 * folder is opened instead when the bus is not connected or the call fails. The short form of
 * ShowFileInFolder supplies the session bus and the usual folder opener to the general one.
 */
#include "GUI/Kit/FileManager.h"

#include "General/DebugLog.h"
#include "Platform/Process.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

#include <filesystem>

namespace ZanLib {

namespace {

constexpr char kService[] = "org.freedesktop.FileManager1";
constexpr char kObject[] = "/org/freedesktop/FileManager1";
constexpr char kInterface[] = "org.freedesktop.FileManager1";
/// A file manager that has not answered by then is taken as none.
constexpr int kAnswerMilliseconds = 3000;

/// The desktop file of the application that opens files of `type` by default; empty for none.
QString DefaultApplicationOf(const QString& type) {
    QProcess query;
    query.start("xdg-mime", {"query", "default", type});
    // A tool that cannot be started makes this wait fail as well, so it counts as no application.
    // The wait after the kill lets the process end before `query` is destroyed.
    if (!query.waitForFinished(kAnswerMilliseconds)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // Trimming drops the line end, without which an answer of just a line end would pass for an
    // application's name.
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

bool HasApplicationFor(const std::string& extension) {
    if (extension.empty())
        return false;
    // Only the ending is matched, so no such file need exist: "txt" is looked up as "file.txt".
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile("file." + QString::fromStdString(extension), QMimeDatabase::MatchExtension);
    // Qt gives its default type, application/octet-stream, for an extension it does not know.
    if (!type.isValid() || type.isDefault())
        return false;
    QStringList types{type.name()};
    types += type.allAncestors();
    for (const QString& each : types)
        if (!DefaultApplicationOf(each).isEmpty())
            return true;
    return false;
}

void ShowFileInFolder(const std::string& path) {
    ShowFileInFolder(path, QDBusConnection::sessionBus(), [](const std::string& folder) { OpenWithShell(folder); });
}

void ShowFileInFolder(const std::string& path, const QDBusConnection& bus,
                      std::function<void(const std::string& folder)> openFolder) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    const std::string folder = absolute.parent_path().string();
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kInterface, "ShowItems");
    // The encoding escapes what a URI cannot hold, so a blank in the path becomes %20.
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(absolute.string())).toString(QUrl::FullyEncoded);
    // ShowItems takes the list of URIs and a startup id, which stays empty.
    call << QStringList{uri} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerMilliseconds));
    // The watcher has no parent, so the handler must delete it. The folder and the callback are
    // captured by value because this function has returned by the time the answer comes.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder, openFolder = std::move(openFolder)](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<> reply = *finished;
                         if (reply.isError()) {
                             DebugLogWriteLine("No file manager shows the file (%s); the folder is opened.",
                                               reply.error().name().toUtf8().constData());
                             openFolder(folder);
                         }
                         finished->deleteLater();
                     });
}

} // namespace ZanLib
