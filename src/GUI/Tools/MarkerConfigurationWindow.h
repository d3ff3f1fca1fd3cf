#pragma once

#include "Sc/Paths/MarkerEdit.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZanLib {

/// "Configure markers...": edits the marker fields of a folder, their values and the colours of the first field's
/// values. On OK the renames and removals go into every viewpoint file before the configuration is written.
class MarkerConfigurationWindow : public QDialog {
    Q_OBJECT

public:
    MarkerConfigurationWindow(QWidget* parent, std::string_view folder);

    /// Runs the window for a folder and applies the result. True when something was written.
    static bool ConfigureMarkers(QWidget* parent, std::string_view folder);

    [[nodiscard]] QTreeWidget* Tree() const { return m_tree; }
    [[nodiscard]] MarkerEdit& Edit() { return m_edit; }

    void AddField();
    void AddValue();
    void DeleteSelected();
    void RenameSelected();

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The field, and the value or -1, of a tree item.
    struct Place {
        int field = -1;
        int value = -1;
    };
    [[nodiscard]] Place PlaceOf(const QTreeWidgetItem* item) const;
    [[nodiscard]] Place Selected() const;
    [[nodiscard]] int FirstShownField() const;
    void Fill();
    void Select(Place place, bool edit);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnItemClicked(QTreeWidgetItem* item, int column);

    String m_folder;
    MarkerEdit m_edit;
    QTreeWidget* m_tree;
    QPushButton* m_addValue;
    bool m_filling = false;
};

} // namespace ZanLib
