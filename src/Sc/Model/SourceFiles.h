#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/BoundingBox.h"

#include <memory>
#include <vector>

namespace ZanLib {

class Path;
class SCGroup;

/// One file that was loaded into the current model.
struct CModelInfo {
    String name;            ///< As it was handed to the loader.
    Array<SCGroup*> groups; ///< Those that the file uses; not owned.
    BoundingBox bounds;
};

/// The files that the current model was made from.
class SCSourceFileList {
public:
    /// The program's list.
    [[nodiscard]] static SCSourceFileList& Default();

    /// Appends a record and makes it the source of the objects made from now on.
    CModelInfo& Add(std::string_view name);

    /// Takes back the last `Add`, after a load that failed.
    void RemoveLast();

    /// Deletes the records and the paths. The objects of the current model then have no source file.
    void Clear();

    String modelName;                               ///< The file that the user named.
    std::vector<std::unique_ptr<CModelInfo>> files; ///< In loading order.
    std::vector<std::shared_ptr<Path>> paths;       ///< The movement paths that came with them.
};

} // namespace ZanLib
