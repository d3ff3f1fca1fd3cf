#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZanLib {

class SCFile;

/// The choices of a VRML export. The two name tables live as long as the record, so a text always gets the same
/// name within one document.
struct VrmlOutputOptions {
    bool staticVrml = false; ///< Without it, crossed boards are instances and the transform is cut every 500 objects.
    bool plainMesh = false;  ///< All triangles go into one series of shapes per material.
    bool copyTextures = false;
    bool globalTransform = false; ///< Wraps the geometry in a transform that adds the model origin.
    std::string textureUrlPrefix = "./textures";
    std::string textureExtension = "png";
    int32_t objectCounter = 0;
    std::map<std::string, std::string> shortNames;
    std::set<std::string> usedNames;
};

/// One square of the view's ground: the ground triangles (indices into the model's block) of each group.
struct VrmlGroundSquare {
    std::vector<std::vector<uint32_t>> trianglesByGroup;
};

/// What a VRML export takes of the view, as plain data, so that it also runs without one.
struct VrmlScene {
    Point3d cameraPosition;
    Point3d viewDirection{0, 1, 0};
    double fieldOfView = 0.6; ///< Radians: the smaller of the view's angles, across or from bottom to top.
    Point3d lightPosition{0, 0, 1000};
    std::array<float, 3> globalAmbient{0.2f, 0.2f, 0.2f};
    std::array<float, 3> lightAmbient{0.2f, 0.2f, 0.2f};
    std::array<float, 3> lightDiffuse{0.8f, 0.8f, 0.8f};
    std::vector<std::vector<VrmlGroundSquare>> groundRows;
};

/// The ground triangles in squares of `size` metres by their centres, rows along y, for a run without a view.
[[nodiscard]] std::vector<std::vector<VrmlGroundSquare>> MakeGroundSquares(const SCFile& model, double size);

/// Writes the model as one VRML97 document. Gives the sum of what the writers counted, or 0 when the user cancelled
/// in the progress window.
uint32_t ExportVrml(SCFile& model, std::ostream& out, const VrmlScene& scene, VrmlOutputOptions& options);

/// Writes the VRML document to `path`, replacing it only on success; a name ending in ".wrz" gets it compressed
/// with gzip. A cancel gives false with an empty `error`.
bool ExportVrmlToFile(SCFile& model, std::string_view path, const VrmlScene& scene, VrmlOutputOptions& options,
                      String* error);

// The pieces, for tests.

/// Appends the escape of one byte of a name.
void EscapeVrmlName(std::string& text, unsigned char byte);
/// The escaped, unique name of a text, always under 40 characters.
[[nodiscard]] std::string MakeVrmlName(std::string_view text, VrmlOutputOptions& options);
[[nodiscard]] std::string VrmlTextureUrl(std::string_view textureFile, const VrmlOutputOptions& options);

} // namespace ZanLib
