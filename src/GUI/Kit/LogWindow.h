#pragma once

#include "GUI/Kit/DialogHolder.h"
#include "General/DebugLog.h"

#include <QDialog>

class QPlainTextEdit;

namespace ZanLib {

/// The window of a log's `LogMode::Window`: the messages in green on black, and buttons to clear and save them, edit
/// the log's settings, keep the window on top and lower the program's priority. Main thread only.
class LogWindowDialog : public QDialog {
    Q_OBJECT

public:
    explicit LogWindowDialog(DebugLog& log, QWidget* parent = nullptr);

    /// Appends `text`; a leading form feed empties the window first.
    void Append(QString text);

    /// Empties the window.
    void Clear();

    /// Asks for a file and appends the messages to it.
    void SaveToFile();

    /// Gives whether the messages reached `path`, and says so to the user.
    bool SaveTo(const QString& path);

    /// The settings of the log, applied as they change.
    void ShowSettings();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DebugLog& m_log;
    QPlainTextEdit* m_messages;
    QSize m_expandedSize;
};

/// Shows a log's window messages, opening the window for the first message and again after the user closed it.
/// Messages from other threads are posted to the main thread and never wait for it.
class LogWindowHost : public LogWindow {
public:
    /// Installs itself as `log`'s window, which must outlive it; removes itself when it goes.
    explicit LogWindowHost(DebugLog& log);
    ~LogWindowHost() override;
    LogWindowHost(const LogWindowHost&) = delete;
    LogWindowHost& operator=(const LogWindowHost&) = delete;

    int Write(std::string_view text) override;

    /// The window, if it is open.
    [[nodiscard]] LogWindowDialog* Window() const { return qobject_cast<LogWindowDialog*>(m_window.data()); }

private:
    void Show(const QString& text);

    DebugLog& m_log;
    DialogHolder m_window;
};

/// The settings of a log: level, time stamps, destinations and file name. Changes apply as they are made; OK then
/// opens the log file under a new name.
class LogSettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit LogSettingsDialog(DebugLog& log, QWidget* parent = nullptr);

    void accept() override;

private:
    DebugLog& m_log;
    std::string m_fileNameBefore;
    std::string m_fileName;
};

/// Lowers the scheduling priority of every thread of the program, or gives the usual one back.
bool SetLowPriority(bool low);

} // namespace ZanLib
