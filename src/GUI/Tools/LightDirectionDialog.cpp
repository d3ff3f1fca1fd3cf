/*
 * Edits the sun's place and the light intensities of a View, with each change showing at once. The
 * constructor reads the view's present values and keeps them; any edit then sends all the fields
 * to the view through ApplyFields. Accepting leaves the view as it is, while reject puts the kept
 * values back. The view is held by reference and must outlive the dialog.
 */
#include "GUI/Tools/LightDirectionDialog.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "ZanSC/View/View.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

// The range is set before the value, since a spin box clamps to its range: -50 would become 0 in
// the default one. Values are rounded to two decimals, so 33.333 becomes 33.33.
QDoubleSpinBox* Field(int id, double low, double high, double step, double value) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::number(id));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(2);
    box->setValue(value);
    return box;
}

} // namespace

LightDirectionDialog::LightDirectionDialog(View& view, QWidget* parent) : QDialog(parent), m_view(view) {
    setWindowTitle(ToQt(Tr("Light direction")));
    Point3d location;
    // Only the percentages are used; `location` is there because the call fills it too.
    view.GetSunLightPosition(location, m_initialPercents);
    m_initialIntensities = view.GetLightIntensities();

    auto* placeBox = new QGroupBox(ToQt(Tr("Sun, in percent")));
    auto* place = new QFormLayout(placeBox);
    const double percents[] = {m_initialPercents.x, m_initialPercents.y, m_initialPercents.z};
    const char* placeLabels[] = {"West to east", "South to north", "Height"};
    for (int i = 0; i < 3; ++i) {
        m_place[i] = Field(20 + i, -1000, 1000, 1, percents[i]);
        place->addRow(ToQt(Tr(placeLabels[i])), m_place[i]);
    }
    auto* lightBox = new QGroupBox(ToQt(Tr("Intensities")));
    auto* light = new QFormLayout(lightBox);
    const LightIntensities& given = m_initialIntensities;
    const double intensities[] = {given.ambient, given.diffuse, given.specular, given.globalAmbient};
    const char* lightLabels[] = {"Ambient", "Diffuse", "Specular", "Global ambient"};
    for (int i = 0; i < 4; ++i) {
        m_intensities[i] = Field(23 + i, 0, 10, 0.05, intensities[i]);
        light->addRow(ToQt(Tr(lightLabels[i])), m_intensities[i]);
    }
    // Connected after the fields have their values, so opening the dialog does not write rounded
    // numbers to the view.
    for (QDoubleSpinBox* box : m_place)
        connect(box, &QDoubleSpinBox::valueChanged, this, &LightDirectionDialog::ApplyFields);
    for (QDoubleSpinBox* box : m_intensities)
        connect(box, &QDoubleSpinBox::valueChanged, this, &LightDirectionDialog::ApplyFields);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placeBox);
    layout->addWidget(lightBox);
    layout->addWidget(OkCancelButtons(*this));
}

// Cancel, Escape and the close box all end here. The kept values were never rounded by the fields,
// so the view gets back exactly what it reported.
void LightDirectionDialog::reject() {
    m_view.SetSunLightPosition(m_initialPercents);
    m_view.SetLightColors(m_initialIntensities);
    QDialog::reject();
}

void LightDirectionDialog::ApplyFields() {
    m_view.SetSunLightPosition({m_place[0]->value(), m_place[1]->value(), m_place[2]->value()});
    m_view.SetLightColors({.ambient = m_intensities[0]->value(),
                           .diffuse = m_intensities[1]->value(),
                           .specular = m_intensities[2]->value(),
                           .globalAmbient = m_intensities[3]->value()});
}

} // namespace ZanLib
