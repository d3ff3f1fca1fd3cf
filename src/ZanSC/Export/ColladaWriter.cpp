/*
 * Writes a surface and its viewpoints as Collada XML, or the viewpoints alone as a smaller text.
 * The document goes out front to back: `ExportCollada` writes the header, then materials,
 * geometries, cameras and last the visual scene that refers to them. A `Document` carries what
 * later parts need: `WriteMaterials` fills in material ids and bindings, `WriteGeometry` uses the
 * ids and records each geometry with its offset, and `WriteScene` places what was recorded. The
 * order therefore matters. Ids come from one set per document, so that definitions and references
 * agree.
 */
#include "Config/TransformMatrix.h"
#include "General/DebugLog.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/Path.h"
#include "Zan/CodePage.h"
#include "ZanSC/Export/Collada.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/MaterialSet.h"
#include "ZanSC/Export/SurfaceNormals.h"
#include "ZanSC/Export/Writers.h"

#include <cmath>
#include <ctime>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace ZanLib {

namespace {

constexpr double kNearZero = 1e-10;

// The document declares utf-8 while model text is Windows-1252, so the bytes are converted before
// they are escaped. This is for display names; ids come from `XmlIdSet::Take` instead.
std::string Name(const String& modelText) {
    return XmlText(Windows1252ToUtf8(modelText.View()), true);
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[64];
    std::snprintf(text, sizeof text, "%i-%i-%iT%i:%i:%iZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

// The alpha is fixed at 1.0, because `WriteEffect` gives a material's transparency in an element
// of its own.
std::string Color(const ColorBytes& color) {
    return " <color>" + std::string(ColorToString(color, ' ').View()) + " 1.0</color>\n";
}

std::string Float(double value) {
    std::string text;
    AppendFixed(text, value);
    return text;
}

/// The ids that each kind of element makes of its base id.
constexpr std::string_view kSceneIds[] = {"", "-scene"};
// `Take` learns of the derived ids only through these lists, so a new id suffix in the writers
// needs an entry here. The `sid` values in `WriteEffect` are scoped to their parents and need
// none.
constexpr std::string_view kMaterialIds[] = {"_effect", "_material", "_texture"};
constexpr std::string_view kGeometryIds[] = {"",          "_node",           "-Vtx",    "-Pos",         "-Pos-array",
                                             "-Texcoord", "-Texcoord-array", "-Normal", "-Normal-array"};
constexpr std::string_view kViewpointIds[] = {"", "-camera"};
constexpr std::string_view kViewpointsFileIds[] = {"-scene"};

/// What the document collects while it writes, for the visual scene.
struct Document {
    ExportFile& out;
    Surface& surface;
    SCFile& model;
    const ExportContext& context;
    const ExportOptions& options;
    Point3d origin;
    /// Every id of the document, each valid and unique.
    XmlIdSet ids;
    /// The id of each written material, which its effect, image, symbol and bindings share.
    std::map<const SCMaterial*, std::string> materialIds;
    // The finished `instance_material` element for each material id, built once in
    // `WriteMaterials` and repeated by `WriteScene` under each geometry that uses the material.
    std::map<std::string, std::string> instanceMaterials;
    struct Geometry {
        std::string id;
        Point3d offset;
        std::vector<std::string> materials;
    };
    std::vector<Geometry> geometries;
};

// The texture is reached through a chain of names: the diffuse part names the sampler, the sampler
// names the surface, and the surface names the `_texture` image that `WriteMaterials` writes
// later. `hasTexture` must agree with whether that image gets written, or the chain ends nowhere.
void WriteEffect(ExportFile& out, const SCMaterial& material, const std::string& name, bool hasTexture) {
    // `name` is the material's id here: every reference below must hold a valid one.
    out << "<effect id=\"" << name << "_effect\">\n<profile_COMMON>\n";
    if (hasTexture) {
        out << " <newparam sid=\"" << name << "_surface\">\n  <surface type=\"2D\">\n   <init_from>" << name
            << "_texture</init_from>\n  </surface>\n </newparam>\n <newparam sid=\"" << name
            << "_sampler\">\n  <sampler2D>\n   <source>" << name
            << "_surface</source>\n   <wrap_s>WRAP</wrap_s>\n   <wrap_t>WRAP</wrap_t>\n"
               "   <minfilter>LINEAR_MIPMAP_LINEAR</minfilter>\n   <magfilter>LINEAR</magfilter>\n"
               "  </sampler2D>\n </newparam>\n";
    }
    out << " <technique sid=\"" << name << "_technique\">\n <phong>\n";
    out << " <emission>\n" << Color(material.emission) << " </emission>\n";
    out << " <ambient>\n" << Color(material.ambient) << " </ambient>\n";
    out << " <diffuse>\n";
    if (hasTexture)
        out << " <texture texture=\"" << name << "_sampler\" texcoord=\"uv0\"></texture>\n";
    else
        out << Color(material.diffuse);
    out << " </diffuse>\n";
    out << " <specular>\n" << Color(material.specular) << " </specular>\n";
    out << " <shininess>\n <float>" << Float(material.shininess / 255.0) << "</float>\n </shininess>\n";
    out << " <reflective>\n <color>1.0 1.0 1.0 1.0</color>\n </reflective>\n";
    out << " <reflectivity>\n <float>" << Float(material.reflective ? 1.0 : 0.0) << "</float>\n </reflectivity>\n";
    out << " <transparent>\n <color>1.0 1.0 1.0 1.0</color>\n </transparent>\n";
    // Collada by default reads 1 as opaque, so the value is turned round: a transparency of 0
    // gives 1, 51 gives 0.8 and 255 gives 0.
    out << " <transparency>\n <float>" << Float(1 - material.transparency / 255.0) << "</float>\n </transparency>\n";
    out << " </phong>\n </technique>\n </profile_COMMON>\n </effect>\n";
}

// Must run before the geometries, which look up `materialIds`. The loop that writes the effects
// also settles ids and texture files; the other libraries and the bindings then follow from
// `entries`, because each library is a block of its own and cannot be mixed into the effects.
void WriteMaterials(Document& doc) {
    ExportFile& out = doc.out;
    const MaterialSet used(doc.surface);
    struct Entry {
        std::string name; ///< As users see it.
        std::string id;
        std::string image;
    };
    std::vector<Entry> entries;
    std::set<std::string> copied;
    out << " <library_effects>\n";
    g_TaskLog.Write(g_TaskLog.mode, "\nMaterials:\n");
    const int count = int(doc.model.GetMaterialCount());
    // Starting at -1 adds the key 65535, which the cast to 16 bits makes of it, to the numbered
    // materials from 0.
    for (int index = -1; index < count; ++index) {
        const auto key = uint16_t(index);
        if (!used.Contains(key))
            continue;
        SCMaterial& material = doc.model.GetMaterial(key);
        const std::string id = doc.ids.Take(Windows1252ToUtf8(material.name.View()), kMaterialIds);
        // Keyed by address, because `WriteGeometry` looks its materials up the same way.
        // `GetMaterial` must give the same object for the same key until the export ends.
        doc.materialIds[&material] = id;
        Entry& entry = entries.emplace_back(Entry{Name(material.name), id, {}});
        const uint32_t* uses = doc.model.materialUseCount.Find(key);
        const bool shared = material.texture.state == TextureState::Shared;
        const String file =
            uses && *uses != 0 ? doc.model.FindMaterialTexture(material, doc.context.textureFolders.Span()) : String();
        const bool exists = !file.IsEmpty();
        const bool exported = exists && !shared;
        // The copied file and the reference in `entry.image` share this lower-case name; if they
        // differed, the link would break where file names are case sensitive.
        const String copyName = GetFileName(file).Lower();
        g_TaskLog.Write(g_TaskLog.mode,
                        String::Formatted("%c%c%d) %s (%s), usage count = %d%s\n", exists ? '+' : '-',
                                          exported ? '+' : '-', index, material.name.CStr(), file.CStr(),
                                          uses ? int(*uses) : 0, shared ? " (duplicate)" : "")
                            .View());
        if (exists) {
            // `insert` tells whether the file is new here, so materials with the same texture
            // cause one copy. A failed copy is only logged: the export goes on and still names the
            // image.
            if (doc.options.copyTextures && copied.insert(std::string(file.View())).second) {
                if (CopyFileContents(file, JoinPath(doc.options.textureFolder, copyName)) != 0)
                    DebugLogWrite("Collada: could not copy the texture '%s'\n", file.CStr());
            }
            // `Textures` must match the folder that `ExportCollada` sets up beside the document.
            // The relative reference holds when both are moved together.
            entry.image = XmlText("Textures/" + std::string(copyName.View()));
            if (doc.options.collectTextureFiles)
                ExportOptions::Global().CollectTextureFile(file);
        }
        WriteEffect(out, material, entry.id, !entry.image.empty());
    }
    out << " </library_effects>\n <library_materials>\n";
    for (const Entry& entry : entries)
        out << " <material id=\"" << entry.id << "_material\" name=\"" << entry.name << "_material\">\n"
            << " <instance_effect url=\"#" << entry.id << "_effect\"/>\n </material>\n";
    out << " </library_materials>\n";
    // A library without images is no valid document.
    if (std::any_of(entries.begin(), entries.end(), [](const Entry& entry) { return !entry.image.empty(); })) {
        out << " <library_images>\n";
        for (const Entry& entry : entries)
            if (!entry.image.empty())
                out << " <image id=\"" << entry.id << "_texture\" name=\"" << entry.name << "_texture\">\n"
                    << " <init_from>" << entry.image << "</init_from>\n </image>\n";
        out << " </library_images>\n";
    }
    // The symbol must equal the `material` attribute that `WriteGeometry` puts on its triangles,
    // and `uv0` the `texcoord` that `WriteEffect` names. The binding joins that name to the mesh's
    // texture coordinates.
    for (const Entry& entry : entries)
        doc.instanceMaterials[entry.id] =
            "           <instance_material symbol=\"" + entry.id + "\" target=\"#" + entry.id +
            "_material\"> \n           <bind_vertex_input semantic=\"uv0\" input_semantic=\"TEXCOORD\" "
            "input_set=\"0\"/>\n           </instance_material>\n";
}

/// A source of floats with one parameter per letter of `names`, each number after a blank.
void WriteSource(ExportFile& out, const std::string& id, const char* kind, const std::vector<double>& values,
                 std::string_view names, const char* beforeSlash) {
    // The length of `names` is the number of values per vertex, so `values` must hold a whole
    // multiple of it. Four vertices with `XYZ` give an array count of 12, an accessor count of 4
    // and a stride of 3.
    out << " <source id=\"" << id << "-" << kind << "\">\n <float_array id=\"" << id << "-" << kind
        << "-array\" count=\"";
    out.Int(int64_t(values.size())) << "\">\n";
    for (double value : values) {
        out << ' ';
        out.Fixed(value);
    }
    out << " </float_array>\n <technique_common>\n <accessor source=\"#" << id << "-" << kind << "-array\" count=\"";
    out.Int(int64_t(values.size() / names.size())) << "\" stride=\"";
    out.Int(int64_t(names.size())) << "\">\n";
    for (char name : names)
        out << " <param name=\"" << name << "\" type=\"float\"" << beforeSlash << "/>\n";
    out << " </accessor>\n </technique_common>\n </source>\n";
}

// The point that an object's mesh is written relative to. An index past the block, a kind of
// object not handled here, or a building without a usable first footprint point gives 0 0 0, which
// leaves only the origins in the geometry's offset.
Point3d ReferencePoint(SCFile& model, int typeId, uint32_t index) {
    const SCBlock& block = model.blocks[typeId];
    if (index >= block.Amount())
        return {};
    SCObject& object = *block[index];
    // Takes off half the height: z 10 with height 4 gives 8.
    const auto lowered = [](Point3d p, double height) { return Point3d(p.x, p.y, p.z - height / 2); };
    if (auto* building = object.As<SCBuilding>())
        return building->footprint.empty() || building->footprint[0] >= model.Count<SCPoint>()
                   ? Point3d()
                   : model.At<SCPoint>(building->footprint[0]).Position();
    if (auto* tree = object.As<SCTree>())
        return lowered(tree->position, tree->height);
    if (auto* board = object.As<SCTexBoard>())
        return lowered(board->position, board->height);
    if (auto* text = object.As<SCText>())
        return lowered(text->position, text->height);
    if (auto* mesh = object.As<SCMesh>())
        return mesh->position;
    return {};
}

/// Writes the run of triangles of one object that starts at `cursor`. False at the end.
bool WriteGeometry(Document& doc, uint32_t& cursor) {
    Surface& s = doc.surface;
    if (cursor >= s.triangles.Amount())
        return false;
    ExportFile& out = doc.out;
    const Triangle first = s.triangles[cursor];
    const uint32_t owner = first.attribute;
    // The owner packs the type into the top 8 bits and the index into the lower 24: 0x03000005 is
    // type 3, index 5.
    const int typeId = int(owner >> 24);
    const uint32_t objectIndex = owner & 0xFFFFFF;
    const char* typeName =
        IsTypeId(typeId) && doc.model.blocks[typeId].Amount() > 0 ? doc.model.blocks[typeId][0]->GetClassName() : "";
    const std::string id =
        doc.ids.Take("object_" + std::string(typeName) + "_" + std::to_string(doc.geometries.size()), kGeometryIds);
    out << " <geometry id=\"" << id << "\" name=\"" << id << "\">\n";
    // Vertices are written less this offset and `WriteScene` moves the node by it, so together
    // they give the surface point again: 105 with an offset of 100 is written as 5, and the matrix
    // adds the 100.
    const Point3d offset = ReferencePoint(doc.model, typeId, objectIndex) + doc.model.header.origin - doc.origin;

    uint32_t last = cursor;
    // Only neighbours are joined, so an object whose triangles are split by another's becomes
    // several geometries. Triangles of type `TypeId::Triangle` join whatever their index. Infos
    // and groups cut the run only where they are exported, because a geometry carries one of each.
    while (last + 1 < s.triangles.Amount()) {
        const Triangle& t = s.triangles[last + 1];
        const bool sameOwner =
            typeId == TypeId::Triangle ? int(t.attribute >> 24) == TypeId::Triangle : t.attribute == owner;
        if (!sameOwner || (doc.options.includeObjectInfos && t.info != first.info) ||
            (doc.options.includeGroups && t.group != first.group))
            break;
        ++last;
    }

    // The mesh numbers its vertices from 0 in order of first use. Triangles 7 9 12 and 7 12 15
    // give `vertices` 7, 9, 12, 15 and are later written as 0 1 2 0 2 3. The arrays below must all
    // follow this order, because a corner is written as a single index that serves each of them.
    std::unordered_map<uint32_t, uint32_t> local;
    local.reserve(size_t(last - cursor + 1) * 3);
    std::vector<uint32_t> vertices;
    for (uint32_t i = cursor; i <= last; ++i)
        for (uint32_t corner : s.triangles[i].points)
            if (local.emplace(corner, uint32_t(vertices.size())).second)
                vertices.push_back(corner);
    const size_t n = vertices.size();

    out << " <mesh>\n";
    std::vector<double> values;
    values.reserve(3 * n);
    for (uint32_t v : vertices) {
        const Point3d p = s[v] - offset;
        values.insert(values.end(), {p.x, p.y, p.z});
    }
    WriteSource(out, id, "Pos", values, "XYZ", " ");
    if (s.texCoords && !s.texCoords->IsEmpty()) {
        values.clear();
        for (uint32_t v : vertices) {
            const Surface::TexCoord uv = v < s.texCoords->Amount() ? (*s.texCoords)[v] : Surface::TexCoord{0, 0};
            const bool finite = std::isfinite(uv.u);
            values.insert(values.end(), {finite ? uv.u : 0.0, finite ? uv.v : 0.0});
        }
        WriteSource(out, id, "Texcoord", values, "ST", " ");
    }
    values.clear();
    // The callback translates surface points into the mesh's own numbering, so that the normals
    // line up with the positions written above.
    for (const Point3d& normal :
         SmoothVertexNormals(s, cursor, last, n, [&local](uint32_t corner) { return local[corner]; }))
        values.insert(values.end(), {normal.x, normal.y, normal.z});
    WriteSource(out, id, "Normal", values, "XYZ", "");
    out << " <vertices id=\"" << id << "-Vtx\">\n <input semantic=\"POSITION\" source=\"#" << id << "-Pos\"/>\n"
        << " <input semantic=\"TEXCOORD\" source=\"#" << id << "-Texcoord\"/>\n"
        << " <input semantic=\"NORMAL\" source=\"#" << id << "-Normal\"/>\n </vertices>\n";

    Document::Geometry geometry{id, offset, {}};
    bool opened = false;
    for (uint32_t start = cursor; start <= last;) {
        const SCMaterial& material = doc.model.GetMaterial(s.triangles[start].material);
        uint32_t end = start;
        while (end + 1 <= last && &doc.model.GetMaterial(s.triangles[end + 1].material) == &material)
            ++end;
        const auto degenerate = [&](const Triangle& t) {
            return t.points[0] == t.points[1] || t.points[1] == t.points[2] || t.points[0] == t.points[2];
        };
        // The count stands ahead of the indices, so the triangles are counted first, with the same
        // test that the writing loop uses. A triangle with two equal corners has no area and is
        // dropped; a group of nothing else writes no element and binds no material.
        int64_t good = 0;
        for (uint32_t i = start; i <= end; ++i)
            good += degenerate(s.triangles[i]) ? 0 : 1;
        if (good > 0) {
            const std::string& name = doc.materialIds[&material];
            if (opened)
                out << "</p></triangles>\n";
            opened = true;
            out << " <triangles count=\"";
            out.Int(good) << "\" material=\"" << name << "\">\n <input semantic=\"VERTEX\" source=\"#" << id
                          << "-Vtx\" offset=\"0\"/>\n<p>";
            if (std::find(geometry.materials.begin(), geometry.materials.end(), name) == geometry.materials.end())
                geometry.materials.push_back(name);
            for (uint32_t i = start; i <= end; ++i) {
                const Triangle& t = s.triangles[i];
                if (degenerate(t))
                    continue;
                for (uint32_t corner : t.points)
                    out.Int(local[corner]) << ' ';
            }
        }
        start = end + 1;
    }
    if (opened)
        out << "</p></triangles>\n";
    out << " </mesh>\n";

    // The first triangle can speak for the whole run: with its option on, a change of info or
    // group has ended the run, and each of the two is written only under its own option.
    if (doc.options.includeObjectInfos || doc.options.includeGroups) {
        std::string group;
        std::string info;
        if (int32_t(first.info) >= 0 && first.info < doc.model.Count<SCInfo>()) {
            group = EscapedXml(doc.model.GetGroupName(first.group).View());
            info = EscapedXml(doc.model.At<SCInfo>(first.info).FormatText(false).View());
        }
        if (!group.empty() || !info.empty()) {
            out << " <extra>\n <technique profile=\"Scapelor\">\n";
            if (doc.options.includeObjectInfos && !info.empty())
                out << " <user_properties>" << info << "</user_properties>\n";
            if (doc.options.includeGroups && !group.empty())
                out << " <group>" << group << "</group>\n";
            out << " </technique>\n </extra>\n";
        }
    }
    out << " </geometry>\n";
    doc.geometries.push_back(std::move(geometry));
    cursor = last + 1;
    return true;
}

void WriteScene(Document& doc, const std::vector<Path>& viewpoints, const std::vector<std::string>& viewpointIds,
                const std::string& fileName, const std::string& sceneId) {
    ExportFile& out = doc.out;
    out << " <library_visual_scenes>\n <visual_scene id=\"" << sceneId << "-scene\">\n";
    // The call below shifts each viewpoint's first location, so it works on a copy and the
    // caller's viewpoints stay as they are.
    std::vector<Path> moved = viewpoints;
    WriteColladaViewpoints(out, moved, viewpointIds, *doc.context.model, doc.origin, ViewpointForm::Matrix,
                           doc.context.viewAngle);
    out << " <node id=\"" << sceneId << "\" name=\"" << fileName << "\">\n"
        << "   <matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</matrix>\n";
    for (const Document::Geometry& geometry : doc.geometries) {
        out << "   <node id=\"" << geometry.id << "_node\" name=\"" << geometry.id << "\">\n";
        if (!IsNearZero(geometry.offset)) {
            out << "     <matrix>\n       1 0 0 ";
            out.Fixed(geometry.offset.x) << "\n       0 1 0 ";
            out.Fixed(geometry.offset.y) << "\n       0 0 1 ";
            out.Fixed(geometry.offset.z) << "\n       0 0 0 1\n     </matrix>\n";
        }
        out << "     <instance_geometry url=\"#" << geometry.id << "\">\n       <bind_material>\n"
            << "         <technique_common>\n";
        for (const std::string& material : geometry.materials)
            out << doc.instanceMaterials[material];
        out << "         </technique_common>\n       </bind_material>\n     </instance_geometry>\n   </node>\n";
    }
    out << " </node>\n </visual_scene>\n </library_visual_scenes>\n";
    out << " <scene>\n <instance_visual_scene url=\"#" << sceneId << "-scene\"/>\n </scene>\n";
}

} // namespace

// A file that loads but holds no location counts as failed, because `WriteColladaViewpoints` reads
// entry 0 without a check. The result can thus be shorter than `viewpointFiles`, so ids must be
// made from the result and not from the list of files.
std::vector<Path> LoadExportViewpoints(ExportOptions& options, const SCFile& model) {
    std::vector<Path> viewpoints;
    viewpoints.reserve(options.viewpointFiles.Amount());
    for (const String& file : options.viewpointFiles) {
        Path path;
        if (path.Load(file, model.header.origin) && path.Amount() > 0) {
            viewpoints.push_back(std::move(path));
            continue;
        }
        if (!options.messages.IsEmpty())
            options.messages += "\n";
        options.messages.AppendFormat("Could not load viewpoint file '%s'", file.CStr());
    }
    return viewpoints;
}

// `ids` needs an entry for each viewpoint at the same position. The cameras form returns before it
// changes a viewpoint, so the same vector can go to a node form afterwards. A node form leaves the
// first locations shifted, and a second one on the same vector would shift them twice.
void WriteColladaViewpoints(ExportFile& out, std::vector<Path>& viewpoints, const std::vector<std::string>& ids,
                            const SCFile& model, const Point3d& origin, ViewpointForm form, double viewAngle) {
    if (viewpoints.empty())
        return;
    out << "  <extra><model_origin>";
    out.Fixed(origin.x) << ' ';
    out.Fixed(origin.y) << ' ';
    out.Fixed(origin.z) << "</model_origin></extra>\n";
    if (form == ViewpointForm::Cameras) {
        out << "  <library_cameras>\n";
        // Half the field of view, doubled below for the full horizontal angle; 0 stands for not
        // given and makes 60 degrees.
        const double angle = viewAngle != 0 ? viewAngle : 30;
        for (size_t i = 0; i < viewpoints.size(); ++i) {
            out << "    <camera id=\"" << ids[i] << "-camera\" name=\"" << ViewpointName(viewpoints[i])
                << "\">\n      <optics>\n"
                << "        <technique_common>\n          <perspective>\n            <xfov sid=\"xfov\">";
            out.Fixed(2 * angle) << "</xfov>\n            <aspect_ratio>2.0</aspect_ratio>\n"
                                    "            <znear sid=\"znear\">0.1</znear>\n"
                                    "            <zfar sid=\"zfar\">10000</zfar>\n          </perspective>\n"
                                    "        </technique_common>\n      </optics>\n    </camera>\n";
        }
        out << "  </library_cameras>\n";
        return;
    }
    for (size_t i = 0; i < viewpoints.size(); ++i) {
        Path& viewpoint = viewpoints[i];
        const std::string& id = ids[i];
        out << "   <node id=\"" << id << "\" name=\"" << ViewpointName(viewpoint) << "\" type=\"NODE\">\n";
        const CameraPose pose = viewpoint.PoseOf(0);
        const Point3d p = pose.location - origin;
        viewpoint[0] = p;
        const Point3d d = pose.direction;
        if (form == ViewpointForm::LookAt) {
            out << "     <translate>";
            out.Fixed(p.x) << ' ';
            out.Fixed(p.y) << ' ';
            out.Fixed(p.z) << "</translate>\n";
        }
        // The direction flattened to the ground gives the right-hand vector `r`, and `u` stands
        // upright on `r` and `d`. Looking along 0 1 0, `r` is 1 0 0 and `u` is 0 0 1. A vertical
        // direction flattens to nothing and would leave `r` without a direction, so the x axis
        // takes its place: looking along 0 0 -1, `r` is 0 -1 0 and `u` is 1 0 0.
        Point3d a(d.x, d.y, 0);
        if (std::fabs(a.x) < kNearZero && std::fabs(a.y) < kNearZero)
            a = {1, 0, 0};
        const Point3d r = Point3d(a.y, -a.x, 0).Normalized();
        const Point3d u = CrossProduct(r, d).Normalized();
        if (form == ViewpointForm::LookAt) {
            out << "     <lookat>0 0 0";
            // The node is already moved to the location, so the eye is 0 0 0. Then come a target
            // ahead and the up vector: direction 0 1 0 gives 0 10 0 and 0 0 1.
            for (double value : {10 * d.x, 10 * d.y, 10 * d.z, u.x, u.y, u.z}) {
                out << ' ';
                out.Fixed(value);
            }
            out << "</lookat>\n";
        } else {
            // A Collada camera looks along its own negative z with y up, so the columns are right,
            // up and the reversed direction. `d` goes in as it is and must have length 1, or the
            // matrix would stretch as well as turn.
            const TransformMatrix rotation(r.x, u.x, -d.x, 0, r.y, u.y, -d.y, 0, r.z, u.z, -d.z, 0, 0, 0, 0, 1);
            const TransformMatrix translation(1, 0, 0, p.x, 0, 1, 0, p.y, 0, 0, 1, p.z, 0, 0, 0, 1);
            TransformMatrix m;
            translation.Multiply(m, rotation);
            out << "      <matrix>" << m.Format().View() << "</matrix>\n";
        }
        out << "     <instance_camera url=\"#" << id << "-camera\"/>\n     <extra>\n"
            << "       <technique profile=\"OpenQuelderStandard\">\n";
        if (const std::string comment = EscapedXml(viewpoint.comment.View()); !comment.empty())
            out << "          <comment>" << comment << "</comment>\n";
        out << "          <group_visibilities>\n";
        for (const SCGroup& group : model.Objects<SCGroup>()) {
            if (group.name.IsEmpty())
                continue;
            // A group without a saved state is written as visible and not highlighted, and marked
            // so that a reader can tell this default from a stored choice.
            const Path::GroupState* state = viewpoint.GetGroupState(group.name);
            out << "            <group name=\"" << EscapedXml(group.name.View()) << "\" visible=\""
                << (state ? (state->visible ? "yes" : "no") : "yes") << "\" highlighted=\""
                << (state && state->highlighted ? "yes" : "no") << "\" " << (state ? "" : " group_state_saved=\"no\"")
                << "/>\n";
        }
        out << "          </group_visibilities>\n";
        bool anyField = false;
        for (const MarkerField& field : viewpoint.fields) {
            if (field.value.IsEmpty())
                continue;
            if (!anyField)
                out << "          <info>\n";
            anyField = true;
            out << "            <extrafield name=\"" << EscapedXml(field.name.View()) << "\">"
                << EscapedXml(field.value.View()) << "</extrafield>\n";
        }
        if (anyField)
            out << "          </info>\n";
        out << "       </technique>\n     </extra>\n   </node>\n";
    }
}

// Angle brackets are replaced before the escaping, which would otherwise turn them into entities.
// Files of the same name can give equal results here, so references go by id instead.
std::string ViewpointName(const Path& viewpoint) {
    std::string name(viewpoint.fileName.View());
    for (char& c : name)
        if (c == '<' || c == '>')
            c = '_';
    return EscapedXml(name);
}

// Call it once per document and pass the result on: cameras and nodes refer to each other by these
// ids, and a second call on the same `taken` could not give them out again.
std::vector<std::string> ViewpointIds(const std::vector<Path>& viewpoints, XmlIdSet& taken) {
    std::vector<std::string> ids;
    ids.reserve(viewpoints.size());
    for (const Path& viewpoint : viewpoints)
        ids.push_back(taken.Take(Windows1252ToUtf8(viewpoint.fileName.View()), kViewpointIds));
    return ids;
}

bool ExportCollada(Surface& surface, std::string_view path, const Point3d& origin, const ExportContext& context,
                   String* error) {
    if (surface.triangles.IsEmpty() && surface.IsEmpty()) {
        if (error)
            *error = Tr(kNothingSelected);
        return false;
    }
    ExportOptions& options = ExportOptions::Global();
    if (options.copyTextures) {
        options.textureFolder = JoinPath(GetFolderOfPath(path), "Textures");
        if (IsDirectory(GetFolderOfPath(path)) && !IsDirectory(options.textureFolder))
            MakeFolder(options.textureFolder);
    }
    ExportFile out(path, FileMode::Binary);
    if (!out.Open(error))
        return false;
    Document doc{out, surface, *context.model, context, options, origin, {}, {}};
    const std::string fileName = XmlText(GetFileName(path).View(), true);
    // Before the materials take theirs, so that the scene keeps the file's name where it is a valid id.
    const std::string sceneId = doc.ids.Take(GetFileName(path).View(), kSceneIds);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n<asset>\n";
    out << "  <created>" << Stamp() << "</created>\n";
    out << "  <modified>" << Stamp() << "</modified>\n";
    out << "  <revision>1.0</revision>\n  <up_axis>Z_UP</up_axis>\n  <unit name=\"meter\" meter=\"1\"/>\n";
    out << "  <author>" << XmlText(CurrentUserName()) << "</author>\n";
    out << "  <authoring_tool>" << XmlText(context.programVersion) << " Original SC file:\""
        << XmlText(context.modelPath) << "\"</authoring_tool>\n";
    out << " <extra><model_origin>";
    out.Fixed(origin.x) << ' ';
    out.Fixed(origin.y) << ' ';
    out.Fixed(origin.z) << "</model_origin></extra>\n</asset>\n";
    WriteMaterials(doc);
    out << " <library_geometries>\n";
    Progress& progress = Progress::Transfer();
    if (progress.IsShown())
        progress.EnableCancel();
    // The loop's condition does the work: each call writes one geometry and moves `cursor` behind
    // it. Between two geometries the progress shows the share of triangles done, 500 of 2000
    // giving 25.
    for (uint32_t cursor = 0; WriteGeometry(doc, cursor);) {
        if (!progress.IsShown())
            continue;
        progress.SetProgress(float(cursor) * 100.0f / float(surface.triangles.Amount()));
        // A cancel returns false with an empty text, and `Commit` is not reached.
        if (progress.PumpMessages()) {
            if (error)
                *error = String();
            return false;
        }
    }
    out << " </library_geometries>\n";
    std::vector<Path> viewpoints;
    if (options.includeViewpoints)
        viewpoints = LoadExportViewpoints(options, *context.model);
    const std::vector<std::string> viewpointIds = ViewpointIds(viewpoints, doc.ids);
    WriteColladaViewpoints(out, viewpoints, viewpointIds, *context.model, origin, ViewpointForm::Cameras,
                           context.viewAngle);
    WriteScene(doc, viewpoints, viewpointIds, fileName, sceneId);
    out << "</COLLADA>\n";
    return out.Commit(error);
}

// Loads the viewpoints itself and takes ids from a fresh set, so it does not depend on an earlier
// `ExportCollada`. The scene takes its id before the viewpoints do, so that it has the first claim
// on the file's name.
bool ExportColladaViewpoints(std::string_view path, const Point3d& origin, const ExportContext& context,
                             String* error) {
    ExportFile out(path, FileMode::Binary);
    if (!out.Open(error))
        return false;
    std::vector<Path> viewpoints = LoadExportViewpoints(ExportOptions::Global(), *context.model);
    XmlIdSet ids;
    const std::string sceneId = ids.Take(GetFileName(path).View(), kViewpointsFileIds);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n <library_visual_scenes>\n <visual_scene id=\"" << sceneId
        << "-scene\">\n";
    WriteColladaViewpoints(out, viewpoints, ViewpointIds(viewpoints, ids), *context.model, origin,
                           ViewpointForm::LookAt, context.viewAngle);
    out << " </visual_scene>\n </library_visual_scenes>\n";
    return out.Commit(error);
}

} // namespace ZanLib
