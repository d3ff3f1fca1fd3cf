/*
 * Fills a grid of export settings, turns them into a GeometryExportRequest and runs the export on
 * the open model. Changing the format goes through OnFormatChanged, which adapts the optional
 * boxes and the file name. The list, file and 3D view choices write their answers back into the
 * text fields, and Export reads those fields when "Save" is pressed. Export keeps m_busy set while
 * it runs and sets m_started once the export is really under way; the "Save" handler uses the
 * latter to decide whether to close. The values and window rectangle are kept through
 * DlgValueKeeper, the two "Open" choices in the registry.
 */
#include "GUI/Tools/ExportGeometryDialog.h"

#include "GUI/Kit/BusyWindow.h"
#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/FileManager.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "General/DebugLog.h"
#include "General/Files/PathText.h"
#include "General/InputBox.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Prompts.h"
#include "General/Registry.h"
#include "General/Translator.h"
#include "Platform/Process.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/GeometryExport.h"
#include "ZanSC/Export/Writers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace ZanLib {

namespace {

// DlgValueKeeper saves and restores this dialog's values and window rectangle under this number,
// so changing it would lose touch with what was stored before.
constexpr std::uint32_t kDialogId = 210;

// The constructor reads and Export writes under this one key; the two must agree or the "Open"
// choices are not found again.
std::string RegistryKey() {
    return std::string(GetRegistryBase()) + "\\Export";
}

QPushButton* Button(const char* text, const char* id, QWidget* parent) {
    auto* button = new QPushButton(ToQt(Tr(text)), parent);
    button->setObjectName(id);
    return button;
}

// Gives back the concrete widget type, so a member can be created, named and assigned in one
// expression.
template <class T>
T* Named(T* widget, const char* id) {
    widget->setObjectName(id);
    return widget;
}

// Each coordinate gets six decimals: (1, 2.5, 0) with "," becomes "1.000000,2.500000,0.000000".
// Text beyond 127 characters would be cut by snprintf.
std::string PointText(const Point3d& p, const char* separator) {
    char text[128];
    std::snprintf(text, sizeof text, "%f%s%f%s%f", p.x, separator, p.y, separator, p.z);
    return text;
}

/// Asks for a choice among `entries`, with those named in `current` preselected; gives the new text.
bool ChooseFromList(const char* title, const std::vector<std::string>& entries, QLineEdit* field) {
    ListQuestion question;
    question.title = Tr(title);
    question.entries = entries;
    question.several = true;
    const std::string current = FromQt(field->text());
    // Both sides are wrapped in commas so that only whole names match: with "AB,C" in the field,
    // entry "A" is looked for as ",A," and not found in ",AB,C,", while "C" is.
    for (size_t i = 0; i < entries.size(); ++i)
        if (("," + current + ",").find("," + entries[i] + ",") != std::string::npos)
            question.selected.push_back(i);
    const size_t preselected = question.selected.size();
    // When the question is not confirmed, the field keeps its text.
    if (!Prompts::Current().AskList(question))
        return false;
    std::vector<std::string> chosen;
    for (size_t i = preselected; i < question.selected.size(); ++i)
        chosen.push_back(entries[question.selected[i]]);
    field->setText(ToQt(JoinGroupNames(chosen)));
    return true;
}

} // namespace

