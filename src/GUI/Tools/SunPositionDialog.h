#pragma once

#include "GUI/Settings/CityTable.h"
#include "GUI/Tools/SunPlacement.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace ZanLib {

/// The sun's position from a city, or a latitude and longitude, a date, a time, a time zone and daylight saving;
/// also the sky's brightness. Every change moves the view's light. Apply and OK keep the place and time in the
/// "lighting.sunlight_" keys. Modeless; there is one. Controls: city 20, latitude 21, longitude 22, date and time 23,
/// zone 24, daylight saving 25, brightness 26, the sun's place 27, Now 28, Apply 29.
class SunPositionDialog : public QDialog {
    Q_OBJECT

public:
    explicit SunPositionDialog(QWidget* parent = nullptr);
    ~SunPositionDialog() override;

    /// Makes the one dialog if there is none, and brings it up unless `hidden`.
    static SunPositionDialog& Show(bool hidden, QWidget* parent = nullptr);
    [[nodiscard]] static SunPositionDialog* GetInstance();

    /// Fills the fields from the settings.
    void UpdateControls();

    /// The moment of the fields.
    [[nodiscard]] SunMoment Moment() const;

    /// Places the sun at the fields' moment and shows where it stands.
    void FormatSunInfo();

    /// Writes the fields into the settings.
    void Apply();

    void accept() override;

    [[nodiscard]] const std::vector<City>& Cities() const { return m_cities; }

private:
    void OnCityChosen(int index);

    std::vector<City> m_cities;
    QComboBox* m_city;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QDateTimeEdit* m_when;
    QDoubleSpinBox* m_zone;
    QCheckBox* m_daylightSaving;
    QSpinBox* m_brightness;
    QLabel* m_sunInfo;
    bool m_filling = false;
};

} // namespace ZanLib
