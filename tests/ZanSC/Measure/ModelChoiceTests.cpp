/*
 * Checks how typed names and dialog answers become group names, type ids and a complete clash
 * request. Site provides a small model, and ScriptedPrompts takes the place of the real dialogs:
 * it keeps a copy of each question and answers it from values the test has set. The tests then
 * look at both ends, the question the dialog code asked and the result it made of the answer. The
 * last test applies a request to the visibility of groups.
 */
#include "General/Prompts.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"
#include "ZanSC/Measure/ModelChoice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZanLib {
namespace {

/// Ground in group "Ground", a building in "Houses/Old" and a fence; no pipes.
struct Site {
    SCFile model;

    Site() {
        model.EnsureDefaultGroup();
        for (const Point3d& p : {Point3d(0, 0, 0), Point3d(40, 0, 0), Point3d(40, 40, 0)})
            model.AddPoint(p);
        // Points 0 to 2 are the ground corners, so they have to be added before the building and
        // the fence add theirs.
        model.Add<SCTriangle>(0u, 1u, 2u, -1).groupId = model.GetGroupIdByPath("Ground");
        SCBuilding& building = model.Add<SCBuilding>();
        for (const Point3d& corner : {Point3d(5, 5), Point3d(15, 5), Point3d(15, 15)})
            building.footprint.push_back(model.AddPoint({corner.x, corner.y, 0}));
        // Asking for a nested path also brings its parent "Houses" into the model, which the group
        // list below counts as an entry of its own.
        building.groupId = model.GetGroupIdByPath("Houses/Old");
        SCFence& fence = model.Add<SCFence>();
        fence.line = {model.AddPoint({20, 30, 0}), model.AddPoint({40, 30, 0})};
    }
};

/// Answers a form with the texts and ticks it is given, and a list by choosing the entries it names.
class ScriptedPrompts final : public Prompts {
public:
    // Installing returns the prompts that were active before, and the destructor puts them back.
    // Two of these objects must therefore end in the reverse order of their creation.
    ScriptedPrompts() : m_previous(Install(this)) {}
    ~ScriptedPrompts() override { Install(m_previous); }

    bool AskForm(InputForm& form) override {
        // The copy is taken before the answers go in, so the test sees the form as the dialog code
        // filled it, with its button callbacks.
        asked = form;
        // Stops at the shorter of the two lists: spare values are ignored, and fields without a
        // value keep what they had.
        for (size_t i = 0; i < values.size() && i < form.fields.size(); ++i)
            form.fields[i].value = values[i];
        if (!form.checks.empty())
            form.checks[0].checked = tick;
        return answer;
    }
    bool AskList(ListQuestion& question) override {
        // Copied before the selection is cleared, so list.selected still tells which entries the
        // dialog had chosen at the start.
        list = question;
        question.selected.clear();
        // Names that are not among the entries are skipped, so a script cannot select something
        // the dialog did not offer.
        for (const std::string& name : choose)
            if (auto entry = std::ranges::find(question.entries, name); entry != question.entries.end())
                question.selected.push_back(size_t(entry - question.entries.begin()));
        // Indices go back in list order, whatever the order of the names. That is why "fence",
        // "surface" comes out as "surface,fence" below.
        std::ranges::sort(question.selected);
        return answer;
    }

