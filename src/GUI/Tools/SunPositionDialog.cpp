/*
 * Lets the user set a place and a moment, shows where the sun then stands and moves the view's
 * light there. Values come from the settings through `UpdateControls`, are read back from the
 * fields by `Moment`, and return to the settings in `Apply`. Edits lead to `FormatSunInfo`, which
 * shows the bearing at once and starts a one-shot timer; `MoveLight` reads the fields afresh when
 * it fires. `m_filling` silences the change signals while code fills several fields, so a fill
 * must end with its own call of `FormatSunInfo`.
 */
#include "GUI/Tools/SunPositionDialog.h"

#include "Config/Settings.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "ZanSC/View/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace ZanLib {
namespace {

// Set by `Show` alone and cleared by the destructor, so a dialog constructed directly is not found
// here. It owns nothing: the dialog goes when it is closed or with its parent.
SunPositionDialog* g_instance = nullptr;

// Shared by the field and by `Apply`, so the stored time reads exactly as it was displayed.
constexpr const char* kDateTimeFormat = "yyyy-MM-dd hh:mm:ss";

// Names the control by its number and hands it back, so that it can be made, named and stored in
// one expression.
template <typename Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

/// Degrees, minutes and seconds, the sign on the degrees.
std::string DegreesText(float value) {
    // The sign is dropped here and written back as text, since an integer zero could not carry it:
    // -0.5 becomes "-0 30 0".
    const float magnitude = std::fabs(value);
    int degrees = static_cast<int>(magnitude);
    int minutes = static_cast<int>((magnitude - degrees) * 60);
    int seconds = static_cast<int>(std::lround(((magnitude - degrees) * 60 - minutes) * 60));
    // Rounding can reach 60, which has to carry. 59.9999 gives 59 degrees, 59 minutes and 59.64
    // seconds; that rounds to 60, and the carries make it "60 0 0".
    if (seconds == 60) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++degrees;
        }
    }
    char text[48];
    std::snprintf(text, sizeof text, "%s%d %d %d", value < 0 ? "-" : "", degrees, minutes, seconds);
    return text;
}

// Builds the form that `ParseSunGeolocation` reads. `UpdateControls` and `OnCityChosen` cut such
// text apart again at its labels, so the wording here and the offsets there must change together.
std::string GeolocationText(const QLineEdit& latitude, const QLineEdit& longitude) {
    return "Latitude: " + FromQt(latitude.text().trimmed()) + "  Longitude: " + FromQt(longitude.text().trimmed());
}

} // namespace

