/*
 * Checks ShowFileInFolder against a D-Bus session bus that the test starts for itself. At first
 * nobody owns the file manager's name, so the callback must get the folder; then a fake service
 * takes the name and must get the file's URI while the callback stays unused. Client and server
 * share this thread, so PumpUntil has to run the event loop for calls and replies to get through.
 */
#include "GUI/Kit/FileManager.h"

#include "KitFixture.h"
#include "Support/ChildProcess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ZanLib::Testing {

/// Takes what a file manager is asked to show.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public slots:
    // Exported because it is scriptable, as the object is registered with ExportScriptableSlots.
    // Each call replaces the previous list.
    Q_SCRIPTABLE void ShowItems(const QStringList& uris, const QString&) { shown = uris; }
};

namespace {

/// A session bus of the test's own, which goes with the test.
class PrivateBus {
public:
    // The daemon prints its address on standard output; waiting for the line end ensures that the
    // address is complete.
    PrivateBus() : m_daemon({"dbus-daemon", "--session", "--nofork", "--print-address=1"}) {
        Eventually([this] { return m_daemon.Output().find('\n') != std::string::npos; }, 10);
        const std::string output = m_daemon.Output();
        m_address = output.substr(0, output.find('\n'));
    }

    [[nodiscard]] QDBusConnection Connect(const QString& name) const {
        return QDBusConnection::connectToBus(QString::fromStdString(m_address), name);
    }

private:
    ChildProcess m_daemon;
    std::string m_address;
};

template <typename Done>
bool PumpUntil(Done&& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

using FileManagerTest = KitTest;

TEST_F(FileManagerTest, TheFileManagerShowsTheFileOrElseTheFolderOpens) {
    const PrivateBus bus;
    QDBusConnection client = bus.Connect("client");
    ASSERT_TRUE(client.isConnected());
    std::optional<std::string> opened;
    const auto openFolder = [&](const std::string& folder) { opened = folder; };

    // No file manager on the bus.
    ShowFileInFolder("/data/site/my road.dae", client, openFolder);
    ASSERT_TRUE(PumpUntil([&] { return opened.has_value(); }));
    EXPECT_EQ(*opened, "/data/site");

    QDBusConnection server = bus.Connect("server");
    FakeFileManager manager;
    // The object is registered before the service name, so it is in place once the name can be
    // found.
    ASSERT_TRUE(
        server.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(server.registerService("org.freedesktop.FileManager1"));
    opened.reset();
    ShowFileInFolder("/data/site/my road.dae", client, openFolder);
    ASSERT_TRUE(PumpUntil([&] { return !manager.shown.isEmpty(); }));
    EXPECT_EQ(manager.shown, QStringList{"file:///data/site/my%20road.dae"});
    // The condition is never true, so this waits the full 300 ms and gives a late fallback time to
    // show itself.
    PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(opened) << "the folder is not opened as well";

    // Qt keeps named connections until they are disconnected by name, so both are dropped while
    // the daemon still runs.
    QDBusConnection::disconnectFromBus("client");
    QDBusConnection::disconnectFromBus("server");
}

} // namespace
} // namespace ZanLib::Testing

#include "FileManagerTest.moc"
