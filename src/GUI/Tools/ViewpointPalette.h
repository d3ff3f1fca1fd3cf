#pragma once

#include "Sc/Paths/ViewpointList.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace ZanLib {

/// "Viewer Viewpoints and Movement Paths": shows a viewpoint list, keeps it in step with its folder, and offers
/// its commands. Main thread only; `list` must outlive the palette.
class ViewpointPalette : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPollMilliseconds = 400;

    /// A read-only palette (embedded, or a model from a bundle) offers no commands that write.
    ViewpointPalette(ViewpointList& list, bool readOnly, QWidget* parent = nullptr);
    /// Keeps the column widths for the next palette.
    ~ViewpointPalette() override;

    /// Shows the rows anew, keeping the current one selected.
    void Fill();
    /// Shows or hides the palette, or the pane that holds it if it lies in one.
    void SetShown(bool shown);

    [[nodiscard]] QTreeWidget* List() const { return m_rows; }

    // The commands, for the buttons, the menus and the keys.

    void OnSaveView();
    void OnSavePath();
    void EditCurrent();
    void DeleteCurrent();
    void ExportList();
    void AddColumn();
    void OpenColumnTemplate();
    void RenameColumn(int column);
    void RemoveColumn(int column);
    void ConfigureMarkers();
    /// The menu of a marker in the view, at a point of the screen.
    void ShowMarkerMenu(const ViewpointMarker& marker, const QPoint& at);
    /// Gives the columns their first widths again, also for the next palette.
    void ResetColumnWidths();
    /// Takes the order of the field columns from the header, where the user has dragged them.
    void OnColumnsReordered();

signals:
    /// A recording for "Save Path" begins; the palette hides until it ends.
    void recordingStarted();
    /// The palette was shown or hidden, by the user's key or by a path that began or ended.
    void shownChanged(bool shown);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnSelectionChanged();
    void ShowRowMenu(const QPoint& at);
    void ShowHeaderMenu(const QPoint& at);
    void UpdateButtons();
    /// The widths of a new palette, which the widths kept from the last one then replace.
    void ApplyDefaultWidths(const std::vector<String>& headers);
    void FitFixedColumnsToHeadings();
    [[nodiscard]] std::vector<std::string> ColumnNames() const;
    /// Stops polling while a modal dialog is open.
    template <class Work>
    void WithoutPolling(Work work);

    ViewpointList& m_list;
    bool m_readOnly;
    bool m_filling = false;
    QTreeWidget* m_rows;
    QTimer* m_poll;
    QPushButton* m_saveView;
    QPushButton* m_savePath;
    QPushButton* m_edit;
    QPushButton* m_activate;
    QPushButton* m_delete;
    QPushButton* m_export;
    QPushButton* m_addColumn;
    QPushButton* m_openTemplate;
    QCheckBox* m_showMarkers;
    QPushButton* m_configureMarkers;
};

} // namespace ZanLib
