/*
 * Runs the viewpoint, marker, playback, image and print tools on files in a temporary folder, and
 * checks both the widgets and the files left behind. Scripted prompts answer and record message
 * boxes, so a refusal shows up as an entry in prompts.boxes. The viewpoint tests mostly write .pth
 * files, open the list on the folder and then build a palette or an edit dialog on that list.
 * Markers, the point picker and the installed player are shared beyond a single test, so the tests
 * that set them clear them again.
 */
#include "GUI/Kit/ImageSize.h"
#include "GUI/Tools/CompressionDialog.h"
#include "GUI/Tools/MarkerConfigurationWindow.h"
#include "GUI/Tools/OffscreenApplication.h"
#include "GUI/Tools/PlayPathDialog.h"
#include "GUI/Tools/ViewOutput.h"
#include "GUI/Tools/ViewpointEditDialog.h"
#include "GUI/Tools/ViewpointPalette.h"
#include "GUI/Tools/ViewpointPaletteDLG.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The order of the members matters: player is built on host, and list on both, so they are created
// in that order and destroyed in reverse. The application is made once, before the first test
// builds a widget.
struct ToolsTest : testing::Test {
    static void SetUpTestSuite() { Testing::OffscreenApplication(); }

    // One line describes one field: its name, then its values, separated by bars, with an optional
    // colour after "#". Here Status offers "open", which has a colour, and "closed".
    ToolsTest() { folder.Write("marker_config.txt", "Status|open#1,0,0|closed|\n"); }

    // Looks up a descendant by object name, which for many of these widgets is a number written as
    // text. A missing one is recorded as a failure and returned as null, because the ASSERT macros
    // cannot be used in a function that returns a value. Callers use the result at once, so the
    // name has to exist.
    template <class Widget>
    static Widget* Find(QObject& parent, const char* name) {
        Widget* found = parent.findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    PlayerHost host;
    PathStatus player{host};
    ViewpointList list{player, host};
};

TEST_F(ToolsTest, PlayDialogAsksBeforeCapturingInRealTime) {
    PlayPathDialog dialog(nullptr);
    EXPECT_FALSE(Find<QSpinBox>(dialog, "1073")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>(dialog, "1075")->isEnabled());
    Find<QCheckBox>(dialog, "1107")->setChecked(true);
    EXPECT_TRUE(Find<QSpinBox>(dialog, "1075")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dialog, "1067")->isEnabled());
    EXPECT_EQ(dialog.Choices().width, 800);
    EXPECT_EQ(dialog.Choices().height, 600);

    // Real time is still chosen, so accept() asks first, and No leaves the dialog unaccepted.
    // Rejected is also the result a QDialog starts with.
    prompts.answer = BoxResult::No;
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("in realtime?"));

    // Away from real time the question no longer comes up, and the next check is the empty file
    // name. The boxes pile up across calls, so the newest is read with back().
    Find<QRadioButton>(dialog, "1071")->setChecked(true);
    EXPECT_TRUE(Find<QSpinBox>(dialog, "1073")->isEnabled());
    dialog.accept();
    EXPECT_THAT(prompts.boxes.back().text, HasSubstr("Please select a movie filename."));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    Find<QLineEdit>(dialog, "1077")->setText("/out/tour");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Choices().realTime);
    EXPECT_EQ(dialog.Choices().movieFile, "/out/tour");
}

