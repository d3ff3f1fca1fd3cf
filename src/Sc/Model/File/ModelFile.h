#pragma once

#include <cstdint>
#include <string_view>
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

/// Sets the objects on the ground and builds the lookup trees.
void PrepareModel(SCFile& model);

/// The last steps after a read or an import: group 0, the group index and tree, and `loaded`.
void FinishGroups(SCFile& model);

/// Asks whether to go on with an import of the old text format, in a box whose answer decides: Abort, or Escape,
/// gives false; Retry and Ignore give true. Nobody is there to answer an unattended run, which goes on.
[[nodiscard]] bool AskToImportLegacyText();

/// Reads the old text format that begins with a line "nff" in place of the model's content. The first object is
/// the ground, the others meshes. A bad later object ends the import with a warning in the log, keeping the rest.
bool ImportLegacyTextModel(SCFile& model, std::string_view path);

/// Adds the subgroup lists that group names carry in a file to the groups' lists, and cuts the names.
void DecodeSubgroupLists(SCFile& model);

} // namespace ZanLib
