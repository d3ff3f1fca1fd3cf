/*
 * Writes a surface as an OBJ file with an MTL library beside it. `WriteObjFiles` checks the input,
 * opens both files, lets `WriteMtl` describe the used materials and gather their textures, then
 * lets `WriteObj` write points, normals, texture coordinates and faces. The two files are tied by
 * the library's name and by material names, which both must convert to UTF-8 in the same way.
 * `ExportObjToFile` is the entry that takes a single path and copies the textures.
 */
#include "General/DebugLog.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CodePage.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/MaterialSet.h"
#include "ZanSC/Export/SurfaceNormals.h"
#include "ZanSC/Export/Writers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

namespace ZanLib {

namespace {

/// A plain colour that the view shows as a texture of one pixel keeps its colours.
bool IsTextured(const SCMaterial& material) {
    // A file name alone is enough, even when the texture's state is `None`; a solid colour
    // overrules both.
    return !material.texture.solidColor &&
           (material.texture.state != TextureState::None || !material.fileName.IsEmpty());
}

void WriteObj(ExportFile& out, Surface& surface, const SCFile& model, std::string_view objName,
              std::string_view mtlName) {
    out << "# " << objName << "\n#\n\n\ng model\nmtllib " << mtlName << "\n\n";
    for (uint32_t i = 0; i < surface.Amount(); ++i) {
        const Point3d& p = surface[i];
        out << "v  ";
        out.Fixed(p.x) << "  ";
        out.Fixed(p.y) << "  ";
        out.Fixed(p.z) << '\n';
    }
    out << '\n';
    // Maps each point to itself, so the result keeps one normal per point, as the shared index in
    // the faces requires.
    const auto same = [](uint32_t point) { return point; };
    // `Amount() - 1` on an empty list would wrap around. Without triangles there is nothing to
    // derive normals from, so each point gets one that points straight up.
    const uint32_t last = surface.triangles.IsEmpty() ? 0 : surface.triangles.Amount() - 1;
    const std::vector<Point3d> normals = surface.triangles.IsEmpty()
                                             ? std::vector<Point3d>(surface.Amount(), Point3d(0, 0, 1))
                                             : SmoothVertexNormals(surface, 0, last, surface.Amount(), same);
    for (const Point3d& n : normals) {
        out << "vn  ";
        out.Fixed(n.x) << "  ";
        out.Fixed(n.y) << "  ";
        out.Fixed(n.z) << '\n';
    }
    out << '\n';
    // `texCoords` may be null as well as empty; in both cases the section is left out.
    if (surface.texCoords && !surface.texCoords->IsEmpty()) {
        for (const Surface::TexCoord& uv : *surface.texCoords) {
            out << "vt  ";
            out.Fixed(uv.u) << "  ";
            out.Fixed(uv.v) << '\n';
        }
        out << '\n';
    }
    // Materials are compared by address, and null makes the first triangle write its name.
    // Triangles keep their order, so the sequence A, A, B, A gives three "usemtl" lines.
    const SCMaterial* previous = nullptr;
    for (const Triangle& t : surface.triangles) {
        const SCMaterial& material = model.GetMaterial(t.material);
        if (&material != previous)
            out << "usemtl " << Windows1252ToUtf8(material.name.View()) << '\n';
        previous = &material;
        // OBJ counts from 1: the points 0,1,2 become "1/1/1 2/2/2 3/3/3".
        const uint32_t i = t.points[0] + 1;
        const uint32_t j = t.points[1] + 1;
        const uint32_t k = t.points[2] + 1;
        // A triangle that uses a point twice has no area and is dropped. Its material has been
        // noted by then, so `previous` still matches the last "usemtl" written.
        if (i == j || j == k || i == k)
            continue;
        out << "f ";
        for (uint32_t index : {i, j, k}) {
            out << ' ';
            out.Int(index) << '/';
            out.Int(index) << '/';
            out.Int(index);
        }
        out << '\n';
    }
}

/// The library of the materials that the faces use, the default material first. Copies each texture once into
/// `textureFolder` when that is given, names it as `referencePrefix` + its file name, and lists it in `textures`.
void WriteMtl(ExportFile& out, const Surface& surface, const SCFile& model, std::string_view mtlName,
              const String& textureFolder, std::string_view referencePrefix, const ExportContext& context,
              std::vector<String>& textures) {
    const MaterialSet used(surface);
    std::set<std::string> copied;
    out << "# " << mtlName << '\n';
    const int count = int(model.GetMaterialCount());
    // Starts at -1, which becomes the key 65535 as a 16-bit value, the default material's; the
    // numbered materials follow from 0.
    for (int m = -1; m < count; ++m) {
        const auto key = uint16_t(m);
        if (!used.Contains(key))
            continue;
        SCMaterial& material = model.GetMaterial(key);
        const bool textured = IsTextured(material);
        const ColorBytes white = {255, 255, 255, 255};
        out << "\nnewmtl " << Windows1252ToUtf8(material.name.View()) << '\n';
        // Viewers commonly multiply the texture by the diffuse colour, so a textured material gets
        // white to show its image untinted. The specular colour is kept.
        out << "Ka " << ColorToString(textured ? white : material.ambient, ' ').View() << '\n';
        out << "Kd " << ColorToString(textured ? white : material.diffuse, ' ').View() << '\n';
        out << "Ks " << ColorToString(material.specular, ' ').View() << '\n';
        out << "d ";
        // OBJ stores opacity, the reverse of transparency: 0 gives 1, 51 gives 0.8 and 255 gives
        // 0.
        out.Fixed(1.0 - material.transparency / 255.0) << "\nNs ";
        out.Fixed(material.shininess / 255.0) << "\nillum 2\n";
        if (!textured || !model.materialUseCount.Exists(key))
            continue;
        const String file = model.FindMaterialTexture(material, context.textureFolders.Span());
        if (file.IsEmpty())
            continue;
        const String name = GetFileName(file);
        // The set is keyed by full path. A second material with the same file copies and lists
        // nothing, but still gets its own "map_Kd" line below.
        if (copied.insert(std::string(file.View())).second) {
            textures.push_back(file);
            // A failed copy is only logged: the export goes on, and the texture stays listed and
            // referenced.
            if (!textureFolder.IsEmpty() && CopyFileContents(file, JoinPath(textureFolder, name)) != 0)
                DebugLogWrite("OBJ: could not copy the texture '%s'\n", file.CStr());
        }
        ExportOptions::Global().CollectTextureFile(file);
        out << "map_Kd " << referencePrefix << name << '\n';
    }
}

} // namespace

bool WriteObjFiles(Surface& surface, std::string_view folder, std::string_view base, bool copyTextures,
                   const ExportContext& context, std::vector<String>& textures, String* error) {
    if (surface.triangles.IsEmpty() && surface.IsEmpty()) {
        if (error)
            *error = Tr(kNothingSelected);
        return false;
    }
    const SCFile& model = *context.model;
    const String objPath = JoinPath(folder, String(base) + ".obj");
    const String mtlName = String(base) + ".mtl";
    const String textureFolder = copyTextures ? JoinPath(folder, "_textures") : String();
    // The target folder must exist already; only "_textures" inside it is created. The message
    // names the OBJ that could not have been opened.
    if (!IsDirectory(folder)) {
        if (error)
            error->Format("Could not open file '%s': %s", objPath.CStr(), SystemErrorText(ENOENT).CStr());
        return false;
    }
    if (copyTextures && !IsDirectory(textureFolder))
        MakeFolder(textureFolder);
    ExportFile mtl(JoinPath(folder, mtlName), FileMode::Text);
    ExportFile obj(objPath, FileMode::Text);
    // Both files must open before either gets any content.
    if (!mtl.Open(error) || !obj.Open(error))
        return false;
    // The prefix has to match the folder the textures are copied to; without copying, the library
    // holds bare file names.
    WriteMtl(mtl, surface, model, mtlName, textureFolder, copyTextures ? "_textures/" : "", context, textures);
    WriteObj(obj, surface, model, GetFileName(objPath), mtlName);
    // If the OBJ cannot be committed, the MTL's `Commit` is not called.
    return obj.Commit(error) && mtl.Commit(error);
}

// For "site.obj" this writes "site.obj" and "site.mtl" side by side. The origin is not used, so
// points keep the surface's own coordinates, and the list of textures is dropped.
bool ExportObjToFile(Surface& surface, std::string_view path, const Point3d* /*origin*/, const ExportContext& context,
                     String* error) {
    std::vector<String> textures;
    return WriteObjFiles(surface, GetFolderOfPath(path), GetFileTitle(path), true, context, textures, error);
}

} // namespace ZanLib
