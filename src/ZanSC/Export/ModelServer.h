#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <string>
#include <string_view>

namespace ZanLib {

class Surface;
struct ExportContext;

// The direct post of an OBJ export to the web model service, which other programs reach through the two functions
// that the program exports by name.

/// Set by `PrepareModelServerExport`; nothing reads it.
extern bool objExportSilent;

/// Keeps the account and the service's address (empty: the configured service) for the next post. Gives 1.
int PrepareModelServerExport(String user, String password, String address, bool unused);

/// Writes the surface as OBJ with its MTL into the temporary folder "SCExports", compresses the OBJ and posts both
/// with the textures. 1 on success, when the page of the converted model is opened, or in batch mode logged.
int DoModelServerExport(const Surface& surface, const String& name, Point3d& origin);

/// The same, for a caller that has the context at hand; `error` receives the reason of a failure.
int SendObjToModelServer(const Surface& surface, std::string_view name, const Point3d& origin,
                         const ExportContext& context, String* error);

/// The address to post to: the stored one, else the configured service's conversion address; empty when neither
/// is set.
[[nodiscard]] std::string GetWebServiceUrl(std::string_view stored);

/// Installs the context that `DoModelServerExport` uses; the caller keeps it alive.
void SetModelServerContext(const ExportContext* context);

} // namespace ZanLib
