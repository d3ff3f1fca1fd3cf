/*
 * Collects an account, a model description, export switches and an optional area, and sends the
 * model while the dialog is still open. The constructor fills the controls from loaded options and
 * from a name and description proposed from the source files. On OK, `Upload` has `Request` read
 * the controls into a new `WebUploadRequest`, runs it with the window disabled, and lets the
 * dialog close only after success. `PickArea` hands over a callback, which writes the picked
 * points as text into the area field, from where `Request` parses them.
 */
#include "GUI/Tools/WebUploadDialog.h"

#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "GUI/Tools/MainWindows.h"
#include "General/Translator.h"
#include "Platform/Process.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/ExportOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace ZanLib {

namespace {

constexpr std::uint32_t kDialogId = 236;

template <class T>
T* Named(T* widget, const char* id) {
    widget->setObjectName(id);
    return widget;
}

/// A switch item: "/" or "/no" before the word; anything else leaves the box at its default.
void ShowSwitch(QCheckBox* box, const String& item, std::string_view word, bool fallback) {
    const std::string_view text = item.View();
    // The whole text must match: for the word "groups", "/groups" checks the box and "/nogroups"
    // clears it, while "/Groups" takes the fallback.
    box->setChecked(text == "/" + std::string(word) ? true : text == "/no" + std::string(word) ? false : fallback);
}

// Writes the "/no" form for a cleared box, because `ShowSwitch` would read a missing item as the
// default rather than as off.
String SwitchItem(const QCheckBox* box, std::string_view word) {
    return String((box->isChecked() ? "/" : "/no") + std::string(word));
}

} // namespace

WebUploadDialog::WebUploadDialog(ExportContext context,
                                 std::function<void(std::function<void(std::vector<Point3d>)>)> pickArea,
                                 QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_pickArea(std::move(pickArea)) {
    setWindowTitle(ToQt(Tr("Export to Harl Live...")));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // The controls are made without a parent; the grid is already set on the dialog, so adding
    // them to it makes the dialog own them. That also gives both radio buttons one parent, which
    // makes them exclude each other.
    m_user = Named(new QLineEdit, "1001");
    auto* create = Named(new QPushButton(ToQt(Tr("&Create account"))), "1002");
    grid->addWidget(new QLabel(ToQt(Tr("Username:"))), row, 0);
    grid->addWidget(m_user, row, 1);
    grid->addWidget(create, row++, 2);
    m_password = Named(new QLineEdit, "1003");
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(ToQt(Tr("Password:"))), row, 0);
    grid->addWidget(m_password, row++, 1);
    m_name = Named(new QLineEdit, "1004");
    grid->addWidget(new QLabel(ToQt(Tr("Model name:"))), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 2);
    m_description = Named(new QPlainTextEdit, "1005");
    grid->addWidget(new QLabel(ToQt(Tr("Description:"))), row, 0);
    grid->addWidget(m_description, row++, 1, 1, 2);
    m_viewpoints = Named(new QCheckBox(ToQt(Tr("Export &viewpoints"))), "1006");
    m_objectInfos = Named(new QCheckBox(ToQt(Tr("Export object &info"))), "1007");
    m_groups = Named(new QCheckBox(ToQt(Tr("Export &groups as layers"))), "1008");
    for (QCheckBox* box : {m_viewpoints, m_objectInfos, m_groups})
        grid->addWidget(box, row++, 1, 1, 2);
    m_all = Named(new QRadioButton(ToQt(Tr("All"))), "1009");
    m_select = Named(new QRadioButton(ToQt(Tr("Select"))), "1010");
    m_area = Named(new QLineEdit, "1011");
    auto* pick = Named(new QPushButton(ToQt(Tr("&Select..."))), "1012");
    pick->setEnabled(bool(m_pickArea));
    grid->addWidget(new QLabel(ToQt(Tr("Area:"))), row, 0);
    grid->addWidget(m_all, row++, 1);
    grid->addWidget(m_select, row, 1);
    grid->addWidget(m_area, row, 2);
    grid->addWidget(pick, row++, 3);
    m_browser = Named(new QCheckBox(ToQt(Tr("Open Harl Live model settings after upload"))), "1013");
    grid->addWidget(m_browser, row++, 1, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    grid->addWidget(buttons, row, 0, 1, 4);

    WebUploadRequest request = MakeWebUploadRequest();
    LoadSaveOptions(true, request);
    const auto [name, description] = ProposeUploadName(UploadSourceFiles(m_context.modelPath.View()));
    m_user->setText(ToQt(request.items[UploadItem::User].View()));
    m_name->setText(ToQt(name));
    m_description->setPlainText(ToQt(description));
    const ExportOptions defaults;
    ShowSwitch(m_viewpoints, request.items[UploadItem::Viewpoints], "viewpoints", defaults.includeViewpoints);
    ShowSwitch(m_objectInfos, request.items[UploadItem::ObjectInfos], "objectinfos", defaults.includeObjectInfos);
    ShowSwitch(m_groups, request.items[UploadItem::Groups], "groups", defaults.includeGroups);
    m_browser->setChecked(request.openInBrowser);
    m_all->setChecked(true);

    // The path is appended without a slash, so the base address must end in one.
    connect(create, &QPushButton::clicked, this,
            [] { OpenWithShell(std::string(GetServiceBaseUrl().View()) + "user/register"); });
    connect(pick, &QPushButton::clicked, this, &WebUploadDialog::PickArea);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Upload())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // However it closes, Escape and the close box too, it opens there again.
    connect(this, &QDialog::finished, this, [this] { DlgValueKeeper::Instance().SaveWindowRect(*this, kDialogId); });
    TranslateWindow(this);
    DlgValueKeeper::Instance().Restore(*this, kDialogId,
                                       {1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1013});
    DlgValueKeeper::Instance().RestoreWindowRect(*this, kDialogId);
    if (!m_user->text().isEmpty())
        m_password->setFocus();
}

