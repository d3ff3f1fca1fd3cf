// Changes of a model object that the view shows at once.

#include "ZanSC/View/Edit/ObjectMaterial.h"

#include "General/DebugLog.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/References.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/TextureLoader.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <string>
#include <vector>

namespace ZanLib {
// Dropping the caches goes with the flags, so that the view's next update finds nothing old to
// reuse. The type's bit is added with `|=`, which keeps the types that earlier changes marked.
void MarkObjectChanged(View& view, SCObject& object) {
    object.DropCaches();
    view.geometryChanged = true;
    view.texBoardsChanged = true;
    // Only a real type id has a bit in the mask; with type 3, for example, bit 3 (value 8) is set.
    if (IsTypeId(object.GetTypeId()))
        view.dirtyObjectTypes |= 1u << object.GetTypeId();
    ++view.map->changeCount;
}

void LoadMaterialTexture(View& view, int index) {
    // The context is made current below, which needs a created window.
    if (!view.windowCreated || !view.textures)
        return;
    std::string error;
    MakeViewContextCurrent();
    // A failure that gives no message stays silent.
    if (!view.textures->LoadMaterialTexture(*view.map, index, error) && !error.empty())
        DebugPrint("%s\n", error.c_str());
}

// Finds or makes the material before the object's type is looked at, so a type that takes none
// returns `set == false` while the material and its texture stay in the model.
ObjectMaterialChange SetObjectMaterialByImage(View& view, SCObject& object, std::string_view name) {
    SCFile& model = *view.map;
    int material = View::FindMaterialByName(model, name);
    if (material < 0) {
        SCMaterial& made = model.Add<SCMaterial>();
        made.name = String(name);
        made.SetFileName(name);
        // The new material is the last one, so its index is the count less one.
        material = int(model.Count<SCMaterial>()) - 1;
        LoadMaterialTexture(view, material);
    } else if (model.At<SCMaterial>(std::uint32_t(material)).texture.state == TextureState::None) {
        LoadMaterialTexture(view, material);
    }
    DebugPrint("   matidx = %i\n", material);
    if (material < 0)
        return {};
    // Exports write the textures of the materials that the model counts as used.
    if (model.AddMaterialUseCount(std::uint16_t(material), 0) == 0)
        model.IncMaterialUseCount(std::uint16_t(material));

    // Every material that the object names, but the back of a board.
    const int typeId = object.GetTypeId();
    if (typeId != TypeId::Triangle && !IsShapeType(typeId))
        return {};
    // One entry for each reference that was set, read before it is overwritten, as the old index
    // is gone afterwards.
    std::vector<std::uint32_t> replaced;
    ForEachReference(object, [&](const ObjectReference& reference) {
        if (reference.TypeId() != TypeId::Material || reference.GetRole() == ObjectReference::Role::Back)
            return;
        if (reference.IsSet())
            replaced.push_back(reference.Index());
        reference.Set(std::uint32_t(material));
    });
    ObjectMaterialChange change;
    if (typeId == TypeId::Triangle) {
        view.groundChanged = true;
        change.groundChanged = true;
    }
    // A mesh counts its triangles, a building its three materials; its walls' own come on top.
    std::uint32_t set = 1;
    if (auto* mesh = object.As<SCMesh>())
        set = std::uint32_t(mesh->triangles.size());
    else if (auto* building = object.As<SCBuilding>())
        set = std::uint32_t(3 + building->wallMaterials.size());
    // Comes after the references have changed, so that nothing is rebuilt from the old ones. A
    // building with two wall materials adds 3 + 2 = 5 uses.
    MarkObjectChanged(view, object);
    model.At<SCMaterial>(std::uint32_t(material)).usageCount += set;
    // Material 0 is left out, and a count that is already 0 stays there instead of wrapping round.
    for (const std::uint32_t old : replaced)
        if (SCMaterial* previous = old > 0 ? model.Find<SCMaterial>(old) : nullptr;
            previous && previous->usageCount > 0)
            --previous->usageCount;
    change.set = true;
    return change;
}

} // namespace ZanLib
