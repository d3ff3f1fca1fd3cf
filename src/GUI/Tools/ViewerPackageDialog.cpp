/*
 * Asks how a model is to be exported as a viewer package and runs the export. The constructor
 * builds the controls, restores kept values, settles on an export mode and then connects the
 * signals; the preset methods let a caller change fields afterwards. `Options` turns the fields
 * into a `PackageOptions`, from which `OnOk` makes the `ViewerPackage` that confirms and executes.
 * OK is open only while the folder field holds text.
 */
#include "GUI/Tools/ViewerPackageDialog.h"

#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "General/Files/Files.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Zan/CaseFolding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <sys/stat.h>

namespace ZanLib {

namespace {

// The key under which `DlgValueKeeper` restores and saves this dialog, so both calls must use the
// same one.
constexpr std::uint32_t kDialogId = 188;
constexpr int kLargestScale = 10000;

template <class T>
T* Named(T* widget, const char* id) {
    widget->setObjectName(id);
    return widget;
}

// Makes a field for one side of the scaled texture; its lower limit of 1 rules out a size of zero.
QSpinBox* ScaleField(const char* id) {
    auto* field = Named(new QSpinBox, id);
    field->setRange(1, kLargestScale);
    field->setValue(256);
    return field;
}

} // namespace

ViewerPackageDialog::ViewerPackageDialog(PackageSources sources, QWidget* parent)
    : QDialog(parent), m_sources(std::move(sources)) {
    setWindowTitle(ToQt(Tr("Export Viewer Package")));
    auto* grid = new QGridLayout(this);

    m_mode = Named(new QComboBox, "1108");
    // The list index is converted straight to `PackageMode` and back, so the labels must come in
    // the order of the enumeration, starting at 0.
    for (const std::string& label : PackageModeLabels())
        m_mode->addItem(ToQt(label));
    grid->addWidget(Named(new QLabel(ToQt(Tr("Export mode:"))), "1122"), 0, 0);
    grid->addWidget(m_mode, 0, 1, 1, 2);

    auto* folderBox = Named(new QGroupBox(ToQt(Tr("Export to directory"))), "1123");
    auto* folderRow = new QHBoxLayout(folderBox);
    m_folder = Named(new QLineEdit, "1092");
    auto* completer = new QCompleter(this);
    // Owned by the completer, which the dialog owns, so both go with the dialog.
    auto* folders = new QFileSystemModel(completer);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders->setRootPath(QString());
    completer->setModel(folders);
    m_folder->setCompleter(completer);
    auto* select = Named(new QPushButton(ToQt(Tr("Select"))), "1066");
    folderRow->addWidget(m_folder);
    folderRow->addWidget(select);
    grid->addWidget(folderBox, 1, 0, 1, 3);

    auto* formatBox = new QGroupBox(ToQt(Tr("Texture format")));
    auto* formatGrid = new QGridLayout(formatBox);
    m_original = Named(new QRadioButton(ToQt(Tr("Original"))), "1095");
    m_convert = Named(new QRadioButton(ToQt(Tr("Convert to:"))), "1096");
    m_format = Named(new QComboBox, "1097");
    // The extension travels as item data because the label is only for display; `Options` and
    // `SetFormatPreset` read the data.
    for (const TextureFormat& format : TextureFormats())
        m_format->addItem(ToQt(format.label), QString::fromStdString(format.extension));
    m_scale = Named(new QCheckBox(ToQt(Tr("Scale to:"))), "1098");
    m_width = ScaleField("1099");
    m_height = ScaleField("1100");
    m_prune = Named(new QCheckBox(ToQt(Tr("Prune subdirectory names from texture paths"))), "1094");
    formatGrid->addWidget(m_original, 0, 0);
    formatGrid->addWidget(m_convert, 1, 0);
    formatGrid->addWidget(m_format, 1, 1, 1, 3);
    formatGrid->addWidget(m_scale, 2, 0);
    formatGrid->addWidget(m_width, 2, 1);
    formatGrid->addWidget(new QLabel("X"), 2, 2);
    formatGrid->addWidget(m_height, 2, 3);
    formatGrid->addWidget(m_prune, 3, 0, 1, 4);
    grid->addWidget(formatBox, 2, 0, 1, 3);

    auto* packagingBox = Named(new QGroupBox(ToQt(Tr("Packaging"))), "1121");
    auto* packagingGrid = new QGridLayout(packagingBox);
    m_plain = Named(new QRadioButton(ToQt(Tr("Plain files"))), "1120");
    m_zip = Named(new QRadioButton(ToQt(Tr("Create a .ZIP package"))), "1118");
    m_bundle = Named(new QRadioButton(ToQt(Tr("Create a .SCZ bundle for web"))), "1119");
    m_zipName = Named(new QLineEdit("modelexport.zip"), "1101");
    m_bundleName = Named(new QLineEdit("webbundle.scz"), "1102");
    packagingGrid->addWidget(m_plain, 0, 0);
    packagingGrid->addWidget(m_zip, 1, 0);
    packagingGrid->addWidget(m_zipName, 1, 1);
    packagingGrid->addWidget(m_bundle, 2, 0);
    packagingGrid->addWidget(m_bundleName, 2, 1);
    grid->addWidget(packagingBox, 3, 0, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName("1");
    m_ok->setEnabled(false);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    grid->addWidget(buttons, 4, 0, 1, 3);

    // The choice for when nothing else was kept; it has to be set before restoring, or it would
    // overwrite the restored one.
    m_plain->setChecked(true);
    UpdatePackagingControls();
    DlgValueKeeper::Instance().Restore(*this, kDialogId, {1095, 1096, 1108});
    // Makes sure one of the pair is on: Original, unless Convert is already checked.
    m_original->setChecked(!m_convert->isChecked());

    // With no stored mode, the 32-bit package is tried first and given up below if it cannot be
    // offered. So with nothing stored and no 32-bit archive the list shows
    // `TexturesModelViewerSettings`. Other stored modes pass through unchanged.
    PackageMode mode = LoadPackageMode().value_or(PackageMode::NotSpecified);
    if (mode == PackageMode::NotSpecified)
        mode = PackageMode::TexturesModelViewerSettings32Bit;
    // No 32-bit viewer is built; without its archive the 64-bit package is the one to offer.
    const bool has32Bit = FileExists(ResolvePath(m_sources.programFolder + "/Support/viewer_32_bit.zip"));
    // The memory check is asked only when the archive exists, as `||` stops at the first true
    // part.
    if (mode == PackageMode::TexturesModelViewerSettings32Bit &&
        (!has32Bit || !ViewerPackage({}, m_sources).CheckMemoryFor32Bit(false)))
        mode = PackageMode::TexturesModelViewerSettings;
    m_mode->setCurrentIndex(int(mode));

    connect(select, &QPushButton::clicked, this, &ViewerPackageDialog::Browse);
    connect(m_folder, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!m_folder->text().isEmpty()); });
    // `clicked` comes from the user and not from `setChecked`, so checking a button in code does
    // not alter the export mode.
    for (QRadioButton* radio : {m_plain, m_zip, m_bundle})
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            UpdatePackagingControls();
            // Proposes the mode for a bundle at the moment it is picked. The list stays open, so
            // the user can still choose another.
            if (radio == m_bundle)
                m_mode->setCurrentIndex(int(PackageMode::TexturesModelSettings));
        });
    connect(buttons, &QDialogButtonBox::accepted, this, &ViewerPackageDialog::OnOk);
    // Cancel keeps the field values for next time as well, but no package is made.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        DlgValueKeeper::Instance().Save(*this, kDialogId);
        reject();
    });
    // Restoring may have filled the folder before `textChanged` was connected, so the state is
    // worked out once here.
    m_ok->setEnabled(!m_folder->text().isEmpty());
    TranslateWindow(this);
    m_folder->setFocus();
}

