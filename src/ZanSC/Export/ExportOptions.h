#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <functional>

namespace ZanLib {

class SCFile;

/// The switches that the export dialogs, the parameter parser and the writers share. They keep their values between
/// exports until `Reset`. Main thread only.
struct ExportOptions {
    bool center = false; ///< Keep model-local coordinates and report the model origin in `origin`.
    Point3d origin;      ///< The origin that the writers place the geometry against.
    bool collectTextureFiles = false;
    Array<String> textureFiles = Array<String>(10); ///< Every texture file that a writer referred to, once each.
    bool copyTextures = true;
    String textureFolder; ///< Where the Collada writer copies textures to.
    String modelUrl;
    bool includeViewpoints = true;
    bool includeObjectInfos = false;
    bool includeGroups = false;
    bool debug = false;
    Array<String> viewpointFiles = Array<String>(10); ///< Viewpoint files that become Collada cameras.
    String messages;                                  ///< Warnings that a writer collected.

    ExportOptions() { Reset(); }

    /// The defaults above; `textureFolder`, `modelUrl` and `messages` stay.
    void Reset();

    /// Appends the file to `textureFiles` unless it is there already.
    void CollectTextureFile(std::string_view path);

    /// The program's record.
    [[nodiscard]] static ExportOptions& Global();
};

/// The texts of the batch switches "/onlyExport=", "/onlyExportArea=", "/onlyExportTypes=", "/onlyExportGroups=" and
/// "/onlyExportOrigin=". Each is empty while its switch is absent.
struct ExportCommand {
    String command;
    String area;
    String types;
    String groups;
    String origin;

    [[nodiscard]] static ExportCommand& Global();
};

/// What the writers need to know besides the geometry. The caller fills it; batch runs have no view.
struct ExportContext {
    SCFile* model = nullptr;
    String modelPath;             ///< The open model's file, as loaded.
    String programVersion;        ///< For the authoring tool of a Collada file.
    Array<String> textureFolders; ///< Searched for a material's texture when it has not been found yet.
    double viewAngle = 30;        ///< Degrees; the cameras of a Collada file get twice this.
    /// Has the view judge what is visible as its first viewport shows it. None without a view.
    std::function<void()> useFirstViewport;
};

class ZanSCConfiguration;

/// The context of an export of `model`: the texture folders of the model's lookup (`SCFile::GetTextureSearchFolders`)
/// and the view angle of "viewport.view_angle" in `settings` (30 when it is missing or 0).
[[nodiscard]] ExportContext MakeExportContext(SCFile& model, const ZanSCConfiguration& settings,
                                              std::string_view modelPath, std::string_view programVersion);

/// Reads "x,y,z" with missing or unreadable numbers as 0.
[[nodiscard]] Point3d PointFromText(std::string_view text);

} // namespace ZanLib
