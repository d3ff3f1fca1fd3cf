#pragma once

#include "General/Http/CurlClient.h"
#include "GeomEnts/Point3d.h"

#include <string_view>

namespace ZanLib {

class Surface;
struct ExportContext;

/// Sends a model, as gzip-compressed Collada, and its viewpoints to the web model service, and asks the service
/// about accounts and names. One client serves one upload. Main thread only.
///
/// The upload's items, in order: model name ("Default"), the batch word (not read), user ("Anonymous"), password,
/// service address (empty: the client's base address) and description; the export switches may follow them.
class HarlLiveClient : public CurlClient {
public:
    /// `base` ends in "/" or is empty.
    void SetBaseAddress(std::string_view base) { m_base = String(base); }
    [[nodiscard]] const String& GetTempFolder() const { return m_tempFolder; }

    /// `base`, else the stored "MainPostUrl", else the service of the deployment, without a final "convert_model"
    /// and with a final "/", followed by `path`. Empty when no address is known.
    [[nodiscard]] static String MakeServiceUrl(std::string_view base, std::string_view path);

    /// True only for the exact reply "login succeeded".
    bool TestLogin(std::string_view user, std::string_view password);
    /// True when the service has a model of that name; a failed check finds none.
    bool CheckDuplicates(std::string_view user, std::string_view password, std::string_view name);

    /// Writes the model into the temporary folder and converts it, then sends the viewpoints when the export options
    /// ask for them. `items` receive the compressed file at their front. `modelAddress` becomes the model's page.
    /// `debug` keeps the files and traces the transfers into a log beside them.
    bool SendModel(Surface& surface, Array<String>& items, String& modelAddress, bool debug, const Point3d* origin,
                   const ExportContext& context);

    /// Posts the file of item 0 with `attachments`; the other items are shifted by one against the upload's.
    bool ConvertModel(Array<String> items, String& modelAddress, const Array<String>& attachments);
    bool UploadViewpoints(Array<String> items, std::string_view viewpointsFile, std::string_view modelCode);

    /// Without the "ERROR" and "Error: " with which the service begins its messages.
    static void StripErrorPrefix(String& error);

private:
    bool Post(std::string_view address, const Array<String>& files, String& reply, const std::vector<Field>& fields);

    String m_base;
    String m_modelCode;
    String m_tempFolder;
};

/// An item of the upload's list, or `fallback` when the list is too short.
[[nodiscard]] String GetParameter(const Array<String>& items, uint32_t index, std::string_view fallback);

/// The batch "harllive" export: sends the surface at once. Installed into the export driver by `InstallUploader`.
bool UploadToWebService(Surface& surface, const Array<String>& items, const Point3d* origin,
                        const ExportContext& context, String* error);
void InstallUploader();

/// The per-user key of the upload's remembered options.
[[nodiscard]] std::string HarlLiveRegistryKey();

} // namespace ZanLib