// Works one way only: true checks the box and locks it, while false leaves both the restored value
// and the user's freedom to change it.
void ViewerPackageDialog::SetPrunePreset(bool prune) {
    if (!prune)
        return;
    m_prune->setChecked(true);
    m_prune->setEnabled(false);
}

void ViewerPackageDialog::SetFolderPreset(std::string_view folder) {
    // Setting the text emits `textChanged`, which opens OK; an empty preset keeps the restored
    // folder.
    if (!folder.empty())
        m_folder->setText(ToQt(folder));
}

// Picks the first format with this extension, ignoring ASCII case, and switches to converting. An
// extension that is not in the list changes nothing.
void ViewerPackageDialog::SetFormatPreset(std::string_view extension) {
    for (int i = 0; i < m_format->count(); ++i) {
        if (EqualsAsciiNoCase(m_format->itemData(i).toString().toStdString(), extension)) {
            m_format->setCurrentIndex(i);
            m_convert->setChecked(true);
            return;
        }
    }
}

// Copies every field whether or not it applies. The extension is filled in even for Original, and
// the sizes even without scaling, so readers must look at `convertTextures`, `scaleTextures` and
// `packaging` first.
PackageOptions ViewerPackageDialog::Options() const {
    PackageOptions options;
    // A list without a selection gives -1, which becomes the first mode.
    options.mode = PackageMode(std::max(0, m_mode->currentIndex()));
    options.targetFolder = FromQt(m_folder->text());
    options.pruneFolders = m_prune->isChecked();
    options.convertTextures = m_convert->isChecked();
    options.convertExtension = m_format->currentData().toString().toStdString();
    options.scaleTextures = m_scale->isChecked();
    options.scaleWidth = uint32_t(m_width->value());
    options.scaleHeight = uint32_t(m_height->value());
    options.packaging = m_bundle->isChecked() ? Packaging::WebBundle
                        : m_zip->isChecked()  ? Packaging::Zip
                                              : Packaging::PlainFiles;
    options.zipName = FromQt(m_zipName->text());
    options.bundleName = FromQt(m_bundleName->text());
    return options;
}

