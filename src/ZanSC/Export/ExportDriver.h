#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <string_view>

namespace ZanLib {

class ObjectFilter;
class SCFile;
class Surface;
struct ExportContext;

/// The outcome of a batch export, for the command line to report and to turn into an exit code.
struct ExportResult {
    bool succeeded = false;
    String error; ///< Empty on success.
};

/// Reads the switches among export parameters: "-" or "/" and one of the words viewpoints, center, objectinfos,
/// groups, debug (each may start with "no"), area and types (which take the next item as their value). Every other
/// item is no switch and stays. With `remove` the switches and their values leave the list.
void ParseExportParameters(Array<String>& items, bool remove);

/// One batch export: item 0 is the output file, whose extension names the format, or item 1 "harllive" names the
/// web service; the other items are the writer's. Reads the area, types, groups and origin texts of
/// `ExportCommand::Global()`. An existing output file stays as it was unless the export succeeds.
bool ExportWithParameters(Array<String> items, const ExportContext& context, String* error);

/// The batch entry for "/onlyExport=": the switch's text split at "," or "|" (not inside double quotes, which go).
/// The model must be loaded and its textures known. The caller reports `error` and ends with a non-zero code on
/// failure.
[[nodiscard]] ExportResult RunCommandLineExport(const ExportContext& context);

/// The writers by batch key ("landxml", "xml", "obj", "dae", "fbx", "sc", "harllive"), in any letter case.
bool ExportByKey(Surface& surface, std::string_view key, const Array<String>& items, const ObjectFilter& filter,
                 const Point3d* origin, const ExportContext& context, String* error);

/// The writers by the dialog's names: "LandXML v1.0", "Alias Wavefront Object File (OBJ)", "FBX",
/// "Collada (.dae)" and "SC File".
bool ExportByFormatName(Surface& surface, std::string_view format, std::string_view path, unsigned landXmlVariant,
                        const Point3d* origin, const ObjectFilter& filter, const ExportContext& context, String* error);

/// What sends a model to the web model service; installed by the room that talks to it.
using WebServiceUploader = bool (*)(Surface& surface, const Array<String>& items, const Point3d* origin,
                                    const ExportContext& context, String* error);
void SetWebServiceUploader(WebServiceUploader uploader);

/// Writes what `filter` takes of the model, with every support object, as a model file that replaces `path` only on
/// success. The model's origin loses `shift` while it is written and has it back afterwards.
bool ExportModelFile(SCFile& model, std::string_view path, const Point3d& shift, const ObjectFilter& filter,
                     String* error);

} // namespace ZanLib
