/*
 * Turns a model into VRML97 text on a stream, with Write running the stages in order: header,
 * texture and material prototypes, objects, ground and merged meshes. Prototypes come first
 * because later shapes name them, and both sides build the names through MakeVrmlName with the
 * same options. The shape methods either print a shape at once or, with plainMesh set, store its
 * triangles in m_meshes for the last stage. The stages ask the progress window for a cancel, after
 * which Write gives 0 and the stream holds an unfinished document.
 */
#include "ZanSC/Export/VrmlDocument.h"

#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace ZanLib {

namespace {

const std::string kSeparator(53, '#');
// Longest pieces, in points. The strip piece is even, so a cut falls between pairs; the other two
// are multiples of three, so a cut splits no triangle: 14997 points are 4999 triangles.
constexpr size_t kStripPiece = 4000;
constexpr size_t kTrianglePiece = 3000;
constexpr size_t kMergedPiece = 14997;
constexpr uint32_t kAllOnes = 0xFFFFFFFF;

} // namespace

VrmlDocument::VrmlDocument(SCFile& model, std::ostream& out, const VrmlScene& scene, VrmlOutputOptions& options)
    : m_model(model), m_out(out), m_scene(scene), m_options(options) {}

const SCMaterial& VrmlDocument::Material(uint32_t value) const {
    return m_model.GetMaterial(int32_t(value));
}

// Moves the progress bar and gives true when the user wants to stop. The window is asked only when
// done is a multiple of every: with 5, at 0, 5, 10 and so on. Without a visible window nothing can
// be cancelled.
bool VrmlDocument::Cancelled(size_t done, size_t total, size_t every) {
    Progress& progress = Progress::Main();
    if (!progress.IsShown() || done % every != 0)
        return false;
    progress.SetProgress(total == 0 ? 100 : 100.0 * double(done) / double(total));
    return progress.PumpMessages();
}

// Letters and digits pass unchanged and the rest becomes a mark between underscores: a space gives
// _20_ and a-b gives a_dash_b. The cases from 0xC4 to 0xF6 are single Latin-1 bytes; the same
// letters in UTF-8 arrive as two bytes and get two marks.
void EscapeVrmlName(std::string& text, unsigned char byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) {
        text.push_back(char(byte));
        return;
    }
    switch (byte) {
    case '&': text += "_et_"; return;
    case '-': text += "_dash_"; return;
    case '.': text += "_dot_"; return;
    case '_': text += "_uc_"; return;
    case 0xE4: text += "_ae_"; return;
    case 0xE5: text += "_aa_"; return;
    case 0xF6: text += "_oe_"; return;
    case 0xC4: text += "_AE_"; return;
    case 0xC5: text += "_AA_"; return;
    case 0xD6: text += "_OE_"; return;
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "_%02x_", byte);
        text += hex;
    }
    }
}

std::string MakeVrmlName(std::string_view text, VrmlOutputOptions& options) {
    std::string escaped;
    for (char c : text)
        EscapeVrmlName(escaped, static_cast<unsigned char>(c));
    // Short names skip both tables. A longer one keeps its first 30 characters and gets an
    // underscore with eight hex digits, 39 in all. The counter rises until the result is new, so
    // two long texts with the same beginning end in _00000000 and _00000001.
    if (escaped.size() < 40)
        return escaped;
    // A long text must get the same name again, or a shape would name a prototype that was written
    // under another one.
    if (auto found = options.shortNames.find(escaped); found != options.shortNames.end())
        return found->second;
    for (uint32_t k = 0;; ++k) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%08x", k);
        std::string name = escaped.substr(0, 30) + suffix;
        if (options.usedNames.insert(name).second) {
            options.shortNames[escaped] = name;
            return name;
        }
    }
}

// Keeps only the file's base name and puts the export's folder and extension around it: with the
// default options maps/Oak.jpg becomes ./textures/Oak.png. The folder goes first, so a dot in a
// folder name cannot cut the text short.
std::string VrmlTextureUrl(std::string_view textureFile, const VrmlOutputOptions& options) {
    const size_t slash = textureFile.find_last_of("/\\");
    if (slash != std::string_view::npos)
        textureFile.remove_prefix(slash + 1);
    if (const size_t dot = textureFile.rfind('.'); dot != std::string_view::npos)
        textureFile = textureFile.substr(0, dot);
    return options.textureUrlPrefix + "/" + std::string(textureFile) + "." + options.textureExtension;
}