ExportGeometryDialog::ExportGeometryDialog(const ExportContext& context, ExportGeometryPicks picks, QWidget* parent)
    : QDialog(parent), m_context(context), m_picks(std::move(picks)) {
    setObjectName("210");
    setWindowTitle(ToQt(Tr("Export Geometry")));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Puts the label into column 0 without moving on; the last widget of each row advances `row`
    // with row++.
    const auto label = [&](const char* text) { grid->addWidget(new QLabel(ToQt(Tr(text)), this), row, 0); };

    label("Groups:");
    m_groups = Named(new QLineEdit(this), "1141");
    grid->addWidget(m_groups, row, 1);
    QPushButton* chooseGroups = Button("Select...", "1142", this);
    grid->addWidget(chooseGroups, row, 2);
    QPushButton* visible = Button("Visible", "1066", this);
    grid->addWidget(visible, row++, 3);

    label("Object Types:");
    m_types = Named(new QLineEdit(this), "1143");
    grid->addWidget(m_types, row, 1);
    QPushButton* chooseTypes = Button("Select...", "1144", this);
    grid->addWidget(chooseTypes, row++, 2);

    label("Area:");
    m_areaAll = Named(new QRadioButton(ToQt(Tr("All")), this), "1147");
    m_areaSelect = Named(new QRadioButton(ToQt(Tr("Select")), this), "1148");
    // Radio buttons with the same parent exclude each other, so checking one of the pair clears
    // the other. Export therefore reads m_areaSelect alone.
    m_areaAll->setChecked(true);
    grid->addWidget(m_areaAll, row, 1);
    grid->addWidget(m_areaSelect, row++, 2);
    m_area = Named(new QLineEdit(this), "1145");
    grid->addWidget(m_area, row, 1);
    QPushButton* pickArea = Button("Select...", "1146", this);
    // PickArea calls the function without testing it, and calling an empty std::function throws;
    // the disabled button is what prevents that. The same holds for pickOrigin below.
    pickArea->setEnabled(bool(m_picks.pickArea));
    grid->addWidget(pickArea, row++, 2);

    label("Origin of the model:");
    m_originText = Named(new QLineEdit("0.0, 0.0, 0.0", this), "1151");
    grid->addWidget(m_originText, row, 1);
    QPushButton* pickOrigin = Button("Select...", "1152", this);
    pickOrigin->setEnabled(bool(m_picks.pickPoint));
    grid->addWidget(pickOrigin, row, 2);
    QPushButton* center = Button("Center", "1153", this);
    grid->addWidget(center, row++, 3);

    m_viewpoints = Named(new QCheckBox(ToQt(Tr("Include viewpoints")), this), "1139");
    grid->addWidget(m_viewpoints, row++, 1);
    m_visibleOnly = Named(new QCheckBox(ToQt(Tr("Export only visible objects")), this), "1140");
    m_visibleOnly->setVisible(IsDeveloper());
    grid->addWidget(m_visibleOnly, row++, 1);

    label("Export Format:");
    m_format = Named(new QComboBox(this), "1097");
    // The formats are added before currentIndexChanged is connected, so filling the box does not
    // yet run OnFormatChanged, which also needs m_file and m_open to exist.
    for (const std::string& format : GeometryExportFormats())
        m_format->addItem(QString::fromStdString(format));
    grid->addWidget(m_format, row++, 1);

    label("File Name:");
    m_file = Named(new QLineEdit(this), "1149");
    grid->addWidget(m_file, row, 1);
    QPushButton* chooseFile = Button("Select...", "1150", this);
    grid->addWidget(chooseFile, row++, 2);

    m_openExplorer = Named(new QCheckBox(ToQt(Tr("Open explorer")), this), "1154");
    m_open = Named(new QCheckBox(ToQt(Tr("Open")), this), "1155");
    grid->addWidget(m_openExplorer, row, 1);
    grid->addWidget(m_open, row++, 2);
    // A value that cannot be read leaves its box unticked, and only the text "1" ticks it, which
    // is what Export writes for a ticked box.
    std::string openExplorer;
    std::string open;
    if (WinRegistryGet(nullptr, 0, RegistryKey(), "OpenExplorer=%s", &openExplorer))
        m_openExplorer->setChecked(openExplorer == "1");
    if (WinRegistryGet(nullptr, 0, RegistryKey(), "Open=%s", &open))
        m_open->setChecked(open == "1");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(ToQt(Tr("Save")), QDialogButtonBox::AcceptRole);
    save->setObjectName("1");
    save->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("2");
    grid->addWidget(buttons, row, 0, 1, 4);

    connect(visible, &QPushButton::clicked, this,
            [this] { m_groups->setText(ToQt(VisibleGroupsText(*m_context.model))); });
    connect(chooseGroups, &QPushButton::clicked, this, &ExportGeometryDialog::ChooseGroups);
    connect(chooseTypes, &QPushButton::clicked, this, &ExportGeometryDialog::ChooseTypes);
    connect(pickArea, &QPushButton::clicked, this, &ExportGeometryDialog::PickArea);
    connect(pickOrigin, &QPushButton::clicked, this, &ExportGeometryDialog::PickOrigin);
    connect(center, &QPushButton::clicked, this, &ExportGeometryDialog::Center);
    connect(chooseFile, &QPushButton::clicked, this, &ExportGeometryDialog::ChooseFile);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportGeometryDialog::OnFormatChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A failed export has shown its reason and closes the dialog too; it stays open when nothing was started.
        if (Export() || m_started)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // However it closes, Escape and the close box too, it opens there again.
    connect(this, &QDialog::finished, this, [this] { DlgValueKeeper::Instance().SaveWindowRect(*this, kDialogId); });
    DlgValueKeeper::Instance().Restore(*this, kDialogId);
    DlgValueKeeper::Instance().RestoreWindowRect(*this, kDialogId);
    TranslateWindow(this);
    // The signal comes only when the index changes. If Restore leaves the format as it was, this
    // call is what sets the optional boxes and the file name.
    OnFormatChanged();
}

