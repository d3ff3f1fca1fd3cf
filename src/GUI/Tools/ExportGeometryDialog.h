#pragma once

#include "GeomEnts/Point3d.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ZanLib {

struct ExportContext;

/// The picks that the dialog asks of the 3D view. Each calls back with the world points, or with none when the user
/// cancelled; an empty function leaves its "Select..." button disabled.
struct ExportGeometryPicks {
    std::function<void(std::function<void(std::vector<Point3d>)>)> pickArea;
    std::function<void(std::function<void(std::vector<Point3d>)>)> pickPoint;
};

/// The geometry export dialog: groups, object types, area, origin, format and file; "Save" exports through the same
/// function as the batch run. Control identifiers are the object names.
class ExportGeometryDialog : public QDialog {
    Q_OBJECT

public:
    /// `context` must outlive the dialog.
    ExportGeometryDialog(const ExportContext& context, ExportGeometryPicks picks, QWidget* parent = nullptr);

    /// Runs one export with the dialog's values; false, with the reason shown, when it failed.
    bool Export();

private:
    void OnFormatChanged();
    void ChooseGroups();
    void ChooseTypes();
    void ChooseFile();
    void PickArea();
    void PickOrigin();
    void Center();
    void OpenResult(const QString& path) const;

    const ExportContext& m_context;
    ExportGeometryPicks m_picks;
    Point3d m_origin;
    bool m_busy = false;
    /// Set when the last "Save" got as far as the export, whatever its outcome: the dialog then closes.
    bool m_started = false;
    QLineEdit* m_groups;
    QLineEdit* m_types;
    QRadioButton* m_areaAll;
    QRadioButton* m_areaSelect;
    QLineEdit* m_area;
    QLineEdit* m_originText;
    QCheckBox* m_viewpoints;
    QCheckBox* m_visibleOnly;
    QComboBox* m_format;
    QLineEdit* m_file;
    QCheckBox* m_openExplorer;
    QCheckBox* m_open;
};

} // namespace ZanLib
