#pragma once

#include "DataStruct/StringHash.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SCBlock.h"
#include "Sc/Model/SCHeader.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace ZanLib {

class ModelBundle;
class ModelIndex;
class ModelReader;
class ModelWriter;
struct ModelWriteFilter;
class SCGroup;
class SCMesh;
class SCTriangle;

/// A model in memory: one block of objects for each type, and the means to find them by place. No slot of a block is
/// null. A const model keeps its blocks as they are, but its objects can still be changed. Main thread only.
///
///     for (SCMesh& mesh : model.Objects<SCMesh>())
///         box.Include(mesh.GetBounds(model));
class SCFile {
public:
    SCFile();
    ~SCFile();
    SCFile(const SCFile&) = delete;
    SCFile& operator=(const SCFile&) = delete;

    /// The current model, on which the whole program works. It is made empty on first use.
    [[nodiscard]] static SCFile& Default();
    /// Null while there is no current model.
    [[nodiscard]] static SCFile* Current();
    /// Deletes the current model.
    static void DestroyDefault();
    [[nodiscard]] bool IsCurrent() const { return this == Current(); }

    /// Empties the blocks and drops the trees. Of the current model, the `ModelObserver`s hear first.
    void Clear(bool deleteObjects = true);

    // Model files (File/)

    /// Reads a model file, gzip or plain, in place of the model, and prepares it. A "file://" before the path is
    /// dropped. False, after a message, for a file that cannot be read; the blocks read before a failure stay.
    bool Read(std::string_view name);
    /// The same from data in memory, such as a bundle member or a download; gzip data is inflated.
    bool ReadBytes(std::string_view bytes);
    bool Read(ModelReader& in);

    /// Writes the model, or what `filter` takes of it, as a gzip file of the newest version, which replaces the
    /// file only when the whole write succeeds. Gives the uncompressed bytes written, 0 on failure.
    uint64_t Write(std::string_view fileName, const ModelWriteFilter* filter = nullptr);
    uint64_t Write(ModelWriter& out, const ModelWriteFilter* filter = nullptr);

    // Bundles (File/BundleLoading.cpp). The archive stays open while the model has it in `bundle`.

    /// Reads the first ".sc" member of a ".zip" or ".scz" archive, with the bundle password for the latter, and the
    /// viewer settings that the archive carries. False, after a message, when the model cannot be read.
    bool OpenModelBundle(std::string_view name);
    bool CloseModelBundle();
    /// The bytes of the first member that `test` takes, and its name.
    [[nodiscard]] std::optional<std::string> GetBundleMember(const std::function<bool(std::string_view name)>& test,
                                                             std::string* memberName = nullptr) const;
    /// The image whose file name, in any folder of the archive, matches `pattern` (as "brick.*").
    [[nodiscard]] std::optional<std::string> LoadTextureFromBundle(std::string_view pattern,
                                                                   std::string* memberName = nullptr) const;
    /// The same image written into a private folder that lasts as long as the bundle: the path of that file.
    [[nodiscard]] std::optional<std::string> ExtractTextureFromBundle(std::string_view pattern,
                                                                      std::string* memberName = nullptr) const;
    bool LoadViewerIniFromBundle();
    /// These write the members into a temporary folder once for the process, and give the folder or the file.
    bool ExtractViewpointPalette(std::string& folder) const;
    bool ExtractSounds(std::string& folder) const;
    bool LoadHelpFileFromBundle(std::string_view language, std::string& path) const;
    /// Makes the viewer's settings find the sound files of the bundle: their folder becomes "paths.sounds". False,
    /// with the settings as they were, when the bundle carries no sound files.
    bool UseBundleSounds() const;

    // Textures (File/TextureLookup.cpp, File/TextureLoading.cpp). Every caller that turns a texture name into a file
    // or an image goes through these, so that one rule serves the view, the exports, packages and the editors.

