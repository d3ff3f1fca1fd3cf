#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ZanLib::Testing {

/// Gives every test a QApplication on an X server of its own with a window manager. They live until the process ends,
/// because Qt keeps its connection to the server.
class KitTest : public testing::Test {
protected:
    KitTest();
    ~KitTest() override;

    /// Runs `act` on the modal dialog of type `Dialog` as soon as it is shown, so that a blocking call can be driven.
    template <typename Dialog>
    void WhenShown(std::function<void(Dialog&)> act) {
        WhenModal([act = std::move(act)](QWidget& widget) {
            auto* dialog = qobject_cast<Dialog*>(&widget);
            ASSERT_NE(dialog, nullptr) << "another window is modal";
            act(*dialog);
        });
    }

    /// Saves a picture of the screen as `name`.png in the folder that SC_SCREENSHOT_DIR names, if it is set.
    static void Screenshot(const std::string& name);

    /// Lets Qt handle what is pending for `milliseconds`.
    static void Pump(int milliseconds = 50);

private:
    static void WhenModal(std::function<void(QWidget&)> act);
};

/// Presses a key on the widget that has the focus in `window`.
void PressKey(QWidget& window, Qt::Key key);

} // namespace ZanLib::Testing
