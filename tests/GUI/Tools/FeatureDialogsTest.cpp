/*
 * Tests the tool windows together with the model and view code behind them: groups, sun position,
 * object search, object information and measuring. Most tests build a small model or view, act
 * through a control found by its number, and then check both the display and the data. Several
 * pieces of state are shared by the whole process, namely the sun hooks, the settings, the view,
 * the measuring lines and the time zone. Tests that replace the hooks or the time zone put them
 * back or clear them, and those that create a view destroy it.
 */
#include "GUI/Tools/GroupsPane.h"
#include "GUI/Tools/MeasuringPanel.h"
#include "GUI/Tools/ObjectInfoWindow.h"
#include "GUI/Tools/ObjectSearch.h"
#include "GUI/Tools/SunPlacement.h"
#include "GUI/Tools/SunPositionDialog.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCText.h"
#include <QTableWidget>

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Tools/OffscreenApplication.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

namespace ZanLib {
namespace {

// Gives each test four groups with one point in each, so point n starts in group n and any
// renumbering shows in the points.
class GroupsPaneTest : public testing::Test {
protected:
    GroupsPaneTest() {
        Testing::OffscreenApplication();
        // Asking for "a/b" also creates its parent. The records become 0 without a name, 1 "a", 2
        // "a/b" and 3 "c".
        for (const char* path : {"a/b", "c"})
            model.GetGroupIdByPath(path);
        model.RebuildGroupIndex();
        model.BuildGroupTree();
        for (std::uint16_t group : {0, 1, 2, 3})
            model.At<SCPoint>(model.AddPoint({})).groupId = group;
        // The hook reads the pointer on each call, so a test can take the model away from a pane
        // that already exists.
        panePointer = std::make_unique<GroupsPane>(
            GroupsPane::Hooks{.model = [this] { return shown; }, .changed = [this] { ++changes; }});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SCGroup& group : model.Objects<SCGroup>())
            names.emplace_back(group.name.View());
        return names;
    }

    std::uint16_t GroupOfPoint(int index) const { return model.At<SCPoint>(index).groupId; }

    SCFile model;
    SCFile* shown = &model;
    int changes = 0;
    std::unique_ptr<GroupsPane> panePointer;
    GroupsPane& pane() { return *panePointer; }
};

TEST_F(GroupsPaneTest, DeletingAGroupTakesItsSubgroupsAndRenumbersTheObjects) {
    DeleteModelGroup(model, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "c"}));
    EXPECT_EQ(GroupOfPoint(0), 0);
    EXPECT_EQ(GroupOfPoint(1), 0); // was "a"
    EXPECT_EQ(GroupOfPoint(2), 0); // was "a/b"
    EXPECT_EQ(GroupOfPoint(3), 1); // "c" moved down
    // The lookup by path must follow the renumbering as well, not just the points.
    EXPECT_EQ(model.FindGroup("c")->groupId, 1);
}

TEST_F(GroupsPaneTest, TheTreeShowsTheNamesAndItsSwitchesReachTheWholeSubtree) {
    auto* tree = FindControl<QTreeWidget>(pane(), 20);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* a = tree->topLevelItem(0);
    EXPECT_EQ(a->text(0), "a");
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0)->text(0), "b");

    // Qt sends the change signal before this call returns, so the model can be checked right away.
    // The switch is on "a", yet "a/b" must follow, and the whole subtree counts as one change.
    a->setCheckState(1, Qt::Unchecked);
    EXPECT_FALSE(model.At<SCGroup>(1).IsVisible());
    EXPECT_FALSE(model.At<SCGroup>(2).IsVisible());
    EXPECT_TRUE(model.At<SCGroup>(3).IsVisible());
    // The items stay while the tree's signal runs: the delegate that sent it still holds them.
    EXPECT_EQ(tree->topLevelItem(0), a);
    EXPECT_EQ(a->child(0)->checkState(1), Qt::Unchecked);
    EXPECT_EQ(changes, 1);
}

TEST_F(GroupsPaneTest, RenameAndMoveChangeNothingWhenRefused) {
    pane().SelectGroup(2);
    EXPECT_TRUE(pane().RenameSelected("x"));
    // The new name replaces the last part of the path only, so "a/b" becomes "a/x".
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "a", "a/x", "c"}));
    // The selection must survive the renaming, because the next action of the user applies to it.
    EXPECT_EQ(pane().SelectedGroup(), 2u);

    pane().SelectGroup(1);
    EXPECT_FALSE(pane().MoveSelected(2));     // below itself
    EXPECT_FALSE(pane().RenameSelected("c")); // taken
    // A slash separates the levels of a path, so it cannot be part of a single name.
    EXPECT_FALSE(pane().RenameSelected("p/q"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "a", "a/x", "c"}));

    EXPECT_TRUE(pane().MoveSelected(3));
    // Moving rewrites the paths but keeps the record order, so "c/a" stays at 1 although its new
    // parent is at 3. The points' group numbers therefore remain valid.
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "c/a", "c/a/x", "c"}));
    // One renaming and one move succeeded. The three refusals must not report a change.
    EXPECT_EQ(changes, 2);
}

