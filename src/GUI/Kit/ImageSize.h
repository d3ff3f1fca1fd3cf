#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace ZanLib {

/// The size of an image to make, titled "Image Properties". Image output shows the file options (quality and
/// software rendering); the texture size shows "Do not shrink" and takes fractions.
class ImageSize : public QDialog {
    Q_OBJECT

public:
    struct Values {
        double width = 800;
        double height = 600;
        bool doNotShrink = false;
        int quality = 90; ///< 0 to 100.
        bool softwareRendering = false;
    };
    enum class Use { ImageOutput, TextureSize };

    ImageSize(QWidget* parent, Use use, const Values& values);

    [[nodiscard]] Values GetValues() const;

private:
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QCheckBox* m_doNotShrink = nullptr;
    QSpinBox* m_quality = nullptr;
    QCheckBox* m_software = nullptr;
    Values m_given;
};

} // namespace ZanLib
