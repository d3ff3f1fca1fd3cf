// The old line-oriented text format: a ground surface followed by meshes, with colours and textures on the faces.

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "Platform/File.h"
#include "Sc/Model/Color.h"
#include "Sc/Model/File/ModelFile.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZanLib {
namespace {

// A longer line is cut to this length, but Next still steps past its real end, so the rest is
// dropped and not read as a line of its own.
constexpr size_t kLineLength = 999;
constexpr int kMaxCount = 1000000;

/// The lines of the file, without their ends; a CR before the LF goes too.
class Lines {
public:
    // Keeps a reference, so the text must outlive the reader.
    explicit Lines(const std::string& text) : m_text(text) {}

    // Gives nullopt once the text is used up. A last line without LF still counts, and an LF at
    // the very end opens no further line: "a\nb" and "a\nb\n" both give two lines.
    std::optional<std::string> Next() {
        if (m_at >= m_text.size())
            return std::nullopt;
        size_t end = m_text.find('\n', m_at);
        if (end == std::string::npos)
            end = m_text.size();
        std::string line = m_text.substr(m_at, std::min(end - m_at, kLineLength));
        m_at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

private:
    const std::string& m_text;
    size_t m_at = 0;
};

/// Splits at every blank and tab; a separator at the start, or after another, gives an empty token.
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens(1);
    for (char c : text) {
        if (c == ' ' || c == '\t')
            tokens.emplace_back();
        else
            tokens.back().push_back(c);
    }
    return tokens;
}

/// An object as the file gives it: points, and triangles as three corners (three times the point index) and a
/// material.
struct TextObject {
    std::vector<Point3d> points;
    // Runs parallel to `points`, as `texCoords` does; 0 means that the point brings no colour.
    std::vector<uint32_t> colorCodes;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<MeshTriangle> triangles;
    bool anyTexCoords = false;
};

/// Finds the materials of faces by texture name and by colour; a new material joins the maps, so that the last
/// match wins as when searching the block from its start.
class MaterialFinder {
public:
    // Takes in the materials that the model already has, so any that faces should find must be
    // added before the finder is made.
    explicit MaterialFinder(SCFile& model) : m_model(model) {
        for (uint32_t i = 0; i < model.GetMaterialCount(); ++i)
            Note(model.At<SCMaterial>(i), int32_t(i));
    }

    // The colour and `textured` count only when a new material is made; a found one keeps its own.
    // Case is ignored, so "Wall.tga" finds "wall.tga".
    int32_t ForTexture(const std::string& name, const ColorBytes& color, bool textured) {
        if (const auto found = m_byTexture.find(AsciiLowered(name)); found != m_byTexture.end())
            return found->second;
        return Add(name, color, textured);
    }
    int32_t ForColor(const ColorBytes& color, bool textured) {
        if (const auto found = m_byColor.find(color); found != m_byColor.end())
            return found->second;
        return Add("", color, textured);
    }

private:
    // A textured material is entered under its colour too, so a search by colour can return one
    // that has a texture.
    void Note(const SCMaterial& material, int32_t index) {
        if (!material.fileName.IsEmpty())
            m_byTexture[AsciiLowered(material.fileName.View())] = index;
        m_byColor[material.color] = index;
    }
    int32_t Add(const std::string& name, const ColorBytes& color, bool textured) {
        SCMaterial& material = m_model.Add<SCMaterial>();
        material.name = String(std::string_view(name));
        material.fileName = String(std::string_view(name));
        material.color = material.ambient = material.diffuse = material.specular = material.emission = color;
        // The size is settled by the object that first needs the material; later objects share it
        // as it is.
        material.defaultWidth = material.defaultHeight = textured ? 1 : 6;
        const auto index = int32_t(m_model.GetMaterialCount() - 1);
        Note(material, index);
        return index;
    }

    SCFile& m_model;
    std::map<std::string, int32_t> m_byTexture;
    std::map<ColorBytes, int32_t> m_byColor;
};

ColorBytes ColorOfToken(const std::string& token) {
    // Pads short codes on the right, so that the digits given stay the high ones: "0xff8040"
    // becomes "0xff804000", the layout that point colours are shifted into as well.
    const std::string padded = (token + "00000000").substr(0, 10);
    return UIntToBytes(uint32_t(std::strtoul(padded.c_str(), nullptr, 16)), true);
}

/// The material of a face from the tokens of its line, or -1.
int32_t FaceMaterial(const std::vector<std::string>& tokens, const TextObject& object, MaterialFinder& materials,
                     ColorBytes& lastColor, SCFile& model) {
    std::optional<std::string> texture;
    std::optional<ColorBytes> color;
    // The text starts with the separator after the corner count, so " 0 1 2 0xff8040" gives an
    // empty tokens[0], the corners in 1 to 3 and the colour in 4. Texture and colour reset each
    // other, so the last one on the line wins.
    for (size_t i = 3; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token.size() > 7 && AsciiLowered(token.substr(0, 3)) == "_s_") {
            std::string name = token.substr(3);
            // The replacement is as long as what it replaces, so the search can go on four
            // characters later: "_s_wall.rgb" names the texture "wall.tga".
            for (size_t rgb = name.find(".rgb"); rgb != std::string::npos; rgb = name.find(".rgb", rgb + 4))
                name.replace(rgb, 4, ".tga");
            texture = name;
            color.reset();
        } else if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
            // `lastColor` outlives the face: a later textured face without a colour of its own
            // passes it on to the material made for its texture.
            color = lastColor = ColorOfToken(token);
            texture.reset();
        }
    }
    // A coloured first point wins over a colour token.
    if (!texture && tokens.size() >= 2) {
        const long point = std::strtol(tokens[1].c_str(), nullptr, 0);
        if (point >= 0 && size_t(point) < object.points.size() && object.colorCodes[size_t(point)] != 0)
            color = lastColor = UIntToBytes(object.colorCodes[size_t(point)], true);
    }
    int32_t material = kNoMaterial;
    if (texture)
        material = materials.ForTexture(*texture, lastColor, object.anyTexCoords);
    else if (color)
        material = materials.ForColor(*color, object.anyTexCoords);
    // The use count takes 16 bits, in which -1 would turn into 65535, so a face without a material
    // must not get there.
    if (material != kNoMaterial)
        model.IncMaterialUseCount(uint16_t(material));
    return material;
}