SunPositionDialog::SunPositionDialog(QWidget* parent) : QDialog(parent), m_cities(ReadCityTable()) {
    setWindowTitle(ToQt(Tr("Sun position")));
    m_city = Named(new QComboBox, 20);
    // Items go in table order, so an index in the list is also an index into `m_cities`. Sorting
    // or inserting items would break `Apply` and `OnCityChosen`.
    for (const City& city : m_cities)
        m_city->addItem(ToQt(city.name));
    m_latitude = Named(new QLineEdit, 21);
    m_longitude = Named(new QLineEdit, 22);
    m_latitude->setToolTip(ToQt(Tr("Degrees, minutes and seconds; south is negative")));
    m_longitude->setToolTip(ToQt(Tr("Degrees, minutes and seconds; east is negative")));
    m_when = Named(new QDateTimeEdit, 23);
    m_when->setDisplayFormat(kDateTimeFormat);
    m_when->setCalendarPopup(true);
    m_zone = Named(new QDoubleSpinBox, 24);
    m_zone->setRange(-12, 12);
    m_zone->setDecimals(1);
    m_zone->setToolTip(ToQt(Tr("Hours to add to the clock to get universal time")));
    m_daylightSaving = Named(new QCheckBox(ToQt(Tr("Daylight saving time"))), 25);
    m_brightness = Named(new QSpinBox, 26);
    m_brightness->setRange(0, 30);
    m_sunInfo = Named(new QLabel, 27);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kUpdateDelayMs);
    connect(m_timer, &QTimer::timeout, this, &SunPositionDialog::MoveLight);
    QPushButton* now = MakeButton(ToQt(Tr("Now")), 28, this);

    auto* form = new QFormLayout;
    form->addRow(ToQt(Tr("City")), m_city);
    form->addRow(ToQt(Tr("Latitude")), m_latitude);
    form->addRow(ToQt(Tr("Longitude")), m_longitude);
    auto* whenRow = new QHBoxLayout;
    whenRow->addWidget(m_when, 1);
    whenRow->addWidget(now);
    form->addRow(ToQt(Tr("Date and time")), whenRow);
    form->addRow(ToQt(Tr("Time zone")), m_zone);
    form->addRow(QString(), m_daylightSaving);
    form->addRow(ToQt(Tr("Sky brightness")), m_brightness);
    form->addRow(ToQt(Tr("Sun")), m_sunInfo);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Apply)->setObjectName("29");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Apply button neither accepts nor rejects the box, so it needs a connection of its own;
    // the dialog stays open.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &SunPositionDialog::Apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Runs before the change signals are connected but needs every field and the timer to exist.
    // It ends in `FormatSunInfo`, so merely opening the dialog also sets the light moving.
    UpdateControls();
    connect(m_city, &QComboBox::currentIndexChanged, this, &SunPositionDialog::OnCityChosen);
    const auto changed = [this] {
        if (!m_filling)
            FormatSunInfo();
    };
    // Waits for Return or loss of focus, so half-typed coordinates do not move the sun.
    connect(m_latitude, &QLineEdit::editingFinished, this, changed);
    connect(m_longitude, &QLineEdit::editingFinished, this, changed);
    connect(m_when, &QDateTimeEdit::dateTimeChanged, this, changed);
    connect(m_zone, &QDoubleSpinBox::valueChanged, this, changed);
    connect(m_daylightSaving, &QCheckBox::toggled, this, changed);
    connect(m_brightness, &QSpinBox::valueChanged, this, changed);
    // The field holds the clock of the zone beside it.
    connect(now, &QPushButton::clicked, this, [this] {
        // Setting a different time emits `dateTimeChanged`, which refreshes the sun's place
        // through `changed`.
        m_when->setDateTime(ZoneClockNow(static_cast<float>(m_zone->value()), m_daylightSaving->isChecked()));
    });
}

SunPositionDialog::~SunPositionDialog() {
    if (g_instance == this)
        g_instance = nullptr;
}

// `parent` counts only when the dialog is made; later calls bring up the existing one under its
// first parent.
SunPositionDialog& SunPositionDialog::Show(bool hidden, QWidget* parent) {
    if (!g_instance) {
        g_instance = new SunPositionDialog(parent);
        // Closing destroys the dialog, so the next `Show` builds a new one filled from the
        // settings. The reference returned must not be kept beyond that.
        g_instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!hidden) {
        g_instance->show();
        g_instance->raise();
        g_instance->activateWindow();
    }
    return *g_instance;
}

SunPositionDialog* SunPositionDialog::GetInstance() {
    return g_instance;
}

void SunPositionDialog::UpdateControls() {
    m_filling = true;
    const ZanSCConfiguration& settings = Settings();
    const SunMoment moment = SunMomentFromSettings(settings);
    // Clears the choice first, so a stored city that is not in the table leaves none selected. If
    // a name occurs twice, the last one is selected.
    m_city->setCurrentIndex(-1);
    for (std::size_t i = 0; i < m_cities.size(); ++i)
        if (m_cities[i].name == settings.GetText("lighting.sunlight_city"))
            m_city->setCurrentIndex(static_cast<int>(i));
    // The key's own text keeps the numbers as they were typed.
    SunMoment parsed;
    const std::string_view geolocation = settings.GetText("lighting.sunlight_geolocation");
    // Parsing only tests the text here; the fields get pieces of the text itself.
    if (ParseSunGeolocation(geolocation, parsed)) {
        // In "Latitude: 60 10 15  Longitude: -24 58 15" the first colon is at 8 and "Longitude:"
        // at 20, so 11 characters from 9 are the latitude. The longitude starts 10 further on,
        // past its label.
        const std::size_t latitude = geolocation.find(':'), longitude = geolocation.find("Longitude:");
        m_latitude->setText(ToQt(geolocation.substr(latitude + 1, longitude - latitude - 1)).trimmed());
        m_longitude->setText(ToQt(geolocation.substr(longitude + 10)).trimmed());
    } else {
        m_latitude->setText(ToQt(DegreesText(moment.latitude)));
        m_longitude->setText(ToQt(DegreesText(moment.longitude)));
    }
    m_when->setDateTime(QDateTime(QDate(moment.year, moment.month, moment.day),
                                  QTime(int(moment.hour), int(moment.minute), int(moment.second))));
    m_zone->setValue(moment.timeZone);
    m_daylightSaving->setChecked(moment.daylightSaving);
    m_brightness->setValue(static_cast<int>(moment.skyBrightness));
    // Signals count again from here, and the single call below stands for all the changes silenced
    // above.
    m_filling = false;
    FormatSunInfo();
}