    /// Where a texture is looked for: the texture folders of the current style, those that are relative taken beside
    /// each of the model's files. A bundle's model has none: its textures come with it.
    [[nodiscard]] Array<String> GetTextureSearchFolders() const;
    /// The image file of a texture name: the member of the model's bundle of that file name, with any extension
    /// (written into the bundle's private folder); else an absolute name that exists as it stands; else the first
    /// found along `folders` (`FindTextureInPaths`); else a relative name from the working folder. Empty when there
    /// is none. The path has the file's own spelling.
    [[nodiscard]] String FindTexture(std::string_view name, std::span<const String> folders) const;
    [[nodiscard]] String FindTexture(std::string_view name) const;
    /// `FindTexture` for the material's texture file name, kept in its `textureFilePath` while that file exists.
    /// Empty for a material without a file name.
    [[nodiscard]] String FindMaterialTexture(SCMaterial& material, std::span<const String> folders) const;
    [[nodiscard]] String FindMaterialTexture(SCMaterial& material) const;

    /// Loads the material's texture: a plain colour of its ambient colour without a file name; else, with `reuse`
    /// and without `forceReload`, that of a loaded material of the same file name and transparency; else the image
    /// that `FindMaterialTexture` finds along `folders` (by default `GetTextureSearchFolders`). Those that shared the
    /// material's old texture take its new one. False when the image is found nowhere or cannot be read, which
    /// `showMessage` also shows.
    bool OpenTextureFile(SCMaterial& material, bool forceReload, bool reuse, bool showMessage);
    bool OpenTextureFile(SCMaterial& material, bool forceReload, bool reuse, bool showMessage,
                         std::span<const String> folders);
    /// `OpenTextureFile` along `folders` for every material that has no texture yet, as a run without a view must
    /// before it exports: the writers and the objects' texture coordinates need to know which images exist and how
    /// large they are. Gives the number of images that could not be read.
    int LoadMissingTextures(std::span<const String> folders);
    /// A table of the textures of the materials in use, with their file and graphics-card figures.
    [[nodiscard]] String GetTextureReport();

    // Merging (File/Merge.cpp)

    /// Moves every object of `source` into this model, shifting the indices that they hold and moving them by the
    /// difference of the origins. `source` keeps empty blocks, and the caller deletes it. The objects count as coming
    /// from the current source file; `record` is that file's record.
    void MergeModel(SCFile& source, CModelInfo* record);

    /// Puts the object at `index` of its block, deleting the one there, or appends it when `index` is outside the
    /// block. It enters the trees; where it sticks out of one, it sets a bit of `deferral` (1 triangles, 2 shapes) if
    /// given, and otherwise rebuilds that tree. Gives the index that it took.
    uint32_t SetObject(int typeId, std::unique_ptr<SCObject> object, int64_t index, uint32_t* deferral = nullptr);

    // Objects

    template <class T>
    [[nodiscard]] ObjectRange<T> Objects() const {
        return ObjectRange<T>(blocks[T::kTypeId]);
    }
    template <class T>
    [[nodiscard]] uint32_t Count() const {
        return blocks[T::kTypeId].Amount();
    }
    /// The index is not checked.
    template <class T>
    [[nodiscard]] T& At(size_t index) const {
        return static_cast<T&>(*blocks[T::kTypeId][index]);
    }
    /// Null for an index outside the block.
    template <class T>
    [[nodiscard]] T* Find(size_t index) const {
        return index < Count<T>() ? &At<T>(index) : nullptr;
    }

    /// Appends the object to its block and gives its index. The trees and the bounds do not learn of it.
    uint32_t Append(std::unique_ptr<SCObject> object);
    /// `Append` of a new `T`.
    template <class T>
    T& Add(auto&&... arguments) {
        return At<T>(Append(std::make_unique<T>(std::forward<decltype(arguments)>(arguments)...)));
    }
    uint32_t AddPoint(const Point3d& point) { return Append(std::make_unique<SCPoint>(point)); }

    /// Whether every index names a point.
    [[nodiscard]] bool HasPoints(std::span<const uint32_t> indices) const;

    void UnhighlightAll(bool redraw);

    /// Adds a board in place of a mesh that is a small upright rectangle. False, adding nothing, for any other mesh.
    bool AddTexBoardFromMesh(const SCMesh& mesh);