/// False at the end of the file, or for an object that breaks the format.
bool ReadObject(Lines& lines, SCFile& model, MaterialFinder& materials, TextObject& object, bool& ended) {
    // Tells the two kinds of false apart: `ended` is set only when nothing but blank lines was
    // left, and the caller warns about the other kind. After false the object may be half filled
    // and must be dropped.
    ended = false;
    std::optional<std::string> header = lines.Next();
    while (header && header->find_first_not_of(" \t") == std::string::npos)
        header = lines.Next();
    if (!header) {
        ended = true;
        return false;
    }
    char word[64] = {};
    int count = 0;
    if (std::sscanf(header->c_str(), "%63s %d", word, &count) != 2 || count < 1 || count > kMaxCount)
        return false;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> line = lines.Next();
        if (!line)
            return false;
        float a = 0, b = 0, c = 0, u = 0, v = 0;
        unsigned colorCode = 0;
        char w1[11] = {}, w2[3] = {}, w3[6] = {};
        // The count of fields read tells what the point has: three for the position, five with a
        // colour, nine with texture coordinates. The widths leave room for the closing zero in
        // each buffer; the three words are read only to get past them.
        const int fields =
            std::sscanf(line->c_str(), "%f %f %f %10s %x %2s %5s %f %f", &a, &b, &c, w1, &colorCode, w2, w3, &u, &v);
        if (fields < 3)
            return false;
        // Swaps the axes: the file's third number becomes y and its negated second one z, so "1 2
        // 3" gives (1, 3, -2).
        object.points.push_back({a, c, -double(b)});
        object.colorCodes.push_back(fields >= 5 ? colorCode << 8 : 0);
        const bool textured = fields == 9;
        object.anyTexCoords = object.anyTexCoords || textured;
        object.texCoords.push_back(textured ? std::array<float, 2>{u, v}
                                            : std::array<float, 2>{SCPoint::kUnsetTexCoord, SCPoint::kUnsetTexCoord});
    }
    const std::optional<std::string> faceLine = lines.Next();
    int faces = 0;
    if (!faceLine || std::sscanf(faceLine->c_str(), "%d", &faces) != 1 || faces < 0 || faces > kMaxCount)
        return false;
    // With no faces, the line after the count still belongs to the object and is dropped whatever
    // it holds; a header directly below the 0 would be lost.
    if (faces == 0)
        lines.Next();
    ColorBytes lastColor{};
    for (int f = 0; f < faces; ++f) {
        const std::optional<std::string> line = lines.Next();
        if (!line)
            return false;
        char* rest = nullptr;
        const long corners = std::strtol(line->c_str(), &rest, 10);
        const std::vector<std::string> tokens = Tokens(rest);
        int index[4] = {};
        // The corners are read with %i, which takes hex and octal prefixes too, while the corner
        // count before them is plain decimal.
        const bool triangle = corners == 3 && std::sscanf(rest, "%i   %i %i", &index[0], &index[1], &index[2]) == 3;
        const bool quad =
            corners == 4 && std::sscanf(rest, "%i %i %i %i", &index[0], &index[1], &index[2], &index[3]) == 4;
        if ((corners == 3 && !triangle) || (corners == 4 && !quad))
            return false;
        // Faces with other corner counts, and lines without a number, are left out but still use
        // up one of the announced faces.
        if (!triangle && !quad)
            continue;
        // Must come before the indices are used: the triangles made below are later taken as
        // indices into the points without another check.
        for (int k = 0; k < corners; ++k)
            if (index[k] < 0 || index[k] >= count)
                return false;
        // Called once for each kept face, so a quad adds one to the material's use count although
        // it becomes two triangles.
        const int32_t material = FaceMaterial(tokens, object, materials, lastColor, model);
        const auto add = [&](int p0, int p1, int p2) {
            object.triangles.push_back(MeshTriangle::FromIndices(uint32_t(p0), uint32_t(p1), uint32_t(p2), material));
        };
        // A quad is split along the diagonal from its first corner: 0 1 2 3 gives 0 1 2 and 0 2 3,
        // which keeps the order of the corners.
        add(index[0], index[1], index[2]);
        if (quad)
            add(index[0], index[2], index[3]);
    }
    return true;
}