// Brings the controls that depend on the format into line with it. The path is derived from the
// present file text, the format and the open model's path, so it also works while the field is
// still empty.
void ExportGeometryDialog::OnFormatChanged() {
    const std::string format = m_format->currentText().toStdString();
    // Hiding the box does not untick it; Export tests its visibility as well, so a tick made for
    // Collada does not carry over to another format.
    m_viewpoints->setVisible(format == "Collada (.dae)");
    // Where nothing would open the file, the box would only promise what cannot happen.
    m_open->setVisible(HasApplicationFor(GeometryExportExtension(format)));
    m_file->setText(
        QString::fromStdString(GeometryExportPath(m_file->text().toStdString(), format, m_context.modelPath.View())));
}

void ExportGeometryDialog::ChooseGroups() {
    ChooseFromList("Select Groups", GroupChoices(*m_context.model), m_groups);
}

void ExportGeometryDialog::ChooseTypes() {
    ChooseFromList("Select Object Types", TypeChoices(*m_context.model), m_types);
}

void ExportGeometryDialog::ChooseFile() {
    const std::string format = m_format->currentText().toStdString();
    const std::string extension = GeometryExportExtension(format);
    // The filter is a run of text and pattern pairs divided by "|" and ended by "||". The
    // extension comes without its dot: "dae" gives the pattern "*.dae".
    const std::string filter =
        GeometryExportFilter(format) + "|*." + extension + "|" + Tr("All Files") + " (*.*)|*.*||";
    const std::string path = AskForFile({.purpose = FileQuestion::Purpose::Save,
                                         .title = Tr("Export Geometry"),
                                         .path = FromQt(m_file->text()),
                                         .filter = filter,
                                         .defaultExtension = extension});
    if (!path.empty())
        m_file->setText(ToQt(path));
}

// The dialog hides to leave the 3D view free and comes back in the callback. The callback captures
// `this`, so the dialog must still exist when the pick ends.
void ExportGeometryDialog::PickArea() {
    hide();
    m_picks.pickArea([this](std::vector<Point3d> points) {
        // Shown before the points are looked at, so a cancelled pick brings the dialog back too,
        // with its area unchanged.
        show();
        if (points.empty())
            return;
        m_areaSelect->setChecked(true);
        // Commas divide coordinates and a space ends each point, so PointText must not add spaces
        // here. Points (0,0,0) and (1,0,0) give "0.000000,0.000000,0.000000
        // 1.000000,0.000000,0.000000 ".
        std::string text;
        for (const Point3d& p : points)
            text += PointText(p, ",") + " ";
        m_area->setText(QString::fromStdString(text));
    });
}