namespace {

/// A light's intensity, as the mean of its colour's parts.
double Average(const std::array<float, 3>& colour) {
    return double((colour[0] + colour[1] + colour[2]) / 3.0f);
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

} // namespace

// Writes a rotation as an axis and an angle in radians. The tilt comes from the direction's rise,
// so (1, 0, 1) tilts by 45 degrees. A level or zero direction needs only the turn about the
// vertical, which is y in VRML.
void VrmlDocument::Orientation(double turn, const Point3d& direction) {
    const double across = std::hypot(direction.x, direction.y);
    const double tilt = across == 0 && direction.z == 0 ? 0 : std::atan2(direction.z, across);
    if (tilt == 0 || !std::isfinite(tilt)) {
        m_out << "0 1 0 " << turn;
        return;
    }
    // Turned about the vertical by `turn`, after tilting up about the camera's own x axis: the quaternion
    // of the two turns, as an axis and an angle.
    const double cw = std::cos(turn / 2), sw = std::sin(turn / 2);
    const double ct = std::cos(tilt / 2), st = std::sin(tilt / 2);
    const double w = cw * ct;
    // The product of the half-angle quaternions (cw, 0, sw, 0) and (ct, st, 0, 0), real part
    // first. The tilt is not zero here, so the axis has a length to normalise.
    const Point3d axis = Point3d(cw * st, sw * ct, -sw * st).Normalized();
    m_out << axis.x << ' ' << axis.y << ' ' << axis.z << ' ' << 2 * std::acos(std::clamp(w, -1.0, 1.0));
}

void VrmlDocument::WriteHeader() {
    const Point3d origin = m_model.header.origin;
    // The camera and the light stand outside the global transform, so they get the origin added
    // here.
    const Point3d shift = m_options.globalTransform ? origin : Point3d();
    const Point3d camera = m_scene.cameraPosition + shift;
    const Point3d light = m_scene.lightPosition + shift;
    const Point3d d = m_scene.viewDirection;
    const double heading = std::fabs(d.x) < 0.0001 && std::fabs(d.y) < 0.0001 && std::fabs(d.z) < 0.0001
                               ? 2 * std::numbers::pi
                               : std::atan2(d.y, d.x);
    m_out << "#VRML V2.0 utf8\n# Produced by Kestrubal Scapelor\n#\n";
    m_out << "# Global Translation: X=" << origin.x << " Y=" << origin.y << " Z=" << origin.z << " \n\n";
    m_out << "DEF Camera01 Viewpoint {\n  position ";
    Point(camera);
    m_out << "\n  orientation ";
    // A VRML camera looks along its negative z axis, and the quarter turn fits the plan angle to
    // that. The direction (0, 1, 0) gives pi/2 from atan2, so the turn is about 3.1416 and the
    // camera looks along positive z, where WriteGlobalTransform puts the model's y.
    Orientation(heading + 1.570795, d);
    m_out << "\n  fieldOfView " << m_scene.fieldOfView << "\n"
          << "  description \"Camera01\"\n}\n\n";
    m_out << "DEF Background01 Background {\n  skyColor [ 0 0 1, 0.7333 0.8039 0.8471, ]\n"
             "  skyAngle [ 1.571, ]\n  groundColor [ 0.27 0.42 0.38, ]\n}\n";
    m_out << "DEF Omni01 PointLight {\n  ambientIntensity "
          << Average(m_scene.globalAmbient) + Average(m_scene.lightAmbient) << "\n  intensity "
          << Average(m_scene.lightDiffuse) << "\n  color " << double(m_scene.lightDiffuse[0]) << ' '
          << double(m_scene.lightDiffuse[1]) << ' ' << double(m_scene.lightDiffuse[2]) << "\n  location ";
    Point(light);
    m_out << "\n  on TRUE\n  radius " << 3.5 * light.Length() << "\n}\n";
    m_out << "Fog {\n  color            0.5 0.6 0.8\n  fogType          \"EXPONENTIAL\"\n"
             "  visibilityRange  15000\n}\nNavigationInfo { headlight FALSE }\n\n";
}

// Opens or closes the node around the geometry, in pairs: WriteObjectBlock and WriteMergedMeshes
// close it and open a new one at once, and Write closes the last. Without globalTransform neither
// call writes anything.
void VrmlDocument::WriteGlobalTransform(bool closing) {
    if (!m_options.globalTransform)
        return;
    if (closing) {
        m_out << "  ]\n}\n# END GLOBAL TRANSFORM\n\n";
        return;
    }
    const Point3d origin = m_model.header.origin;
    m_out << "\n\n" << kSeparator << "\n# GLOBAL TRANSFORM\n\nTransform {\n";
    // Fifteen digits, so that survey coordinates keep their millimetres.
    const auto precision = m_out.precision(15);
    // The model's axes become VRML's, whose y points up: height becomes y and the model's y
    // becomes z. Negating x keeps this change from mirroring the model.
    m_out << " translation " << -origin.x << ' ' << origin.z << ' ' << origin.y << " \n";
    m_out.precision(precision);
    m_out << "children [\n";
}

uint32_t VrmlDocument::WriteTexture(const SCMaterial& material) {
    if (material.texture.state == TextureState::Shared)
        return 0;
    const std::string name = MakeVrmlName(Upper(material.fileName.View()), m_options);
    m_out << "PROTO Texture_" << name << " [ ] \n{ \n   ImageTexture {\n     url \""
          << VrmlTextureUrl(material.fileName.View(), m_options) << "\"\n  }\n}\n\n";
    return 1;
}

// Finds the file name behind the texture's prototype. For a shared texture that is the name held
// by the owning material, compared without regard to ASCII case. Without such an owner the result
// is empty and WriteMaterial leaves the texture out.
std::string VrmlDocument::SharedTextureFile(const SCMaterial& material) const {
    if (material.texture.state != TextureState::Shared)
        return std::string(material.fileName.View());
    for (const SCMaterial& owner : m_model.Objects<SCMaterial>())
        if (owner.texture.state == TextureState::Own && Upper(owner.fileName.View()) == Upper(material.fileName.View()))
            return std::string(owner.fileName.View());
    return {};
}

double VrmlDocument::AmbientIntensity(const SCMaterial& material, bool textured) const {
    const double own = (material.ambient[0] + material.ambient[1] + material.ambient[2]) / 3.0 * 0.00390625;
    if (!textured)
        return own;
    // The view lights a texture at most to its own colours: the light's ambient and direct parts together saturate
    // there, before the texture is laid on. A viewer of the document adds them up and multiplies the texture with
    // the sum, so a surface in the light would come out nearly white. The ambient part gets what the direct light
    // leaves.
    const double ambient = Average(m_scene.globalAmbient) + Average(m_scene.lightAmbient);
    const double direct = Average(m_scene.lightDiffuse);
    if (ambient <= 0)
        return own;
    // With the scene's default lights, ambient is 0.2 + 0.2 = 0.4 and direct is 0.8, which leaves
    // (1 - 0.8) / 0.4 = 0.5. A material of 0.9 drops to 0.5 and one of 0.3 stays. Direct light
    // above 1 leaves 0.
    return std::clamp((1 - direct) / ambient, 0.0, own);
}

// The prototype wraps a whole Appearance, so that shapes need only its name. The texture
// prototypes must already be in the document, because this one names them. Gives 1 when a
// prototype was written and 0 for a material owned by the view.
uint32_t VrmlDocument::WriteMaterial(SCMaterial& material, SCFile& /*model*/, uint32_t /*index*/) {
    if (material.viewOwned)
        return 0;
    const std::string name = MakeVrmlName(material.name.View(), m_options);
    const std::string texture = SharedTextureFile(material);
    const bool textured = material.texture.state != TextureState::None && !texture.empty();
    char diffuse[64];
    std::snprintf(diffuse, sizeof diffuse, "%2.2f %2.2f %2.2f", material.diffuse[0] / 255.0,
                  material.diffuse[1] / 255.0, material.diffuse[2] / 255.0);
    m_out << "PROTO Material_" << name << " [ ] \n{ \n   Appearance {\n    material Material {\n"
          << "        diffuseColor " << diffuse << "\n        ambientIntensity " << AmbientIntensity(material, textured)
          << "\n        specularColor 0.2 0.2 0.2\n        shininess " << material.shininess / 255.0
          << "\n        transparency " << material.transparency / 255.0 << "\n    }\n";
    if (textured)
        m_out << "    texture   Texture_" << MakeVrmlName(Upper(texture), m_options) << " { } \n";
    m_out << "  }\n}\n\n";
    return 1;
}

// The board is two units wide and one high with its foot at y = 0, so the x of field s is half the
// width. Field p places it, t is the picture's URL and d the colour, which is also emitted, so the
// board shows without light. The Billboard turns it towards the viewer about the vertical.
void VrmlDocument::WriteTexBoardProto() {
    m_out << "\n\n"
          << kSeparator << "\n# Texboard PROTO\n\n"
          << "PROTO texb [ field SFVec3f p 0 0 0\n        field SFVec3f s 1 1 1\n"
             "        field MFString t \"\"\n        field SFColor d 0.8 0.8 0.8 ]\n{\nTransform {\n"
             "translation IS p\nscale IS s\nchildren [\n  Billboard {\n    children [\n      Shape {\n"
             "        appearance Appearance {\n          material Material {\n            diffuseColor IS d\n"
             "            specularColor IS d\n            emissiveColor IS d\n          }\n"
             "          texture ImageTexture { url IS t }\n        }\n    geometry  IndexedFaceSet {\n"
             "    coord  Coordinate { point [ -1 0 0, 1 0 0, 1 1 0, -1 1 0, ]}\n"
             "            texCoord  TextureCoordinate { point [\n          0 0, 1 0, 1 1, 0 1 ]\n        }\n"
             "            coordIndex [\n              0, 1, 2, 3, -1 ]\n            texCoordIndex [\n"
             "              0, 1, 2, 3, -1 ]\n            }\n        }\n      ]\n    }\n    ]\n   }\n }\n\n";
}

void VrmlDocument::WriteAppearance(const SCMaterial& material) {
    m_out << "appearance Material_" << MakeVrmlName(material.name.View(), m_options) << " { } \n";
}

// Opens a Shape and its face set and leaves both open; WriteQuadStrip or WriteTriangleList closes
// them. The two methods ending in Shapes write this head only from their second piece on, so the
// first one must be there before they are called.
void VrmlDocument::WriteShapeHead(const VrmlShapeHead& head) {
    if (m_options.plainMesh)
        return;
    m_out << "# " << head.name << head.index << "\n Shape {\n      ";
    WriteAppearance(*head.material);
    m_out << "      geometry  IndexedFaceSet {\n        creaseAngle " << 0.2 << '\n';
    if (!head.solid)
        m_out << "        solid FALSE\n";
}

// Stores a triangle for WriteMergedMeshes. The low 16 bits of the value choose the material and
// the slot is one higher, which leaves slot 0 for 0xFFFF: 0x00020005 goes to slot 6, 0xFFFFFFFF to
// slot 0. Points and texture coordinates grow together, so one index serves both.
void VrmlDocument::AddTriangle(uint32_t materialValue, const Point3d (&corners)[3], const Point3d (&texCoords)[3]) {
    const size_t slot =
        materialValue == kAllOnes || (materialValue & 0xFFFF) == 0xFFFF ? 0 : (materialValue & 0xFFFF) + 1;
    if (m_meshes.size() <= slot)
        m_meshes.resize(slot + 1);
    VrmlMesh& mesh = m_meshes[slot];
    mesh.points.insert(mesh.points.end(), std::begin(corners), std::end(corners));
    mesh.texCoords.insert(mesh.texCoords.end(), std::begin(texCoords), std::end(texCoords));
}

// The head must open the coord node and its point list, which are closed here; the face set stays
// open. Both lists get count entries from first on, so the indices of each piece start at 0 and
// fit both lists.
void VrmlDocument::WriteCoordinates(const char* coordinateHead, const std::vector<Point3d>& points,
                                    const std::vector<Point3d>& texCoords, size_t first, size_t count) {
    m_out << coordinateHead;
    for (size_t i = 0; i < count; ++i) {
        m_out << "          ";
        Point(points[first + i]);
        m_out << ", \n";
    }
    m_out << "        ]\n        }\n        texCoord TextureCoordinate { point [\n";
    for (size_t i = 0; i < count; ++i)
        m_out << "          " << texCoords[first + i].x << ' ' << texCoords[first + i].y << ", \n";
    m_out << "        ]\n        }\n";
}

// Both first and last are included. Six points make two quads, written as 0 1 3 2 and 2 3 5 4: the
// second pair is reversed so that the outline runs round the quad instead of crossing itself. An
// empty list still closes the open shape.
void VrmlDocument::WriteQuadStrip(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                                  const std::vector<Point3d>& texCoords, size_t first, size_t last) {
    const size_t n = points.empty() ? 0 : last - first + 1;
    // The points come in pairs across the strip, and each two neighbouring pairs make a quad: a, b along the one
    // pair, d, c along the next. An odd point at the end belongs to no quad.
    const size_t quadCount = n < 4 ? 0 : n / 2 - 1;
    if (m_options.plainMesh) {
        for (size_t quad = 0; quad < quadCount; ++quad) {
            const size_t a = first + 2 * quad, b = a + 1, c = a + 3, d = a + 2;
            AddTriangle(head.materialValue, {points[a], points[b], points[c]},
                        {texCoords[a], texCoords[b], texCoords[c]});
            // Both halves share the edge from a to c and run the same way round as the quad, so
            // they face the same side.
            AddTriangle(head.materialValue, {points[d], points[a], points[c]},
                        {texCoords[d], texCoords[a], texCoords[c]});
        }
        return;
    }
    WriteCoordinates("        coord Coordinate { point [\n", points, texCoords, first, n);
    for (const char* field : {"coordIndex", "texCoordIndex"}) {
        m_out << "        " << field << " [\n";
        for (size_t quad = 0; quad < quadCount; ++quad) {
            const size_t a = 2 * quad;
            m_out << "          " << a << ' ' << a + 1 << ' ' << a + 3 << ' ' << a + 2 << " -1, \n";
        }
        m_out << "        ]\n";
    }
    m_out << "    }\n  }\n\n";
}

void VrmlDocument::WriteQuadStripShapes(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                                        const std::vector<Point3d>& texCoords) {
    const size_t n = points.size();
    if (m_options.plainMesh || n == 0) {
        WriteQuadStrip(head, points, texCoords, 0, n == 0 ? 0 : n - 1);
        return;
    }
    for (size_t start = 0;;) {
        const size_t end = std::min(start + kStripPiece - 1, n - 1);
        if (start > 0)
            WriteShapeHead(head);
        WriteQuadStrip(head, points, texCoords, start, end);
        if (end + 1 >= n)
            break;
        // The next piece begins with the pair that ended this one, or the quad between them would
        // be lost: 5000 points go out as 0 to 3999 and 3998 to 4999.
        start = end - 1;
    }
}

void VrmlDocument::WriteTriangleList(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                                     const std::vector<Point3d>& texCoords, size_t first, size_t last) {
    // Every three points make a triangle; one or two left over make none.
    const size_t triangleCount = points.empty() ? 0 : (last - first + 1) / 3;
    const size_t n = triangleCount * 3;
    if (m_options.plainMesh) {
        for (size_t triangle = 0; triangle < triangleCount; ++triangle) {
            const size_t a = first + 3 * triangle;
            AddTriangle(head.materialValue, {points[a], points[a + 1], points[a + 2]},
                        {texCoords[a], texCoords[a + 1], texCoords[a + 2]});
        }
        return;
    }
    if (!head.solid)
        m_out << "  solid FALSE\n";
    WriteCoordinates("        coord           Coordinate { point [\n", points, texCoords, first, n);
    for (const char* field : {"coordIndex", "texCoordIndex"}) {
        m_out << "        " << field << " [\n";
        for (size_t triangle = 0; triangle < triangleCount; ++triangle) {
            const size_t a = 3 * triangle;
            m_out << "          " << a << ' ' << a + 1 << ' ' << a + 2 << " -1, \n";
        }
        m_out << "        ]\n";
    }
    m_out << "    }\n  }\n\n";
}

void VrmlDocument::WriteTriangleListShapes(const VrmlShapeHead& head, const std::vector<Point3d>& points,
                                           const std::vector<Point3d>& texCoords) {
    const size_t n = points.size();
    if (m_options.plainMesh || n == 0) {
        WriteTriangleList(head, points, texCoords, 0, n == 0 ? 0 : n - 1);
        return;
    }
    // Separate triangles need no overlap between pieces: 7000 points go out as 0 to 2999, 3000 to
    // 5999 and 6000 to 6999, the last with 333 triangles and one point left over.
    for (size_t start = 0; start < n; start += kTrianglePiece) {
        if (start > 0)
            WriteShapeHead(head);
        WriteTriangleList(head, points, texCoords, start, std::min(start + kTrianglePiece - 1, n - 1));
    }
}

uint32_t VrmlDocument::WriteObjectBlock(int typeId) {
    const SCBlock& block = m_model.blocks[typeId];
    if (block.Amount() == 0)
        return 0;
    m_out << "\n\n" << kSeparator << "\n# " << block[0]->GetClassName() << "\n\n\n";
    uint32_t sum = 0;
    for (uint32_t i = 0; i < block.Amount(); ++i) {
        if (Cancelled(i, block.Amount(), 5))
            break;
        // Starts a new transform before the 500th object, the 1000th and so on, counted across
        // types and with hidden objects included. Materials are left out because their prototypes
        // stand before the transform is opened.
        if (!m_options.staticVrml && typeId != TypeId::Material && m_options.objectCounter % 500 == 499) {
            WriteGlobalTransform(true);
            WriteGlobalTransform(false);
        }
        if (!block[i]->hidden)
            sum += block[i]->WriteVrml(m_model, *this, i);
        ++m_options.objectCounter;
    }
    return sum;
}

// Writes one Group per square that has triangles, and in it one shape per run of equal materials.
// The ground adds nothing to the sum that Write returns from here. Plain mesh mode passes over the
// scene's squares and collects the ground from the model itself.
void VrmlDocument::WriteSurfaceLods() {
    if (m_options.plainMesh) {
        CollectSurfaceMeshes();
        return;
    }
    const uint32_t groupCount = m_model.Count<SCGroup>();
    int k = 0;
    const size_t rows = m_scene.groundRows.size();
    for (size_t r = 0; r < rows; ++r) {
        if (Cancelled(r, rows))
            return;
        const std::vector<VrmlGroundSquare>& row = m_scene.groundRows[r];
        const ProgressJob rowJob(100.0 / double(rows));
        for (size_t s = 0; s < row.size(); ++s) {
            if (Cancelled(s, row.size()))
                return;
            const VrmlGroundSquare& square = row[s];
            std::vector<uint32_t> triangles;
            for (uint32_t g = 0; g < groupCount && g < square.trianglesByGroup.size(); ++g)
                triangles.insert(triangles.end(), square.trianglesByGroup[g].begin(), square.trianglesByGroup[g].end());
            if (triangles.empty())
                continue;
            m_out << "DEF SurfaceLOD" << k << "\n Group {\n  children [\n";
            int run = 0;
            for (size_t start = 0; start < triangles.size(); ++run) {
                const auto value = [&](size_t i) { return m_model.At<SCTriangle>(triangles[i]).material; };
                size_t end = start;
                // Only neighbours are joined: materials 3, 3, 5, 3 give three shapes, two of them
                // with material 3.
                while (end + 1 < triangles.size() && value(end + 1) == value(start))
                    ++end;
                const SCMaterial& material = Material(uint32_t(value(start)));
                m_out << "  # LOD" << k << "_Mat" << run << "\n        Shape {\n        ";
                WriteAppearance(material);
                m_out << "        geometry IndexedFaceSet {\n          ccw FALSE\n          creaseAngle " << 0.5
                      << '\n';
                std::vector<uint32_t> corners;
                for (size_t i = start; i <= end; ++i)
                    for (uint32_t p : m_model.At<SCTriangle>(triangles[i]).Indices())
                        corners.push_back(p);
                // The shape gets its own point table. Sorted and without repeats, it lets
                // lower_bound turn a model index into a place: for triangles 7 2 9 and 9 2 12 the
                // table is 2 7 9 12, and corners 7 2 9 become 1 0 2.
                std::sort(corners.begin(), corners.end());
                corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
                const double s1 = VrmlTextureSize(material.defaultWidth);
                const double s2 = VrmlTextureSize(material.defaultHeight);
                m_out << "        coord Coordinate { point [\n";
                for (uint32_t p : corners) {
                    m_out << "            ";
                    Point(m_model.At<SCPoint>(p).Position());
                    m_out << ", \n";
                }
                m_out << "        ] }\n        texCoord TextureCoordinate\t{ point [\n";
                for (uint32_t p : corners) {
                    const SCPoint& point = m_model.At<SCPoint>(p);
                    // A u below -1e8 marks a point without texture coordinates of its own, which
                    // uses its position in plan instead. With a texture size of 5, an x of 12
                    // gives 2.4, while an own u of 3 gives 3 / 0.5 = 6.
                    const bool own = point.u >= -1e8f;
                    m_out << "            " << (own ? point.u / (s1 / 10) : point.x / s1) << ' '
                          << (own ? point.v / (s2 / 10) : point.y / s2) << ", \n";
                }
                m_out << "        ] }\n";
                for (const char* field : {"coordIndex  [", "texCoordIndex  ["}) {
                    m_out << "        " << field << '\n';
                    for (size_t i = start; i <= end; ++i) {
                        const SCTriangle& t = m_model.At<SCTriangle>(triangles[i]);
                        auto index = t.Indices();
                        // The triangles must run clockwise in plan, since the face set says ccw
                        // FALSE and would otherwise turn its back upwards. Swapping two corners
                        // reverses the direction.
                        if (!IsClockwiseInPlan(m_model.At<SCPoint>(index[0]), m_model.At<SCPoint>(index[1]),
                                               m_model.At<SCPoint>(index[2])))
                            std::swap(index[0], index[2]);
                        m_out << "           ";
                        for (uint32_t p : index)
                            m_out << ' ' << std::lower_bound(corners.begin(), corners.end(), p) - corners.begin();
                        m_out << " -1, \n";
                    }
                    m_out << "        ]\n";
                }
                m_out << "      }\n    }\n";
                start = end + 1;
            }
            m_out << " ]\n}\n\n";
            ++k;
        }
    }
}

void VrmlDocument::CollectSurfaceMeshes() {
    const uint32_t count = m_model.Count<SCTriangle>();
    for (uint32_t i = 0; i < count; ++i) {
        // The window is asked less often than once a triangle: a terrain has millions of them.
        if (Cancelled(i, count, 256))
            return;
        const SCTriangle& t = m_model.At<SCTriangle>(i);
        if (t.hidden)
            continue;
        const SCMaterial& material = Material(uint32_t(t.material));
        const double s1 = VrmlTextureSize(material.defaultWidth);
        const double s2 = VrmlTextureSize(material.defaultHeight);
        Point3d corners[3];
        Point3d uv[3];
        const auto index = t.Indices();
        for (int c = 0; c < 3; ++c) {
            const SCPoint& p = m_model.At<SCPoint>(index[c]);
            corners[c] = p.Position();
            // The u is negated because WriteMergedMesh negates it again: an x of 12 with a texture
            // size of 5 is stored as -2.4 and written as 2.4.
            uv[c] = p.u >= -1e8f ? Point3d(-p.u / (s1 / 10), p.v / (s2 / 10), 0) : Point3d(-p.x / s1, p.y / s2, 0);
        }
        // Here the triangles must run counterclockwise in plan, the opposite of WriteSurfaceLods,
        // as the merged shapes keep VRML's default ccw TRUE. The texture coordinates swap along
        // with their corners.
        if (IsClockwiseInPlan(corners[0], corners[1], corners[2])) {
            std::swap(corners[0], corners[2]);
            std::swap(uv[0], uv[2]);
        }
        AddTriangle(uint32_t(t.material), corners, uv);
    }
}

namespace {

/// The distinct entries of `values` in their sorted order, and for each value the place of its entry. Values that
/// differ by less than `tolerance` in every coordinate join the entry before them.
std::vector<uint32_t> Deduplicate(const std::vector<Point3d>& values, double tolerance, std::vector<Point3d>& unique) {
    std::vector<uint32_t> order(values.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const Point3d& p = values[a];
        const Point3d& q = values[b];
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
    });
    std::vector<uint32_t> place(values.size());
    for (uint32_t i : order) {
        const Point3d& p = values[i];
        // Compares with the last entry kept, not the last value seen, so close values cannot
        // drift: with a tolerance of 1, the x values 0, 0.6 and 1.2 give the entries 0 and 1.2.
        // Nearly equal points can stay apart when another sorts between them.
        if (unique.empty() || std::fabs(unique.back().x - p.x) >= tolerance ||
            std::fabs(unique.back().y - p.y) >= tolerance || std::fabs(unique.back().z - p.z) >= tolerance)
            unique.push_back(p);
        place[i] = uint32_t(unique.size() - 1);
    }
    return place;
}

} // namespace

