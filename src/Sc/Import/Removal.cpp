#include "Sc/Import/Inserts.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/References.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"

#include <vector>

namespace ZanLib {
namespace {

/// Whether an object of the model names an object of `typeId` at `index` or beyond; removing one would shift
/// what it names. What the model makes again from other data does not count.
bool IsReferencedFrom(const SCFile& model, int typeId, uint32_t index) {
    bool referenced = false;
    for (const SCBlock& block : model.blocks)
        for (SCObject* object : block.Span()) {
            ForEachReference(*object, [&](const ObjectReference& reference) {
                referenced = referenced || (reference.TypeId() == typeId && !reference.IsDerived() &&
                                            reference.IsSet() && reference.Index() >= index);
            });
            if (referenced)
                return true;
        }
    return false;
}

/// Meshes that show another mesh follow it to its new index. False, changing nothing, while one shows `removed`.
bool RenumberMeshReferences(SCFile& model, uint32_t removed) {
    std::vector<ObjectReference> later;
    bool shown = false;
    for (SCMesh& mesh : model.Objects<SCMesh>())
        ForEachReference(mesh, [&](const ObjectReference& reference) {
            if (reference.TypeId() != TypeId::Mesh)
                return;
            shown = shown || reference.Index() == removed;
            if (reference.Index() > removed)
                later.push_back(reference);
        });
    if (shown)
        return false;
    for (const ObjectReference& reference : later)
        reference.Set(reference.Index() - 1);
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
        if (typeId == TypeId::Mesh ? !RenumberMeshReferences(*model, uint32_t(slot))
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
        if (typeId != TypeId::UpdateOperation)
            SCUpdateOperation::ForgetObject(*model, object);
        delete &object;
        // What the model derives from the indices that have just moved.
        if (typeId == TypeId::Triangle)
            model->BuildPointTriangleLists();
        if (typeId == TypeId::Group) {
            model->RebuildGroupIndex();
            model->BuildGroupTree();
        }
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
