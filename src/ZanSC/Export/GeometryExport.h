#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;
struct ExportContext;

/// What the geometry export dialog gathers, as texts in the user's terms.
struct GeometryExportRequest {
    std::string groups;      ///< Names separated by ","; "-" is group 0; a name with a comma is enclosed in 0x1D.
    std::string types;       ///< "Surface" or class names without "SC", separated by ",".
    std::string area;        ///< Points "x,y,z" in world coordinates, separated by blanks.
    bool areaSelect = false; ///< Without it the area text is not read.
    std::string origin = "0.0, 0.0, 0.0"; ///< "x,y,z" in world coordinates.
    std::string format = "Alias Wavefront Object File (OBJ)";
    std::string path;
    bool visibleOnly = false;
    bool includeViewpoints = false;
};

/// The formats of the dialog, in their sorted order.
[[nodiscard]] std::vector<std::string> GeometryExportFormats();
/// "xml", "obj", "fbx", "dae" or "sc".
[[nodiscard]] std::string GeometryExportExtension(std::string_view format);
/// The output file for a format: the current text, else the model's file, in its folder with the format's extension.
[[nodiscard]] std::string GeometryExportPath(std::string_view current, std::string_view format,
                                             std::string_view modelPath);
/// The file dialog's filter of a format.
[[nodiscard]] std::string GeometryExportFilter(std::string_view format);

/// "-" when group 0 is shown, then the other shown groups, sorted without regard to case.
[[nodiscard]] std::string VisibleGroupsText(const SCFile& model);
/// "-" and the names of the other groups, sorted; names with a comma enclosed in 0x1D.
[[nodiscard]] std::vector<std::string> GroupChoices(const SCFile& model);
/// "surface" and the lower-case class names without "SC" of the blocks that hold geometry.
[[nodiscard]] std::vector<std::string> TypeChoices(const SCFile& model);
/// The items joined by ",", each name with a comma enclosed in 0x1D.
[[nodiscard]] std::string JoinGroupNames(const std::vector<std::string>& names);

/// Whether the file is the open model's own: writing it would replace the model with a filtered copy.
[[nodiscard]] bool IsOpenModelFile(std::string_view path, const ExportContext& context);

/// Filters, gathers and writes as the dialog's "Save" asks. A types or groups text that names nothing of the model
/// selects nothing. `origin` keeps the values that the origin text does not give.
bool RunGeometryExport(const GeometryExportRequest& request, Point3d& origin, const ExportContext& context,
                       String* error);

} // namespace ZanLib
