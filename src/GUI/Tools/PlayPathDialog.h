#pragma once

#include "Sc/Paths/PlayChoices.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ZanLib {

/// Asks how to play a movement path: in real time or at a fixed rate, looping, and into which files.
class PlayPathDialog : public QDialog {
    Q_OBJECT

public:
    /// Offers frames of 800 × 600, whatever the size of the view.
    explicit PlayPathDialog(QWidget* parent);

    /// The choices as they stand.
    [[nodiscard]] PlayChoices Choices() const;

    void accept() override;

private:
    void UpdateEnabled();
    void BrowseImage();
    void BrowseMovie();

    QRadioButton* m_realTime;
    QRadioButton* m_fixedRate;
    QSpinBox* m_framesPerSecond;
    QCheckBox* m_loop;
    QCheckBox* m_software;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QCheckBox* m_saveImages;
    QLineEdit* m_imageFile;
    QPushButton* m_browseImage;
    QSpinBox* m_quality;
    QCheckBox* m_saveMovie;
    QLineEdit* m_movieFile;
    QPushButton* m_browseMovie;
};

} // namespace ZanLib
