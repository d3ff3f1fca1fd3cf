#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/PolyLine.h"

#include <string>
#include <vector>

namespace ZanLib {

struct ExportContext;

/// The upload dialog's items, in the order that `HarlLiveClient` reads them.
namespace UploadItem {
enum : uint32_t {
    Name = 0,
    User = 2,
    Password = 3,
    Description = 5,
    Viewpoints = 7,
    ObjectInfos = 8,
    Groups = 9,
    Count = 10,
};
}

/// What the user asked for in the upload dialog.
struct WebUploadRequest {
    Array<String> items = Array<String>(UploadItem::Count); ///< `UploadItem::Count` of them.
    PolyLine area;                                          ///< Model-local points; none takes the whole model.
    bool debug = false; ///< Shift and Control were held: keep the files and let a failed login go on.
    bool openInBrowser = false;
};

/// `UploadItem::Count` empty items.
[[nodiscard]] WebUploadRequest MakeWebUploadRequest();

/// The remembered options of the upload, never the password: user, the three switches and the browser box.
/// With `load` they are read into `request`, else written from it.
void LoadSaveOptions(bool load, WebUploadRequest& request);

/// The files that the open model was loaded from, in loading order; `modelPath` alone when none is listed.
[[nodiscard]] std::vector<std::string> UploadSourceFiles(std::string_view modelPath);

/// The name and description that the dialog proposes for a model made of `sourceFiles`: a single file's own name, or
/// "Combined model from " and the names of all, which becomes "Combined model from multiple files" past 80
/// characters; the description names every file.
[[nodiscard]] std::pair<std::string, std::string> ProposeUploadName(const std::vector<std::string>& sourceFiles);

/// The service's base address, ending in "/"; empty when none is set.
[[nodiscard]] String GetServiceBaseUrl();

/// The upload of the dialog's OK: login test, duplicate check, geometry, send. It asks and tells through the message
/// boxes. True with `modelAddress` set when the model was converted.
bool RunWebUpload(const WebUploadRequest& request, const ExportContext& context, String& modelAddress);

} // namespace ZanLib