SunMoment SunPositionDialog::Moment() const {
    SunMoment moment;
    // With fewer than six numbers in the fields, latitude and longitude keep their default of 0.
    ParseSunGeolocation(GeolocationText(*m_latitude, *m_longitude), moment);
    SetSunMomentTime(moment, m_when->dateTime());
    moment.timeZone = static_cast<float>(m_zone->value());
    moment.daylightSaving = m_daylightSaving->isChecked();
    moment.skyBrightness = static_cast<float>(m_brightness->value());
    return moment;
}

void SunPositionDialog::FormatSunInfo() {
    // Started before the lookup, so `PlaceSun` still runs when the bearing is unknown.
    StartTimer();
    const SunHooks& hooks = GetSunHooks();
    // Calling an empty `std::function` would throw, so an unset hook counts as no bearing.
    const std::optional<SunBearing> bearing = hooks.position ? hooks.position(Moment()) : std::nullopt;
    if (!bearing) {
        m_sunInfo->setText(ToQt(Tr("Unknown")));
        return;
    }
    char text[96];
    // A translation must keep two floating-point conversions, azimuth first, as they are filled by
    // position.
    std::snprintf(text, sizeof text, Tr("Azimuth %.2f, elevation %.2f degrees"), double(bearing->azimuth),
                  double(bearing->elevation));
    m_sunInfo->setText(ToQt(text));
}

void SunPositionDialog::StartTimer() {
    // A running timer is not restarted, so steady changes cannot put the move off. Changes at 0, 3
    // and 5 ms give one move at about 7 ms, with the values of that time.
    if (!m_timer->isActive())
        m_timer->start();
}

void SunPositionDialog::MoveLight() {
    if (theView)
        PlaceSun(*theView, Moment());
}

void SunPositionDialog::Apply() {
    ZanSCConfiguration& settings = Settings();
    // With no city selected, the key keeps the city it had.
    if (m_city->currentIndex() >= 0)
        settings.SetValue("lighting.sunlight_city", m_cities[std::size_t(m_city->currentIndex())].name);
    settings.SetValue("lighting.sunlight_geolocation", GeolocationText(*m_latitude, *m_longitude));
    settings.SetValue("lighting.sunlight_time", FromQt(m_when->dateTime().toString(kDateTimeFormat)));
    settings.SetValue("lighting.sunlight_timezone", String::Formatted("%g", m_zone->value()).View());
    settings.SetBool("lighting.sunlight_dst", m_daylightSaving->isChecked());
    FormatSunInfo();
}

void SunPositionDialog::accept() {
    // The fields must be stored first, as the base call closes the dialog, which also disposes of
    // it.
    Apply();
    QDialog::accept();
}

void SunPositionDialog::OnCityChosen(int index) {
    // The list reports -1 when its choice is cleared, which has no entry in the table.
    if (m_filling || index < 0 || static_cast<std::size_t>(index) >= m_cities.size())
        return;
    const City& city = m_cities[static_cast<std::size_t>(index)];
    SunMoment parsed;
    m_filling = true;
    if (ParseSunGeolocation(city.geolocation, parsed)) {
        // Offset 10 skips "Latitude: " and, from its own start, "Longitude:"; `trimmed` drops the
        // blanks left over.
        const std::size_t longitude = city.geolocation.find("Longitude:");
        m_latitude->setText(ToQt(std::string_view(city.geolocation).substr(10, longitude - 10)).trimmed());
        m_longitude->setText(ToQt(std::string_view(city.geolocation).substr(longitude + 10)).trimmed());
    }
    // Set even when the city's coordinates did not parse. Text that is not a number gives 0, and
    // the spin box limits the value to -12 to 12.
    m_zone->setValue(std::atof(city.timeZone.c_str()));
    m_filling = false;
    FormatSunInfo();
}

} // namespace ZanLib
