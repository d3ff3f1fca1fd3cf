#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/State/Lighting.h"

#include <QDialog>

#include <array>

class QDoubleSpinBox;

namespace ZanLib {

class View;

/// Where the sun stands, as percent of the way across the sky dome and up from the model's lowest point, and the
/// intensities of the main light's four colours. Changes show at once; Cancel puts back what was there. Controls: x,
/// y and height 20 to 22; ambient, diffuse, specular and global ambient 23 to 26.
class LightDirectionDialog : public QDialog {
    Q_OBJECT

public:
    /// `view` must outlive the dialog.
    explicit LightDirectionDialog(View& view, QWidget* parent = nullptr);

    void reject() override;

private:
    void ApplyFields();

    View& m_view;
    Point3d m_initialPercents;
    LightIntensities m_initialIntensities;
    std::array<QDoubleSpinBox*, 3> m_place{};
    std::array<QDoubleSpinBox*, 4> m_intensities{};
};

} // namespace ZanLib