TEST_F(GroupsPaneTest, AModelThatHasGoneLeavesAnEmptyTreeAndNoAction) {
    shown = nullptr;
    pane().Refill();
    EXPECT_EQ(FindControl<QTreeWidget>(pane(), 20)->topLevelItemCount(), 0);
    // The actions must cope with a null model and refuse, without calling the change hook.
    EXPECT_FALSE(pane().DeleteSelected());
    EXPECT_FALSE(pane().RenameSelected("z"));
    EXPECT_EQ(changes, 0);
}

TEST(SunPlacement, ReadsTheKeysAndPutsTheLightWhereTheSunStands) {
    SunMoment moment;
    EXPECT_TRUE(ParseSunGeolocation("Latitude: 60 10 15  Longitude: -24 58 15", moment));
    // Degrees, minutes and seconds are added up: 60 + 10/60 + 15/3600 = 60.17083. The sign in
    // front of the degrees covers all three parts, giving -24.97083 for the longitude.
    EXPECT_NEAR(moment.latitude, 60.17083, 1e-4);
    EXPECT_NEAR(moment.longitude, -24.97083, 1e-4);
    EXPECT_TRUE(ParseSunGeolocation("Latitude: 0 30 0  Longitude: -0 30 0", moment));
    EXPECT_FLOAT_EQ(moment.latitude, 0.5f);
    EXPECT_FALSE(ParseSunGeolocation("Latitude: 1 2", moment));
    // An incomplete text is refused as a whole, so the latitude read before it must still be
    // there.
    EXPECT_FLOAT_EQ(moment.latitude, 0.5f);

    ZanSCConfiguration settings{ZanSCConfiguration::DefaultsOnly()};
    settings.SetValue("lighting.sunlight_time", "2008-06-28 14:30:05");
    settings.SetValue("lighting.sunlight_timezone", "-3");
    settings.SetValue("lighting.sunlight_dst", "yes");
    const SunMoment read = SunMomentFromSettings(settings);
    EXPECT_EQ(read.year, 2008);
    EXPECT_EQ(read.month, 6);
    EXPECT_FLOAT_EQ(read.second, 5);
    EXPECT_FLOAT_EQ(read.timeZone, -3);
    EXPECT_TRUE(read.daylightSaving);

    const SunMoment sky = ForSky(read);
    // The sky counts zones and longitudes with the opposite sign, so both are turned round
    // together.
    EXPECT_FLOAT_EQ(sky.timeZone, 3);
    EXPECT_FLOAT_EQ(sky.longitude, -read.longitude);
    // Daylight saving puts the clock an hour ahead, so 14 becomes 13. The conversion for the sky
    // must not alter this hour.
    EXPECT_FLOAT_EQ(CalculatorHour(read), 13);
    EXPECT_FLOAT_EQ(CalculatorHour(sky), 13);
    SunMoment winter = read;
    winter.daylightSaving = false;
    EXPECT_FLOAT_EQ(CalculatorHour(winter), 14);

    // Due east and level: along x, at the shadows' distance or as far as the light was.
    Point3d light = {0, -3000, 4000};
    EXPECT_TRUE(MoveLightToSun(light, false, {.azimuth = 90, .elevation = 0}));
    // The light was at (0, -3000, 4000), a distance of 5000. Without shadows that distance is kept
    // and only the direction changes.
    EXPECT_NEAR(light.x, 5000, 1e-6);
    EXPECT_NEAR(light.y, 0, 1e-6);
    // The light already stands there, and the return value tells callers that nothing moved.
    EXPECT_FALSE(MoveLightToSun(light, false, {.azimuth = 90, .elevation = 0}));
    EXPECT_TRUE(MoveLightToSun(light, true, {.azimuth = 180, .elevation = 30}));
    // Azimuth 180 is south, which is negative y. At 30 degrees of elevation the horizontal part is
    // the distance times cos 30 and the height is half the distance.
    EXPECT_NEAR(light.y, -kShadowLightDistance * std::cos(M_PI / 6), 1e-6);
    EXPECT_NEAR(light.z, kShadowLightDistance / 2, 1e-6);
}