// Writes one material's triangles as shapes of at most 4999, each with its own tables. Points and
// texture coordinates are reduced separately, so a corner can have different indices in the two
// lists. The result counts all corners collected, also after a cancel.
uint32_t VrmlDocument::WriteMergedMesh(const VrmlMesh& mesh, uint16_t materialIndex) {
    if (mesh.points.empty())
        return 0;
    const SCMaterial& material = m_model.GetMaterial(materialIndex);
    for (size_t first = 0; first < mesh.points.size(); first += kMergedPiece) {
        if (Cancelled(first, mesh.points.size()))
            break;
        const size_t last = std::min(first + kMergedPiece, mesh.points.size());
        const std::vector<Point3d> points(mesh.points.begin() + long(first), mesh.points.begin() + long(last));
        std::vector<Point3d> uv(mesh.texCoords.begin() + long(first), mesh.texCoords.begin() + long(last));
        // Only x and y are written, so a leftover z must not keep two equal pairs apart.
        for (Point3d& c : uv)
            c.z = 0;
        std::vector<Point3d> a;
        std::vector<Point3d> b;
        const std::vector<uint32_t> pointPlace = Deduplicate(points, 1e-9, a);
        const std::vector<uint32_t> texPlace = Deduplicate(uv, 1e-6, b);
        m_out << "Shape {\n ";
        WriteAppearance(material);
        m_out << " geometry IndexedFaceSet {\n solid FALSE\n coord Coordinate { point [\n";
        for (const Point3d& p : a) {
            m_out << "   ";
            Point(p);
            m_out << ",\n";
        }
        m_out << "   ] }\n   texCoord TextureCoordinate { point [\n";
        for (const Point3d& c : b)
            m_out << "   " << -c.x << ' ' << c.y << ",\n";
        m_out << "   ] }\n   coordIndex [\n";
        for (size_t k = 0; k + 2 < pointPlace.size(); k += 3)
            m_out << "   " << pointPlace[k] << ' ' << pointPlace[k + 1] << ' ' << pointPlace[k + 2] << " -1\n";
        m_out << "   ]\n   texCoordIndex [\n";
        for (size_t k = 0; k + 2 < texPlace.size(); k += 3)
            m_out << "   " << texPlace[k] << ' ' << texPlace[k + 1] << ' ' << texPlace[k + 2] << " -1\n";
        m_out << "   ]\n  }\n}\n\n";
    }
    return uint32_t(mesh.points.size());
}

