/*
 * Checks the model's containers and what links their objects: groups, source files, materials,
 * information, update operations and boards made from meshes. The tests share process-wide state,
 * namely the default model, the source file list and the scene context, which the fixture resets
 * after each test. Many of them first create objects through the model and then change, sort or
 * delete them, to see that indices, names and pointers held elsewhere still agree.
 */
#include "Sc/Model/Groups.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/SourceFiles.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;

struct CurrentModelTest : testing::Test {
    ~CurrentModelTest() override {
        // Clearing the list also resets the source file pointers of objects in the model, so it
        // comes before the model is destroyed.
        SCSourceFileList::Default().Clear();
        SCFile::DestroyDefault();
        SceneContext::Current() = {};
    }

    // Looking up a path creates the groups it lacks, so this both makes and finds groups.
    SCGroup& Group(const char* path) { return model.At<SCGroup>(model.GetGroupIdByPath(path)); }

    std::vector<std::string> GroupNamesInOrder() const {
        std::vector<std::string> names;
        for (const SCGroup& group : model.Objects<SCGroup>())
            names.emplace_back(group.name.View());
        return names;
    }

    SCFile& model = SCFile::Default();
    SCBlock& groups = model.blocks[TypeId::Group];
};

TEST(ObjectClasses, EveryTypeIdMakesItsOwnClass) {
    for (int type = 0; type < kTypeCount; ++type)
        EXPECT_EQ(SCObject::CreateObject(type)->GetTypeId(), type);
    // Type ids just outside the range on either side give no object instead of a wrong class.
    EXPECT_EQ(SCObject::CreateObject(-1), nullptr);
    EXPECT_EQ(SCObject::CreateObject(kTypeCount), nullptr);
    EXPECT_TRUE(SCPoint().GetDescription(nullptr).StartsWith("Point (0x"));
    EXPECT_TRUE(SCMaterial().GetDescription(nullptr).StartsWith("material (0x"));
    EXPECT_STREQ(SCBlock().GetTypeName(TypeId::Building), "SCBuilding");
    EXPECT_STREQ(SCBlock().GetTypeName(kTypeCount), "");
}

TEST_F(CurrentModelTest, ObserversHearOnlyOfTheCurrentModelAndWhileItIsWhole) {
    // Creating the observer is enough for it to be told; no call registers it.
    struct : ModelObserver {
        void OnModelClearing(SCFile& model) override { pointCounts.push_back(model.Count<SCPoint>()); }
        std::vector<uint32_t> pointCounts;
    } observer;
    model.AddPoint({});
    // Clearing a model that is not the default one must add no entry. DestroyDefault then adds
    // one, made while the point is still there to be counted.
    SCFile().Clear();
    SCFile::DestroyDefault();
    EXPECT_THAT(observer.pointCounts, ElementsAre(1));
    EXPECT_EQ(SCFile::Default().Count<SCPoint>(), 0u);
}

TEST_F(CurrentModelTest, SourceFilesKnowTheirGroupsAndLeaveNoPointerBehind) {
    CModelInfo& first = SCSourceFileList::Default().Add("first.sc");
    const SCGroup& own = Group("shared/own");
    const SCPoint& point = model.Add<SCPoint>();
    CModelInfo& second = SCSourceFileList::Default().Add("second.sc");
    // The group was created under the first file and is asked for again under the second, which
    // leaves it without a single owner; its subgroup stays with the first.
    EXPECT_EQ(Group("shared").sourceFile, nullptr);
    EXPECT_EQ(own.sourceFile, &first);
    EXPECT_EQ(first.groups.Amount(), 2u);

    // Deleting the parent takes the subgroup along, so own must not be read after this.
    DeleteGroup(Group("shared"), groups, &model.groupIndexByName, false);
    EXPECT_TRUE(first.groups.IsEmpty() && second.groups.IsEmpty());

    SCSourceFileList::Default().Clear();
    EXPECT_EQ(point.sourceFile, nullptr);
    EXPECT_EQ(SCObject::GetCurrentSourceFile(), nullptr);
}

