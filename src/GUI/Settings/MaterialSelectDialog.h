#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace ZanLib {

/// A modal list of material names, of which one, or several, are chosen. The list is control 15.
class MaterialSelectDialog : public QDialog {
    Q_OBJECT

public:
    /// `current` names the preselected material; with `several` it is a list joined by ",".
    MaterialSelectDialog(bool several, const std::vector<std::string>& names, std::string_view current,
                         QWidget* parent = nullptr);

    /// In list order, joined by ",".
    [[nodiscard]] std::string ChosenNames() const;

private:
    QListWidget* m_list;
};

} // namespace ZanLib
