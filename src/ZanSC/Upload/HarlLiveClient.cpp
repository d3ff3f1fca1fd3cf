/*
 * Exports a surface to a temporary folder, compresses it and posts it as a form to the model
 * service, together with its textures and, on request, its viewpoints. `SendModel` drives the
 * sequence: `ConvertModel` posts the model and keeps the code that the service answers with, and
 * `UploadViewpoints` needs that code afterwards. Requests go through `Post`, which leaves a
 * readable message in `m_error` on failure. The export switches travel inside the item list and
 * are parsed into the global `ExportOptions`, which the steps share. The batch export enters
 * through `UploadToWebService`.
 */
#include "ZanSC/Upload/HarlLiveClient.h"

#include "General/DebugLog.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Files/TempFiles.h"
#include "General/Locations.h"
#include "General/Progress.h"
#include "General/Registry.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/Deployment.h"
#include "Platform/Process.h"
#include "Platform/SystemInfo.h"
#include "ZanSC/Export/Collada.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/ModelServer.h"
#include "ZanSC/Export/Writers.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace ZanLib {

namespace {

constexpr std::string_view kConvert = "convert_model";
constexpr uint32_t kPasswordItem = 3;

/// The service's fixed form values, in the order it expects them after the account and the texts.
constexpr std::pair<const char*, const char*> kFixedFields[] = {
    {"unit_scale", "1.000"},     {"texture_size", "4096"}, {"sc_x_offset", "0"},      {"sc_y_offset", "0"},
    {"vertex_format", "packed"}, {"flip_tex", "0"},        {"backface_culling", "0"}, {"flip", "0"},
    {"enable_navigation", "1"},  {"show_viewpoints", "1"},
};

std::string Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

/// A name that stays inside the folder it is joined to.
String SafeFileName(std::string_view name) {
    // Both kinds of slash are replaced, so "a/b\c" becomes "a_b_c" and cannot name a subfolder.
    std::string safe(name);
    for (char& c : safe)
        if (c == '/' || c == '\\')
            c = '_';
    return String(safe);
}

void ShowProgressText(std::string_view text) {
    if (Progress::Main().IsShown())
        Progress::Main().SetText(text);
}

// Hours are not wrapped at 24: 3725 seconds give "01:02:05", and 100 hours give "100:00:00".
std::string DurationText(std::chrono::steady_clock::duration elapsed) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Reads `errno`, so it has to be called before another system call can overwrite the value.
std::string LastSystemError() {
    return GetSystemErrorText(errno);
}

/// Ends the send log's file at every way out of a send.
class SendLogScope {
public:
    // Closes the file only when this scope opened it; a file log that was already running goes on.
    ~SendLogScope() {
        if (m_started)
            g_DebugLog.CloseFile();
    }
    void Start(const String& path) {
        // A log that already goes to a file keeps its file, and the send is traced there instead.
        if (g_DebugLog.mode & LogMode::File)
            return;
        ::unlink(path.CStr());
        g_DebugLog.SetFileName(path.View(), /*writeHeader=*/true, /*append=*/false);
        g_DebugLog.mode = g_DebugLog.mode | LogMode::File | LogMode::Debugger;
        m_started = true;
    }

private:
    bool m_started = false;
};

} // namespace

std::string HarlLiveRegistryKey() {
    return std::string(GetRegistryBase()) + "\\HarlLive";
}

// The fallback stands in for a missing item, not for an empty one: an empty user in a long enough
// list stays empty and does not become "Anonymous".
String GetParameter(const Array<String>& items, uint32_t index, std::string_view fallback) {
    return index < items.Amount() ? items[index] : String(fallback);
}

void HarlLiveClient::StripErrorPrefix(String& error) {
    std::string_view text = error.View();
    // Six characters are the word and the one separator after it. "ERROR\nError: no access"
    // becomes "Error: no access" here and "no access" below; a bare "ERROR" becomes empty.
    if (text.starts_with("ERROR"))
        text.remove_prefix(std::min<size_t>(6, text.size()));
    if (text.starts_with("Error: "))
        text.remove_prefix(7);
    error = String(text);
}

