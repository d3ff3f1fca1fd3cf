/*
 * Shows a model's groups as a tree and carries out the changes made there. Items hold just the
 * group's number, and each action asks the hook for the model and checks the number against it
 * before touching a group. Renaming, moving, deleting and colouring end with Changed and then
 * Refill, while ticking a box only updates the existing items. m_filling marks the pane's own
 * writes to the tree, so that itemChanged does not send them back to the model. DeleteModelGroup
 * works on the model alone and needs no pane.
 */
#include "GUI/Tools/GroupsPane.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Model/Groups.h"
#include "Sc/Model/SCFile.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ZanLib {
namespace {

// The order matches the header labels set in the constructor. The enum is unscoped so that its
// values pass directly as Qt's int columns.
enum Column { Name, Visible, Highlighted };
// The role in the Name column under which an item carries its group's number.
constexpr int kGroupRole = Qt::UserRole;

SCBlock& Groups(SCFile& model) {
    return model.blocks[TypeId::Group];
}

SCGroup& GroupAt(SCFile& model, std::uint32_t index) {
    return model.At<SCGroup>(index);
}

QColor Colour(const ColorBytes& bytes) {
    return QColor(bytes[0], bytes[1], bytes[2]);
}

} // namespace

// Works out the new numbers first, deletes the groups, then moves the objects over to those
// numbers. With groups 0 to 5, deleting 2 whose subgroup is 4 gives the map {0, 1, 0, 2, 0, 3}:
// objects of 2 and 4 go to 0, those of 3 to 2 and those of 5 to 3.
void DeleteModelGroup(SCFile& model, std::uint32_t index) {
    SCBlock& groups = Groups(model);
    // Group 0 is the default group that takes in the objects of deleted ones, so it cannot be
    // deleted itself.
    if (index == 0 || index >= groups.Amount())
        return;
    std::vector<std::uint32_t> gone = {index};
    GroupAt(model, index).CollectSubgroups(gone, groups);
    // The binary search below needs sorted numbers.
    std::ranges::sort(gone);
    // Must be filled before DeleteGroup, while the block still has its old size and numbering.
    std::vector<std::uint16_t> renumbered(groups.Amount());
    for (std::uint32_t old = 0, removed = 0; old < groups.Amount(); ++old) {
        const bool isGone = std::ranges::binary_search(gone, old);
        renumbered[old] = isGone ? 0 : static_cast<std::uint16_t>(old - removed);
        removed += isGone ? 1 : 0;
    }
    // From here until the loop below has ended, objects still carry the old numbers.
    DeleteGroup(GroupAt(model, index), groups, nullptr, true);
    for (SCBlock& block : model.blocks) {
        if (&block == &groups)
            continue;
        // Empty slots are skipped, and a groupId beyond the old group count is left as it is,
        // since the map has no entry for it.
        for (SCObject* object : block)
            if (object && object->groupId < renumbered.size())
                object->groupId = renumbered[object->groupId];
    }
    // The name index and the tree refer to groups by number, so both are built anew after the
    // numbers have shifted.
    model.RebuildGroupIndex();
    model.BuildGroupTree();
    // The change is counted here, so DeleteSelected does not count it again.
    ++model.changeCount;
}

GroupsPane::GroupsPane(Hooks hooks, QWidget* parent) : QWidget(parent), m_hooks(std::move(hooks)) {
    setWindowTitle(ToQt(Tr("Groups")));
    m_tree = new QTreeWidget;
    m_tree->setObjectName("20");
    m_tree->setHeaderLabels({ToQt(Tr("Group")), ToQt(Tr("Shown")), ToQt(Tr("Highlighted"))});
    m_tree->header()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_tree->header()->setStretchLastSection(false);
    connect(m_tree, &QTreeWidget::itemChanged, this, &GroupsPane::OnItemChanged);

    auto* buttons = new QHBoxLayout;
    // SetColour returns bool and does not fit this member pointer type, so its entry is null and
    // the loop connects it through a lambda.
    const std::pair<const char*, void (GroupsPane::*)()> actions[] = {{"Colour...", nullptr},
                                                                      {"Rename...", &GroupsPane::AskRename},
                                                                      {"Move...", &GroupsPane::AskMove},
                                                                      {"Delete", &GroupsPane::AskDelete}};
    // Control numbers follow the array's order: i = 2 gives 23 for "Move...". The bound has to
    // match the array's length.
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = MakeButton(ToQt(Tr(actions[i].first)), 21 + i, this);
        if (actions[i].second)
            connect(button, &QPushButton::clicked, this, actions[i].second);
        else
            connect(button, &QPushButton::clicked, this, [this] { SetColour(); });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    // Comes last because it needs m_tree.
    Refill();
}

