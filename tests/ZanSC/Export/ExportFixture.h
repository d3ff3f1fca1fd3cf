#pragma once

#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/TempFolder.h"
#include "ZanSC/Export/ExportOptions.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZanLib::Testing {

/// Model A: origin (5000, 7000, 0) and one ground triangle (10, 20, 1), (11, 20, 2), (10, 21, 3) of a material
/// whose texture repeats every 20 by 10 metres.
class ExportFixture : public ::testing::Test {
protected:
    ExportFixture() {
        model.header.origin = {5000, 7000, 0};
        model.AddPoint({10, 20, 1});
        model.AddPoint({11, 20, 2});
        model.AddPoint({10, 21, 3});
        SCMaterial& road = model.Add<SCMaterial>();
        road.name = "road";
        road.defaultWidth = 20;
        road.defaultHeight = 10;
        model.Add<SCTriangle>(0u, 1u, 2u, 0);
        model.IncMaterialUseCount(0);
        context.model = &model;
        context.modelPath = "site/A.sc";
        context.programVersion = "sc-viewer 7.1";
        ExportOptions::Global().Reset();
        ExportOptions::Global().origin = {};
        ExportCommand::Global() = {};
    }
    ~ExportFixture() override {
        ExportOptions::Global().Reset();
        ExportCommand::Global() = {};
    }

    /// Gives the road material the image "Road.JPG" of the folder.
    std::string AddRoadTexture() {
        const std::string image = folder.Write("maps/Road.JPG", std::string("\xff\xd8\xff\xe0 not much of a jpeg", 24));
        SCMaterial& road = model.At<SCMaterial>(0);
        road.fileName = "Road.JPG";
        road.texture.state = TextureState::Own;
        context.textureFolders.Append(String(folder / "maps"));
        return image;
    }

    /// Adds a ground triangle of `material` over three new points.
    void AddTriangle(Point3d a, Point3d b, Point3d c, int32_t material) {
        const uint32_t first = model.AddPoint(a);
        model.AddPoint(b);
        model.AddPoint(c);
        model.Add<SCTriangle>(first, first + 1, first + 2, material);
    }

    SCFile model;
    ExportContext context;
    TempFolder folder;
};

/// Whether the text is well-formed XML; `error` tells why not.
inline bool IsWellFormedXml(const std::string& text, std::string* error = nullptr) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool good = XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_OK;
    if (!good && error)
        *error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                 std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return good;
}

/// What an outside importer finds in a file, with the nodes' transforms applied.
struct ImportedScene {
    bool loaded = false;
    std::string error;
    unsigned triangles = 0;
    aiVector3D low{1e30f, 1e30f, 1e30f};
    aiVector3D high{-1e30f, -1e30f, -1e30f};
    std::vector<std::string> textures; ///< The diffuse texture of every material that has one.
    unsigned embeddedTextures = 0;
};

inline ImportedScene Import(const std::string& path) {
    Assimp::Importer importer;
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    const aiScene* scene = importer.ReadFile(path, aiProcess_PreTransformVertices);
    ImportedScene result;
    if (!scene) {
        result.error = importer.GetErrorString();
        return result;
    }
    result.loaded = true;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        for (unsigned f = 0; f < mesh.mNumFaces; ++f)
            result.triangles += mesh.mFaces[f].mNumIndices == 3 ? 1 : 0;
        for (unsigned v = 0; v < mesh.mNumVertices; ++v)
            for (int k = 0; k < 3; ++k) {
                result.low[k] = std::min(result.low[k], mesh.mVertices[v][k]);
                result.high[k] = std::max(result.high[k], mesh.mVertices[v][k]);
            }
    }
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        aiString texture;
        if (scene->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
            result.textures.emplace_back(texture.C_Str());
    }
    result.embeddedTextures = scene->mNumTextures;
    return result;
}

/// Checks the triangle count and the bounds in x, in y and the top in z, where the test model's two triangles lie.
inline void ExpectSample(const ImportedScene& scene, aiVector3D low, aiVector3D high) {
    ASSERT_TRUE(scene.loaded) << scene.error;
    EXPECT_EQ(scene.triangles, 2u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(scene.low[k], low[k]) << "axis " << k;
        EXPECT_FLOAT_EQ(scene.high[k], high[k]) << "axis " << k;
    }
}

/// The lines of a text, without their ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start - (end > start && text[end - 1] == '\r' ? 1 : 0)));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

inline bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& candidate : Lines(text))
        if (candidate == line)
            return true;
    return false;
}

} // namespace ZanLib::Testing