TEST_F(ToolsTest, PaletteShowsTheListAndFollowsTheSelection) {
    // The last number of the second line counts the field lines after the point: 2 here, for
    // Status and __clipplanes. In a.pth it is 0, so the lines after the point are read as free
    // text.
    folder.Write("b.pth", "1\r\n0 0 0 0 2\r\nabsolute\r\n0 0 0 1 0 0 0\r\nStatus open\r\n__clipplanes x\r\n");
    folder.Write("a.pth", "1\r\n0 0 0 0 0\r\nabsolute\r\n0 0 0 1 0 0 0\r\nfirst line\r\nsecond");
    list.Open(folder.Path(), Point3d());
    ViewpointPalette palette(list, /*readOnly*/ false);
    QTreeWidget* rows = palette.List();
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    // Four columns come before the fields, so the two fields of b take columns 4 and 5.
    ASSERT_EQ(rows->columnCount(), 6);
    EXPECT_EQ(rows->headerItem()->text(4), "Status");
    EXPECT_TRUE(rows->isColumnHidden(5)) << "the clip planes";
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "b");
    // The column holds one line, so text that goes on is cut after its first line and marked with
    // dots.
    EXPECT_EQ(rows->topLevelItem(1)->text(1), "first line...");
    EXPECT_FALSE(Find<QPushButton>(palette, "2")->isEnabled());

    // Emitting the header's signal stands in for a click on the name heading. Sorting by name
    // moves b to row 1, which is the row selected next.
    rows->header()->sectionClicked(0);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "a");
    rows->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(list.CurrentName(), "b");
    EXPECT_TRUE(Find<QPushButton>(palette, "5")->isEnabled());

    // b has just been selected, so button 5 is off here because the palette is read-only and not
    // for want of a selection.
    ViewpointPalette readOnly(list, /*readOnly*/ true);
    EXPECT_FALSE(Find<QPushButton>(readOnly, "1067")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(readOnly, "5")->isEnabled());

    // The list outlives a palette, which takes back what it asked the list to call.
    { const ViewpointPalette closed(list, /*readOnly*/ false); }
    // A callback left set would call into a destroyed palette the next time the list used it.
    EXPECT_FALSE(list.onPlaybackFinished);
    EXPECT_FALSE(list.onRecordingSaved);
    EXPECT_FALSE(list.onShowMarkers);
}

TEST_F(ToolsTest, ExportListGivesANameTypedWithoutAnExtensionTheCsvOne) {
    folder.Write("a.pth", "1\r\n0 0 0 0 0\r\nabsolute\r\n0 0 0 1 0 0 0\r\n");
    list.Open(folder.Path(), Point3d());
    ViewpointPalette palette(list, /*readOnly*/ false);
    // The scripted prompt returns this path as the typed file name, so click() comes back without
    // waiting for a user.
    prompts.typed = {folder / "views"};
    Find<QPushButton>(palette, "7")->click();
    EXPECT_TRUE(std::filesystem::exists(folder / "views.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "views"));
}

TEST_F(ToolsTest, ThePaneOfAPaletteHidesAndShowsWithIt) {
    list.Open(folder.Path(), Point3d());
    QMainWindow frame;
    // The frame owns the pane, and the pane takes over the palette in setWidget(), so both go when
    // the frame does. The list belongs to the fixture and is still there when the palette is
    // destroyed.
    auto* pane = new QDockWidget("Viewpoints", &frame);
    frame.addDockWidget(Qt::RightDockWidgetArea, pane);
    auto* palette = new ViewpointPalette(list, /*readOnly*/ false);
    pane->setWidget(palette);
    frame.show();
    ASSERT_TRUE(palette->isVisible());
    std::vector<bool> told;
    QObject::connect(palette, &ViewpointPalette::shownChanged, [&](bool shown) { told.push_back(shown); });

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, so the checks below need no event loop.
    QApplication::sendEvent(palette, &escape);
    EXPECT_FALSE(pane->isVisible()) << "no empty pane stays";
    EXPECT_EQ(told, std::vector<bool>{false}) << "the toolbar's check is told at once";
    EXPECT_FALSE(palette->isVisible());
    // As when the user shows every pane again.
    pane->show();
    EXPECT_TRUE(palette->isVisible()) << "the pane shows the palette, not an empty box";
    pane->hide();
    // Called directly, just as the list would call it when playback ends. It has to bring back the
    // pane as well as the palette inside it.
    list.onPlaybackFinished();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(palette->isVisible());
    // Showing the pane, hiding it and bringing it back adds a single true, so the signal does not
    // fire for each change of the pane.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(ToolsTest, FixedColumnsAreNoNarrowerThanTheirHeadings) {
    list.Open(folder.Path(), Point3d());
    // Saves the widths of the small font as it closes.
    { const ViewpointPalette small(list, /*readOnly*/ false); }
    // The font belongs to the whole application, so it is kept here and put back once the palette
    // is gone.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(24);
    QApplication::setFont(large);
    {
        // The widths just saved suit the small font. Built under the large one, the palette must
        // not take them over where a heading needs more room.
        ViewpointPalette palette(list, /*readOnly*/ false);
        const QTreeWidget& rows = *palette.List();
        const QFontMetrics metrics(rows.header()->font());
        int fixed = 0;
        for (int column = 0; column < ViewpointList::kFixedColumns; ++column) {
            EXPECT_GT(rows.columnWidth(column), metrics.horizontalAdvance(rows.headerItem()->text(column))) << column;
            fixed += rows.columnWidth(column);
        }
        EXPECT_GE(palette.width(), fixed) << "the palette opens showing every fixed column";
    }
    QApplication::setFont(before);
}

TEST_F(ToolsTest, EditDialogOffersConfiguredValuesAndRefusesBadNames) {
    list.Open(folder.Path(), Point3d());
    Path path;
    // "unknown" is not among the values in marker_config.txt. The box therefore shows its blank
    // entry, and its three entries are that blank, "open" and "closed".
    path.fields.Append({"Status", "unknown"});
    ViewpointEditDialog dialog(nullptr, list, /*isNew*/ true, "viewpoint", {}, path, true);
    auto* name = Find<QLineEdit>(dialog, "20");
    EXPECT_EQ(name->text(), "viewpoint  1");
    auto* status = Find<QComboBox>(dialog, "22");
    EXPECT_EQ(status->currentText(), "") << "a value that is not offered shows as none";
    EXPECT_EQ(status->count(), 3);

    // A refused name leaves the dialog usable: the same object is corrected and accepted below.
    name->setText("a?b");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("can not\ncontain characters"));

    name->setText("Gate");
    status->setCurrentText("closed");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "Gate");
    // The dialog works on the caller's path, so the chosen value can be read from it after
    // accept().
    EXPECT_EQ(path.GetField("Status"), "closed");
}