    // Preparation

    /// Puts the objects of a model that was read in their final place, once: sorts boards, buildings and meshes by
    /// material, measures the model, builds the trees and sets every object on the ground. Update operations keep
    /// naming the same objects.
    void Prepare();

    /// Sorts each mesh's triangles and the mesh block by material, and keeps references naming the same meshes.
    void PrepareMeshes();

    // Bounds

    /// Whether anything has given the model an extent in plan.
    [[nodiscard]] bool HasBounds() const;
    /// Makes (x, y, 0) the origin of a model without bounds.
    void SetOriginIfUnset(double x, double y);
    /// Measures the triangles and the shapes and counts all objects, unless `boundsValid`.
    void ComputeBounds();
    /// After `ComputeBounds`.
    [[nodiscard]] BoundingBox GetBoundingBox();
    /// The box of the ground's triangles, which is that of the points that they use. With `leaveOutZeroBoxes`, a
    /// triangle whose box is all zero is left out and logged, as `ComputeBounds` does with every such object.
    [[nodiscard]] BoundingBox MeasureTriangles(bool leaveOutZeroBoxes) const;
    void ExtendBounds(const BoundingBox& box);
    /// Also sets `boundsValid`.
    void SetBounds(const BoundingBox& box);

    // Materials

    [[nodiscard]] uint32_t GetMaterialCount() const { return Count<SCMaterial>(); }

    /// The material that the low 16 bits of `value` name, or else the default material.
    [[nodiscard]] SCMaterial& GetMaterial(int32_t value) const {
        SCMaterial* material = Find<SCMaterial>(uint16_t(value));
        return material ? *material : defaultMaterial;
    }

    /// Whether the low 16 bits of `value` name one of the model's own materials, which the view's are not.
    [[nodiscard]] bool IsModelMaterial(int32_t value) const {
        const SCMaterial* material = Find<SCMaterial>(uint16_t(value));
        return material && !material->viewOwned;
    }
    /// Like `GetMaterial`, for what reports, counts or exports the user's model: a material that the view added for
    /// itself gives the default material too.
    [[nodiscard]] const SCMaterial& GetModelMaterial(int32_t value) const {
        return IsModelMaterial(value) ? At<SCMaterial>(uint16_t(value)) : defaultMaterial;
    }

    /// Whether the name of `GetMaterial(value)` matches one of the wildcard patterns, in any letter case.
    [[nodiscard]] bool MaterialMatches(int32_t value, const Array<String>& patterns) const;

    /// The index of the first material of that name, in any letter case, or `kNoMaterial`.
    [[nodiscard]] int32_t FindMaterialByName(std::string_view name) const;

    /// Like `FindMaterialByName`, but adds a missing material with the image of that name as its texture.
    int32_t FindOrAddMaterial(std::string_view name);

    /// Appends a material that the view draws its own overlays with. It is no part of the model: a saved file and an
    /// export leave it out, and the materials after it keep their objects.
    SCMaterial& AddViewMaterial();

    /// Gives the new count. Indices from 10000 on are not counted and give 0.
    uint32_t AddMaterialUseCount(uint16_t index, uint32_t count);
    bool IncMaterialUseCount(uint16_t index) { return AddMaterialUseCount(index, 1) != 0; }

    /// Writes the counts into the materials.
    void CopyMaterialUseCounts();

    // Groups. Groups.h has what also works on a copy of the group block.

    /// The group of exactly that name, else the first that differs only in letter case, else null.
    [[nodiscard]] SCGroup* FindGroup(std::string_view name);

    /// Makes the groups that are missing along the path, in which a backslash counts as "/". 0 for the empty path,
    /// and when the model has no group id left.
    uint16_t GetGroupIdByPath(std::string_view path);

    /// Gives a model without groups its group 0.
    void EnsureDefaultGroup();

    /// Links parents and subgroups as their names say.
    void BuildGroupTree();

    /// Gives every group its index as its id, and fills `groupIndexByName` afresh.
    void RebuildGroupIndex();