TEST(SunPositionDialog, MovesTheLightOnceAMomentAfterTheFieldsChangeAndTheShadowsStartWithTheSun) {
    Testing::OffscreenApplication();
    View& view = *new View(false, ConfiguredGroundSquares(), nullptr);
    SunHooks& hooks = GetSunHooks();
    // The hooks are shared, and one set below refers to a local counter, so the old ones must be
    // back before this test returns.
    const SunHooks saved = hooks;
    int refreshed = 0;
    hooks.position = [](const SunMoment& moment) {
        // A made-up sun that depends on the zone alone: zone 0 puts it at azimuth 90, due east,
        // and zone -9 at 0, due north.
        return SunBearing{.azimuth = 90 + 10 * moment.timeZone, .elevation = 0};
    };
    hooks.refreshShadows = [&] { ++refreshed; };
    // Runs the event loop for five times the dialog's delay, since its timer cannot fire unless
    // events are processed.
    const auto settle = [] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5 * SunPositionDialog::kUpdateDelayMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };

    view.lightPosition = {0, 0, 1000};
    {
        SunPositionDialog dialog;
        EXPECT_EQ(view.lightPosition, Point3d(0, 0, 1000)) << "the light moves only when the timer runs";
        settle();
        // Opening the dialog is enough to place the light once, without touching a field.
        EXPECT_EQ(refreshed, 1);
        auto* zone = dialog.findChild<QDoubleSpinBox*>("24");
        ASSERT_NE(zone, nullptr);
        zone->setValue(0);
        // This follows before the timer can run, so the position for zone 0 is never used.
        zone->setValue(-9);
        settle();
        EXPECT_EQ(refreshed, 2) << "two quick changes move the light once";
        EXPECT_NEAR(view.lightPosition.y, 1000, 1e-6); // azimuth 0: north
        settle();
        EXPECT_EQ(refreshed, 2) << "a still sun asks for nothing";
    }

    Settings().SetValue("lighting.sunlight_timezone", "0");
    view.lightPosition = {0, 0, 1000};
    view.shadows = false;
    PlaceSunForShadows(view, Settings());
    // With shadows off the light must stay where it is. The same call with shadows on places it
    // due east for zone 0, at the shadows' distance.
    EXPECT_EQ(view.lightPosition, Point3d(0, 0, 1000));
    view.shadows = true;
    PlaceSunForShadows(view, Settings());
    EXPECT_NEAR(view.lightPosition.x, kShadowLightDistance, 1e-6);

    hooks = saved;
    DestroyView();
}

TEST(SunPositionDialog, NowFillsInTheClockOfTheZoneBesideItWhateverTheComputersZone) {
    Testing::OffscreenApplication();
    new View(false, ConfiguredGroundSquares(), nullptr); // whose light the dialog moves
    const char* computers = std::getenv("TZ");
    // The text is copied at once, because changing the variable may invalidate the pointer. Later
    // the pointer serves only to tell whether the variable was set.
    const std::string saved = computers ? computers : "";
    // Tokyo is nine hours ahead of universal time and matches none of the zones tried below, so a
    // dialog using the computer's own zone would be hours off.
    setenv("TZ", "Asia/Tokyo", 1);
    // Makes the C library read the changed variable.
    tzset();
    {
        SunPositionDialog dialog;
        auto* zone = dialog.findChild<QDoubleSpinBox*>("24");
        auto* summer = dialog.findChild<QCheckBox*>("25");
        auto* when = dialog.findChild<QDateTimeEdit*>("23");
        auto* now = dialog.findChild<QPushButton*>("28");
        ASSERT_TRUE(zone && summer && when && now);
        // Zone -2 means a clock two hours ahead of universal time, or three with daylight saving.
        // Zone 5 means five hours behind.
        for (const auto& [hours, daylightSaving] : {std::pair{-2.0, false}, {-2.0, true}, {5.0, false}}) {
            zone->setValue(hours);
            summer->setChecked(daylightSaving);
            now->click();
            // The zone is the hours added to its clock to give universal time.
            const QDateTime there = QDateTime::currentDateTimeUtc().addSecs(static_cast<qint64>(-hours * 3600) +
                                                                            (daylightSaving ? 3600 : 0));
            const QDateTime shown = when->dateTime();
            // Both sides are rebuilt from date and time alone, so the clock readings are compared
            // and not the instants. Two seconds allow for the time between the click and the
            // second reading.
            EXPECT_LE(std::abs(QDateTime(there.date(), there.time()).secsTo(QDateTime(shown.date(), shown.time()))), 2)
                << hours << (daylightSaving ? " with" : " without")
                << " daylight saving: " << shown.toString().toStdString();
        }
    }
    if (computers)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    DestroyView();
}

