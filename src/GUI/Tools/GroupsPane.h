#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace ZanLib {

class SCFile;

/// The model's groups as a tree of their "/" names: show or hide and highlight a group with all below it, set its
/// highlight colour, and rename, move or delete it. It keeps no pointer into the model: each action looks the model
/// up anew, and `Refill` rebuilds the tree after the model or its groups changed. Main thread only. Controls: the
/// tree 20, Colour 21, Rename 22, Move 23, Delete 24.
class GroupsPane : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        std::function<SCFile*()> model; ///< The model shown, or null.
        std::function<void()> changed;  ///< The groups' switches or their objects changed.
    };

    explicit GroupsPane(Hooks hooks, QWidget* parent = nullptr);

    void Refill();

    /// The group of the selected item, or 0.
    [[nodiscard]] std::uint32_t SelectedGroup() const;
    void SelectGroup(std::uint32_t index);

    // What the buttons do, on the selected group. False when nothing changed.
    bool SetColour();
    bool RenameSelected(std::string_view leafName);
    /// `parentIndex` 0 puts the group at the top.
    bool MoveSelected(std::uint32_t parentIndex);
    bool DeleteSelected();

private:
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void AskRename();
    void AskMove();
    void AskDelete();
    /// Sets every item's boxes from its group's switches.
    void ShowSwitches(const SCFile& model);
    void AddItems(QTreeWidgetItem* parent, const std::vector<std::uint32_t>& groups, const SCFile& model);
    void Changed();

    Hooks m_hooks;
    QTreeWidget* m_tree;
    bool m_filling = false;
};

/// Deletes the group and all below it from the model, moving their objects to the default group, and gives the
/// later groups and their objects their new numbers.
void DeleteModelGroup(SCFile& model, std::uint32_t index);

} // namespace ZanLib