String HarlLiveClient::MakeServiceUrl(std::string_view base, std::string_view path) {
    std::string url(base);
    if (url.empty())
        url = WinRegistryReadString("HKCU", HarlLiveRegistryKey(), "MainPostUrl");
    if (url.empty())
        url = GetWebServiceUrl({});
    if (url.empty())
        return {};
    // The slash is part of the comparison, so "host/convert_model" shrinks to "host/" while
    // "host/my_convert_model" keeps its last part. With the path "test_login" the first gives
    // "host/test_login".
    if (url.ends_with(std::string("/") + std::string(kConvert)))
        url.resize(url.size() - kConvert.size());
    if (!url.ends_with('/'))
        url += '/';
    return String(url + std::string(path));
}

// Gives false with `m_error` set when there is no address to post to. After a failed transfer the
// service's prefixes are stripped from the message, so callers can show it as it is.
bool HarlLiveClient::Post(std::string_view address, const Array<String>& files, String& reply,
                          const std::vector<Field>& fields) {
    if (address.empty()) {
        m_error = String(HowToSetDeploymentValue(DeploymentValue::WebServiceUrl));
        return false;
    }
    if (PostForm(address, files, reply, fields))
        return true;
    StripErrorPrefix(m_error);
    return false;
}

bool HarlLiveClient::TestLogin(std::string_view user, std::string_view password) {
    String reply;
    if (!Post(MakeServiceUrl(m_base, "test_login").View(), Array<String>(), reply,
              {{"user", std::string(user)}, {"password", std::string(password)}}))
        return false;
    if (reply == "login succeeded")
        return true;
    // Reached when the service answered, but not with the expected words. A failed transfer
    // returned above and keeps its own message.
    m_error.Format(Tr("Either login or password is not correct - authorization failed\n\n(Login was '%s')"),
                   std::string(user).c_str());
    return false;
}

bool HarlLiveClient::CheckDuplicates(std::string_view user, std::string_view password, std::string_view name) {
    String reply;
    if (!Post(MakeServiceUrl(m_base, "check_duplicates").View(), Array<String>(), reply,
              {{"user", std::string(user)},
               {"password", std::string(password)},
               {"filename", std::string(SafeFileName(name).View()) + ".dae.gz"}}))
        return false;
    return reply.Find("convert-duplicate") >= 0;
}