TEST(SunPlacement, TheConnectedCalculatorPlacesTheSun) {
    ConnectSunHooks();
    SunMoment moment;
    ASSERT_TRUE(ParseSunGeolocation("Latitude: 60 10 0  Longitude: -24 58 0", moment));
    // The zone is negative east of Greenwich, like the longitude. With the signs mixed the sun
    // would be hours away from the expected bearing.
    moment.timeZone = -2;
    const std::optional<SunBearing> bearing = GetSunHooks().position(moment);
    ASSERT_TRUE(bearing);
    EXPECT_NEAR(bearing->azimuth, 224.97, 0.02);
    EXPECT_NEAR(bearing->elevation, 47.03, 0.02);
    // The same sun an hour later on the clock while daylight saving is in force.
    moment.hour += 1;
    // The extra hour on the clock and the daylight saving flag must cancel out, giving the same
    // azimuth.
    moment.daylightSaving = true;
    EXPECT_NEAR(GetSunHooks().position(moment)->azimuth, 224.97, 0.02);
    // Without a view the sky and the shadows have nobody to tell.
    GetSunHooks().setSkyTimeAndLocation(moment);
    GetSunHooks().refreshShadows();
    // Leaves no hook connected for the tests that follow.
    GetSunHooks() = {};
}

TEST(ObjectSearch, FindsTextsInAnyCaseKeepsTheNearestAndForgetsObjectsThatGo) {
    SCFile model;
    for (const char* text : {"Main Street", "Mill road", "street lamp"}) {
        SCText& made = model.Add<SCText>();
        made.text = text;
    }
    ObjectSearch search;
    search.Search(model, "STREET", {}, {.maxDistance = 0, .maxItems = 10});
    ASSERT_EQ(search.Hits().size(), 2u);
    EXPECT_EQ(search.Hits()[0], &model.At<SCText>(0));
    EXPECT_EQ(search.Hits()[1], &model.At<SCText>(2));
    EXPECT_FALSE(search.WasCut());

    search.Search(model, "street", {}, {.maxDistance = 0, .maxItems = 1});
    EXPECT_EQ(search.Hits().size(), 1u);
    // Two texts match but one is allowed, and the search must tell that it left something out.
    EXPECT_TRUE(search.WasCut());

    search.Search(model, "r", {}, {.maxDistance = 0, .maxItems = 10});
    EXPECT_EQ(search.Hits().size(), 3u);
    SCObject& leaving = model.At<SCText>(1);
    // Only the notice is sent and the text stays in the model, so the hit can vanish only because
    // the search listens. Its hits are plain pointers, which would dangle once an object was
    // really deleted.
    ModelObserver::Notify([&](ModelObserver& observer) { observer.OnObjectRemoving(leaving); });
    EXPECT_EQ(search.Hits().size(), 2u);
    EXPECT_EQ(std::ranges::count(search.Hits(), &leaving), 0);

    search.Search(model, "", {}, {});
    // An empty text would be contained in every object, so it has to mean no hits, and the
    // previous ones must go too.
    EXPECT_TRUE(search.Hits().empty());
}

TEST(ObjectSearch, ListsAnObjectWithoutADescriptionByItsKindAndNeverFindsItsAddress) {
    SCFile model;
    model.Add<SCInfo>(); // Record 0 stands for none.
    SCInfo& info = model.Add<SCInfo>();
    info.text = "Water main\r\nlaid 1962";
    SCPipe& pipe = model.Add<SCPipe>();
    // Refers to the record with the water main, which makes the pipe findable by that text.
    pipe.infoIndex = 1;
    model.Add<SCText>().text = "Main Street";

    ObjectSearch search;
    search.Search(model, "main", {}, {.maxDistance = 0, .maxItems = 10});
    // The hit is the pipe that uses the record, and the record itself is not listed.
    ASSERT_EQ(search.Hits().size(), 2u);
    EXPECT_EQ(search.Hits()[0], &pipe);
    // The record's first line serves as the label, followed by the kind of object in brackets.
    EXPECT_EQ(HitText(model, pipe), "Water main (Pipe)");
    EXPECT_EQ(HitText(model, *search.Hits()[1]), "Main Street");
    // Parts of a printed pointer. They would match if an object without a description were
    // searched by its address.
    for (const char* address : {"0x", "0000"}) {
        search.Search(model, address, {}, {.maxDistance = 0, .maxItems = 10});
        EXPECT_TRUE(search.Hits().empty()) << address;
    }
}

