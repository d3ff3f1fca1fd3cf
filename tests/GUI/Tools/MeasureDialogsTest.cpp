/*
 * Drives two dialogs through their widgets, with no event loop running, and checks button states,
 * returned values and the bytes written to disk. Widgets are reached by numeric id through
 * FindControl or by type through findChild. The application has to exist before a widget is built,
 * so it is requested at the start of each test.
 */
#include "GUI/Kit/Controls.h"
#include "GUI/Tools/MeasureResultWindow.h"
#include "GUI/Tools/TinVolumeDialog.h"
#include "Sc/Model/SCFile.h"
#include "Support/TempFolder.h"

#include "OffscreenApplication.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ZanLib {
namespace {

TEST(TinVolumeDialog, OkNeedsBothSurfaces) {
    Testing::OffscreenApplication();
    std::string reportTemplate;
    const SCFile model;
    TinVolumeDialog dialog(model, reportTemplate);
    auto* ok = FindControl<QPushButton>(dialog, 1);
    ASSERT_NE(ok, nullptr);
    FindControl<QLineEdit>(dialog, 1163)->setText("");
    FindControl<QRadioButton>(dialog, 1005)->setChecked(true);
    FindControl<QLineEdit>(dialog, 1184)->setText("Design");
    EXPECT_FALSE(ok->isEnabled());
    FindControl<QLineEdit>(dialog, 1163)->setText("T");
    EXPECT_TRUE(ok->isEnabled());

    // Choosing 1016 makes the second surface a level plane: "Design" still stands in 1184, yet OK
    // now follows the height in 1175.
    FindControl<QRadioButton>(dialog, 1016)->setChecked(true);
    FindControl<QLineEdit>(dialog, 1175)->setText("");
    EXPECT_FALSE(ok->isEnabled());
    FindControl<QLineEdit>(dialog, 1175)->setText("10.5");
    EXPECT_TRUE(ok->isEnabled());

    const TinVolumeRequest request = dialog.Request();
    EXPECT_EQ(request.upperNames, "T");
    EXPECT_TRUE(request.levelPlane);
    EXPECT_EQ(request.planeHeight, 10.5);
    EXPECT_EQ(FindControl<QWidget>(dialog, 1201), nullptr);
}

TEST(MeasureResultWindow, SavesTheTextShownAndHandsTheTableToTheSpreadsheet) {
    Testing::OffscreenApplication();
    const Testing::TempFolder folder;
    MeasureResultWindow window("DIG 200\n", "Buildings; ; 1\n");
    auto* text = window.findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());

    // Reading in binary keeps the line ends as stored: the "\n" of the text becomes "\r\n", so
    // "DIG 200\n" is 9 bytes in the file.
    const std::string path = folder.Path() + "/report.txt";
    ASSERT_TRUE(window.SaveTo(path));
    std::ifstream saved(path, std::ios::binary);
    std::stringstream content;
    content << saved.rdbuf();
    EXPECT_EQ(content.str(), "DIG 200\r\n");

    const std::string table = window.WriteSpreadsheetFile();
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(table.ends_with(".csv"));
    std::ifstream csv(table, std::ios::binary);
    std::stringstream rows;
    rows << csv.rdbuf();
    EXPECT_EQ(rows.str(), "Buildings; ; 1\r\n");
}

TEST(MeasureResultWindow, AResultStaysOverTheMainWindowAndANewOneReplacesTheOld) {
    Testing::OffscreenApplication();
    QWidget owner;
    owner.show();
    MeasureResultWindow& first = MeasureResultWindow::ShowResult(&owner, "1\n");
    ASSERT_NE(first.windowHandle(), nullptr);
    EXPECT_EQ(first.windowHandle()->transientParent(), owner.windowHandle());
    // A QPointer turns null when its object is destroyed, which the plain reference cannot show.
    QPointer<MeasureResultWindow> old(&first);
    MeasureResultWindow& second = MeasureResultWindow::ShowResult(&owner, "2\n");
    // Deletions posted with deleteLater() wait for an event loop, and none runs here, so they are
    // delivered by hand. The reference first must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(second.Text(), "2\n");
    second.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace ZanLib
