#include "DataStruct/Array.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace ZanLib {
namespace {

int CompareNumbers(int32_t a, int32_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

/// Sorts a block by a key of its objects, ascending. Objects of one key keep their order, so that a model saved and
/// read again has each object at the index that it had.
template <class T>
void SortBlock(SCBlock& block, int32_t (*key)(const T&)) {
    std::vector<SCObject*> objects(block.begin(), block.end());
    std::stable_sort(objects.begin(), objects.end(), [key](const SCObject* a, const SCObject* b) {
        return key(static_cast<const T&>(*a)) < key(static_cast<const T&>(*b));
    });
    std::copy(objects.begin(), objects.end(), block.begin());
}

/// The one material of a mesh whose triangles all share it.
std::optional<int32_t> SingleMaterial(const SCMesh& mesh) {
    if (mesh.triangles.empty())
        return std::nullopt;
    const int32_t first = mesh.triangles.front().material;
    for (const MeshTriangle& triangle : mesh.triangles)
        if (triangle.material != first)
            return std::nullopt;
    return first;
}

/// Meshes of one material come first, by that material; a mesh without triangles equals every other of them, and
/// meshes of several materials equal each other. This is no strict order, which the array sort accepts.
int CompareMeshes(SCObject* const& a, SCObject* const& b) {
    const auto& meshA = static_cast<const SCMesh&>(*a);
    const auto& meshB = static_cast<const SCMesh&>(*b);
    const bool emptyA = meshA.triangles.empty();
    const bool emptyB = meshB.triangles.empty();
    const std::optional<int32_t> materialA = SingleMaterial(meshA);
    const std::optional<int32_t> materialB = SingleMaterial(meshB);
    const bool singleA = emptyA || materialA;
    const bool singleB = emptyB || materialB;
    if (singleA != singleB)
        return singleA ? -1 : 1;
    if (!singleA || emptyA || emptyB)
        return 0;
    return CompareNumbers(*materialA, *materialB);
}

} // namespace

void SCMesh::SortTrianglesByMaterials() {
    const bool withTexIndices = texIndices.size() >= 3 * triangles.size();
    std::vector<uint32_t> order(triangles.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return triangles[a].material < triangles[b].material; });
    std::vector<MeshTriangle> sorted;
    std::vector<uint32_t> sortedTexIndices;
    sorted.reserve(triangles.size());
    for (uint32_t index : order) {
        sorted.push_back(triangles[index]);
        if (withTexIndices)
            sortedTexIndices.insert(sortedTexIndices.end(), texIndices.begin() + 3 * index,
                                    texIndices.begin() + 3 * index + 3);
    }
    triangles = std::move(sorted);
    if (withTexIndices)
        texIndices = std::move(sortedTexIndices);
    DropCaches();
}

void SCFile::PrepareMeshes() {
    SCBlock& block = blocks[SCMesh::kTypeId];
    for (SCMesh& mesh : Objects<SCMesh>())
        if (!mesh.IsReference())
            mesh.SortTrianglesByMaterials();

    // A reference names its mesh by the place in the block, which the sort changes.
    std::vector<SCObject*> before(block.begin(), block.end());
    DoSort(static_cast<Array<SCObject*>&>(block), SortMode::KeepAll, CompareMeshes);
    std::unordered_map<const SCObject*, uint32_t> newIndex;
    for (uint32_t i = 0; i < block.Amount(); ++i)
        newIndex.emplace(block[i], i);
    for (SCMesh& mesh : Objects<SCMesh>()) {
        if (!mesh.IsReference() || mesh.triangles.size() != 1)
            continue;
        uint32_t& target = mesh.triangles.front().corners[0];
        if (target < before.size())
            target = newIndex.at(before[target]);
        mesh.DropCaches();
    }
}

void SCFile::Prepare() {
    constexpr double kPreparationShare = 10;
    const ProgressJob preparing(kPreparationShare, Tr("Preparing model..."));

    // The operations name objects by their place, so they hold on to the objects themselves while blocks are sorted.
    SCUpdateOperation::PrepareSaveLoad(*this, false);
    SortBlock<SCTexBoard>(blocks[SCTexBoard::kTypeId], [](const SCTexBoard& board) { return board.material; });
    SortBlock<SCBuilding>(blocks[SCBuilding::kTypeId],
                          [](const SCBuilding& building) { return building.wallMaterial; });
    PrepareMeshes();
    if (Count<SCUpdateOperation>() != 0)
        SCUpdateOperation::PrepareSaveLoad(*this, true);

    // Rebuilding the object tree measures the model afresh, and counts its objects.
    constexpr int kStandingTypes[] = {TypeId::Building, TypeId::Mesh};
    BuildObjectQuadTree(true, -1, kStandingTypes);
    BuildTriangleQuadTree(true);

    constexpr int kPlacementOrder[] = {TypeId::Mesh,   TypeId::Building, TypeId::Pipe,     TypeId::Text,
                                       TypeId::Forest, TypeId::Tree,     TypeId::TexBoard, TypeId::Fence};
    for (int type : kPlacementOrder) {
        const uint32_t count = blocks[type].Amount();
        const ProgressJob placing(objectCount == 0 ? 0.0 : count * 100.0 / objectCount);
        for (uint32_t i = 0; i < count; ++i)
            blocks[type][i]->InterpolateToGround(*this);
    }

    // The shapes that stand on the ground join the tree now, where they stand.
    BuildObjectQuadTree(false);
    ++changeCount;
    prepared = true;
}

} // namespace ZanLib
