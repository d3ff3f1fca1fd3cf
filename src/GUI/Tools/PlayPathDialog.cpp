/*
 * Builds the dialog for playing a movement path and turns its controls into a PlayChoices value.
 * The controls hold the only state: Choices reads them anew at each call, and UpdateEnabled
 * derives from the toggles which fields can be used. The two browse buttons fill the file fields,
 * which cannot be typed into. OK goes through accept, which has the choices checked, asks or
 * complains where needed, and closes the dialog only when nothing stands against them.
 */
#include "GUI/Tools/PlayPathDialog.h"

#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

/// What an image file chosen without an extension is saved as.
constexpr const char* kImageExtension = "jpg";

// The range must be set before the value: a new QSpinBox ends at 99, so a width of 800 set first
// would be cut to 99.
QSpinBox* NumberBox(int largest, int value, const char* name) {
    auto* box = new QSpinBox;
    box->setRange(0, largest);
    box->setValue(value);
    box->setObjectName(name);
    return box;
}

// Returns the widget with its own type, so that the constructor's initializer list can create,
// name and store a control in one expression without a cast.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

PlayPathDialog::PlayPathDialog(QWidget* parent)
    : QDialog(parent), m_realTime(Named(new QRadioButton(ToQt(Tr("Play in real time"))), "1070")),
      m_fixedRate(Named(new QRadioButton(ToQt(Tr("Play "))), "1071")), m_framesPerSecond(NumberBox(5000, 25, "1073")),
      m_loop(Named(new QCheckBox(ToQt(Tr("Loop"))), "1078")),
      m_software(Named(new QCheckBox(ToQt(Tr("Use software rendering (slow)"))), "1109")),
      m_width(NumberBox(50000, 800, "1075")), m_height(NumberBox(50000, 600, "1076")),
      m_saveImages(Named(new QCheckBox(ToQt(Tr("Save as image frames"))), "1106")),
      m_imageFile(Named(new QLineEdit, "1108")), m_browseImage(Named(new QPushButton(ToQt(Tr("Browse"))), "1066")),
      m_quality(NumberBox(100, 90, "1079")), m_saveMovie(Named(new QCheckBox(ToQt(Tr("Save as AVI movie"))), "1107")),
      m_movieFile(Named(new QLineEdit, "1077")), m_browseMovie(Named(new QPushButton(ToQt(Tr("Browse"))), "1067")) {
    setWindowTitle(ToQt(Tr("Play movement path")));
    // A read-only field can be changed only by the browse methods, so its text is empty or a name
    // that the file question returned.
    m_imageFile->setReadOnly(true);
    m_movieFile->setReadOnly(true);
    // The two radio buttons exclude each other because the layout below gives them the same
    // parent, the group box. Moving one of them to another box would let both be checked.
    m_realTime->setChecked(true);

    auto* mode = new QGroupBox(ToQt(Tr("Play mode")));
    auto* modeLayout = new QGridLayout(mode);
    modeLayout->addWidget(m_realTime, 0, 0, 1, 3);
    modeLayout->addWidget(m_fixedRate, 1, 0);
    modeLayout->addWidget(m_framesPerSecond, 1, 1);
    modeLayout->addWidget(new QLabel(ToQt(Tr("frames per recorded second"))), 1, 2);

    auto* files = new QGroupBox(ToQt(Tr("Render to files")));
    auto* filesLayout = new QGridLayout(files);
    filesLayout->addWidget(m_software, 0, 0, 1, 4);
    auto* size = new QHBoxLayout;
    size->addWidget(new QLabel(ToQt(Tr("Image size"))));
    size->addWidget(m_width);
    size->addWidget(new QLabel("x"));
    size->addWidget(m_height);
    size->addWidget(new QLabel(ToQt(Tr("pixels"))));
    filesLayout->addLayout(size, 1, 0, 1, 4);
    filesLayout->addWidget(m_saveImages, 2, 0);
    filesLayout->addWidget(m_imageFile, 2, 1, 1, 2);
    filesLayout->addWidget(m_browseImage, 2, 3);
    filesLayout->addWidget(new QLabel(ToQt(Tr("Image quality (0-100)"))), 3, 0);
    filesLayout->addWidget(m_quality, 3, 1);
    filesLayout->addWidget(m_saveMovie, 4, 0);
    filesLayout->addWidget(m_movieFile, 4, 1, 1, 2);
    filesLayout->addWidget(m_browseMovie, 4, 3);

    QDialogButtonBox* const buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mode);
    layout->addWidget(m_loop);
    layout->addWidget(files);
    layout->addWidget(buttons);

    // The casts give the list one element type, which the loop over the braces needs. Changing the
    // play mode toggles both radio buttons and so runs UpdateEnabled twice, which does no harm, as
    // it works from the current state alone.
    for (QAbstractButton* toggle :
         {static_cast<QAbstractButton*>(m_realTime), static_cast<QAbstractButton*>(m_fixedRate),
          static_cast<QAbstractButton*>(m_saveImages), static_cast<QAbstractButton*>(m_saveMovie)})
        connect(toggle, &QAbstractButton::toggled, this, &PlayPathDialog::UpdateEnabled);
    connect(m_browseImage, &QPushButton::clicked, this, &PlayPathDialog::BrowseImage);
    connect(m_browseMovie, &QPushButton::clicked, this, &PlayPathDialog::BrowseMovie);
    // The first check mark was set before the signals were connected, so the initial state has to
    // be worked out here. Otherwise the frame rate and the file fields would start enabled.
    UpdateEnabled();
}

