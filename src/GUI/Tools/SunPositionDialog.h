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
class QTimer;

namespace ZanLib {

/// The sun's position from a city, or a latitude and longitude, a date, a time, a time zone and daylight saving;
/// also the sky's brightness. Every change shows where the sun stands and, a moment later, moves the view's light.
/// Apply and OK keep the place and time in the "lighting.sunlight_" keys. Modeless; there is one. Controls: city 20,
/// latitude 21, longitude 22, date and time 23, zone 24, daylight saving 25, brightness 26, the sun's place 27, Now 28,
/// Apply 29.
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

    /// Shows where the sun stands at the fields' moment and starts the timer that moves the view's light there.
    void FormatSunInfo();

    /// Starts the light's update, `kUpdateDelayMs` from now, unless one is waiting. Changes that come faster
    /// move the light once.
    void StartTimer();

    /// Milliseconds between a change of the fields and the light's move.
    static constexpr int kUpdateDelayMs = 7;

    /// Writes the fields into the settings.
    void Apply();

    void accept() override;

private:
    void OnCityChosen(int index);
    void MoveLight();

    std::vector<City> m_cities;
    QComboBox* m_city;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QDateTimeEdit* m_when;
    QDoubleSpinBox* m_zone;
    QCheckBox* m_daylightSaving;
    QSpinBox* m_brightness;
    QLabel* m_sunInfo;
    QTimer* m_timer;
    bool m_filling = false;
};

} // namespace ZanLib
