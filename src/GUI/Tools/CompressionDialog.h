#pragma once

#include "ZanSC/Output/AVIGenerator.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace ZanLib {

/// Asks how to compress a movie: the codec, its quality and a data rate.
class CompressionDialog : public QDialog {
    Q_OBJECT

public:
    CompressionDialog(QWidget* parent, const CAVIGenerator::Compression& offered);

    [[nodiscard]] CAVIGenerator::Compression GetCompression() const;

    /// Makes movies ask the user through this dialog.
    static void Install();

private:
    QComboBox* m_codec;
    QSpinBox* m_quality;
    QSpinBox* m_dataRate;
};

} // namespace ZanLib
