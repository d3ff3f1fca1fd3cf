/*
 * Fetches a model over the network into a string while showing progress. DownloadModel first lets
 * IsModelAddress refuse other names, then repeats the request for as long as the server answers
 * that authorization is required and the user fills in the form. Any other failure is shown and
 * ends the loop.
 */
#include "Sc/Model/File/ModelDownload.h"

#include "General/Http/WebGrab.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Prompts.h"
#include "General/Translator.h"

namespace ZanLib {

bool IsModelAddress(std::string_view name) {
    for (const char* scheme : {"http://", "https://", "ftp://", "ftps://"})
        if (name.starts_with(scheme))
            return true;
    return false;
}

bool DownloadModel(std::string_view name, std::string& bytes) {
    if (!IsModelAddress(name))
        return false;
    CWebGrab grab;
    grab.SetTimeout(600000);
    Progress& progress = Progress::Main();
    progress.SetText(std::string(Tr("Opening model ")) + std::string(name) + Tr("..."));
    ProgressJob job(30, Tr("Downloading file"));
    // A string_view need not end in a null character, which the %s formats below rely on.
    const std::string shown(name);
    CWebGrab::Options options;
    options.userAgent = "Kestrubal Scapelor http client";
    options.callback = [&](const char* status, int64_t received, int64_t total) {
        // Without a known total there is no percentage, so the bar keeps its place; 50 of 200
        // bytes gives 25.
        if (received != 0 && total != 0)
            progress.SetProgress(double(received) * 100.0 / double(total));
        progress.SetText(String::Formatted(Tr("Downloading \"%s\": %s"), shown.c_str(), status ? status : "").View());
    };
    for (;;) {
        const bool fetched = grab.GetFile(name, bytes, options);
        if (fetched && grab.GetStatusCode() == CWebGrab::kStatusOk)
            return true;
        if (grab.GetStatusCode() == CWebGrab::kStatusUnauthorized) {
            InputForm form;
            form.title = Tr("Authorization required");
            form.okCaption = Tr("Ok");
            InputField user;
            user.label = String::Formatted(Tr("Please enter user name for\n\"%s\":\n"), shown.c_str()).CStr();
            InputField password;
            password.label = Tr("Password:");
            password.secret = true;
            form.fields = {user, password};
            if (!Prompts::Current().AskForm(form))
                return false;
            // The same options object goes into the next round, so the new credentials replace
            // rejected ones.
            options.userName = form.fields[0].value;
            options.password = form.fields[1].value;
            continue;
        }
        ShowError(Tr("Error"), Tr("Unable to download model bundle \"%s\":\nProtocol error code %i. %s"), shown.c_str(),
                  grab.GetStatusCode(), grab.GetError().CStr());
        // Whatever arrived with the failed request must not pass for a model.
        bytes.clear();
        return false;
    }
}

} // namespace ZanLib
