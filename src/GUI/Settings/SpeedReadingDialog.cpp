/*
 * Lets the user type a speed in a unit of choice and gives it back in metres per second. The
 * number lives only as text in the field, and m_unit remembers which unit that text is in. A
 * change of unit reads the text, converts it to metres per second by the old unit and writes it
 * again in the new one.
 */
#include "GUI/Settings/SpeedReadingDialog.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Settings/ValueEditors.h"
#include "General/Translator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

namespace ZanLib {
namespace {

constexpr int kUnitCount = 4;

// The factors count units per metre per second, so this way divides: 90 km/h / 3.6 = 25 m/s. An
// index outside the table, such as -1, leaves the number as it is.
float ToMetresPerSecond(float number, int unit) {
    return unit >= 0 && unit < kUnitCount ? static_cast<float>(number / kSpeedUnitFactors[unit]) : number;
}

float FromMetresPerSecond(float number, int unit) {
    return unit >= 0 && unit < kUnitCount ? static_cast<float>(number * kSpeedUnitFactors[unit]) : number;
}

} // namespace

SpeedReadingDialog::SpeedReadingDialog(float metresPerSecond, std::string_view unit, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQt(Tr("Enter speed reading")));
    m_field = new QLineEdit(this);
    m_field->setObjectName("14");
    m_units = new QComboBox(this);
    m_units->setObjectName("15");
    for (int i = 0; i < kUnitCount; ++i) {
        m_units->addItem(ToQt(Tr(kSpeedUnits[i])));
        // The untranslated word is compared, exactly as spelled, so the language of the list does
        // not matter.
        if (unit == kSpeedUnits[i])
            m_unit = i;
    }
    m_units->setCurrentIndex(m_unit);
    ShowNumber(FromMetresPerSecond(metresPerSecond, m_unit));
    // Connected only now, so that filling the list and preselecting the unit do not start a
    // conversion of a field that is not set yet.
    connect(m_units, &QComboBox::currentIndexChanged, this, &SpeedReadingDialog::OnUnitChanged);

    QPushButton* ok = MakeButton(ToQt(Tr("OK")), 18, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = MakeButton(ToQt(Tr("Cancel")), 2, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ToQt(Tr("Enter speed reading:"))), 0, 0, 1, 2);
    layout->addWidget(m_field, 1, 0);
    layout->addWidget(m_units, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 0, 1, 2);
}

float SpeedReadingDialog::MetresPerSecond() const {
    return ToMetresPerSecond(FieldNumber(), m_units->currentIndex());
}

void SpeedReadingDialog::OnUnitChanged(int index) {
    // The list already stands on the new unit here; only m_unit still knows the old one. From km/h
    // to mph, 36 becomes 10 m/s and then 22.37.
    const float metres = ToMetresPerSecond(FieldNumber(), m_unit);
    m_unit = index;
    ShowNumber(FromMetresPerSecond(metres, index));
}

float SpeedReadingDialog::FieldNumber() const {
    // What is no number counts as 0.
    return std::strtof(FromQt(m_field->text()).c_str(), nullptr);
}

void SpeedReadingDialog::ShowNumber(float number) {
    char text[64];
    std::snprintf(text, sizeof text, "%2.2f", static_cast<double>(number));
    m_field->setText(ToQt(text));
}

} // namespace ZanLib
