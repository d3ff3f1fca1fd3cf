#pragma once

#include "ZanSC/Measure/MeshSurface.h"

#include <QDialog>

#include <set>

class QLineEdit;
class QRadioButton;

namespace ZanLib {

class SCFile;

/// "Model selection": the groups, object types and area that a measurement works on. Its values are kept for the next
/// opening.
class ModelSelectionDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kId = 211;

    /// A row whose flag is false is hidden. `model` must outlive the dialog.
    ModelSelectionDialog(const SCFile& model, bool showGroups, bool showTypes, bool showArea,
                         QWidget* parent = nullptr);

    /// Set by OK.
    [[nodiscard]] const GroupIdSet& GroupMatches() const { return m_groupMatches; }
    [[nodiscard]] const std::set<int>& TypeMatches() const { return m_typeMatches; }
    [[nodiscard]] bool SelectBorder() const { return m_selectBorder; }

    void accept() override;

private:
    const SCFile& m_model;
    QLineEdit* m_groups;
    QLineEdit* m_types;
    QRadioButton* m_border;
    QRadioButton* m_whole;
    GroupIdSet m_groupMatches;
    std::set<int> m_typeMatches;
    bool m_selectBorder = false;
};

} // namespace ZanLib