WebUploadRequest WebUploadDialog::Request() const {
    // A fresh request, so what the constructor loaded gets here only by way of the controls.
    WebUploadRequest request = MakeWebUploadRequest();
    request.items[UploadItem::Name] = String(FromQt(m_name->text()));
    request.items[UploadItem::User] = String(FromQt(m_user->text()));
    request.items[UploadItem::Password] = String(FromQt(m_password->text()));
    request.items[UploadItem::Description] = String(FromQt(m_description->toPlainText()));
    request.items[UploadItem::Viewpoints] = SwitchItem(m_viewpoints, "viewpoints");
    request.items[UploadItem::ObjectInfos] = SwitchItem(m_objectInfos, "objectinfos");
    request.items[UploadItem::Groups] = SwitchItem(m_groups, "groups");
    request.openInBrowser = m_browser->isChecked();
    if (m_select->isChecked()) {
        const std::string text = FromQt(m_area->text());
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos)
                end = text.size();
            // Two spaces in a row, or the one that `PickArea` leaves at the end, give no point.
            // The field holds world coordinates, and the request takes them relative to the
            // model's origin: with the origin at 100,200,0 the text "110,220,5" becomes 10,20,5.
            if (end > start)
                request.area.Append(PointFromText(text.substr(start, end - start)) - m_context.model->header.origin);
            start = end + 1;
        }
    }
    // Asks for the keys held at this moment, not those of the last event handled; Shift and Ctrl
    // together switch on `debug`.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    request.debug = (keys & Qt::ShiftModifier) && (keys & Qt::ControlModifier);
    return request;
}

bool WebUploadDialog::Upload() {
    WebUploadRequest request = Request();
    // The window is disabled during the upload, so that the controls cannot change and OK cannot
    // be pressed again if events are handled meanwhile. It must be enabled on failure too, since
    // the dialog then stays open.
    EnableWindowTree(this, false);
    String address;
    const bool sent = RunWebUpload(request, m_context, address);
    EnableWindowTree(this, true);
    if (!sent)
        return false;
    if (request.openInBrowser)
        OpenWithShell(std::string(address.View()));
    // Options of a failed upload are not saved, as that path has returned above.
    LoadSaveOptions(false, request);
    return true;
}

void WebUploadDialog::PickArea() {
    EnableMainWindows(true, nullptr, this);
    // The dialog may be gone by the time the points arrive; the `QPointer` is then null and
    // nothing is touched.
    m_pickArea([self = QPointer<WebUploadDialog>(this)](std::vector<Point3d> points) {
        if (!self)
            return;
        WebUploadDialog* dialog = self.data();
        EnableMainWindows(false, nullptr, dialog);
        // A cancelled pick keeps the earlier choice and area text.
        if (points.empty())
            return;
        // Without this, `Request` would skip the area just picked if "All" was chosen.
        dialog->m_select->setChecked(true);
        std::string text;
        char point[128];
        for (const Point3d& p : points) {
            // Each point ends in the space at which `Request` splits: 1.5, 2 and 0 give
            // "1.500000,2.000000,0.000000 ".
            std::snprintf(point, sizeof point, "%f,%f,%f ", p.x, p.y, p.z);
            text += point;
        }
        dialog->m_area->setText(ToQt(text));
    });
}

} // namespace ZanLib
