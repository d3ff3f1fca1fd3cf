#include "Sc/Import/Inserts.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// Whether an object of the model names an object of `typeId` at `index` or beyond; removing one would shift
/// what it names.
bool IsReferencedFrom(const SCFile& model, int typeId, uint32_t index) {
    const auto atOrAbove = [index](uint64_t value) { return value >= index; };
    const auto anyOf = [&](const auto& values) { return std::ranges::any_of(values, atOrAbove); };
    switch (typeId) {
    case TypeId::Point:
        for (SCTriangle& t : model.Objects<SCTriangle>())
            if (anyOf(t.Indices()))
                return true;
        for (SCFence& fence : model.Objects<SCFence>())
            if (anyOf(fence.line))
                return true;
        for (SCPipe& pipe : model.Objects<SCPipe>())
            if (anyOf(pipe.line))
                return true;
        for (SCBuilding& building : model.Objects<SCBuilding>())
            if (anyOf(building.footprint))
                return true;
        return false;
    case TypeId::Material:
        for (const SCBlock& block : model.blocks)
            for (SCObject* object : block.Span())
                if (object->GetMaterialIndex() != kNoMaterial && atOrAbove(uint16_t(object->GetMaterialIndex())))
                    return true;
        for (SCMesh& mesh : model.Objects<SCMesh>())
            for (const MeshTriangle& t : mesh.triangles)
                if (t.material != kNoMaterial && atOrAbove(uint16_t(t.material)))
                    return true;
        for (SCTexBoard& board : model.Objects<SCTexBoard>())
            if ((board.flags & BoardFlag::TwoSided) && atOrAbove(uint16_t(board.backMaterial)))
                return true;
        for (SCBuilding& building : model.Objects<SCBuilding>())
            if (atOrAbove(uint16_t(building.roofMaterial)) || atOrAbove(uint16_t(building.baseMaterial)))
                return true;
        return false;
    case TypeId::Texture:
        for (SCMaterial& material : model.Objects<SCMaterial>())
            if (material.textureIndex >= 0 && atOrAbove(uint32_t(material.textureIndex)))
                return true;
        return false;
    case TypeId::Info:
        for (const SCBlock& block : model.blocks)
            for (SCObject* object : block.Span())
                if (object->GetInfoIndex() != 0 && atOrAbove(object->GetInfoIndex()))
                    return true;
        return false;
    case TypeId::Group:
        for (const SCBlock& block : model.blocks)
            for (SCObject* object : block.Span())
                if (object->GetTypeId() != TypeId::Group && object->groupId != 0 && atOrAbove(object->groupId))
                    return true;
        return false;
    case TypeId::Attribute:
        for (SCInfo& info : model.Objects<SCInfo>())
            if (anyOf(info.attributes))
                return true;
        return false;
    case TypeId::AttributeType:
        for (SCAttribute& attribute : model.Objects<SCAttribute>())
            if (atOrAbove(attribute.typeIndex))
                return true;
        return false;
    default: return false;
    }
}

/// A reference mesh names the mesh that it shows by the first corner of its one triangle.
bool RenumberReferences(SCFile& model, uint32_t removed) {
    for (SCMesh& mesh : model.Objects<SCMesh>())
        if (mesh.IsReference() && !mesh.triangles.empty() && mesh.triangles[0].corners[0] == removed)
            return false;
    for (SCMesh& mesh : model.Objects<SCMesh>())
        if (mesh.IsReference() && !mesh.triangles.empty() && mesh.triangles[0].corners[0] > removed)
            --mesh.triangles[0].corners[0];
    return true;
}

} // namespace

int32_t DoRemoveSCObject(SCObject& object, bool now) {
    SCFile* model = GetInsertTargetModel();
    if (!model)
        return -1;
    const int typeId = object.GetTypeId();
    if (!IsTypeId(typeId))
        return -1;
    SCBlock& block = model->blocks[typeId];
    int32_t slot = -1;
    for (int32_t i = int32_t(block.Amount()) - 1; i >= 0; --i)
        if (block[size_t(i)] == &object) {
            slot = i;
            break;
        }
    if (now && slot >= 0) {
        if (typeId == TypeId::Mesh ? !RenumberReferences(*model, uint32_t(slot))
                                   : IsReferencedFrom(*model, typeId, uint32_t(slot)))
            return -1;
    }
    if (now && typeId != TypeId::UpdateOperation)
        model->Index().Remove(object);
    if (model->IsCurrent())
        ModelObserver::Notify([&object](ModelObserver& observer) { observer.OnObjectRemoving(object); });
    if (now) {
        if (slot >= 0)
            block.RemoveAt(slot);
        delete &object;
        // The points' lists of triangles hold indices that have just moved.
        if (typeId == TypeId::Triangle)
            model->BuildPointTriangleLists();
    } else {
        object.hidden = true;
    }
    if (typeId != TypeId::UpdateOperation)
        ++model->changeCount;
    return 1;
}

int32_t DoRemoveSCObjectAt(uint32_t index, int typeId, bool now) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !IsTypeId(typeId) || index >= model->blocks[typeId].Amount())
        return -1;
    return DoRemoveSCObject(*model->blocks[typeId][index], now);
}

} // namespace ZanLib
