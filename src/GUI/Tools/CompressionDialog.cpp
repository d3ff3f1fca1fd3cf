/*
 * Asks for a movie's codec, quality and data rate, starting from the values offered. Install hooks
 * the dialog into CAVIGenerator, which from then on gets its answer through the registered
 * function; an empty answer means that nobody chose.
 */
#include "GUI/Tools/CompressionDialog.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/RunMode.h"
#include "General/Translator.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

/// Codes that the movie writer finds an encoder for in a usual installation.
constexpr const char* kCodecs[] = {"MJPG", "XVID", "FMP4", "H264", "MPG2"};

} // namespace

CompressionDialog::CompressionDialog(QWidget* parent, const CAVIGenerator::Compression& offered)
    : QDialog(parent), m_codec(new QComboBox), m_quality(new QSpinBox), m_dataRate(new QSpinBox) {
    setWindowTitle(ToQt(Tr("Video Compression")));
    m_codec->setObjectName("codec");
    // Must be editable: setCurrentText below then accepts an offered codec that is not in kCodecs,
    // and the user can type one too.
    m_codec->setEditable(true);
    for (const char* codec : kCodecs)
        m_codec->addItem(codec);
    m_codec->setCurrentText(ToQt(offered.codec.View()));
    m_quality->setObjectName("quality");
    // The range has to be set before the value, because a new spin box ends at 99 and would cut a
    // quality of 7500 down to that.
    m_quality->setRange(0, 10000);
    m_quality->setValue(offered.quality);
    m_dataRate->setObjectName("dataRate");
    m_dataRate->setRange(0, 1 << 30);
    m_dataRate->setValue(offered.dataRate);
    // The special text replaces the lowest value, so a rate of 0 reads as no limit.
    m_dataRate->setSpecialValueText(ToQt(Tr("No limit")));

    auto* form = new QFormLayout;
    form->addRow(ToQt(Tr("Compressor")), m_codec);
    form->addRow(ToQt(Tr("Quality (0-10000)")), m_quality);
    form->addRow(ToQt(Tr("Data rate (bytes per second)")), m_dataRate);
    QDialogButtonBox* const buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

CAVIGenerator::Compression CompressionDialog::GetCompression() const {
    // The values are given by position, so their order must follow that of Compression.
    return {FromQt(m_codec->currentText().trimmed()), m_quality->value(), m_dataRate->value()};
}

// Replaces no dialog in place; it only registers a function that builds a fresh one for each
// question.
void CompressionDialog::Install() {
    CAVIGenerator::SetCompressionChooser(
        [](const CAVIGenerator::Compression& offered) -> std::optional<CAVIGenerator::Compression> {
            // Nobody is there to answer.
            if (RunMode::Current().IsUnattended())
                return std::nullopt;
            // There may be no active window; the dialog then simply has no parent.
            CompressionDialog dialog(QApplication::activeWindow(), offered);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.GetCompression();
        });
}

} // namespace ZanLib
