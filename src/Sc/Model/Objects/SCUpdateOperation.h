#pragma once

#include "Sc/Model/SCObject.h"

#include <vector>

namespace ZanLib {

/// Names an object as a file does.
struct ObjectId {
    int32_t typeId = TypeId::None;
    int32_t index = -1;

    bool operator==(const ObjectId&) const = default;
};

/// Records which objects a model removes from the model that it updates, and which it adds. The file names them by
/// ids, which sorting a block makes stale; in memory the pointers count.
class SCUpdateOperation final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::UpdateOperation;
    static constexpr uint32_t kGuidLength = 32;

    /// For loading, finds the objects of the operations from `firstOperation` on; an id that names none is logged.
    /// For saving, renews the ids of all operations; one that named no object stays as it is, where it is.
    static void PrepareSaveLoad(const SCFile& model, bool forSaving, uint32_t firstOperation = 0);

    /// Takes an object that is about to be deleted out of all operations.
    static void ForgetObject(const SCFile& model, const SCObject& object);

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }

    uint32_t number = 0; ///< Kept for the file.
    String identifier;
    std::vector<ObjectId> removedObjectIds;
    std::vector<ObjectId> newObjectIds;
    std::vector<String> overlappingExternalItemIds;

    /// Not owned. Once found, each stands at the place of its id, with null for an id that names no object.
    std::vector<SCObject*> removedObjects;
    std::vector<SCObject*> newObjects;
};

} // namespace ZanLib
