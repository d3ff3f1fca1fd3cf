#pragma once

#include <cstdint>
#include <vector>

namespace ZanLib {

class ModelWriter;
class SCFile;
class SCObject;

/// Whether a write emits a record for the object: boards and texts can be marked as not saved.
[[nodiscard]] bool IsSavedObject(const SCObject& object);

/// Writes the object's record. `meshNumbers`, when given, renumbers the meshes that references show.
int32_t WriteObjectRecord(const SCObject& object, ModelWriter& out, const std::vector<int64_t>* meshNumbers);

/// The steps after a successful read: bounds, the ground's point lists and normals, placing the objects, groups.
void FinishModelRead(SCFile& model);

/// Adds the subgroup lists that group names carry in a file to the groups' lists, and cuts the names.
void DecodeSubgroupLists(SCFile& model);

} // namespace ZanLib
