/*
 * Builds the box that shows the program's title in large type above a read-only text about sound
 * and plug-ins. All the work is in the constructor, which gets its texts ready-made from the
 * caller.
 */
#include "GUI/Tools/AboutDialog.h"

#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ZanLib {

AboutDialog::AboutDialog(std::string_view title, std::string_view sound, std::string_view plugins, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQt(Tr("About")) + " " + ToQt(title));
    auto* heading = new QLabel(ToQt(title));
    QFont large = heading->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    heading->setFont(large);

    std::string text;
    // Each part has a sentence to stand in for an empty text, so neither half is blank.
    text += sound.empty() ? std::string(Tr("No sound device is open.")) : std::string(sound);
    text += "\n\n";
    text += plugins.empty() ? std::string(Tr("No plug-ins are loaded.")) : std::string(plugins);
    auto* details = new QPlainTextEdit(ToQt(text));
    details->setObjectName("20");
    details->setReadOnly(true);
    details->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // The stretch of 1 gives spare height to the text when the box grows.
    layout->addWidget(details, 1);
    layout->addWidget(buttons);
    resize(520, 360);
}

} // namespace ZanLib
