#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Point3d.h"

namespace ZanLib {

class PluginManager;
class SCConfig;
class SCFile;

/// Builds what the plug-ins of `manager` that have configurations generate into `model`: for each kind in turn
/// (attribute types, attributes, information, groups, materials, ground, meshes, pipes, texts, buildings, fences,
/// boards), each plug-in and each of its configurations, the records are translated from the plug-in's ids into
/// model indices, inserted and handed back. `offset`, when given, moves everything but the ground. Objects stay in
/// the model when a plug-in reports an error; the result is then false and the manager's error text says why.
/// Every plug-in's build has ended when it returns.
/// With `settings`, each plug-in first receives the records of its section as its configurations.
bool RunModelBuild(PluginManager& manager, SCFile& model, const Point3d* offset, SCConfig* settings = nullptr);

// The steps, in the order in which `RunModelBuild` takes them. Each gives false when a plug-in reports an error.
bool BuildAttributeTypes(PluginManager& manager);
bool BuildAttributes(PluginManager& manager);
bool BuildInfos(PluginManager& manager);
bool BuildGroups(PluginManager& manager, SCFile& model);
bool BuildMaterials(PluginManager& manager);
/// Lets every plug-in name material i of the model by the id -1 - i.
void RegisterModelMaterials(PluginManager& manager, const SCFile& model);
/// Merges the ground pieces of each plug-in into the model's ground; `sourceBounds`, if given, grows by them.
bool BuildSurface(PluginManager& manager, SCFile& model, BoundingBox* sourceBounds);
bool BuildMeshes(PluginManager& manager, const Point3d* offset);
bool BuildPipes(PluginManager& manager, const Point3d* offset);
bool BuildTexts(PluginManager& manager, const Point3d* offset);
bool BuildBuildings(PluginManager& manager, const Point3d* offset);
bool BuildFences(PluginManager& manager, const Point3d* offset);
bool BuildTexBoards(PluginManager& manager, const Point3d* offset);

} // namespace ZanLib