uint32_t VrmlDocument::WriteMergedMeshes() {
    uint32_t sum = 0;
    for (size_t k = 0; k < m_meshes.size(); ++k) {
        if (Cancelled(k, m_meshes.size()))
            break;
        const ProgressJob slotJob(100.0 / double(m_meshes.size()));
        if (k % 500 == 499) {
            WriteGlobalTransform(true);
            WriteGlobalTransform(false);
        }
        // Reverses the slot rule of AddTriangle: slot 6 is material 5, and for slot 0 the
        // subtraction wraps and the cast leaves 0xFFFF.
        sum += WriteMergedMesh(m_meshes[k], uint16_t(k - 1));
    }
    return sum;
}

uint32_t VrmlDocument::Write() {
    m_meshes.clear();
    m_out.unsetf(std::ios::floatfield);
    m_out.precision(12);
    Progress& progress = Progress::Main();
    WriteHeader();
    uint32_t sum = 0;
    {
        ProgressJob job(2, Tr("Exporting VRML...\n(writing header)"));
        m_out << "\n\n" << kSeparator << "\n# Textures\n";
        std::set<std::string> seen;
        for (const SCMaterial& material : m_model.Objects<SCMaterial>()) {
            // A prototype is named after the upper-case file name, so that name is written once. A material that
            // shares its texture leaves the prototype to the owner, which may come later.
            if (material.viewOwned || material.fileName.IsEmpty() || material.texture.state == TextureState::Shared ||
                !seen.insert(Upper(material.fileName.View())).second)
                continue;
            sum += WriteTexture(material);
        }
        sum += WriteObjectBlock(TypeId::Material);
        // Slot 0 of the merged meshes asks for index 0xFFFF. The count is tested first, because
        // only a model with more than 65535 materials has an object at that index.
        SCMaterial& standard =
            m_model.GetMaterialCount() > 0xFFFF ? m_model.At<SCMaterial>(0xFFFF) : m_model.defaultMaterial;
        sum += WriteMaterial(standard, m_model, 0xFFFFFFFF);
        WriteTexBoardProto();
    }
    // A cancel ends the loops inside a stage early without an error, so Write asks again after
    // each stage. The 0 then tells the caller that the text is unfinished.
    if (progress.PumpMessages())
        return 0;
    // The material block has counted its objects too; the count for cutting the transform starts
    // again with the first object inside it.
    m_options.objectCounter = 0;
    WriteGlobalTransform(false);
    const struct {
        int typeId;
        double weight;
        const char* text;
    } blocks[] = {
        {TypeId::Building, 5, "Exporting VRML...\n(processing buildings)"},
        {TypeId::TexBoard, 10, "Exporting VRML...\n(processing texboards)"},
        {TypeId::Fence, 2, "Exporting VRML...\n(processing fences)"},
        {TypeId::Pipe, 3, "Exporting VRML...\n(processing pipes)"},
        {TypeId::Mesh, 8, "Exporting VRML...\n(processing meshes)"},
    };
    for (const auto& block : blocks) {
        ProgressJob job(block.weight, Tr(block.text));
        sum += WriteObjectBlock(block.typeId);
        if (progress.PumpMessages())
            return 0;
    }
    m_out << "\n\n" << kSeparator << "\n# Surface LODs\n\n";
    {
        // The weights of all jobs add up to 100: 2 for the header, 28 for the objects and 70 for
        // the ground and merged shapes, split into 65 and 5 or, in plain mesh mode, 20 and 50.
        ProgressJob job(m_options.plainMesh ? 20 : 65, Tr("Exporting VRML...\n(processing surface)"));
        WriteSurfaceLods();
    }
    if (progress.PumpMessages())
        return 0;
    {
        ProgressJob job(m_options.plainMesh ? 50 : 5, Tr("Exporting VRML...\n(generating shapes)"));
        // Has to follow the objects and the ground, which fill the meshes written here.
        sum += WriteMergedMeshes();
    }
    if (progress.PumpMessages())
        return 0;
    WriteGlobalTransform(true);
    return sum;
}

} // namespace ZanLib
