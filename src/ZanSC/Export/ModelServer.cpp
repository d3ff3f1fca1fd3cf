/*
 * Posts a surface as a compressed OBJ with its MTL and textures to a web service and shows the
 * page of the converted model. `PrepareModelServerExport` stores the account and
 * `SetModelServerContext` a borrowed context; both stay in static state until replaced.
 * `DoModelServerExport` picks the context and leaves the work to `SendObjToModelServer`, which
 * writes the files, packs the OBJ, posts the form and builds the page's address from the reply.
 * Batch runs write log lines where others get boxes and a browser window.
 */
#include "ZanSC/Export/ModelServer.h"
#include "Zan/CaseFolding.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Files/TempFiles.h"
#include "General/Http/CurlClient.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Platform/Deployment.h"
#include "Platform/Process.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/Writers.h"

#include <cstdio>

namespace ZanLib {

bool objExportSilent = false;

namespace {

struct Account {
    String user;
    String password;
    String address;
};

// The one stored account, built at first use. It is handed out by reference, so what
// `PrepareModelServerExport` writes is what the next post reads.
Account& StoredAccount() {
    static Account account;
    return account;
}

// Not owned. While it is null, `DoModelServerExport` makes a context for the open model.
const ExportContext* s_context = nullptr;

constexpr std::string_view kConvertPath = "/quelder/default/convert_model";

/// The reply's first line, without blanks at either end.
std::string FirstLineTrimmed(std::string_view text) {
    // Without a line break `find` gives `npos` and the whole text is taken. The "\r" is trimmed
    // for replies with CRLF: " ab12\r\nmore" gives "ab12".
    return std::string(Trimmed(text.substr(0, text.find('\n')), " \t\r"));
}

/// In batch runs a log line, else a box over the main window.
void Report(std::string_view title, std::string_view text, uint32_t icon) {
    if (IsBatchMode()) {
        DebugLogWrite("%s: %s\n", std::string(title).c_str(), std::string(text).c_str());
        return;
    }
    TitledMessageBox(text, title, BoxStyle::Ok | icon);
}

} // namespace

int PrepareModelServerExport(String user, String password, String address, bool /*unused*/) {
    // All three values are replaced on each call, so an empty address returns to the configured
    // service.
    Account& account = StoredAccount();
    account.user = std::move(user);
    account.password = std::move(password);
    account.address = std::move(address);
    objExportSilent = true;
    return 1;
}

void SetModelServerContext(const ExportContext* context) {
    s_context = context;
}

int DoModelServerExport(const Surface& surface, const String& name, Point3d& origin) {
    String error;
    if (s_context)
        return SendObjToModelServer(surface, name, origin, *s_context, &error);
    // Without a context of the caller's, the open model's with the viewer's settings.
    const ExportContext context =
        MakeExportContext(SCFile::Default(), Settings(), GetOriginalModelFileName(), "sc-viewer");
    return SendObjToModelServer(surface, name, origin, context, &error);
}

int SendObjToModelServer(const Surface& surface, std::string_view name, const Point3d& origin,
                         const ExportContext& context, String* error) {
    const Account& account = StoredAccount();
    const std::string base = GetWebServiceUrl(account.address);
    // Checked before any file is written, since nothing could be sent without an address.
    if (base.empty()) {
        if (error)
            *error = String(HowToSetDeploymentValue(DeploymentValue::WebServiceUrl));
        Report(Tr("Error"), error ? error->View() : "", BoxStyle::IconError);
        return 0;
    }
    String folder;
    if (!MakeTempFolder("SCExports", folder)) {
        if (error)
            *error = Tr("Could not make a temporary folder.");
        return 0;
    }
    const String fileName = GetFileName(name);
    const String title = GetFileTitle(name);
    // `WriteObjFiles` takes a surface it may change, while the caller's is const.
    Surface copy = surface;
    std::vector<String> textures;
    // Textures are not copied here: `textures` receives the paths of the source files, and the MTL
    // refers to them by bare file name, the way they are uploaded beside it.
    if (!WriteObjFiles(copy, folder, title, false, context, textures, error))
        return 0;
    SetBusyWindowText("Sending the model to Harl Live...");
    const String obj = JoinPath(folder, title + ".obj");
    const String packed = obj + ".gz";
    if (!GzipFile(obj, packed)) {
        if (error)
            error->Format("Failed to create file '%s'", packed.CStr());
        return 0;
    }
    Array<String> files;
    for (const String& texture : textures)
        files.Append(texture);
    // The plain OBJ stays in the temporary folder; only its packed form is sent.
    files.Append(JoinPath(folder, title + ".mtl"));
    files.Append(packed);
    String described = context.modelPath;
    // Doubles each backslash of the model's path, so "a\b" is sent as "a\\b".
    described.Replace("\\", "\\\\");
    char offsetX[64];
    char offsetY[64];
    // "%f" prints six decimals, so 2500.5 is sent as "2500.500000". The origin's z is not part of
    // the form.
    std::snprintf(offsetX, sizeof offsetX, "%f", origin.x);
    std::snprintf(offsetY, sizeof offsetY, "%f", origin.y);
    const std::vector<CurlClient::Field> fields = {
        {"user", std::string(account.user.View())},
        {"password", std::string(account.password.View())},
        {"namelabel", std::string(fileName.View())},
        {"description", std::string(Tr("Export from Kestrubal Scapelor model")) + " " + std::string(described.View())},
        {"unit_scale", "1.000"},
        {"global_ambient", "0.8"},
        {"center_x", "1"},
        {"center_y", "1"},
        {"center_z", "1"},
        {"texture_size", "4096"},
        {"sc_x_offset", offsetX},
        {"sc_y_offset", offsetY},
        {"flip", "0"},
        {"flip_tex", "0"},
        {"backface_culling", "0"},
        {"enable_gps", "1"},
        {"lat", "60.1708"},
        {"lon", "24.9375"},
        {"alt", "0.00"},
    };
    CurlClient client;
    String reply;
    const bool posted = client.PostForm(base, files, reply, fields);
    CloseBusyWindow();
    DebugLogWrite("HarlLive export result: %s\n", reply.CStr());
    const std::string_view answer = reply.View();
    // The reply is searched before `posted` is looked at, so a message from the service takes
    // precedence over the transport error, and at most one of these reports appears.
    if (answer.find("ERROR") != std::string_view::npos) {
        Report(Tr("Model Conversion Error"),
               std::string(Tr("Model Conversion Error")) + ":\n\n " + std::string(answer) + "\n", BoxStyle::IconError);
    } else if (answer.find("ACCESS_DENIED") != std::string_view::npos) {
        Report(Tr("Error"), Tr("Either login or password is not correct: access denied"), BoxStyle::IconError);
    } else if (!posted) {
        Report(Tr("Transmission Error"),
               std::string(Tr("Transmission Error")) + ":\n\n" + std::string(client.GetError().View()) + "\n",
               BoxStyle::IconError);
    }
    if (!posted) {
        if (error)
            *error = client.GetError();
        return 0;
    }
    const std::string code = FirstLineTrimmed(answer);
    // The stored address is outside text: the code takes the place of "convert_model" and nothing is formatted.
    std::string page = base;
    const std::string shown = "webgl?qrcode=" + code;
    // With the code "ab12" an address ending in "/default/convert_model" becomes one ending in
    // "/default/webgl?qrcode=ab12". The search goes on behind the inserted text, so a code that
    // itself contains "convert_model" cannot keep the loop going. An address without that word is
    // opened unchanged.
    for (size_t at = 0; (at = page.find("convert_model", at)) != std::string::npos; at += shown.size())
        page.replace(at, std::string_view("convert_model").size(), shown);
    Report(Tr("Success"), Tr("Model exported succesfully."), 0);
    if (IsBatchMode())
        DebugLogWrite("HarlLive model url: %s\n", page.c_str());
    else
        OpenInBrowserWindow(page);
    return 1;
}

std::string GetWebServiceUrl(std::string_view stored) {
    // A stored address is used exactly as given; the conversion path is added to the configured
    // service alone.
    if (!stored.empty())
        return std::string(stored);
    std::string service = GetDeploymentValue(DeploymentValue::WebServiceUrl);
    if (service.empty())
        return {};
    // `kConvertPath` begins with a slash, so those at the end of the service are removed first,
    // however many there are.
    while (!service.empty() && service.back() == '/')
        service.pop_back();
    return service + std::string(kConvertPath);
}

} // namespace ZanLib
