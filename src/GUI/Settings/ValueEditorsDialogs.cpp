/*
 * Runs the modal dialogs that edit a setting. A handler turns the stored text into the dialog's
 * starting state, and after OK turns the choice back into text of the form that it reads next
 * time. The handlers for lists of files share ChooseFileList, which reports Cancel as no result,
 * and FileListOrValue turns that into the old value. The dashboard image goes through
 * ChooseImageAlong, which needs no store, only folders and perhaps a model.
 */
#include "GUI/Settings/ValueEditors.h"

#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/ImageSize.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Settings/SpeedReadingDialog.h"
#include "General/EntryPoint.h"
#include "General/Prompts.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>

#include <array>
#include <cmath>
#include <cstdio>

namespace ZanLib {
namespace {

// The pointer must have been a QWidget* when it became a void*, as the cast back cannot adjust it.
// Null gives a dialog without an owner.
QWidget* Owner(void* parent) {
    return static_cast<QWidget*>(parent);
}

String FileNameOnly(const QString& path) {
    return String(PathFromQt(QFileInfo(path).fileName()));
}

/// A filter of the "Text (*.txt)|*.txt||" form, translated whole, then turned into Qt's. Qt reads the patterns from
/// the name's last parentheses, so those that the name already shows give way to them.
QString TranslatedFilter(const char* filter) {
    QString converted;
    const QStringList parts = ToQt(Tr(filter)).split('|', Qt::SkipEmptyParts);
    // The parts come in pairs of name and patterns; a last part without a partner is dropped.
    // "Text (*.txt)|*.txt|All Files (*.*)|*.*||" becomes "Text (*.txt);;All Files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QString patterns = parts[i + 1];
        // Qt separates patterns by spaces, and its "*.*" would ask for a dot in the name, so names
        // without an extension need "*".
        patterns.replace(';', ' ').replace("*.*", "*");
        if (name.endsWith(')') && name.contains('('))
            name.truncate(name.lastIndexOf('('));
        if (!converted.isEmpty())
            converted += ";;";
        converted += name.trimmed() + " (" + patterns + ")";
    }
    return converted;
}

QFileDialog::Options kDialogOptions = QFileDialog::DontUseNativeDialog;

/// Opens the dialog in the file's folder, relative to the working folder, with its name typed in.
void StartAt(QFileDialog& dialog, const QString& file) {
    if (file.isEmpty())
        return;
    const QFileInfo start(file);
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

// An empty result means Cancel, which the callers answer with the old value. A null filter sets
// none.
QString OpenFile(QWidget* owner, const char* title, const QString& start, const char* filter, const char* suffix) {
    QFileDialog dialog(owner, ToQt(Tr(title)), {}, filter ? TranslatedFilter(filter) : QString());
    dialog.setOptions(kDialogOptions);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    StartAt(dialog, start);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                   : QString();
}

// The suffix has no dot: the dialog takes it that way, and InitialFile puts the dot in itself.
// Filter and title are the untranslated texts that are handed to Tr.
struct FileListTexts {
    const char* suffix;
    const char* filter;
    const char* title;
};

// In the order of FileListKind, whose value is the index here. A new kind needs its row at the
// same place and a larger array.
constexpr std::array<FileListTexts, 5> kFileLists = {{
    {"ani", "Animation files (*.ani)|*.ani|All Files (*.*)|*.*||", "Select animation files"},
    {"area", "Area definition files (*.area)|*.area|All Files (*.*)|*.*||", "Select area definition files"},
    {"sounds", "Sound config files (*.sounds)|*.sounds|All Files (*.*)|*.*||", "Select sound config files"},
    {"xml", "Traffic model files (*.xml)|*.xml|All Files (*.*)|*.*||", "Select traffic model files"},
    {"pth", "Movemement path (*.pth)|*.pth|All Files (*.*)|*.*||", "Select Movement Path File"},
}};

// Of "a.ani,b.ani" this takes "a.ani". For an empty value the model's path serves: "town.sc" with
// the suffix "ani" gives "town.ani". A model path that does not end in exactly ".sc" is proposed
// as it is.
QString InitialFile(const String& value, const char* suffix) {
    if (!value.View().empty()) {
        const std::string_view list = value.View();
        return PathToQt(list.substr(0, list.find(',')));
    }
    std::string model = RunMode::Current().modelPath;
    if (model.size() >= 3 && model.ends_with(".sc"))
        model.replace(model.size() - 3, 3, std::string(".") + suffix);
    return PathToQt(model);
}

std::optional<String> EnterRestart(const String& value) {
    // The input box leaves what was typed in its text on Cancel too.
    std::string typed(value.View());
    if (!InputBox(
            Tr("Enter new value"),
            Tr("Note: You need to restart the viewer in\norder for this setting to take effect.\n\nEnter new value:"),
            typed))
        return value;
    return String(typed);
}

struct FontValue {
    String face;
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

// Takes each tag out of the text wherever it stands and in any letter case, and notes whether
// there was one. "Verdana<B><i>" gives the face "Verdana" with bold and italic set.
FontValue ParseFontValue(const String& value) {
    FontValue font{.face = value};
    for (auto [tag, flag] : {std::pair{"<I>", &font.italic}, std::pair{"<U>", &font.underline},
                             std::pair{"<O>", &font.strikeOut}, std::pair{"<B>", &font.bold}})
        *flag = font.face.Replace(tag, "", Case::Ignore) > 0;
    // Tested after the tags are gone, so that a value of tags alone also gets a face.
    if (font.face.View().empty())
        font.face = "Arial";
    // Cut last, so that the tags do not count towards the 31 characters.
    font.face = font.face.Left(31);
    return font;
}

} // namespace

std::optional<String> ChooseColor(const String& value, void* parent, Config&, Config::Base*) {
    std::optional<String> result = value;
    // The result starts as the old value, so leaving the lambda early keeps the setting unchanged.
    RunGuarded([&] {
        const std::uint32_t packed = ParseColor(value.View());
        // Red is in the lowest byte, then green, then blue: 0xFF0080FF has red 255, green 128 and
        // blue 0. The top byte is not read, so the dialog opens without the stored alpha.
        const QColor initial(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
        const QColor chosen = QColorDialog::getColor(initial, Owner(parent), {}, QColorDialog::DontUseNativeDialog);
        if (!chosen.isValid())
            return;
        const auto byte = [](int part) { return static_cast<std::uint32_t>(part) & 0xFF; };
        // Packs in the same byte order as above, with 0xFF on top as the alpha. Each part is cut
        // to a byte first, so that it cannot spill into its neighbour.
        result = FormatColor(byte(chosen.red()) | byte(chosen.green()) << 8 | byte(chosen.blue()) << 16 | 0xFFu << 24);
    });
    return result;
}

std::optional<String> ChooseFont(const String& value, void* parent, Config&, Config::Base*) {
    const FontValue given = ParseFontValue(value);
    QFont initial(ToQt(given.face));
    // The size only serves the dialog; it does not go into the value.
    initial.setPointSize(20);
    initial.setBold(given.bold);
    initial.setItalic(given.italic);
    initial.setUnderline(given.underline);
    initial.setStrikeOut(given.strikeOut);
    // A face that is not installed is offered as the one that stands in for it, with its styles.
    const QString shownFamily = QFontInfo(initial).family();
    initial.setFamily(shownFamily);
    QFontDialog dialog(initial, Owner(parent));
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    if (dialog.exec() != QDialog::Accepted)
        return value;
    const QFont chosen = dialog.selectedFont();
    // Kept by the user, the face is the stored one and not the one that the system put in its place.
    String face = chosen.family() == shownFamily ? given.face : String(FromQt(chosen.family()));
    if (chosen.weight() == QFont::Bold)
        face += "<B>";
    if (chosen.italic())
        face += "<I>";
    if (given.underline)
        face += "<U>";
    if (given.strikeOut)
        face += "<O>";
    // Bold and italic Verdana gives "Verdana<B><I>", which ParseFontValue takes apart again.
    return face;
}

std::optional<String> ChooseTextureSize(const String& value, void* parent, Config&, Config::Base*) {
    float width = 0, height = 0;
    // "512x256" fills both numbers. "no" matches nothing and leaves both at 0, which opens the
    // dialog with the choice not to shrink.
    std::sscanf(value.CStr(), "%fx%f", &width, &height);
    ImageSize dialog(Owner(parent), ImageSize::Use::TextureSize,
                     {.width = width, .height = height, .doNotShrink = width == 0 && height == 0});
    if (dialog.exec() != QDialog::Accepted)
        return value;
    const ImageSize::Values chosen = dialog.GetValues();
    if (chosen.doNotShrink)
        return String("no");
    // Both sides below 1 are fractions and keep their decimals, as in "0.500000x0.500000".
    // Otherwise the sides are pixels and lose theirs: 512.7 is written as 512.
    if (chosen.width < 1 && chosen.height < 1)
        return String::Formatted("%fx%f", chosen.width, chosen.height);
    return String::Formatted("%ix%i", static_cast<int>(chosen.width), static_cast<int>(chosen.height));
}

std::optional<String> EnterRestartValue(const String& value, void*, Config&, Config::Base*) {
    return EnterRestart(value);
}

std::optional<String> EnterRestartValueRebuild(const String& value, void*, Config&, Config::Base*) {
    std::optional<String> result = EnterRestart(value);
    sceneRebuildPending = true;
    return result;
}

std::optional<String> EnterSpeedReading(const String& value, void*, Config& store, Config::Base*) {
    // Only the leading number is read and it counts as metres per second, whatever word follows
    // it. "25.000000 m/s" therefore shows as 90.00 when the dashboard's unit is km/h, and OK gives
    // 25 m/s again.
    SpeedReadingDialog dialog(static_cast<float>(std::strtof(value.CStr(), nullptr)),
                              store.GetText("dashboard.speedmeter_unit"));
    if (dialog.exec() != QDialog::Accepted)
        return value;
    return String::Formatted("%f m/s", static_cast<double>(dialog.MetresPerSecond()));
}

std::optional<String> ChooseStylesFolder(const String& value, void* parent, Config&, Config::Base*) {
    const QString folder = QFileDialog::getExistingDirectory(Owner(parent), ToQt(Tr("Select directory")),
                                                             PathToQt(value.View()), kDialogOptions);
    // An empty folder is how the dialog reports Cancel.
    return folder.isEmpty() ? value : String(PathFromQt(folder));
}

std::optional<String> ChooseStartupModel(const String& value, void*, Config&, Config::Base*) {
    const QString file = OpenFile(nullptr, "Open SC model", PathToQt(value.View()),
                                  "SC model files (*.sc)|*.sc|NFF files (*.nff)|*.nff|All Files (*.*)|*.*||", "sc");
    return file.isEmpty() ? value : String(PathFromQt(file));
}

std::optional<String> ChooseShaderFile(const String& value, void*, Config&, Config::Base*) {
    // With neither filter nor suffix, files of every extension are offered and a typed name gets
    // nothing added.
    const QString file = OpenFile(nullptr, "Select shader file", PathToQt(value.View()), nullptr, "");
    return file.isEmpty() ? value : String(PathFromQt(file));
}

std::optional<String> ChooseDashboardImage(const String& value, void* parent, Config& store, Config::Base*) {
    if (!parent)
        return String();
    // A store of another type has no style folders to offer, so the list stays empty and, without
    // a model, the dialog starts in the working folder.
    const auto* settings = dynamic_cast<const ZanSCConfiguration*>(&store);
    return ChooseImageAlong(value, parent, settings ? settings->GetStyleFolders(false) : Array<String>(),
                            View::IsReady() ? theView->map : nullptr);
}

// Works in two steps: it picks the folders to search, then looks for the file that the current
// value names, so that the dialog can open with it selected. Neither step changes the value; only
// an accepted dialog does.
String ChooseImageAlong(const String& value, void* parent, const Array<String>& styleFolders, const SCFile* model) {
    // With a model, the folders of its own lookup: those of the style that are relative lie beside its files.
    const Array<String> folders = model ? model->GetTextureSearchFolders() : styleFolders;
    // Without folders this is "./", so the dialog has a place to start in any case.
    const String startFolder = (folders.IsEmpty() ? String(".") : folders.First()) + "/";
    String proposed = startFolder;
    if (!value.View().empty())
        proposed =
            model ? model->FindTexture(value.View(), folders.Span()) : FindTextureInPaths(value.View(), folders.Span());
    // Second try, by the plain search along the folders, when the model's own lookup has found
    // nothing. For an empty value the proposal is already the start folder, so this is passed
    // over.
    if (proposed.IsEmpty())
        proposed = FindTextureInPaths(value.View(), folders.Span());
    QFileDialog dialog(Owner(parent), ToQt(Tr("Select image")), PathToQt(startFolder.View()));
    dialog.setOptions(kDialogOptions);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("jpg");
    // An empty value names no file, and the dialog then just shows the start folder.
    if (!value.View().empty())
        dialog.selectFile(PathToQt(proposed.View()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return value;
    // The folder is dropped, so a later lookup has to find the image by its name along the search
    // folders.
    return FileNameOnly(dialog.selectedFiles().front());
}

std::optional<String> ChooseStyle(const String& value, void*, Config& store, Config::Base*) {
    const auto* settings = dynamic_cast<const ZanSCConfiguration*>(&store);
    // The list of styles comes from the viewer's settings; with a store of another type there is
    // nothing to choose from and no dialog opens.
    if (!settings)
        return value;
    std::vector<std::string> styles;
    for (const String& style : settings->ListStyles())
        styles.emplace_back(style.View());
    return ChooseOneOf(value, Tr("Select city"), std::move(styles));
}

// Keeps Cancel apart from a choice by returning no value, so that a caller outside the editor can
// leave its own state alone. The kind must be one of the enum's values, as it indexes the table
// unchecked.
std::optional<String> ChooseFileList(FileListKind kind, const String& value, void* parent) {
    const FileListTexts& texts = kFileLists[static_cast<std::size_t>(kind)];
    // A movement path is a single file; the other kinds allow several.
    const bool several = kind != FileListKind::MovementPath;
    QFileDialog dialog(Owner(parent), ToQt(Tr(texts.title)), {}, TranslatedFilter(texts.filter));
    dialog.setOptions(kDialogOptions);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(texts.suffix);
    StartAt(dialog, InitialFile(value, texts.suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The single file keeps only its name, while the files of a list below keep their paths.
    if (!several)
        return FileNameOnly(dialog.selectedFiles().front());
    String joined;
    for (const QString& file : dialog.selectedFiles()) {
        // The comma goes before each file but the first, so the text has none at its end: two
        // files give "/m/a.ani,/m/b.ani". InitialFile relies on this separator to find the first
        // file again.
        if (!joined.View().empty())
            joined += ",";
        joined += PathFromQt(file);
    }
    return joined;
}

namespace {

// The editor's handlers give the old value after Cancel, where ChooseFileList gives nothing.
std::optional<String> FileListOrValue(FileListKind kind, const String& value, void* parent) {
    std::optional<String> chosen = ChooseFileList(kind, value, parent);
    return chosen ? chosen : value;
}

} // namespace

// clang-format off
std::optional<String> ChooseAnimationFiles(const String& value, void* parent, Config&, Config::Base*) { return FileListOrValue(FileListKind::Animation, value, parent); }
std::optional<String> ChooseAreaFiles(const String& value, void* parent, Config&, Config::Base*) { return FileListOrValue(FileListKind::Area, value, parent); }
std::optional<String> ChooseSoundConfigFiles(const String& value, void* parent, Config&, Config::Base*) { return FileListOrValue(FileListKind::SoundConfig, value, parent); }
std::optional<String> ChooseTrafficFiles(const String& value, void* parent, Config&, Config::Base*) { return FileListOrValue(FileListKind::Traffic, value, parent); }
// The value is a bare name here, so on the next opening StartAt resolves it against the working
// folder.
std::optional<String> ChooseMovementPath(const String& value, void* parent, Config&, Config::Base*) { return FileListOrValue(FileListKind::MovementPath, value, parent); }
// clang-format on

} // namespace ZanLib
