#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ZanLib {

/// Asks for a speed in the units of the dashboard. The field is control 14, the unit list 15 and OK 18; the number
/// follows a change of unit. Single precision, as the dashboard keeps it.
class SpeedReadingDialog : public QDialog {
    Q_OBJECT

public:
    /// `metresPerSecond` is shown in `unit`, a word of `kSpeedUnits`; another word shows it unconverted.
    SpeedReadingDialog(float metresPerSecond, std::string_view unit, QWidget* parent = nullptr);

    /// What the field holds, in metres per second.
    [[nodiscard]] float MetresPerSecond() const;

private:
    void OnUnitChanged(int index);
    [[nodiscard]] float FieldNumber() const;
    void ShowNumber(float number);

    QLineEdit* m_field;
    QComboBox* m_units;
    int m_unit = -1; ///< The unit that the field is in, or -1 for none.
};

} // namespace ZanLib