// Takes the list by value, so removing the switches leaves the caller's list whole for
// `UploadViewpoints`. Once they are gone the positions are: 0 file, 1 name, 3 user, 4 password, 5
// service address, 6 description. On success it sets `m_modelCode`, `modelAddress` and the global
// `modelUrl`.
bool HarlLiveClient::ConvertModel(Array<String> items, String& modelAddress, const Array<String>& attachments) {
    ParseExportParameters(items, /*remove=*/true);
    ExportOptions& options = ExportOptions::Global();
    // Cleared before the transfer, so that a failed send does not leave the page of an earlier
    // model behind.
    options.modelUrl = String();
    const String file = GetParameter(items, 0, "");
    const String name = GetParameter(items, 1, file.View());
    const String user = GetParameter(items, 3, "Anonymous");
    const String password = GetParameter(items, 4, "");
    String address = GetParameter(items, 5, "");
    // An address in the items comes before the client's base. If both are empty, `MakeServiceUrl`
    // goes on to the stored address and then to the deployment's.
    if (address.IsEmpty())
        address = m_base;
    const String description = GetParameter(items, 6, "");
    const String url = MakeServiceUrl(address.View(), kConvert);

    Array<String> files;
    files.Append(file);
    for (uint32_t i = 0; i < attachments.Amount(); ++i)
        files.Append(attachments[i]);
    ShowProgressText(Tr("Uploading model to Harl Live"));

    // Any non-empty value switches centring on, even "0".
    const bool centering = !WinRegistryReadString("HKCU", HarlLiveRegistryKey(), "Experemental_UseCentering").empty();
    const char* center = centering ? "1" : "0";
    std::vector<Field> fields = {{"user", user.CStr()},      {"password", password.CStr()},
                                 {"namelabel", name.CStr()}, {"description", description.CStr()},
                                 {"unit_scale", "1.000"},    {"center_x", center},
                                 {"center_y", center}};
    for (const auto& [key, value] : kFixedFields)
        if (std::string_view(key) != "unit_scale")
            fields.push_back({key, value});
    fields.push_back({"show_layers", options.includeGroups ? "1" : "0"});
    fields.push_back({"show_object_info", options.includeObjectInfos ? "1" : "0"});

    const auto start = std::chrono::steady_clock::now();
    String reply;
    if (!Post(url.View(), files, reply, fields))
        return false;
    const std::string_view answer = reply.View();
    // The first line of the reply is the model's code. Without a line feed `find` gives `npos`,
    // and the whole reply is taken.
    m_modelCode = String(Trim(answer.substr(0, answer.find('\n'))));
    std::string page(url.View());
    // Builds the page's address from the one posted to: with code 42, "host/convert_model" becomes
    // "host/index?edit_model=42". The search resumes behind the inserted text.
    for (size_t at = page.find(kConvert); at != std::string::npos; at = page.find(kConvert, at))
        page.replace(at, kConvert.size(), "index?edit_model="), at += std::string_view("index?edit_model=").size();
    modelAddress = String(page) + m_modelCode;
    options.modelUrl = modelAddress;
    DebuggerOutput(std::string("Model URL: ") + modelAddress.CStr() + "\n");
    if (options.debug)
        std::printf("\nHarl Live model send time: %s", DurationText(std::chrono::steady_clock::now() - start).c_str());
    return true;
}

// Expects the list as `SendModel` leaves it, with the compressed file in front, so user, password
// and address stand one place later than in the upload's own list. `modelCode` ties the viewpoints
// to the converted model.
bool HarlLiveClient::UploadViewpoints(Array<String> items, std::string_view viewpointsFile,
                                      std::string_view modelCode) {
    ParseExportParameters(items, /*remove=*/true);
    const String user = GetParameter(items, 3, "Anonymous");
    const String password = GetParameter(items, 4, "");
    String address = GetParameter(items, 5, "");
    if (address.IsEmpty())
        address = m_base;
    ShowProgressText("Uploading viewpoints to Harl Live");
    Array<String> files;
    files.Append(String(viewpointsFile));
    String reply;
    return Post(MakeServiceUrl(address.View(), "upload_xml_viewpoints").View(), files, reply,
                {{"user", user.CStr()}, {"password", password.CStr()}, {"qrcode", std::string(modelCode)}});
}