void AddSurface(SCFile& model, const TextObject& object) {
    // The object's triangles count points from 0, so their corners are moved up by this; corner 2
    // becomes 12 when the model had 10 points. It needs AddPoint to hand out consecutive indices
    // from here on.
    const uint32_t first = model.Count<SCPoint>();
    BoundingBox box;
    for (size_t i = 0; i < object.points.size(); ++i) {
        SCPoint& point = model.At<SCPoint>(model.AddPoint(object.points[i]));
        point.u = object.texCoords[i][0];
        point.v = object.texCoords[i][1];
        box.Include(object.points[i]);
    }
    model.SetBounds(box);
    for (const MeshTriangle& t : object.triangles)
        model.Add<SCTriangle>(first + t.PointIndex(0), first + t.PointIndex(1), first + t.PointIndex(2), t.material);
}

void AddMesh(SCFile& model, TextObject& object) {
    auto mesh = std::make_unique<SCMesh>();
    mesh->points = std::move(object.points);
    mesh->triangles = std::move(object.triangles);
    // When AddTexBoardFromMesh reports success, the mesh is let go here and not added. It is asked
    // while the points still have their full coordinates.
    if (mesh->points.empty() || model.AddTexBoardFromMesh(*mesh))
        return;
    mesh->flags = MeshFlag::Placed;
    // The first point becomes the position and the others are stored relative to it: (10, 5, 0)
    // and (12, 5, 0) turn into (0, 0, 0) and (2, 0, 0). The loop must subtract this copy, as it
    // sets the first point itself to zero.
    mesh->position = mesh->points.front();
    for (Point3d& point : mesh->points)
        point = point - mesh->position;
    model.Append(std::move(mesh));
}

// A size of 0 leaves the default width and height of a new material as they are.
void AddImportMaterial(SCFile& model, const char* name, const char* texture, double size) {
    SCMaterial& material = model.Add<SCMaterial>();
    material.name = name;
    material.fileName = texture;
    material.color = material.ambient = material.specular = UIntToBytes(0xEEEEEEEE, true);
    if (size > 0)
        material.defaultWidth = material.defaultHeight = size;
}

} // namespace

bool AskToImportLegacyText() {
    const BoxResult answer = TitledMessageBox(
        "This is a highly desperate attempt, and will\npropably turn you into a bearded elf.\nAre you sure you want to "
        "continue?",
        "Please turn back while you still can",
        BoxStyle::AbortRetryIgnore | BoxStyle::IconExclamation | BoxStyle::TaskModal);
    if (answer == BoxResult::Abort)
        return false;
    // Retry and Ignore both go ahead; Cancel does so only in an unattended run.
    return answer != BoxResult::Cancel || RunMode::Current().IsUnattended();
}

// Reads the surface first, then meshes until the text ends. The model is cleared before the first
// check, so after false its former content is gone, even when the file could not be read.
bool ImportLegacyTextModel(SCFile& model, std::string_view path) {
    const std::optional<std::string> text = ReadBinaryFile(path);
    model.Clear();
    if (!text || text->empty())
        return false;
    Lines lines(*text);
    const std::optional<std::string> first = lines.Next();
    if (!first || *first != "nff")
        return false;
    for (int skipped = 0; skipped < 3; ++skipped)
        if (!lines.Next())
            return false;
    // Both must be in the model before the finder is made, or faces naming these textures would
    // get second materials.
    AddImportMaterial(model, "Sky", "Sky02", 0);
    AddImportMaterial(model, "S_maasto", "ground02", 30.0);
    MaterialFinder materials(model);
    bool ended = false;
    TextObject surface;
    if (!ReadObject(lines, model, materials, surface, ended))
        return false;
    AddSurface(model, surface);
    // Only the surface is required. A malformed later object ends the loop with a warning, and the
    // import still succeeds with what came before it.
    for (int number = 1;; ++number) {
        TextObject object;
        if (!ReadObject(lines, model, materials, object, ended)) {
            // The path is a view without a closing zero, hence the printed length.
            if (!ended)
                DebugLogWrite("Warning: object %d of \"%.*s\" is malformed; the import ends before it\n", number,
                              int(path.size()), path.data());
            break;
        }
        AddMesh(model, object);
    }
    // Built for the surface as read, and again further down because simplifying may change the
    // points and triangles that the lists describe.
    model.BuildPointTriangleLists();
    model.SimplifySurface(Settings().GetDouble("optimization.surface_simplify_threshold"),
                          Settings().GetDouble("optimization.surface_simplify_z_correction"));
    model.CalculateNormals();
    model.BuildPointTriangleLists();
    PrepareModel(model);
    FinishGroups(model);
    return true;
}

} // namespace ZanLib