void ExportGeometryDialog::PickOrigin() {
    hide();
    m_picks.pickPoint([this](std::vector<Point3d> points) {
        show();
        if (points.empty())
            return;
        // Only the first picked point counts. The point and its text are set together because
        // Export passes both on.
        m_origin = points.front();
        m_originText->setText(QString::fromStdString(PointText(m_origin, ",")));
    });
}

// Takes the origin stored in the model's header; nothing is computed from the objects.
void ExportGeometryDialog::Center() {
    m_origin = m_context.model->header.origin;
    m_originText->setText(QString::fromStdString(PointText(m_origin, ", ")));
}

// Gathers the request, asks before replacing the open model, then exports behind a busy window. It
// returns true only after a successful export; m_started tells a refusal before the start from a
// failure after it.
bool ExportGeometryDialog::Export() {
    m_started = false;
    if (m_busy)
        return false;
    // Turns away a second call while this one is still running. Each return below has to clear the
    // flag again, or later exports would return at once.
    m_busy = true;
    GeometryExportRequest request;
    request.groups = FromQt(m_groups->text());
    request.types = FromQt(m_types->text());
    request.area = m_area->text().toStdString();
    request.areaSelect = m_areaSelect->isChecked();
    request.origin = m_originText->text().toStdString();
    request.format = m_format->currentText().toStdString();
    request.path = m_file->text().toStdString();
    request.visibleOnly = m_visibleOnly->isChecked();
    // isVisible is also false while the dialog itself is not shown, so viewpoints are requested
    // only from a dialog on the screen.
    request.includeViewpoints = m_viewpoints->isChecked() && m_viewpoints->isVisible();
    // Stored before the question and the export, so these two choices are kept even if the user
    // declines or the export fails.
    WinRegistrySet(nullptr, 0, RegistryKey(), "OpenExplorer=%sOpen=%s",
                   std::string_view(m_openExplorer->isChecked() ? "1" : "0"),
                   std::string_view(m_open->isChecked() ? "1" : "0"));
    bool exported = false;
    // The question appears only when the target is the open model. Any answer but Yes returns with
    // m_started still false, so the dialog stays open for another file name.
    if (IsOpenModelFile(request.path, m_context) &&
        TitledMessageBox(Tr("The file is the open model. Replace it with the filtered copy?"), Tr("Export Geometry"),
                         BoxStyle::YesNo | BoxStyle::IconQuestion) != BoxResult::Yes) {
        m_busy = false;
        return false;
    }
    m_started = true;
    if (request.format == "FBX") {
        // queryKeyboardModifiers asks for the keys held at this moment instead of those of the
        // last event. The mask keeps Shift, Control and Alt and drops the rest, such as the keypad
        // flag.
        const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
        AskFbxExportOptions(keys & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    }
    String error;
    ShowBusyDialog(Tr("Geometry Export"), Tr("Exporting geometry from the model..."), this);
    exported = RunGeometryExport(request, m_origin, m_context, &error);
    // The busy window goes away before the error box or the opened result appears.
    CloseBusyDialog();
    // The values are saved after a failed export too, so the next dialog starts from what was
    // tried.
    DlgValueKeeper::Instance().Save(*this, kDialogId);
    if (!exported)
        TitledMessageBox(error.View(), Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
    else
        OpenResult(m_file->text());
    m_busy = false;
    return exported;
}

// "Open" wins: with both boxes ticked the file is opened and its folder is not shown.
void ExportGeometryDialog::OpenResult(const QString& path) const {
    if (m_open->isChecked())
        OpenWithShell(path.toStdString());
    else if (m_openExplorer->isChecked())
        ShowFileInFolder(path.toStdString());
}

} // namespace ZanLib
