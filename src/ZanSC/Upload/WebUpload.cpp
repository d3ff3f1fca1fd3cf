/*
 * Carries out an upload from the dialog's request and supplies the dialog with its remembered
 * options and proposed texts. `RunWebUpload` resets and fills the global export options, gathers
 * viewpoint files, then uses one `HarlLiveClient` for the login test, the duplicate check and the
 * send. The geometry is prepared only after the user's questions are settled. The progress display
 * is hidden before each message box and shown again when the work goes on.
 */
#include "ZanSC/Upload/WebUpload.h"

#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Registry.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/SourceFiles.h"
#include "Sc/Paths/ViewpointList.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/ObjectFilter.h"
#include "ZanSC/Upload/HarlLiveClient.h"

#include <memory>
#include <set>

namespace ZanLib {

namespace {

// Pairs each switch's item with the name of its stored value. Loading and saving both go through
// this table, so they cannot drift apart.
constexpr std::pair<uint32_t, const char*> kSwitchItems[] = {
    {UploadItem::Viewpoints, "includeViewpoints"},
    {UploadItem::ObjectInfos, "includeObjectInfos"},
    {UploadItem::Groups, "includeGroups"},
};

void ShowUploadError(std::string_view text) {
    TitledMessageBox(text, Tr("Error"), BoxStyle::Ok | BoxStyle::IconError);
}

} // namespace

WebUploadRequest MakeWebUploadRequest() {
    WebUploadRequest request;
    for (uint32_t i = 0; i < UploadItem::Count; ++i)
        request.items.Append(String());
    return request;
}

void LoadSaveOptions(bool load, WebUploadRequest& request) {
    const std::string key = HarlLiveRegistryKey();
    const std::pair<uint32_t, const char*> login{UploadItem::User, "login"};
    if (load) {
        for (const auto& [item, name] : {login, kSwitchItems[0], kSwitchItems[1], kSwitchItems[2]})
            request.items[item] = String(WinRegistryReadString("HKCU", key, name));
        const std::string browser = WinRegistryReadString("HKCU", key, "openInBrowser");
        // A value that was never stored counts as yes; a stored "0" turns the browser off.
        request.openInBrowser = browser.empty() || String(browser).ToInt() != 0;
        return;
    }
    for (const auto& [item, name] : {login, kSwitchItems[0], kSwitchItems[1], kSwitchItems[2]})
        WinRegistryWriteString("HKCU", key, name, request.items[item].View());
    WinRegistryWriteString("HKCU", key, "openInBrowser", request.openInBrowser ? "1" : "0");
}

// Entries that are null or have no name are skipped, so a list made up of those also falls back to
// `modelPath`.
std::vector<std::string> UploadSourceFiles(std::string_view modelPath) {
    std::vector<std::string> files;
    for (const std::unique_ptr<CModelInfo>& file : SCSourceFileList::Default().files)
        if (file && !file->name.IsEmpty())
            files.emplace_back(file->name.View());
    if (files.empty() && !modelPath.empty())
        files.emplace_back(modelPath);
    return files;
}

std::pair<std::string, std::string> ProposeUploadName(const std::vector<std::string>& sourceFiles) {
    constexpr size_t kLongestName = 80;
    // Adds the blank that a translated text may lack at its end, so that the file name does not
    // stick to the last word.
    const auto withBlank = [](std::string text) { return text.ends_with(' ') ? text : text + ' '; };
    if (sourceFiles.size() == 1)
        return {std::string(GetFileTitle(sourceFiles[0]).View()),
                withBlank(Tr("Originated from file ")) + std::string(GetFileName(sourceFiles[0]).View())};
    std::string names;
    for (const std::string& file : sourceFiles)
        names += (names.empty() ? "" : ", ") + std::string(GetFileName(file).View());
    // Files "a.sc" and "b.sc" give "Combined model from a.sc, b.sc", 30 characters. The limit is
    // compared with the whole text, prefix included, and counts bytes; exactly 80 still passes.
    std::string name = withBlank(Tr("Combined model from ")) + names;
    if (name.size() > kLongestName)
        name = Tr("Combined model from multiple files");
    return {name, withBlank(Tr("Originated from files ")) + names};
}

String GetServiceBaseUrl() {
    // An empty path leaves just the base with its final slash.
    return HarlLiveClient::MakeServiceUrl({}, "");
}

// `modelAddress` is written only once the service has accepted the model; a return before that
// leaves it as it was. A user's refusal and an aborted export give false without an error box.
bool RunWebUpload(const WebUploadRequest& request, const ExportContext& context, String& modelAddress) {
    Array<String> items = request.items;
    ExportOptions& options = ExportOptions::Global();
    // Has to come before the lines below, since it would undo them. The options are global and may
    // still hold the settings of an earlier export.
    options.Reset();
    options.center = true;
    // The switches must stay in place: the items are read by `UploadItem` position below, and
    // `SendModel` parses the list again.
    ParseExportParameters(items, /*remove=*/false);
    if (options.includeViewpoints) {
        // The viewpoints of every source file's folder go along, those of a folder that two files share once.
        std::set<std::string> folders;
        for (const std::string& source : UploadSourceFiles(context.modelPath.View())) {
            const String extension = GetFileExtension(source);
            if (!EqualsAsciiNoCase(extension.View(), "sc") && !EqualsAsciiNoCase(extension.View(), "scz"))
                continue;
            // `insert` reports false for a folder that is already in the set. Two models in one
            // folder therefore add its viewpoint files once.
            if (!folders.insert(std::string(GetFolderOfPath(source).View())).second)
                continue;
            for (const String& file : ListPathFilesBeside(source))
                options.viewpointFiles.Append(file);
        }
    }

    Surface surface;
    Array<uint32_t> none;
    const ObjectFilter filter(context.model, false, none, none, request.area);
    HarlLiveClient client;
    client.SetBaseAddress(GetServiceBaseUrl().View());

    Progress& progress = Progress::Main();
    progress.Show();
    progress.SetText(Tr("Testing harl live login / password"));
    // Lets the window show the new text before the login request holds up this thread.
    progress.PumpMessages();
    // These refer into `items`, where `SendModel` later inserts an element in front. They must not
    // be used after that call.
    const String& user = items[UploadItem::User];
    const String& password = items[UploadItem::Password];
    if (!client.TestLogin(user.View(), password.View())) {
        progress.Hide();
        if (!request.debug) {
            ShowUploadError(client.GetError().View());
            return false;
        }
        // With `debug` a failed login becomes a question, and any answer but Yes ends the upload.
        if (TitledMessageBox((client.GetError() + "\n\nContinue anyway ?").View(), Tr("Error"),
                             BoxStyle::YesNoCancel | BoxStyle::IconError) != BoxResult::Yes)
            return false;
        progress.Show();
    }
    // A check that fails in transfer also gives false, so the upload then goes on without asking.
    if (client.CheckDuplicates(user.View(), password.View(), items[UploadItem::Name].View())) {
        progress.Hide();
        if (TitledMessageBoxF(Tr("Warning"), BoxStyle::YesNo | BoxStyle::IconExclamation,
                              Tr("Model %s already exists. Overwrite ?"),
                              items[UploadItem::Name].CStr()) != BoxResult::Yes)
            return false;
        progress.Show();
    }
    Point3d origin;
    String error;
    // Fills `surface` and `origin` together; the send needs both, as the origin is handed on to
    // the model and viewpoint exports.
    if (!PrepareGeometry("Harl Live", surface, filter, &origin, &error)) {
        progress.Hide();
        ShowUploadError(error.View());
        return false;
    }
    const bool sent = client.SendModel(surface, items, modelAddress, request.debug, &origin, context);
    progress.Hide();
    // An export that failed without a message counts as aborted, and there is nothing to show.
    if (!sent && !client.WasAborted())
        ShowUploadError(client.GetError().View());
    return sent;
}

} // namespace ZanLib