TEST_F(CurrentModelTest, PathsMakeATreeOfGroups) {
    EXPECT_EQ(model.GetGroupIdByPath(""), 0);
    // Backslashes and doubled slashes separate as a single slash does, and each missing level gets
    // the next id: a is 1, a/b is 2, a/b/c is 3.
    EXPECT_EQ(model.GetGroupIdByPath("a\\b//c"), 3);
    // Groups added directly bypass the path lookup, so no group x is made and x/y ends up with
    // parent 0. A/B differs from a/b only in case: the rebuilt index finds group 5 for that name,
    // while a/b/c keeps group 2 as its parent.
    model.Add<SCGroup>("x/y", 4);
    model.Add<SCGroup>("A/B", 5);
    model.RebuildGroupIndex();
    model.BuildGroupTree();
    EXPECT_THAT(GroupNamesInOrder(), ElementsAre("", "a", "a/b", "a/b/c", "x/y", "A/B"));
    EXPECT_EQ(model.GetGroupIdByPath("a/B/C"), 3);
    EXPECT_EQ(model.FindGroup("A/B")->groupId, 5);
    EXPECT_EQ(model.At<SCGroup>(3).parent, 2u);
    EXPECT_EQ(model.At<SCGroup>(4).parent, 0u);
    EXPECT_THAT(model.At<SCGroup>(1).subgroups, ElementsAre(2));
    // The root's list stays empty although x/y has parent 0.
    EXPECT_THAT(model.At<SCGroup>(0).subgroups, ElementsAre());
}

TEST_F(CurrentModelTest, GroupsMoveAndGoWithAllBelowThem) {
    Group("a/b/c");
    SCGroup& other = Group("z");
    GroupNames& names = model.groupIndexByName;
    // A group cannot move below its own descendant, which would close a loop in the tree.
    EXPECT_FALSE(MoveGroup(Group("a"), &Group("a/b/c"), groups, names, false));
    EXPECT_FALSE(MoveGroup(Group("a"), nullptr, groups, names, false));
    EXPECT_TRUE(MoveGroup(Group("a/b"), &other, groups, names, false));
    RenameGroup(other, "y", groups, names, false);
    // Moving and renaming rewrite the names of the group and those below it, while the groups keep
    // their places in the block.
    EXPECT_THAT(GroupNamesInOrder(), ElementsAre("", "a", "y/b", "y/b/c", "y"));

    DeleteGroup(Group("a"), groups, &names, true);
    DeleteGroup(other, groups, &names, true);
    EXPECT_THAT(GroupNamesInOrder(), ElementsAre(""));
}

TEST_F(CurrentModelTest, VisibilityFollowsTheGroupAndTheViewport) {
    SCPoint point;
    point.groupId = Group("a/b").groupId;
    // Passing the group block carries the change down to a/b. The point takes notice only once the
    // context has a view.
    Group("a").SetVisible(false, &groups);
    EXPECT_TRUE(point.IsVisible(model));
    SceneContext::Current().hasView = true;
    EXPECT_FALSE(point.IsVisible(model));
    Group("a/b").SetVisible(true);
    EXPECT_TRUE(point.IsVisible(model));

    // The list covers ids 0 to 2 and overrides the group's own visibility. Group 0 is shown
    // despite its false entry, and so is 99, which lies beyond the list.
    const std::vector<bool> none(3, false);
    SceneContext::Current().enabledGroups = &none;
    EXPECT_FALSE(point.IsVisible(model));
    for (const uint16_t alwaysShown : {0, 99}) {
        point.groupId = alwaysShown;
        EXPECT_TRUE(point.IsVisible(model));
    }
}

TEST_F(CurrentModelTest, MaterialsAreFoundAddedAndCounted) {
    model.Add<SCMaterial>().name = "Brick";
    EXPECT_EQ(model.FindOrAddMaterial("BRICK"), 0);
    EXPECT_EQ(model.FindOrAddMaterial("missing.png"), 1);
    // 0x40001 is index 1 with a higher bit set, and the lookup ignores that bit.
    EXPECT_EQ(model.GetMaterial(0x40001).fileName, "missing.png");
    EXPECT_EQ(model.GetMaterial(kNoMaterial).name, "DefaultGrey");

    EXPECT_EQ(model.AddMaterialUseCount(10000, 5), 0u);
    // The result is the new total, so one use had already been counted before these two.
    EXPECT_EQ(model.AddMaterialUseCount(1, 2), 3u);
    model.CopyMaterialUseCounts();
    EXPECT_TRUE(model.At<SCMaterial>(0).IsDimmed());
    EXPECT_EQ(model.At<SCMaterial>(1).usageCount, 3u);
}