void ViewerPackageDialog::Browse() {
    // Only a folder that was just created leads to another round, in which the user can pick it.
    // Cancelling, choosing an existing folder, declining to create one and a failed creation all
    // leave the loop.
    for (;;) {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, ToQt(Tr("Select a directory to copy the textures to:")), m_folder->text(), QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty())
            return;
        const std::string path = FromQt(chosen);
        if (IsDirectory(ResolvePath(path))) {
            m_folder->setText(chosen);
            return;
        }
        const BoxResult answer = TitledMessageBoxF({}, BoxStyle::YesNo | BoxStyle::IconQuestion,
                                                   Tr("Directory %.200s does not exists. Create?"), path.c_str());
        if (answer != BoxResult::Yes) {
            // Declining still takes over the name, although no such folder exists yet.
            m_folder->setText(chosen);
            return;
        }
        // Creates just the last part of the path, so it fails when the parent folder is missing.
        // The process's umask takes its bits off the 0777.
        if (::mkdir(ResolvePathForWriting(path).c_str(), 0777) != 0) {
            TitledMessageBox(Tr("Creating directory failed."), Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
            return;
        }
    }
}

// The names keep their text while disabled, so switching back and forth loses nothing.
void ViewerPackageDialog::UpdatePackagingControls() {
    m_zipName->setEnabled(m_zip->isChecked());
    m_bundleName->setEnabled(m_bundle->isChecked());
}

void ViewerPackageDialog::OnOk() {
    // Works on a copy of the fields taken now, so confirming and executing see the same options.
    ViewerPackage package(Options(), m_sources);
    // A refusal leaves the dialog open with its fields untouched, ready for another try.
    if (!package.Confirm())
        return;
    // Saved before the export starts, so the choices are kept however that goes.
    DlgValueKeeper::Instance().Save(*this, kDialogId);
    package.Execute();
    accept();
}

} // namespace ZanLib
