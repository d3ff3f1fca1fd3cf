/*
 * Keeps two parallel lists in step for the objects an operation removes and adds: pointers for use
 * in memory, and ids of type and index. Before saving, the ids are renewed from where the objects
 * now stand in the model's blocks; after loading, the pointers are looked up from the ids, so the
 * blocks must be filled by then.
 */
#include "Sc/Model/Objects/SCUpdateOperation.h"

#include "General/DebugLog.h"
#include "Sc/Model/SCFile.h"

#include <unordered_map>

namespace ZanLib {
namespace {

// Gives one entry per id, null where nothing is found, so that both lists keep the same positions.
std::vector<SCObject*> Resolve(const std::vector<ObjectId>& ids, const SCFile& model, const char* listName) {
    std::vector<SCObject*> objects;
    objects.reserve(ids.size());
    for (const auto [typeId, index] : ids) {
        const uint32_t count = IsTypeId(typeId) ? model.blocks[typeId].Amount() : 0;
        // As unsigned, an index of -1 becomes 4294967295 and fails the test like any other that is
        // too large.
        objects.push_back(uint32_t(index) < count ? model.blocks[typeId][index] : nullptr);
        if (!objects.back())
            DebugLogWrite("Failed to find SCUpdateOperation.%s: %d %d - %d\n", listName, typeId, index, int(count));
    }
    return objects;
}

/// Finds the ids of the objects that a model's operations name, in one pass over the blocks.
class IdFinder {
public:
    // First notes the wanted objects, then scans the blocks for them, which spares a search per
    // object. With nothing wanted the scan is skipped.
    explicit IdFinder(const SCFile& model) {
        for (const SCUpdateOperation& operation : model.Objects<SCUpdateOperation>())
            for (const auto* objects : {&operation.removedObjects, &operation.newObjects})
                for (const SCObject* object : *objects)
                    m_ids[object] = {};
        for (int type = 0; type < kTypeCount && !m_ids.empty(); ++type)
            for (uint32_t i = 0; i < model.blocks[type].Amount(); ++i)
                if (const auto wanted = m_ids.find(model.blocks[type][i]); wanted != m_ids.end())
                    wanted->second = {type, int32_t(i)};
    }

    void Renew(std::vector<ObjectId>& ids, const std::vector<SCObject*>& objects) const {
        // Grows but never shrinks. A null object keeps its old id, so a reference that could not
        // be resolved on loading is not lost on saving.
        ids.resize(std::max(ids.size(), objects.size()));
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i])
                continue;
            ids[i] = m_ids.at(objects[i]);
            ZAN_ASSERT(ids[i].index != -1);
        }
    }

private:
    std::unordered_map<const SCObject*, ObjectId> m_ids;
};

void Erase(const SCObject& object, std::vector<SCObject*>& objects, std::vector<ObjectId>& ids) {
    // Runs backwards so that erasing does not shift entries still to be visited. The ids may be
    // the shorter list: removing A from {A, B, A} with two ids drops the last object alone, then
    // the first with its id.
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i] != &object)
            continue;
        objects.erase(objects.begin() + i);
        if (i < ids.size())
            ids.erase(ids.begin() + i);
    }
}

} // namespace

void SCUpdateOperation::PrepareSaveLoad(const SCFile& model, bool forSaving, uint32_t firstOperation) {
    if (forSaving) {
        const IdFinder finder(model);
        for (SCUpdateOperation& operation : model.Objects<SCUpdateOperation>()) {
            finder.Renew(operation.removedObjectIds, operation.removedObjects);
            finder.Renew(operation.newObjectIds, operation.newObjects);
        }
        return;
    }
    // Operations before firstOperation keep the pointers they have.
    for (SCUpdateOperation& operation : model.Objects<SCUpdateOperation>().From(firstOperation)) {
        operation.removedObjects = Resolve(operation.removedObjectIds, model, "removedObjectIds");
        operation.newObjects = Resolve(operation.newObjectIds, model, "newObjectsIds");
    }
}

// Compares addresses only. Call it when an object leaves the model, or the operations keep
// pointing at it.
void SCUpdateOperation::ForgetObject(const SCFile& model, const SCObject& object) {
    for (SCUpdateOperation& operation : model.Objects<SCUpdateOperation>()) {
        Erase(object, operation.removedObjects, operation.removedObjectIds);
        Erase(object, operation.newObjects, operation.newObjectIds);
    }
}

} // namespace ZanLib