// The selection is remembered as a number, because clear() destroys the items. Without a model the
// tree stays empty.
void GroupsPane::Refill() {
    const std::uint32_t selected = SelectedGroup();
    // Setting texts and boxes on items in the tree emits itemChanged; without this flag
    // OnItemChanged would write half-filled items back to the model.
    m_filling = true;
    m_tree->clear();
    if (SCFile* model = m_hooks.model ? m_hooks.model() : nullptr) {
        model->BuildGroupTree();
        std::vector<std::uint32_t> roots;
        // Starts at 1, so the default group is not listed as a root. A parent of 0 marks a group
        // at the top.
        for (std::uint32_t i = 1; i < model->Count<SCGroup>(); ++i)
            if (model->At<SCGroup>(i).parent == 0)
                roots.push_back(i);
        AddItems(nullptr, roots, *model);
    }
    m_filling = false;
    SelectGroup(selected);
}

// Adds the groups depth first, following the subgroup lists that BuildGroupTree has just made.
// Those lists must not form a cycle, or the recursion would not end.
void GroupsPane::AddItems(QTreeWidgetItem* parent, const std::vector<std::uint32_t>& groups, const SCFile& model) {
    for (std::uint32_t index : groups) {
        const SCGroup& group = model.At<SCGroup>(index);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(Name, ToQt(group.GetLeafName()));
        item->setData(Name, kGroupRole, index);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Visible, group.IsVisible() ? Qt::Checked : Qt::Unchecked);
        item->setCheckState(Highlighted, group.IsHighlighted() ? Qt::Checked : Qt::Unchecked);
        item->setForeground(Highlighted, Colour(group.highlightColor));
        // A filled square, drawn in the foreground colour set above, shows the highlight colour
        // beside the box.
        item->setText(Highlighted, "\u25A0");
        AddItems(item, group.subgroups, model);
        item->setExpanded(true);
    }
}

// The 0 for "nothing selected" is also the default group's number, so the actions refuse both with
// one test.
std::uint32_t GroupsPane::SelectedGroup() const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(Name, kGroupRole).toUInt() : 0;
}

// A number without an item leaves the current item unchanged.
void GroupsPane::SelectGroup(std::uint32_t index) {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(Name, kGroupRole).toUInt() == index) {
            m_tree->setCurrentItem(*it);
            return;
        }
}

// Passes a box ticked by the user on to the model. The pane's own writes and changes in the Name
// column are ignored.
void GroupsPane::OnItemChanged(QTreeWidgetItem* item, int column) {
    SCFile* model = m_hooks.model ? m_hooks.model() : nullptr;
    if (m_filling || !model || (column != Visible && column != Highlighted))
        return;
    // The model may have changed since the last Refill, so the stored number is checked again.
    const std::uint32_t index = item->data(Name, kGroupRole).toUInt();
    if (index == 0 || index >= model->Count<SCGroup>())
        return;
    const bool on = item->checkState(column) == Qt::Checked;
    SCGroup& group = GroupAt(*model, index);
    if (column == Visible)
        group.SetVisible(on, &Groups(*model));
    else
        group.SetHighlighted(on, &Groups(*model));
    // The tree is still using `item`, so a handler of this hook must not call Refill from here,
    // which would delete it.
    Changed();
    // The tree's delegate still holds `item` while this signal runs, so the items are updated, not rebuilt.
    ShowSwitches(*model);
}

void GroupsPane::ShowSwitches(const SCFile& model) {
    // The former value is put back at the end instead of false, so a call made during a fill does
    // not end the protection early.
    const bool filling = std::exchange(m_filling, true);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const std::uint32_t index = (*it)->data(Name, kGroupRole).toUInt();
        if (index == 0 || index >= model.Count<SCGroup>())
            continue;
        const SCGroup& group = model.At<SCGroup>(index);
        (*it)->setCheckState(Visible, group.IsVisible() ? Qt::Checked : Qt::Unchecked);
        (*it)->setCheckState(Highlighted, group.IsHighlighted() ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = filling;
}

bool GroupsPane::SetColour() {
    SCFile* model = m_hooks.model ? m_hooks.model() : nullptr;
    const std::uint32_t index = SelectedGroup();
    if (!model || index == 0 || index >= model->Count<SCGroup>())
        return false;
    const QColor chosen = QColorDialog::getColor(Colour(GroupAt(*model, index).highlightColor), this,
                                                 ToQt(Tr("Highlight colour")), QColorDialog::DontUseNativeDialog);
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid())
        return false;
    // The colour goes to the group and all groups below it, overwriting any colours of their own.
    std::vector<std::uint32_t> indices = {index};
    GroupAt(*model, index).CollectSubgroups(indices, Groups(*model));
    for (std::uint32_t i : indices) {
        ColorBytes& colour = GroupAt(*model, i).highlightColor;
        colour[0] = static_cast<std::uint8_t>(chosen.red());
        colour[1] = static_cast<std::uint8_t>(chosen.green());
        colour[2] = static_cast<std::uint8_t>(chosen.blue());
    }
    Changed();
    Refill();
    return true;
}