    /// Empty for group 0 and for a group that the model lacks.
    [[nodiscard]] const String& GetGroupName(uint16_t groupId) const;
    [[nodiscard]] const String& GetObjectGroupName(const SCObject& object) const {
        return GetGroupName(object.groupId);
    }

    // Finding by place. The trees are built on first use. A negative `depth` suits the number of items.

    void BuildTriangleQuadTree(bool rebuild, int depth = -1);

    /// Enters the shapes of `types`, or without any all shapes, as far as the tree lacks their type.
    void BuildObjectQuadTree(bool rebuild, int depth = -1, std::span<const int> types = {});

    /// The trees, for those who add or remove single objects.
    [[nodiscard]] ModelIndex& Index() { return *m_index; }

    /// Chooses whose cache the next lookups use: any address that the caller has to itself, or null.
    void SetLookupClient(const void* key) { lookupClient = key; }

    /// The visible shapes near `box` in plan, some of which may not meet it. The list lasts until the same client's
    /// next lookup of shapes.
    [[nodiscard]] const Array<SCObject*>& LookupObjects(const BoundingBox& box);

    /// The same for the ground triangles, but with those of groups that are not shown.
    [[nodiscard]] const Array<SCTriangle*>& LookupTriangles(const BoundingBox& box);

    /// The height of the ground, which is the triangles and the placed meshes, at `point` in plan. Allocates nothing
    /// once the trees stand.
    ///
    /// The highest surface wins. With `stayBelow` it is the highest that is not above `point` (a mesh may be half a
    /// metre above it), or failing that the lowest. With `materialPatterns`, only matching materials count.
    /// Without any surface the answer is a millimetre above the model's floor, `object` becomes null, and `material`
    /// and `normal` stay as they are.
    double InterpolateZ(const Point3d& point, int32_t* material = nullptr, Point3d* normal = nullptr,
                        bool stayBelow = false, const Array<String>* materialPatterns = nullptr,
                        SCObject** object = nullptr);

    /// Whether no height from `low` to `high` on a mesh can beat `current` by the rule of `InterpolateZ`.
    [[nodiscard]] static bool RejectGroundCandidate(bool stayBelow, double low, double high, double current,
                                                    double probeZ);

    // The ground surface. The arguments leave out the points and triangles that were prepared before.

    /// Tells each point which triangles use it.
    void BuildPointTriangleLists(uint32_t firstPoint = 0, uint32_t firstTriangle = 0);

    /// Merges the ends of edges shorter than `distance`, where a squared difference in height counts `heightWeight`
    /// times. Reorders the triangles, hides those that collapse and gives their number.
    uint32_t SimplifySurface(double distance, double heightWeight);

    /// Gives each point a smooth normal, splitting it at sharp folds and at the rim of a textured area. It reads the
    /// points' triangle lists, which must be built again afterwards.
    void CalculateNormals(uint32_t firstPoint = 0, uint32_t firstTriangle = 0);

    /// Gives `corner` its own copy of `point` if `normal` differs from the point's by more than the smoothing angle.
    bool AutosmoothSplit(const SCPoint& point, const Point3d& normal, uint32_t& corner);

    SCHeader header;
    std::array<SCBlock, kTypeCount> blocks;
    mutable SCMaterial defaultMaterial;

    CModelInfo* currentSourceFile = nullptr; ///< The file being read into this model; not owned.
    std::shared_ptr<ModelBundle> bundle;     ///< The archive that the model came in, while it is open.
    bool fromBundle = false;
    bool loaded = false;   ///< A file has been read or merged into the model.
    bool prepared = false; ///< The objects stand on the ground.

    Point3d boundsMin;
    Point3d boundsMax;
    bool boundsValid = false; ///< The bounds and `objectCount` are up to date.
    uint32_t objectCount = 0;

    /// Raise it after any change to the objects or to what is shown: lookups then search again.
    uint32_t changeCount = 0;
    const void* lookupClient = nullptr;

    StringHash<uint32_t> groupIndexByName;
    Hash<uint16_t, uint32_t> materialUseCount;

private:
    std::unique_ptr<ModelIndex> m_index;
};

} // namespace ZanLib