TEST(SearchObjectInfoDLG, OpensWithTheCursorInTheSearchFieldAndItsLastTextSelected) {
    Testing::OffscreenApplication();
    SearchObjectInfoDLG& dialog = SearchObjectInfoDLG::Show(nullptr);
    auto* text = dialog.findChild<QLineEdit*>("20");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dialog.focusWidget(), text);
    text->setText("bridge");
    // Clears the selection, so that the one checked below must come from showing the dialog again.
    text->deselect();
    // The same dialog is shown a second time and not replaced, so the field found above stays
    // valid and keeps its text.
    SearchObjectInfoDLG::Show(nullptr);
    EXPECT_EQ(text->selectedText(), "bridge");
    SearchObjectInfoDLG::Close();
    // Deferred deletions wait for an event loop, and none is running here, so they are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ObjectInfoWindow, ShowsTheRecordsTextAndAttributesWithLinksAndOpensNothingButWebAddresses) {
    Testing::OffscreenApplication();
    SCFile model;
    SCAttributeType& plain = model.Add<SCAttributeType>();
    plain.name = "Owner";
    SCAttributeType& link = model.Add<SCAttributeType>();
    link.name = "Drawing";
    link.kind = SCAttributeType::kLinkKind;
    SCAttribute& owner = model.Add<SCAttribute>();
    owner.typeIndex = 0;
    owner.value = "City";
    SCAttribute& drawing = model.Add<SCAttribute>();
    drawing.typeIndex = 1;
    drawing.value = "https://example.org/d.pdf";
    SCInfo& info = model.Add<SCInfo>();
    // The tags must appear in the window as typed and not be taken as formatting.
    info.text = "<b>Bridge</b>";
    // There is no attribute 7. Such an index must be skipped, which leaves two rows.
    info.attributes = {0, 1, 7};
    SCText& object = model.Add<SCText>();

    const ObjectInfoContent content = CollectObjectInfo(model, object, info);
    ASSERT_EQ(content.attributes.size(), 2u);
    EXPECT_FALSE(content.attributes[0].isLink);
    EXPECT_TRUE(content.attributes[1].isLink);

    ObjectInfoWindow& window = ObjectInfoWindow::Show(content, nullptr);
    auto* table = FindControl<QTableWidget>(window, 21);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), "Drawing");
    EXPECT_EQ(FindControl<QPlainTextEdit>(window, 20)->toPlainText(), "<b>Bridge</b>");
    // No link has been chosen yet, so there is nothing to open.
    EXPECT_FALSE(FindControl<QPushButton>(window, 22)->isEnabled());

    // A script, a file share and an empty text must all be refused before anything is handed to
    // the desktop.
    for (const char* address : {"javascript:alert(1)", "smb://host/share", ""})
        EXPECT_FALSE(ObjectInfoWindow::OpenLink(address)) << address;
    window.close();
}

TEST(MeasuringPanel, JoinsThePickedPointsAndListsTheirDistancesUntilItCloses) {
    Testing::OffscreenApplication();
    PolyLine picked;
    // Stands in for picking in the view: it hands over the current points at once, so each
    // assignment to them decides what the next click measures.
    MeasuringPanel& panel = MeasuringPanel::Show([&](auto done) { done(picked); }, nullptr);
    picked = PolyLine{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    FindControl<QPushButton>(panel, 20)->click();
    // The first step is 3 by 4 on the level, so 5 long, and the second goes straight up by 12. The
    // total adds the steps to 17 and is not the direct distance of 13.
    EXPECT_EQ(panel.Text(), "1-2: 5.000 m, horizontally 5.000 m, rise 0.000 m\n"
                            "2-3: 12.000 m, horizontally 0.000 m, rise 12.000 m\n"
                            "Total 17.000 m, horizontally 5.000 m, rise 12.000 m\n");
    EXPECT_EQ(MeasureLines().lines.Amount(), 2u);

    picked = PolyLine{{1, 1, 1}};
    FindControl<QPushButton>(panel, 20)->click();
    EXPECT_EQ(panel.Text(), "Click at least two points.");
    // A pick with too few points must also remove the lines of the measurement before it.
    EXPECT_EQ(MeasureLines().lines.Amount(), 0u);

    picked = PolyLine{{0, 0, 0}, {1, 0, 0}};
    FindControl<QPushButton>(panel, 20)->click();
    MeasuringPanel::CloseIfOpen();
    // The lines are kept outside the panel, so closing has to clear them or they would outlive it.
    EXPECT_EQ(MeasureLines().lines.Amount(), 0u);
}

} // namespace
} // namespace ZanLib