bool HarlLiveClient::SendModel(Surface& surface, Array<String>& items, String& modelAddress, bool debug,
                               const Point3d* origin, const ExportContext& context) {
    // Declared before the first return, so that the log's file is closed on each way out.
    SendLogScope sendLog;
    // The switches stay in the list, because `ConvertModel` and `UploadViewpoints` parse their own
    // copies again.
    ParseExportParameters(items, /*remove=*/false);
    ShowProgressText(Tr("Saving geometry to temporary file..."));

    // A folder of its own, so that two uploads of models with the same name at once do not share their files.
    String folder;
    if (!MakeUniqueTempFolder(folder, "HarlLiveExport")) {
        m_error.Format("%s '%s': %s", Tr("Failed to create"), folder.IsEmpty() ? "HarlLiveExport" : folder.CStr(),
                       LastSystemError().c_str());
        return false;
    }
    m_tempFolder = folder;
    // What is sent is kept only when the user asked to see it.
    std::optional<TempFolder> owned;
    // With `debug` the folder is not owned, so the send log and the files beside it outlive this
    // call.
    if (!debug && !ExportOptions::Global().debug)
        owned.emplace(folder.View());
    const String name = SafeFileName(GetParameter(items, 0, "Default").View());

    if (debug) {
        m_logFile = JoinPath(folder.View(), (name + "_send_log.txt").View());
        sendLog.Start(m_logFile);
        // The switches stay in the list, and one may stand before the password: find it among the positional items.
        Array<String> positional = items;
        ParseExportParameters(positional, /*remove=*/true);
        const String password = GetParameter(positional, kPasswordItem, "");
        DebugLogWriteLine("Sending model using parameters: ");
        // The password is recognised by its text, so another item with the same text is starred
        // out too. An empty password hides nothing, as it would match every empty item.
        for (uint32_t i = 0; i < items.Amount(); ++i)
            DebugLogWriteLine("  %s", !password.IsEmpty() && items[i] == password ? "********" : items[i].CStr());
    }

    ExportOptions& options = ExportOptions::Global();
    options.copyTextures = debug;
    options.collectTextureFiles = true;
    // Emptied before the export collects into it, so that textures of an earlier export are not
    // sent along.
    options.textureFiles.Clear();

    const String collada = JoinPath(folder.View(), (name + ".dae").View());
    String viewpoints;
    // Viewpoints get a file of their own, so the switch is turned off before the Collada export
    // reads the options. From here on a non-empty `viewpoints` path is what records the request.
    if (options.includeViewpoints) {
        viewpoints = JoinPath(folder.View(), (name + "_viewpoints.xml").View());
        options.includeViewpoints = false;
    }
    const Point3d at = origin ? *origin : Point3d();
    // The client may still carry the message of a failed login that the user chose to ignore. It
    // has to go, because an empty message after a failed export is how an abort is told from an
    // error.
    m_error = String();
    if (!ExportCollada(surface, collada.View(), at, context, &m_error)) {
        if (m_error.IsEmpty())
            m_aborted = true;
        return false;
    }
    if (!viewpoints.IsEmpty() && !ExportColladaViewpoints(viewpoints.View(), at, context, &m_error))
        return false;

    // Makes room for the compressed file, which shifts the upload's items by one: name 0 to 1,
    // user 2 to 3, password 3 to 4, address 4 to 5, description 5 to 6. `ConvertModel` and
    // `UploadViewpoints` read them at the shifted places.
    items.InsertAt(0, String());
    const Array<String> textures = options.textureFiles;
    const String packed = collada + ".gz";
    if (!GzipFile(collada.View(), packed.View())) {
        m_error.Format("Failed to create file '%s': %s", packed.CStr(), LastSystemError().c_str());
        return false;
    }
    items[0] = packed;
    // Opens the folder for a look at the files before they are sent; a batch run has nobody to
    // look.
    if (debug && !IsBatchMode())
        OpenWithShell(folder.CStr());

    bool sent = ConvertModel(items, modelAddress, textures);
    // Comes second because `m_modelCode` is known only after the conversion. When this step fails
    // the result is false, although `modelAddress` is already set.
    if (sent && !viewpoints.IsEmpty() && !UploadViewpoints(items, viewpoints.View(), m_modelCode.View()))
        return false;
    return sent;
}

bool UploadToWebService(Surface& surface, const Array<String>& items, const Point3d* origin,
                        const ExportContext& context, String* error) {
    HarlLiveClient client;
    // `SendModel` inserts an item in front, so it works on a copy. This client has no base
    // address: the service comes from the items, the stored setting or the deployment.
    Array<String> list = items;
    String address;
    const bool sent = client.SendModel(surface, list, address, false, origin, context);
    if (sent)
        DebugLogWriteLine("Model page: %s", address.CStr());
    else if (error)
        *error = client.GetError();
    return sent;
}

void InstallUploader() {
    SetWebServiceUploader(&UploadToWebService);
}

} // namespace ZanLib