TEST_F(ToolsTest, AnEditWhoseSaveFailedOpensAgainWithTheTypedName) {
    folder.Write("a.pth", "1\r\n0 0 0 0 0\r\nabsolute\r\n1 2 3 0 1 0 0\r\n");
    // A folder where the renamed file would go makes the save fail.
    std::filesystem::create_directories(folder / "Gate.pth");
    list.Open(folder.Path(), Point3d());
    list.Select(list.FindRow("a"));
    ViewpointPalette palette(list, /*readOnly*/ false);
    std::vector<QString> shownNames;
    std::vector<bool> shownGroupStates;
    int openings = 0;
    QTimer poll;
    poll.setInterval(10);
    // EditCurrent() does not return while its modal dialog is open, so the dialog is operated from
    // a timer that fires inside the dialog's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ViewpointEditDialog*>(QApplication::activeModalWidget());
        // The timer fires every 10 ms, and the mark makes it handle a dialog once. The dialog that
        // opens after the failed save is a new object without the mark, so it is handled too.
        if (!dialog || !dialog->isVisible() || dialog->property("seen").toBool())
            return;
        dialog->setProperty("seen", true);
        auto* name = Find<QLineEdit>(*dialog, "20");
        auto* groups = Find<QCheckBox>(*dialog, "100");
        shownNames.push_back(name->text());
        shownGroupStates.push_back(groups->isChecked());
        // The first opening enters values whose save will fail. The second has to be rejected, or
        // EditCurrent() would keep waiting.
        if (++openings == 1) {
            name->setText("Gate");
            groups->setChecked(true);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    poll.start();
    palette.EditCurrent();
    poll.stop();
    ASSERT_THAT(shownNames, SizeIs(2));
    EXPECT_EQ(shownNames[0], "a");
    EXPECT_EQ(shownNames[1], "Gate") << "the dialog opens again with the entered values";
    EXPECT_FALSE(shownGroupStates[0]);
    EXPECT_TRUE(shownGroupStates[1]);
    // The rename did not go through, so the list still knows the viewpoint by its old name.
    EXPECT_EQ(list.CurrentName(), "a");
    EXPECT_THAT(prompts.boxes, SizeIs(1)) << "the failed save says so";
}

TEST_F(ToolsTest, EditDialogStaysOpenThroughAMarkerPickThatShowsTheMarkerAtOnce) {
    // The point given to Open() is added to a picked model point to get world coordinates: a pick
    // at (1, 2, 3) gives a marker at (101, 202, 13).
    list.Open(folder.Path(), Point3d(100, 200, 10));
    ViewpointPalette palette(list, /*readOnly*/ false);
    auto* shown = Find<QCheckBox>(palette, "1149");
    ASSERT_FALSE(shown->isChecked());
    // A marker that is already there shows whether the dialog adds and removes its own without
    // disturbing others.
    ViewpointMarkers() = {ViewpointMarker()};
    ViewpointMarkers()[0].name = "Other";
    ViewpointMarkers()[0].position = {1, 1, 1};
    const std::vector<ViewpointMarker> before = ViewpointMarkers();

    Path path;
    ViewpointEditDialog dialog(&palette, list, /*isNew*/ true, "viewpoint", {}, path, true);
    auto* marker = Find<QPushButton>(dialog, "202");
    bool hiddenDuringPick = false;
    bool boxCheckedDuringPick = false;
    // Takes the place of the real pick and notes how things stand at that moment: the dialog must
    // be out of the way and the markers already switched on.
    ViewpointEditDialog::PickPoint() = [&]() -> std::optional<Point3d> {
        hiddenDuringPick = !dialog.isVisible();
        boxCheckedDuringPick = shown->isChecked() && ShowMarkers();
        return Point3d(1, 2, 3);
    };
    bool openAfterPick = false;
    QString textAfterPick;
    std::vector<Point3d> seenAfterPick;
    QString textAfterRemoval;
    // exec() blocks, so the clicks are queued beforehand and run once its event loop starts.
    QTimer::singleShot(0, [&] {
        marker->click();
        // Let the dialog's own loop see whatever the pick left behind before looking.
        QTimer::singleShot(20, [&] {
            openAfterPick = dialog.isVisible();
            textAfterPick = marker->text();
            for (const ViewpointMarker& drawn : ViewpointMarkers())
                seenAfterPick.push_back(drawn.position);
            // The button now reads "Remove marker", so the same click takes the marker off again.
            marker->click();
            textAfterRemoval = marker->text();
            dialog.reject();
        });
    });
    const int result = dialog.exec();
    // The function set above refers to local variables of this test, so it must not outlast them.
    ViewpointEditDialog::PickPoint() = nullptr;
    EXPECT_TRUE(hiddenDuringPick);
    EXPECT_TRUE(boxCheckedDuringPick) << "the markers are switched on before the pick";
    EXPECT_TRUE(openAfterPick) << "the pick must not end the dialog";
    EXPECT_EQ(textAfterPick, "Remove marker");
    EXPECT_EQ(textAfterRemoval, "Attach marker...");
    // The picked point is in the model; the marker lies in world coordinates, and shows while the dialog is open.
    EXPECT_EQ(seenAfterPick, (std::vector<Point3d>{{1, 1, 1}, {101, 202, 13}}));
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(ViewpointMarkers().size(), before.size()) << "cancelling leaves the markers as they were";
    EXPECT_EQ(ViewpointMarkers()[0].name, "Other");
    EXPECT_TRUE(path.marker.position == Point3d()) << "nor is the path given the marker";
    ViewpointMarkers().clear();
    ShowMarkers() = false;
}

TEST_F(ToolsTest, EnterAfterAMarkerPickIsOkAndKeepsTheMarker) {
    list.Open(folder.Path(), Point3d(100, 200, 10));
    Path path;
    ViewpointEditDialog dialog(nullptr, list, /*isNew*/ true, "viewpoint", {}, path, true);
    ViewpointEditDialog::PickPoint() = [] { return std::optional<Point3d>(Point3d(1, 2, 3)); };
    dialog.show();
    auto* marker = Find<QPushButton>(dialog, "202");
    marker->click();
    ViewpointEditDialog::PickPoint() = nullptr;
    // Puts the focus on the marker button, as after a real click. A push button in a dialog
    // normally reacts to Enter while it has the focus, and that would remove the marker just
    // picked.
    marker->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(marker, &enter);
    EXPECT_EQ(marker->text(), "Remove marker") << "Enter must not press the marker button";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting hands the marker to the path, in world coordinates: (1, 2, 3) plus (100, 200, 10).
    EXPECT_TRUE(path.marker.position == Point3d(101, 202, 13));
    ViewpointMarkers().clear();
    ShowMarkers() = false;
}

TEST_F(ToolsTest, SizeAndCompressionDialogsGiveTheirValues) {
    ImageSize images(nullptr, ImageSize::Use::ImageOutput, {.width = 1024, .height = 768, .quality = 75});
    // findChild() is called directly because Find() would count the missing widget as a failure.
    EXPECT_EQ(images.findChild<QCheckBox*>("doNotShrink"), nullptr);
    Find<QSpinBox>(images, "quality")->setValue(60);
    EXPECT_EQ(images.GetValues().quality, 60);
    EXPECT_EQ(images.GetValues().width, 1024);

    ImageSize texture(nullptr, ImageSize::Use::TextureSize, {.width = 2.5, .height = 1});
    // A texture size may be fractional, so its width sits in a QDoubleSpinBox and 2.5 survives.
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(texture, "width")->value(), 2.5);
    EXPECT_EQ(texture.findChild<QSpinBox*>("quality"), nullptr);

    // An unattended run never waits for the question.
    CompressionDialog::Install();
    RunMode::Current().quiet = true;
    CAVIGenerator movie;
    movie.fileName = folder / "asked.avi";
    movie.SetBitmapHeader(16, 16);
    // With quiet set, the start of the movie fails and returns at once; a dialog opened here would
    // block the test.
    EXPECT_FALSE(movie.InitEngine(nullptr, -1, -1));
    // The chooser is static, so it is cleared to keep later movies from calling it.
    CAVIGenerator::SetCompressionChooser(nullptr);

    CompressionDialog compression(nullptr, {"MJPG", 5000, 0});
    Find<QSpinBox>(compression, "quality")->setValue(9000);
    EXPECT_EQ(compression.GetCompression().codec, "MJPG");
    EXPECT_EQ(compression.GetCompression().quality, 9000);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(ToolsTest, MarkerWindowRenamesValuesInTheFilesAndRefusesBars) {
    folder.Write("a.pth", "1\r\n0 0 0 0 1\r\nabsolute\r\n0 0 0 1 0 0 0\r\nStatus open\r\n");
    MarkerConfigurationWindow window(nullptr, folder.Path());
    QTreeWidget* tree = window.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* status = tree->topLevelItem(0);
    ASSERT_EQ(status->childCount(), 2);
    EXPECT_FALSE(status->child(0)->icon(1).isNull()) << "the first field's values show their colour";

    // Changes the item as an edit in the tree would. On accept the window must still know the old
    // value, to find "open" in the .pth files and replace it.
    status->child(0)->setText(0, "opened");
    tree->setCurrentItem(status);
    window.AddField();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // The bar separates entries in marker_config.txt, so a name containing one would be read back
    // as two.
    tree->topLevelItem(1)->setText(0, "Owner|x");
    window.accept();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Owner|x"));

    // DeleteSelected() works on the current item, so the bad field is made current first. With it
    // gone, the same window can be accepted.
    tree->setCurrentItem(tree->topLevelItem(1));
    window.DeleteSelected();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    window.accept();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_THAT(folder.Read("a.pth"), HasSubstr("Status opened\r\n"));
    // The renamed value keeps its colour, and the line now ends in "\r\n" although the fixture
    // wrote "\n".
    EXPECT_EQ(folder.Read("marker_config.txt"), "Status|opened#1,0,0|closed|\r\n");
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(ToolsTest, PrintsAndCopiesPicturesUpright) {
    // Three pixels of 4 bytes make a row of 12 bytes, and two rows make 24. Rows are stored from
    // the bottom up and each pixel as blue, green, red, so byte 2 is the red of the bottom left
    // pixel, which the image has at (0, 1).
    BitmapRecord bitmap{3, 2, 12, 1, 32, std::vector<uint8_t>(24, 0)};
    bitmap.bits[2] = 255; // the bottom left pixel is red
    const QImage image = ImageOfBitmap(bitmap);
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder / "view.pdf"));
    ASSERT_TRUE(PrintPicture(printer, image));
    // The printer object still exists here, so PrintPicture() itself must have finished the file.
    EXPECT_EQ(folder.Read("view.pdf").substr(0, 4), "%PDF");
    EXPECT_THAT(prompts.boxes, IsEmpty());

    QPrinter nowhere;
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the output cannot be opened and printing has to fail with a
    // message.
    nowhere.setOutputFileName(QString::fromStdString(folder / "no such folder/view.pdf"));
    EXPECT_FALSE(PrintPicture(nowhere, image));
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Nothing was printed."));
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(ToolsTest, APickWaitsWhileTheEventLoopRuns) {
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(1);
    // The point arrives from a timer 30 ms later, which can fire only if the wait runs the event
    // loop. The lambda copies done, since the parameter is gone by then.
    const std::optional<Point3d> picked = ViewpointEditDialog::WaitForPick(
        [&](ViewpointEditDialog::PickDone done) { QTimer::singleShot(30, [done] { done(Point3d(1, 2, 3)); }); });
    ASSERT_TRUE(picked);
    EXPECT_TRUE(IsSamePoint(*picked, {1, 2, 3}));
    EXPECT_GT(ticks, 0) << "timers went on during the pick";

    // Here done is called before the starting function has even returned. The wait must still end,
    // and an empty point comes back as no pick.
    EXPECT_FALSE(ViewpointEditDialog::WaitForPick([](ViewpointEditDialog::PickDone done) { done(std::nullopt); }));
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(ToolsTest, SetsAViewpointForOtherProgramsOnceInstalled) {
    const std::string file = folder.Write("v.pth", "1\r\n0 0 0 0 0\r\nabsolute\r\n1 2 3 1 0 0 0\r\n");
    // The same file is refused before Install() and accepted after it, so the result depends on
    // the installed player and host and not on the file.
    EXPECT_FALSE(ViewpointPaletteDLG::SetViewpoint(file, Point3d(), 0));
    ViewpointPaletteDLG::Install(&player, &host);
    EXPECT_TRUE(ViewpointPaletteDLG::SetViewpoint(file, Point3d(), 0));
    // The first three numbers of the point line are the position, which must have reached the
    // player's path.
    EXPECT_TRUE(IsSamePoint(player.path[0], {1, 2, 3}));
    // Install() was given pointers to members of this fixture, which end with the test, so they
    // are withdrawn.
    ViewpointPaletteDLG::Install(nullptr, nullptr);
    // The argument is used for its folder: model.sc itself is not written here. Of the files
    // present v.pth counts, and marker_config.txt does not.
    EXPECT_EQ(ListPathFilesBeside(folder / "model.sc").size(), 1u);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(ToolsTest, DraggingAFieldColumnReordersEveryFile) {
    folder.Write("a.pth", "1\r\n0 0 0 0 2\r\nabsolute\r\n0 0 0 1 0 0 0\r\nStatus open\r\nOwner ann\r\n");
    list.Open(folder.Path(), Point3d());
    ViewpointPalette palette(list, /*readOnly*/ false);
    ASSERT_EQ(palette.List()->columnCount(), 6);
    // moveSection() takes positions on screen, so this puts Owner, at 5, in front of Status, at 4.
    palette.List()->header()->moveSection(5, 4);
    palette.OnColumnsReordered();
    EXPECT_THAT(list.FieldColumns(), testing::ElementsAre("Owner", "Status"));
    EXPECT_THAT(folder.Read("a.pth"), HasSubstr("Owner ann\r\nStatus open\r\n"));
    // The header item is indexed by column and not by screen position, so the columns themselves
    // were put in the new order.
    EXPECT_EQ(palette.List()->headerItem()->text(4), "Owner");

    // The name column dragged to the end leaves the fields as they are.
    palette.List()->header()->moveSection(0, 5);
    // Each field moves one place to the left, but Owner still comes before Status, and that
    // relative order is what counts.
    palette.OnColumnsReordered();
    EXPECT_THAT(list.FieldColumns(), testing::ElementsAre("Owner", "Status"));
}

} // namespace
} // namespace ZanLib