// Changes only the last part of the name. A "/" is refused because it separates levels, so a
// rename cannot move the group in the tree.
bool GroupsPane::RenameSelected(std::string_view leafName) {
    SCFile* model = m_hooks.model ? m_hooks.model() : nullptr;
    const std::uint32_t index = SelectedGroup();
    if (!model || index == 0 || index >= model->Count<SCGroup>() || leafName.empty() ||
        leafName.find('/') != std::string_view::npos)
        return false;
    SCGroup& group = GroupAt(*model, index);
    // The parent path brings its own "/": "A/B" renamed to "C" becomes "A/C".
    const String newName = SCGroup::GetParentPath(group.name) + leafName;
    // Tested before the search below, which would otherwise find the group itself and report its
    // own name as taken.
    if (newName == group.name)
        return false;
    if (model->FindGroup(newName.View())) {
        ShowError(Tr("Groups"), Tr("There is a group \"%s\" already."), newName.CStr());
        return false;
    }
    RenameGroup(group, newName.View(), Groups(*model), model->groupIndexByName, false);
    ++model->changeCount;
    Changed();
    Refill();
    return true;
}

bool GroupsPane::MoveSelected(std::uint32_t parentIndex) {
    SCFile* model = m_hooks.model ? m_hooks.model() : nullptr;
    const std::uint32_t index = SelectedGroup();
    if (!model || index == 0 || index >= model->Count<SCGroup>() || parentIndex >= model->Count<SCGroup>())
        return false;
    // A null parent stands for the top level.
    const SCGroup* parent = parentIndex == 0 ? nullptr : &GroupAt(*model, parentIndex);
    // A refused move returns before the change is counted or announced; AskMove then shows the
    // message.
    if (!MoveGroup(GroupAt(*model, index), parent, Groups(*model), model->groupIndexByName, false))
        return false;
    ++model->changeCount;
    Changed();
    Refill();
    return true;
}

bool GroupsPane::DeleteSelected() {
    SCFile* model = m_hooks.model ? m_hooks.model() : nullptr;
    const std::uint32_t index = SelectedGroup();
    if (!model || index == 0 || index >= model->Count<SCGroup>())
        return false;
    DeleteModelGroup(*model, index);
    Changed();
    Refill();
    return true;
}

void GroupsPane::AskRename() {
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    // Tells a cancelled question from an empty name, which RenameSelected refuses.
    bool ok = false;
    const QString name = QInputDialog::getText(this, ToQt(Tr("Rename group")), ToQt(Tr("New name:")), QLineEdit::Normal,
                                               item->text(Name), &ok);
    if (ok)
        RenameSelected(FromQt(name));
}

void GroupsPane::AskMove() {
    SCFile* model = m_hooks.model ? m_hooks.model() : nullptr;
    if (!model || SelectedGroup() == 0)
        return;
    // "(top)" takes position 0 and group i position i, so the position in the list is already the
    // parentIndex that MoveSelected expects. Leaving a group out of the list would break this.
    QStringList targets = {ToQt(Tr("(top)"))};
    for (std::uint32_t i = 1; i < model->Count<SCGroup>(); ++i)
        targets << ToQt(model->At<SCGroup>(i).name);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, ToQt(Tr("Move group")), ToQt(Tr("Below:")), targets, 0, false, &ok);
    if (!ok)
        return;
    const qsizetype position = targets.indexOf(chosen);
    if (position >= 0 && !MoveSelected(static_cast<std::uint32_t>(position)))
        ShowError(Tr("Groups"), "%s", Tr("The group cannot be moved there."));
}

void GroupsPane::AskDelete() {
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const std::string name = FromQt(item->text(Name));
    if (MessageBoxF(BoxStyle::YesNo, Tr("Groups"),
                    Tr("Delete the group \"%s\" and all groups below it? Their objects move to the default group."),
                    name.c_str()) == BoxResult::Yes)
        DeleteSelected();
}

// The hook is optional; calling an empty std::function would throw.
void GroupsPane::Changed() {
    if (m_hooks.changed)
        m_hooks.changed();
}

} // namespace ZanLib
