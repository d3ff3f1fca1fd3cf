/*
 * Exports a surface as an FBX scene with one model node, its mesh and its materials, and keeps the
 * settings for that export. The settings live in one shared record, which the configure or ask
 * function fills and `ExportFbx` reads. `ExportFbx` opens the target, lets `SceneBuilder` build
 * the complete node tree in memory, streams the tree through the binary or text writer and then
 * commits the file. Objects refer to each other through numeric ids and a separate list of
 * connections, not by nesting. Building also touches the disk: textures are either read into the
 * tree or copied to a folder beside the target.
 */
#include "General/DebugLog.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Prompts.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CodePage.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/FbxTree.h"
#include "ZanSC/Export/MaterialSet.h"
#include "ZanSC/Export/Writers.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ZanLib {

namespace {

using V = FbxValue;

// These numbers are the positions in `ListFbxWriterFormats`, so the list and the constants must
// keep the same order.
constexpr int kBinaryWriter = 0;
constexpr int kTextWriter = 1;

/// Object ids; 0 is the scene's root.
class Ids {
public:
    // The first id is 100001, which keeps clear of the root's 0. Ids are unique within one builder
    // only.
    int64_t Next() { return ++m_last; }

private:
    int64_t m_last = 100000;
};

void Property(FbxNode& table, std::string_view name, std::string_view type, std::string_view label,
              std::vector<V> values) {
    // A property row is name, type, label, flags and then the values. Readers go by position, so
    // an empty label must still be written.
    std::vector<V> all = {V::S(name), V::S(type), V::S(label), V::S("A")};
    for (V& value : values)
        all.push_back(std::move(value));
    table.Add("P", std::move(all));
}

void ColorProperty(FbxNode& table, std::string_view name, const ColorBytes& color) {
    // Scales bytes to the range 0 to 1: 51 becomes 0.2 and 255 becomes 1.
    Property(table, name, "Color", "", {V::D(color[0] / 255.0), V::D(color[1] / 255.0), V::D(color[2] / 255.0)});
}

std::string ReadWholeFile(std::string_view path) {
    std::ifstream in{std::string(path), std::ios::binary};
    std::ostringstream data;
    // A file that cannot be opened or is empty yields an empty string; no error is raised.
    data << in.rdbuf();
    return data.str();
}

FbxNode HeaderExtension() {
    FbxNode header{"FBXHeaderExtension", {}, {}};
    header.Add("FBXHeaderVersion", {V::I(1003)});
    header.Add("FBXVersion", {V::I(7400)});
    header.Add("Creator", {V::S("Kestrubal Scapelor Viewer")});
    return header;
}

// Declares Y as up, Z as front and X as the side axis, with a unit of 100 cm, that is one metre.
// This must match the axis swap applied to the translation in `Build` and to the points in
// `AddGeometry`.
FbxNode GlobalSettings() {
    FbxNode settings{"GlobalSettings", {}, {}};
    settings.Add("Version", {V::I(1000)});
    FbxNode& table = settings.Add("Properties70");
    Property(table, "UpAxis", "int", "Integer", {V::I(1)});
    Property(table, "UpAxisSign", "int", "Integer", {V::I(1)});
    Property(table, "FrontAxis", "int", "Integer", {V::I(2)});
    Property(table, "FrontAxisSign", "int", "Integer", {V::I(1)});
    Property(table, "CoordAxis", "int", "Integer", {V::I(0)});
    Property(table, "CoordAxisSign", "int", "Integer", {V::I(1)});
    Property(table, "UnitScaleFactor", "double", "Number", {V::D(100)});
    return settings;
}

/// Builds the scene: one model node with one mesh, and the Phong materials of the used model materials.
class SceneBuilder {
public:
    SceneBuilder(const Surface& surface, const SCFile& model, std::string_view path, const ExportContext& context,
                 bool embed)
        : m_surface(surface), m_model(model), m_path(path), m_context(context), m_embed(embed) {}

