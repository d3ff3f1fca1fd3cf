#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <string_view>
#include <vector>

namespace ZanLib {

class Surface;
struct ExportContext;

// The geometry writers. Each reads the export surface and the model's materials, writes beside the target and
// replaces it only when all went well. False, with `error` set, on an empty surface or any failure.

/// LandXML 1.0 with one TIN surface. `variant` 1 is the national variant; any other value the standard one.
bool ExportLandXml(const Surface& surface, std::string_view path, unsigned variant, const ExportContext& context,
                   String* error);

/// Wavefront OBJ beside its MTL library, with the textures copied into "_textures" next to them. `origin` names
/// the frame and is not applied again.
bool ExportObjToFile(Surface& surface, std::string_view path, const Point3d* origin, const ExportContext& context,
                     String* error);

/// Collada 1.4.1; textures go into "Textures" beside it when `ExportOptions::copyTextures`.
bool ExportCollada(Surface& surface, std::string_view path, const Point3d& origin, const ExportContext& context,
                   String* error);

/// How the FBX writer writes: format 0 is binary, 1 text; the others give the first writer whose description holds
/// "ascii". `embed` puts the textures into the file.
struct FbxSettings {
    int writerFormat = 0;
    bool embedTextures = false;
};
/// The writers' descriptions, in their order.
[[nodiscard]] Array<String> ListFbxWriterFormats();
/// Remembers the batch choice for the next `ExportFbx` and logs the formats.
bool ConfigureFbxExport(int format, bool embed);
[[nodiscard]] FbxSettings& CurrentFbxSettings();
/// The dialog's choice: binary without embedding, or with `ask` the writer and the embedding from the user (no writer
/// chosen takes the text writer).
void AskFbxExportOptions(bool ask);

/// FBX 7.4, y up: a model point (x, y, z) becomes (x, z, -y). Points stay doubles.
bool ExportFbx(const Surface& surface, std::string_view path, const ExportContext& context, String* error);

/// The message that an empty selection gives.
inline constexpr const char* kNothingSelected =
    "Nothing is selected using current filters - no point of writing empty file";

} // namespace ZanLib

namespace ZanLib {

/// Writes `base`.obj and `base`.mtl into `folder`. With `copyTextures` the textures go into "_textures" there and
/// are named so; otherwise they are named by their file names alone. `textures` receives each texture file once.
bool WriteObjFiles(Surface& surface, std::string_view folder, std::string_view base, bool copyTextures,
                   const ExportContext& context, std::vector<String>& textures, String* error);

} // namespace ZanLib
