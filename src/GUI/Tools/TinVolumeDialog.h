#pragma once

#include "ZanSC/Measure/VolumeReport.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ZanLib {

class SCFile;

/// "TIN volume calculation": two surfaces by group, or a level plane for the second, an optional border, the report
/// template and the dig area. Its values last for the run of the program and are kept for the next one.
class TinVolumeDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kId = 1184;

    /// The Select buttons offer the groups of `model`. `model` and `reportTemplate` must outlive the dialog.
    TinVolumeDialog(const SCFile& model, std::string& reportTemplate, QWidget* parent = nullptr);

    [[nodiscard]] TinVolumeRequest Request() const;
    [[nodiscard]] bool WantsBorder() const;

    void done(int result) override;

private:
    void UpdateControls();
    void ChooseGroups(QLineEdit* edit);

    const SCFile& m_model;
    std::string& m_reportTemplate;
    QLineEdit* m_upperNames;
    QLineEdit* m_lowerNames;
    QLineEdit* m_height;
    QLineEdit* m_resultFile;
    QLineEdit* m_digDepth;
    QRadioButton* m_upperGroups;
    QRadioButton* m_lowerGroups;
    QRadioButton* m_lowerHeight;
    QCheckBox* m_border;
    QCheckBox* m_digArea;
    QPushButton* m_selectUpper;
    QPushButton* m_selectLower;
    QPushButton* m_ok;
};

} // namespace ZanLib