    std::vector<std::string> values;
    std::vector<std::string> choose;
    // Goes into the first check box of a form, if it has one.
    bool tick = false;
    // What both questions return; false stands for a cancelled dialog.
    bool answer = true;
    // The latest form as it was asked, without the scripted answers.
    InputForm asked;
    ListQuestion list;

private:
    Prompts* m_previous;
};

TEST(ModelChoice, TypeNamesChooseClassesOfTheModel) {
    Site site;
    const struct {
        std::vector<std::string> names;
        std::vector<int> ids;
    } cases[] = {
        {{"building", " fence"}, {TypeId::Building}}, // nothing is trimmed
        {{"Fence", "BUILDING"}, {TypeId::Building, TypeId::Fence}},
        {{"surface"}, {TypeId::Triangle}},
        {{"Surface"}, {TypeId::Triangle}},
        {{"triangle"}, {TypeId::Triangle}},
        {{"pipe"}, {}}, // the model has no pipes
        {{"SCBuilding", "nope"}, {}},
    };
    // Letter case does not matter, and the ids do not follow the order of the names: "Fence",
    // "BUILDING" gives the building first.
    for (const auto& c : cases)
        EXPECT_EQ(TypeIdsByNames(site.model, c.names), c.ids) << c.names[0];
    // The flag decides whether empty parts are kept. Without it the two commas at the end leave no
    // trace, while the space before "fence" stays.
    EXPECT_EQ(SplitAtCommas("building, fence,,", false), (std::vector<std::string>{"building", " fence"}));
    EXPECT_EQ(SplitAtCommas("a,,b", true), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ModelChoice, ListsShowGroupsAndTypes) {
    Site site;
    EXPECT_EQ(ObjectTypeEntries(site.model), (std::vector<std::string>{"surface", "building", "fence"}));

    ScriptedPrompts prompts;
    prompts.choose = {"fence", "surface"};
    // The text passed in only sets the starting choice, and the answer replaces it.
    EXPECT_EQ(SelectObjectTypesDialog(site.model, "building"), "surface,fence");
    EXPECT_EQ(prompts.list.title, "Select Object Types");
    EXPECT_EQ(prompts.list.selected.front(), 1u); // "building" started chosen
    // What the type list gives chooses the ground again.
    EXPECT_EQ(TypeIdsByNames(site.model, SplitAtCommas("surface,fence", false)),
              (std::vector<int>{TypeId::Triangle, TypeId::Fence}));

    prompts.choose = {"Ground"};
    EXPECT_EQ(SelectGroupsDialog(site.model, "", true), "Ground");
    EXPECT_EQ(prompts.list.title, "Select Groups");
    EXPECT_EQ(prompts.list.entries.front(), "<Default>");
    EXPECT_EQ(prompts.list.entries.size(), 4u); // the default entry, Ground, Houses, Houses/Old
    (void)SelectGroupsDialog(site.model, "", false);
    EXPECT_NE(prompts.list.entries.front(), "<Default>");

    prompts.answer = false;
    EXPECT_EQ(SelectGroupsDialog(site.model, "Ground", false), "Ground");
}

TEST(ModelChoice, ClashDialogGivesTheRequest) {
    Site site;
    ScriptedPrompts prompts;
    // In field order: first groups, first types, second groups, second types, clearance. The comma
    // after "Houses" has to disappear from the request.
    prompts.values = {"Ground", "surface", "Houses,", "building,Fence", ""};
    ClashRequest request;
    ASSERT_TRUE(AskClashRequest(site.model, true, request));
    EXPECT_EQ(prompts.asked.title, "Clash Detection");
    EXPECT_EQ(prompts.asked.okCaption, "Calculate");
    ASSERT_EQ(prompts.asked.fields.size(), 5u);
    EXPECT_EQ(prompts.asked.fields[3].label, "Second object types:");
    // The type field offers a button that opens a list, while the clearance is plain text.
    EXPECT_TRUE(prompts.asked.fields[1].onButton && !prompts.asked.fields[4].onButton);
    EXPECT_EQ(request.first.groupNames, "Ground");
    EXPECT_EQ(request.first.typeIds, std::vector<int>{TypeId::Triangle});
    EXPECT_EQ(request.second.groupNames, "Houses");
    EXPECT_EQ(request.second.typeIds, (std::vector<int>{TypeId::Building, TypeId::Fence}));
    EXPECT_DOUBLE_EQ(request.clearance, 0.005); // an empty clearance still finds surfaces that touch
    // The tick in the script is false by default, and the request takes it over.
    EXPECT_FALSE(request.onlySelectedGroups);

    // The row button asks the group list without the default entry.
    prompts.choose = {"Houses"};
    // The kept copy of the form still holds its callback, so the button can be pressed after the
    // dialog has returned. It asks through the installed prompts, and the group list starts with
    // "Ground" instead of "<Default>".
    EXPECT_EQ(prompts.asked.fields[0].onButton(""), "Houses");
    EXPECT_EQ(prompts.list.entries.front(), "Ground");

    prompts.answer = false;
    EXPECT_FALSE(AskClashRequest(site.model, true, request));

    // The view's key runs without asking: everything against everything.
    prompts.values = {"Ground"};
    // The scripted answer is still false, so success here shows that no form was asked. The
    // request still holds the earlier names, types and clearance, and the call has to replace
    // them.
    ASSERT_TRUE(AskClashRequest(site.model, false, request));
    EXPECT_EQ(request.first.groupNames, "");
    EXPECT_TRUE(request.second.typeIds.empty());
    EXPECT_EQ(request.clearance, 0);
}

TEST(ModelChoice, OnlySelectedGroupsStayVisible) {
    Site site;
    ClashRequest request;
    // Naming the parent is enough to keep "Houses/Old" visible as well. The second selection stays
    // empty and does not bring "Ground" back.
    request.first.groupNames = "Houses";
    ShowOnlySelectedGroups(site.model, request);
    // The group is used without a check, so the lambda may only be given names that exist in the
    // model.
    const auto visible = [&](std::string_view name) { return site.model.FindGroup(name)->IsVisible(); };
    EXPECT_FALSE(visible("Ground"));
    EXPECT_TRUE(visible("Houses"));
    EXPECT_TRUE(visible("Houses/Old"));

    // An empty request hides the groups that the call before had left visible. Here no name means
    // no group, whereas a clash run takes it as every group.
    ShowOnlySelectedGroups(site.model, {});
    EXPECT_FALSE(visible("Houses"));
    EXPECT_FALSE(visible("Houses/Old"));
}

} // namespace
} // namespace ZanLib
