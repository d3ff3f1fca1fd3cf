#pragma once

#include "scplugin.h"

#include <cstdint>
#include <memory>

namespace ZanLib {

class SCFile;
class SCMaterial;
class SCObject;

// One record into one model object. Each works on the insert target, or else on the current model, and gives the
// new object's index or -1. An index of an existing object of the kind replaces it; any other appends. With `free`
// the record goes back to the host's free function of its kind afterwards, also when the insert fails. The records
// hold narrow texts and model indices; coordinates are absolute and become relative to the model's origin, which
// the first object of an empty model sets. Main thread only.

/// Null clears it.
void SetInsertTargetModel(SCFile* model);
/// The target, or the current model, or null.
[[nodiscard]] SCFile* GetInsertTargetModel();

/// The interface version at which records carry every field.
inline constexpr int kHostApiVersion = 23;

/// Puts the object into the target in place of the one at `index`, or at the end; tells the observers and the
/// lookup trees. A tree that the object sticks out of is dropped and made again on its next use.
int32_t DoInsertSCObject(int typeId, std::unique_ptr<SCObject> object, uint32_t index);

/// Counts a use of the material in the target model.
void CountMaterialUse(uint32_t materialIndex);

int32_t DoInsertTexBoard(SCFileLib_TexBoard* record, uint32_t index, bool free);
int32_t DoInsertTriangleMesh(SCFileLib_TriangleMesh* record, uint32_t index, bool free);
int32_t DoInsertText(SCFileLib_Text* record, uint32_t index, bool free);
int32_t DoInsertFence(SCFileLib_Fence* record, uint32_t index, bool free);
int32_t DoInsertPipe(SCFileLib_Pipe* record, uint32_t index, bool free);
int32_t DoInsertBuilding(SCFileLib_Building* record, uint32_t index, bool free);

/// Compares the material with the record, or with `compare` false sets it from the record; true when equal or set.
bool MatchOrSetMaterial(SCMaterial& material, const SCFileLib_Material& record, bool compare, int apiVersion);
/// An equal material of the current model is reused: its index is the result, and the record is not freed then.
int32_t DoInsertMaterial(SCFileLib_Material* record, uint32_t index, int apiVersion, bool free);
int32_t DoInsertInfo(SCFileLib_Info* record, uint32_t index, int apiVersion, bool free);
int32_t DoInsertAttribute(SCFileLib_Attribute* record, uint32_t index, bool free);
int32_t DoInsertAttributeType(SCFileLib_AttributeType* record, uint32_t index, bool free);
int32_t DoInsertGroup(SCFileLib_Group* record, uint32_t index, bool free);

/// Gives the object of the record's type at `objectIndex` a new information record with its title and text.
int32_t DoAttachInfo(SCFileLib_Info* record, uint32_t objectIndex, bool free);

/// Takes the object out of the model and deletes it, or with `now` false only hides it. -1, changing nothing, when
/// other objects still hold its index (a mesh that a reference shows, a point, material, information record, group,
/// attribute or attribute type that an object names at that index or beyond).
int32_t DoRemoveSCObject(SCObject& object, bool now);
int32_t DoRemoveSCObjectAt(uint32_t index, int typeId, bool now);

// The block forms take a flattened record of `length` bytes from outside and refuse one that does not hold what it
// announces. The material and information forms take the sender's interface version.
int32_t InsertSerializedMaterial(const void* block, size_t length, uint32_t index, int apiVersion);
int32_t InsertSerializedBuilding(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedTexBoard(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedFence(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedPipe(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedTriangleMesh(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedText(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedInfo(const void* block, size_t length, uint32_t index, int apiVersion);
int32_t InsertSerializedGroup(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedAttribute(const void* block, size_t length, uint32_t index);
int32_t InsertSerializedAttributeType(const void* block, size_t length, uint32_t index);
/// By the type id of the record's kind; -1 for a type without a block form. `restored`, if given, tells whether the
/// block held a whole record, so that a -1 came from the insert refusing it.
int32_t InsertSerialized(int typeId, const void* block, size_t length, uint32_t index, int apiVersion,
                         bool* restored = nullptr);

} // namespace ZanLib
