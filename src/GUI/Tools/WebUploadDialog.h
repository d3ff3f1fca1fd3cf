#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Upload/WebUpload.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace ZanLib {

/// "Export to Harl Live...": the account, the model's name and description, what to include and an optional area.
/// OK runs `RunWebUpload`; a failure keeps the dialog open with the user's input. Control identifiers are the
/// object names.
class WebUploadDialog : public QDialog {
    Q_OBJECT

public:
    /// `pickArea` calls back with world points, or with none when the user cancelled; empty disables "Select...".
    /// The dialog keeps a copy of `context`; its model must outlive the dialog.
    WebUploadDialog(ExportContext context, std::function<void(std::function<void(std::vector<Point3d>)>)> pickArea,
                    QWidget* parent = nullptr);

    /// The request that the controls show now.
    [[nodiscard]] WebUploadRequest Request() const;

    /// The upload of OK; true when the model was sent.
    bool Upload();

private:
    void PickArea();

    ExportContext m_context;
    std::function<void(std::function<void(std::vector<Point3d>)>)> m_pickArea;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_name;
    QPlainTextEdit* m_description;
    QCheckBox* m_viewpoints;
    QCheckBox* m_objectInfos;
    QCheckBox* m_groups;
    QRadioButton* m_all;
    QRadioButton* m_select;
    QLineEdit* m_area;
    QCheckBox* m_browser;
};

} // namespace ZanLib
