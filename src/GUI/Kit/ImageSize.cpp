/*
 * Builds a small form for a width, a height and the options that belong to one of two uses, and
 * reads it back. The constructor creates only the controls of the chosen use and leaves the other
 * pointers null. GetValues relies on those nulls to tell which settings the user could change.
 */
#include "GUI/Kit/ImageSize.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

constexpr double kLargest = 50000;

// The decimals are set before the range because the spin box rounds its limits to them: at Qt's
// default of two, 0.001 would become 0. A value outside the range is moved to the nearest limit.
QDoubleSpinBox* SizeBox(double value, bool fractions, const char* name) {
    auto* box = new QDoubleSpinBox;
    box->setDecimals(fractions ? 3 : 0);
    box->setRange(fractions ? 0.001 : 1, kLargest);
    box->setValue(value);
    box->setObjectName(name);
    return box;
}

} // namespace

ImageSize::ImageSize(QWidget* parent, Use use, const Values& values)
    : QDialog(parent), m_width(SizeBox(values.width, use == Use::TextureSize, "width")),
      m_height(SizeBox(values.height, use == Use::TextureSize, "height")), m_given(values) {
    setWindowTitle(ToQt(Tr("Image Properties")));
    auto* form = new QFormLayout;
    form->addRow(ToQt(Tr("Width")), m_width);
    form->addRow(ToQt(Tr("Height")), m_height);
    if (use == Use::TextureSize) {
        m_doNotShrink = new QCheckBox(ToQt(Tr("Do not shrink")));
        m_doNotShrink->setObjectName("doNotShrink");
        m_doNotShrink->setChecked(values.doNotShrink);
        form->addRow(m_doNotShrink);
    } else {
        m_quality = new QSpinBox;
        m_quality->setObjectName("quality");
        m_quality->setRange(0, 100);
        m_quality->setValue(values.quality);
        form->addRow(ToQt(Tr("Image quality (0-100)")), m_quality);
        m_software = new QCheckBox(ToQt(Tr("Use software rendering (slow)")));
        m_software->setObjectName("software");
        m_software->setChecked(values.softwareRendering);
        form->addRow(m_software);
    }
    QDialogButtonBox* const buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    // Adding the form to the dialog's own layout also makes the dialog the parent of the controls,
    // which were created without one.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ImageSize::Values ImageSize::GetValues() const {
    // Starting from the values given to the constructor returns the settings without a control
    // unchanged, such as the quality when the use is TextureSize.
    Values values = m_given;
    values.width = m_width->value();
    values.height = m_height->value();
    if (m_doNotShrink)
        values.doNotShrink = m_doNotShrink->isChecked();
    if (m_quality)
        values.quality = m_quality->value();
    if (m_software)
        values.softwareRendering = m_software->isChecked();
    return values;
}

} // namespace ZanLib