TEST_F(CurrentModelTest, InformationIsFormattedWithItsAttributes) {
    SCInfo::AddNullInfo(model);
    // The second call must add nothing: the board check below finds the real information at index
    // 1.
    SCInfo::AddNullInfo(model);
    model.Add<SCAttributeType>().name = "Path";
    SCAttributeType& link = model.Add<SCAttributeType>();
    link.name = "\\b Link";
    link.kind = SCAttributeType::kLinkKind;
    model.Add<SCAttribute>().value = "c:\\{x}";
    model.Add<SCAttribute>().typeIndex = 1;
    SCInfo& info = model.Add<SCInfo>();
    info.text = "Well";
    // There is no attribute 7; it is skipped without leaving a line in the text.
    info.attributes = {0, 7, 1};

    EXPECT_EQ(info.FormatText(false), "Well\n\nPath: c:\\{x}\n\\b Link: \n\n\n");
    const std::string rich(info.FormatText(true).View());
    // Rich text escapes the backslash and braces of a value, and the plain form leaves them as
    // they are. A link's value is framed by two control characters even when empty.
    EXPECT_THAT(rich, testing::HasSubstr(R"(\intbl Path\cell\intbl  c:\\\{x\}\cell\row)"));
    EXPECT_THAT(rich, testing::HasSubstr("\\intbl \\\\b Link\\cell\\intbl \x1D\x1E\\cell"));

    SCTexBoard board;
    for (const uint32_t index : {0, 1, 2}) {
        board.infoIndex = index;
        EXPECT_EQ(board.HasInfo(), index == 1);
        EXPECT_FALSE(board.HasInfoURL());
    }
}

TEST_F(CurrentModelTest, UpdateOperationsFollowTheirObjectsThroughASort) {
    const SCTexBoard& first = model.Add<SCTexBoard>();
    const SCTexBoard& second = model.Add<SCTexBoard>();
    SCUpdateOperation& operation = model.Add<SCUpdateOperation>();
    operation.newObjectIds = {{TypeId::TexBoard, 2}, {TypeId::TexBoard, 0}, {40, 0}};
    operation.removedObjectIds = {{TypeId::TexBoard, 1}};
    // With false the ids are turned into pointers, and those that match no object become null.
    // With true the ids are written back from the pointers.
    SCUpdateOperation::PrepareSaveLoad(model, false);
    EXPECT_THAT(operation.newObjects, ElementsAre(nullptr, &first, nullptr));

    // The first board moves from index 0 to 1, so its id must be written as 1. Ids that found no
    // object keep their stored values, and the forgotten board drops out of the list.
    model.blocks[TypeId::TexBoard].Reverse();
    SCUpdateOperation::ForgetObject(model, second);
    SCUpdateOperation::PrepareSaveLoad(model, true);
    EXPECT_THAT(operation.newObjectIds,
                ElementsAre(ObjectId{TypeId::TexBoard, 2}, ObjectId{TypeId::TexBoard, 1}, ObjectId{40, 0}));
    EXPECT_TRUE(operation.removedObjectIds.empty());
}

TEST_F(CurrentModelTest, OnlyAnUprightRectangleBecomesABoard) {
    SCMesh mesh;
    // The last corner is at z = 4 where a rectangle needs 7.
    mesh.points = {{0, 5, 1}, {4, 5, 1}, {4, 5, 7}, {0, 5, 4}};
    mesh.triangles.assign(4, MeshTriangle::FromIndices(0, 1, 2, 3));
    EXPECT_FALSE(model.AddTexBoardFromMesh(mesh));
    mesh.points[3].z = 7;
    ASSERT_TRUE(model.AddTexBoardFromMesh(mesh));

    const SCTexBoard& board = model.At<SCTexBoard>(0);
    // The position is the middle of the lower edge: x = (0 + 4) / 2 = 2 at z = 1. The height is 7
    // - 1 = 6.
    EXPECT_EQ(board.position, Point3d(2, 5, 1));
    EXPECT_EQ(std::tuple(board.width, board.height, board.material), std::tuple(4.0, 6.0, 3));
}

} // namespace
} // namespace ZanLib