    std::vector<FbxNode> Build() {
        const std::string name(GetFileTitle(m_path).View());
        m_modelId = m_ids.Next();
        m_geometryId = m_ids.Next();
        // The model's translation and the points in `AddGeometry` both use this value. They must
        // agree, since a reader adds the one to the other to get the real position.
        m_placement = PlacementOf(m_surface);
        // Comes before `AddGeometry`, which looks up each triangle's material in the index that is
        // filled here.
        AddMaterials();
        FbxNode& model = m_objects.Add("Model", {V::L(m_modelId), V::S(FbxObjectName("Model", name)), V::S("Mesh")});
        model.Add("Version", {V::I(232)});
        FbxNode& table = model.Add("Properties70");
        // The same change of axes as for the points: the model's (x, y, z) is written as (x, z,
        // -y).
        Property(table, "Lcl Translation", "Lcl Translation", "",
                 {V::D(m_placement.x), V::D(m_placement.z), V::D(-m_placement.y)});
        Property(table, "Lcl Rotation", "Lcl Rotation", "", {V::D(0), V::D(0), V::D(0)});
        Property(table, "Lcl Scaling", "Lcl Scaling", "", {V::D(1), V::D(1), V::D(1)});
        model.Add("Culling", {V::S("CullingOff")});
        // Appends to `m_objects`, which may move the nodes in it, so `model` and `table` must not
        // be used after this call.
        AddGeometry(name);
        Connect("OO", m_modelId, 0);
        Connect("OO", m_geometryId, m_modelId);
        // Triangles name a material by its place among those connected to the model, so the order
        // here has to be that of `m_materialIds`. The loop runs after `AddGeometry` because that
        // may still add the fallback material.
        for (int64_t material : m_materialIds)
            Connect("OO", material, m_modelId);

        // Built last because it counts the finished objects, yet placed ahead of them in the file.
        FbxNode definitions{"Definitions", {}, {}};
        definitions.Add("Version", {V::I(100)});
        definitions.Add("Count", {V::I(int32_t(m_objects.children.size()))});
        std::map<std::string, int32_t> counts;
        for (const FbxNode& object : m_objects.children)
            ++counts[object.name];
        for (const auto& [type, count] : counts)
            definitions.Add("ObjectType", {V::S(type)}).Add("Count", {V::I(count)});

        std::vector<FbxNode> top;
        top.push_back(HeaderExtension());
        top.push_back(GlobalSettings());
        top.push_back(std::move(definitions));
        // Moves the collected nodes out of the builder, so a builder serves for one call of
        // `Build` only.
        top.push_back(std::move(m_objects));
        top.push_back(std::move(m_connections));
        return top;
    }

private:
    /// Where the node stands: near the middle of the surface, on a whole multiple of 1024 m, which single precision
    /// holds exactly. The points are given from there, so that readers in single precision keep them apart, as the
    /// survey coordinates themselves would not be.
    static Point3d PlacementOf(const Surface& surface) {
        // There is no first point to start the box from, so an empty surface stands at the origin.
        if (surface.Amount() == 0)
            return {};
        Point3d low = surface[0];
        Point3d high = surface[0];
        for (uint32_t i = 1; i < surface.Amount(); ++i) {
            const Point3d& p = surface[i];
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        constexpr double kStep = 1024;
        const auto step = [](double low, double high) {
            // Coordinates from 500000 to 501000 have their middle at 500500, which is 488.77
            // steps. That rounds to 489 steps, or 500736.
            const double middle = std::round((low + high) / 2 / kStep) * kStep;
            // An infinite or undefined coordinate would otherwise spoil the translation and with
            // it each point of that axis.
            return std::isfinite(middle) ? middle : 0;
        };
        return {step(low.x, high.x), step(low.y, high.y), step(low.z, high.z)};
    }

    // "OO" links object to object. "OP" links an object to a property of the parent, whose name is
    // then the fourth value.
    void Connect(std::string_view kind, int64_t child, int64_t parent, std::string_view property = {}) {
        std::vector<V> values = {V::S(kind), V::L(child), V::L(parent)};
        if (!property.empty())
            values.push_back(V::S(property));
        m_connections.Add("C", std::move(values));
    }

    // Returns the material's position in `m_materialIds`, which is what the triangles store, and
    // not its object id.
    int32_t AddMaterial(SCMaterial& material) {
        const int64_t id = m_ids.Next();
        // Model names are in Windows-1252 and are converted to UTF-8 for the FBX strings.
        const std::string name = Windows1252ToUtf8(material.name.View());
        FbxNode& node = m_objects.Add("Material", {V::L(id), V::S(FbxObjectName("Material", name)), V::S("")});
        node.Add("Version", {V::I(102)});
        node.Add("ShadingModel", {V::S("phong")});
        node.Add("MultiLayer", {V::I(0)});
        FbxNode& table = node.Add("Properties70");
        Property(table, "ShadingModel", "KString", "", {V::S("Phong")});
        ColorProperty(table, "EmissiveColor", material.emission);
        // The factor 0 keeps the colour in the file but gives it no weight; the specular colour
        // below is treated alike.
        Property(table, "EmissiveFactor", "Number", "", {V::D(0)});
        ColorProperty(table, "AmbientColor", material.ambient);
        Property(table, "AmbientFactor", "Number", "", {V::D(1)});
        ColorProperty(table, "DiffuseColor", material.diffuse);
        Property(table, "DiffuseFactor", "Number", "", {V::D(1)});
        ColorProperty(table, "SpecularColor", material.specular);
        Property(table, "SpecularFactor", "Number", "", {V::D(0)});
        Property(table, "Shininess", "Number", "", {V::D(material.shininess / 255.0)});
        Property(table, "ShininessExponent", "Number", "", {V::D(material.shininess / 255.0)});
        Property(table, "TransparentColor", "Color", "", {V::D(1), V::D(1), V::D(1)});
        Property(table, "TransparencyFactor", "Number", "", {V::D(material.transparency / 255.0)});
        m_materialIds.push_back(id);
        // Stays behind the last use of `node` and `table`, because `AddTexture` adds to
        // `m_objects` and may invalidate both references.
        if (material.texture.state != TextureState::None || !material.fileName.IsEmpty())
            AddTexture(material, name, id);
        return int32_t(m_materialIds.size() - 1);
    }

    void AddTexture(SCMaterial& material, const std::string& name, int64_t materialId) {
        const String source = m_model.FindMaterialTexture(material, m_context.textureFolders.Span());
        // Without a file that can be found, the material keeps its colours and gets no texture
        // object.
        if (source.IsEmpty())
            return;
        // When embedding, the absolute name stays that of the source and the relative one is the
        // bare file name. Otherwise both are redirected to the copy.
        String file = source;
        String relative = GetFileName(source);
        if (!m_embed) {
            const String folderName = GetFileTitle(m_path) + "_textures";
            const String folder = JoinPath(GetFolderOfPath(m_path), folderName);
            if (!IsDirectory(folder))
                MakeFolder(folder);
            file = JoinPath(folder, GetFileName(source));
            relative = JoinPath(folderName, GetFileName(source));
            // The insertion comes first, so a source shared by several materials is copied once
            // per export. A failed copy is only logged: the export goes on and the node still
            // names the intended copy.
            if (m_copied.insert(std::string(source.View())).second && CopyFileContents(source, file) != 0)
                DebugLogWrite("FBX: could not copy the texture '%s'\n", source.CStr());
        }
        // Each textured material gets a texture object of its own, even where two materials use
        // the same file.
        const int64_t textureId = m_ids.Next();
        FbxNode& texture = m_objects.Add("Texture", {V::L(textureId), V::S(FbxObjectName("Texture", name)), V::S("")});
        texture.Add("Type", {V::S("TextureVideoClip")});
        texture.Add("Version", {V::I(202)});
        texture.Add("TextureName", {V::S(FbxObjectName("Texture", name))});
        FbxNode& table = texture.Add("Properties70");
        Property(table, "UseMaterial", "bool", "", {V::I(1)});
        texture.Add("Media", {V::S(FbxObjectName("Video", name))});
        texture.Add("FileName", {V::S(file.View())});
        texture.Add("RelativeFilename", {V::S(relative.View())});
        texture.Add("ModelUVTranslation", {V::D(0), V::D(0)});
        texture.Add("ModelUVScaling", {V::D(1), V::D(1)});
        texture.Add("Texture_Alpha_Source", {V::S("None")});
        texture.Add("Cropping", {V::I(0), V::I(0), V::I(0), V::I(0)});
        // Attaches the texture to the diffuse colour of the material instead of to the material as
        // a whole.
        Connect("OP", textureId, materialId, "DiffuseColor");
        if (!m_embed)
            return;
        const int64_t videoId = m_ids.Next();
        // May move the nodes in `m_objects`, so `texture` and its `table` are finished before this
        // point.
        FbxNode& video = m_objects.Add("Video", {V::L(videoId), V::S(FbxObjectName("Video", name)), V::S("Clip")});
        video.Add("Type", {V::S("Clip")});
        FbxNode& videoTable = video.Add("Properties70");
        Property(videoTable, "Path", "KString", "XRefUrl", {V::S(file.View())});
        video.Add("UseMipMap", {V::I(0)});
        video.Add("Filename", {V::S(file.View())});
        video.Add("RelativeFilename", {V::S(relative.View())});
        // Puts the image's full bytes into the tree, so they stay in memory until the scene has
        // been written.
        video.Add("Content", {V::R(ReadWholeFile(file))});
        Connect("OO", videoId, textureId);
    }

    void AddMaterials() {
        const MaterialSet used(m_surface);
        // A material must both occur in the surface and have an entry in the use count. Triangles
        // whose material is skipped here end up with the fallback in `MaterialOf`.
        for (uint32_t i = 0; i < m_model.GetMaterialCount(); ++i)
            if (used.Contains(uint16_t(i)) && m_model.materialUseCount.Exists(uint16_t(i)))
                m_materialIndex[i] = AddMaterial(m_model.At<SCMaterial>(i));
    }

    /// The FBX material of a triangle. The default material, and one that counts no use, share one more.
    int32_t MaterialOf(uint16_t value) {
        if (auto found = m_materialIndex.find(value); found != m_materialIndex.end())
            return found->second;
        // Created at the first triangle that needs it, so a surface whose triangles all find their
        // material carries no extra one.
        if (m_fallback < 0)
            m_fallback = AddMaterial(m_model.defaultMaterial);
        return m_fallback;
    }

    void AddGeometry(const std::string& name) {
        const Surface& s = m_surface;
        std::vector<double> vertices;
        vertices.reserve(size_t(s.Amount()) * 3);
        for (uint32_t i = 0; i < s.Amount(); ++i) {
            // The subtraction is done in double precision, before a reader can round the large
            // survey coordinates.
            const Point3d p = s[i] - m_placement;
            // Turns Z up into Y up by a rotation, not a mirroring, so the triangles keep their
            // winding.
            vertices.insert(vertices.end(), {p.x, p.z, -p.y});
        }
        std::vector<int32_t> polygons;
        std::vector<int32_t> materials;
        polygons.reserve(size_t(s.triangles.Amount()) * 3);
        materials.reserve(s.triangles.Amount());
        for (const Triangle& t : s.triangles) {
            // FBX marks the last corner of a polygon by its bitwise complement: the triangle 4, 7,
            // 9 is written as 4, 7, -10. The complement also works for index 0, which becomes -1,
            // where a plain minus sign would not show.
            polygons.insert(polygons.end(), {int32_t(t.points[0]), int32_t(t.points[1]), ~int32_t(t.points[2])});
            materials.push_back(MaterialOf(t.material));
        }
        std::vector<int32_t> uvIndex;
        const bool mapped = s.texCoords && !s.texCoords->IsEmpty();
        if (mapped) {
            // Texture coordinates are looked up by point index, so the corner list is reused with
            // the end marks undone: -10 becomes 9 again. This has to happen before `polygons` is
            // moved into the geometry node.
            uvIndex.reserve(polygons.size());
            for (int32_t index : polygons)
                uvIndex.push_back(index < 0 ? ~index : index);
        }
        FbxNode& geometry =
            m_objects.Add("Geometry", {V::L(m_geometryId), V::S(FbxObjectName("Geometry", name)), V::S("Mesh")});
        geometry.Add("Vertices", {V::Doubles(std::move(vertices))});
        geometry.Add("PolygonVertexIndex", {V::Ints(std::move(polygons))});
        geometry.Add("GeometryVersion", {V::I(124)});
        // Kept apart until the end, because it is filled in turn with `geometry`, whose growing
        // list of children could move it.
        FbxNode layer{"Layer", {V::I(0)}, {}};
        layer.Add("Version", {V::I(100)});
        if (mapped) {
            std::vector<double> uv;
            uv.reserve(size_t(s.texCoords->Amount()) * 2);
            for (const Surface::TexCoord& c : *s.texCoords)
                uv.insert(uv.end(), {double(c.u), double(c.v)});
            FbxNode& element = geometry.Add("LayerElementUV", {V::I(0)});
            element.Add("Version", {V::I(101)});
            element.Add("Name", {V::S("DiffuseUV")});
            element.Add("MappingInformationType", {V::S("ByPolygonVertex")});
            // The UV table holds one pair per texture coordinate, and `UVIndex` picks one for each
            // triangle corner.
            element.Add("ReferenceInformationType", {V::S("IndexToDirect")});
            element.Add("UV", {V::Doubles(std::move(uv))});
            element.Add("UVIndex", {V::Ints(std::move(uvIndex))});
            FbxNode& entry = layer.Add("LayerElement");
            entry.Add("Type", {V::S("LayerElementUV")});
            entry.Add("TypedIndex", {V::I(0)});
        }
        FbxNode& element = geometry.Add("LayerElementMaterial", {V::I(0)});
        element.Add("Version", {V::I(101)});
        element.Add("Name", {V::S("")});
        // One entry per triangle, in the order of the polygons above, each a position among the
        // model's connected materials.
        element.Add("MappingInformationType", {V::S("ByPolygon")});
        element.Add("ReferenceInformationType", {V::S("IndexToDirect")});
        element.Add("Materials", {V::Ints(std::move(materials))});
        FbxNode& entry = layer.Add("LayerElement");
        entry.Add("Type", {V::S("LayerElementMaterial")});
        entry.Add("TypedIndex", {V::I(0)});
        geometry.children.push_back(std::move(layer));
    }

    const Surface& m_surface;
    const SCFile& m_model;
    // The path is copied, while the surface, model and context are held by reference and must
    // outlive the builder.
    std::string m_path;
    const ExportContext& m_context;
    bool m_embed;
    Ids m_ids;
    int64_t m_modelId = 0;
    int64_t m_geometryId = 0;
    Point3d m_placement;
    FbxNode m_objects{"Objects", {}, {}};
    FbxNode m_connections{"Connections", {}, {}};
    std::vector<int64_t> m_materialIds;
    // Maps a material's index in the model to its position in `m_materialIds`.
    std::map<uint32_t, int32_t> m_materialIndex;
    int32_t m_fallback = -1;
    // Source paths for which a copy has been tried, whether or not it succeeded.
    std::set<std::string> m_copied;
};

} // namespace

Array<String> ListFbxWriterFormats() {
    Array<String> formats;
    formats.Append(String("FBX binary (*.fbx)"));
    formats.Append(String("FBX ascii (*.fbx)"));
    return formats;
}

FbxSettings& CurrentFbxSettings() {
    static FbxSettings settings;
    return settings;
}

bool ConfigureFbxExport(int format, bool embed) {
    FbxSettings& settings = CurrentFbxSettings();
    // Stored unchecked; `ExportFbx` replaces a number outside the list by the text writer. In that
    // case the log below marks no format as selected.
    settings.writerFormat = format;
    const Array<String> formats = ListFbxWriterFormats();
    for (uint32_t k = 0; k < formats.Amount(); ++k)
        DebugLogWrite(int(k) == format ? "FBX: format supported: %s <- selected\n" : "FBX: format supported: %s\n",
                      formats[k].CStr());
    settings.embedTextures = embed;
    DebugLogWrite("FBX: embedding flag: %s\n", embed ? "True" : "False");
    return true;
}

void AskFbxExportOptions(bool ask) {
    FbxSettings& settings = CurrentFbxSettings();
    // The defaults are restored even when nothing is asked, so choices from an earlier export do
    // not carry over.
    settings.writerFormat = kBinaryWriter;
    settings.embedTextures = false;
    if (!ask)
        return;
    ListQuestion question;
    question.title = "FBX " + LowerAscii(Tr("File"));
    for (const String& format : ListFbxWriterFormats())
        question.entries.emplace_back(format.View());
    // Nothing chosen leaves a number that names no writer, which takes the text writer.
    settings.writerFormat =
        Prompts::Current().AskList(question) && !question.selected.empty() ? int(question.selected.back()) : -1;
    const String text = String::Formatted(Tr("Embed textures into %s file ?"), "FBX");
    settings.embedTextures =
        TitledMessageBox(text, std::string(Tr("Export textures")) + "...", BoxStyle::YesNo) == BoxResult::Yes;
}

bool ExportFbx(const Surface& surface, std::string_view path, const ExportContext& context, String* error) {
    // Only a surface with neither triangles nor points is refused; points alone are still
    // exported.
    if (surface.triangles.IsEmpty() && surface.IsEmpty()) {
        if (error)
            *error = Tr(kNothingSelected);
        return false;
    }
    const FbxSettings& settings = CurrentFbxSettings();
    int format = settings.writerFormat;
    // Corrects the local copy only and leaves the shared settings as they are.
    if (format < 0 || format >= int(ListFbxWriterFormats().Amount()))
        format = kTextWriter;
    // Opened before the scene is built, because building may create a folder and copy textures. A
    // target that cannot be opened ends the export without those side effects.
    ExportFile out(path, FileMode::Binary);
    if (!out.Open(error))
        return false;
    {
        const std::vector<FbxNode> scene =
            SceneBuilder(surface, *context.model, path, context, settings.embedTextures).Build();
        // Holds a reference to `out`, so it must not outlive the file object.
        const FbxSink sink = [&out](std::string_view bytes) { out << bytes; };
        if (format == kBinaryWriter)
            WriteFbxBinary(scene, sink);
        else
            WriteFbxText(scene, sink);
    }
    // The result of the export is that of the commit, which also receives `error` for its message.
    return out.Commit(error);
}

} // namespace ZanLib
