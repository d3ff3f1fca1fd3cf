#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class ExportFile;
class Path;
class SCFile;
class XmlIdSet;
struct ExportContext;
struct ExportOptions;

/// How viewpoints appear in a Collada text.
enum class ViewpointForm {
    Cameras, ///< The library of cameras.
    Matrix,  ///< Nodes of the visual scene, placed by a matrix.
    LookAt,  ///< Nodes placed by translate and lookat, for the viewpoints file.
};

/// The viewpoints of `options.viewpointFiles` in their order; those that do not load are named in `messages`.
[[nodiscard]] std::vector<Path> LoadExportViewpoints(ExportOptions& options, const SCFile& model);

/// Writes nothing without viewpoints. `ids` are theirs, from `ViewpointIds`. The node forms move each viewpoint's
/// first location by `-origin`.
void WriteColladaViewpoints(ExportFile& out, std::vector<Path>& viewpoints, const std::vector<std::string>& ids,
                            const SCFile& model, const Point3d& origin, ViewpointForm form, double viewAngle);

/// The name of a viewpoint's camera and node, as users see it.
[[nodiscard]] std::string ViewpointName(const Path& viewpoint);

/// The ids of the viewpoints' nodes, in their order, taken from the document's `taken`; a camera's id is its node's
/// and "-camera".
[[nodiscard]] std::vector<std::string> ViewpointIds(const std::vector<Path>& viewpoints, XmlIdSet& taken);

/// The separate file of viewpoint nodes that the web service takes beside a model.
bool ExportColladaViewpoints(std::string_view path, const Point3d& origin, const ExportContext& context, String* error);

} // namespace ZanLib