void PlayPathDialog::UpdateEnabled() {
    const bool images = m_saveImages->isChecked();
    const bool movie = m_saveMovie->isChecked();
    m_framesPerSecond->setEnabled(m_fixedRate->isChecked());
    // Images and movie share one frame size, so the size stays open while either is wanted. The
    // quality below belongs to the images alone.
    m_width->setEnabled(images || movie);
    m_height->setEnabled(images || movie);
    m_browseImage->setEnabled(images);
    m_imageFile->setEnabled(images);
    m_quality->setEnabled(images);
    m_browseMovie->setEnabled(movie);
    m_movieFile->setEnabled(movie);
}

void PlayPathDialog::BrowseImage() {
    const std::string file =
        AskForFile({FileQuestion::Purpose::Save, {}, FromQt(m_imageFile->text()), {}, kImageExtension});
    // An empty answer leaves the earlier name in place.
    if (!file.empty())
        m_imageFile->setText(ToQt(file));
}

void PlayPathDialog::BrowseMovie() {
    const std::string file = AskForFile({FileQuestion::Purpose::Save, Tr("Save animation file"), "*.avi",
                                         Tr("AVI (*.avi)|*.avi|All Files (*.*)|*.*||")});
    if (!file.empty())
        m_movieFile->setText(ToQt(file));
}

// Fields that are disabled are read as well and keep their last value. Unticking the images, for
// instance, leaves imageFile filled, so a reader must look at saveImages first.
PlayChoices PlayPathDialog::Choices() const {
    PlayChoices choices;
    choices.realTime = m_realTime->isChecked();
    choices.framesPerSecond = m_framesPerSecond->value();
    choices.loop = m_loop->isChecked();
    choices.saveImages = m_saveImages->isChecked();
    choices.imageFile = FromQt(m_imageFile->text());
    choices.imageQuality = m_quality->value();
    choices.saveMovie = m_saveMovie->isChecked();
    choices.movieFile = FromQt(m_movieFile->text());
    choices.width = m_width->value();
    choices.height = m_height->value();
    choices.softwareRendering = m_software->isChecked();
    return choices;
}

void PlayPathDialog::accept() {
    // Taken once, so that the question and the final check judge the same values.
    const PlayChoices choices = Choices();
    bool confirmed = false;
    // The real-time question is the one objection that the user can override. A Yes is passed to
    // the second check as confirmed; any other answer leaves the dialog open with its values as
    // they were.
    if (IsRealTimeQuestion(choices, false)) {
        const String question = CheckPlayChoices(choices, false).value_or("");
        if (TitledMessageBox(question.View(), Tr("Notice"), BoxStyle::YesNo | BoxStyle::IconQuestion) != BoxResult::Yes)
            return;
        confirmed = true;
    }
    // Runs after a Yes as well, so agreeing to the question does not skip the other checks. A
    // complaint keeps the dialog open for correction.
    if (const std::optional<String> complaint = CheckPlayChoices(choices, confirmed)) {
        TitledMessageBox(complaint->View(), Tr("Notice"));
        return;
    }
    QDialog::accept();
}

} // namespace ZanLib
