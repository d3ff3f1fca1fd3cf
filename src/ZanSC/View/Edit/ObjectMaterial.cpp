// Changes of a model object that the view shows at once.

#include "ZanSC/View/Edit/ObjectMaterial.h"

#include "General/DebugLog.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/TextureLoader.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <string>
#include <vector>

namespace ZanLib {
namespace {

/// Puts `material` into a material field and keeps the one it held.
template <class Index>
void TakeMaterial(Index& field, std::int32_t material, std::vector<std::int32_t>& replaced) {
    replaced.push_back(std::int32_t(field));
    field = Index(material);
}

} // namespace

void MarkObjectChanged(View& view, SCObject& object) {
    object.DropCaches();
    view.geometryChanged = true;
    view.texBoardsChanged = true;
    if (IsTypeId(object.GetTypeId()))
        view.dirtyObjectTypes |= 1u << object.GetTypeId();
    ++view.map->changeCount;
}

void LoadMaterialTexture(View& view, int index) {
    if (!view.windowCreated || !view.textures)
        return;
    std::string error;
    MakeViewContextCurrent();
    if (!view.textures->LoadMaterialTexture(*view.map, index, error) && !error.empty())
        DebugPrint("%s\n", error.c_str());
}

ObjectMaterialChange SetObjectMaterialByImage(View& view, SCObject& object, std::string_view name) {
    SCFile& model = *view.map;
    int material = View::FindMaterialByName(model, name);
    if (material < 0) {
        SCMaterial& made = model.Add<SCMaterial>();
        made.name = String(name);
        made.SetFileName(name);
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

    std::vector<std::int32_t> replaced;
    std::uint32_t set = 1;
    ObjectMaterialChange change;
    switch (object.GetTypeId()) {
    case TypeId::Triangle: {
        auto& triangle = static_cast<SCTriangle&>(object);
        replaced.push_back(triangle.material & 0xFFFF);
        // The high bits are the triangle's flags.
        triangle.material = (triangle.material & ~0xFFFF) | material;
        view.groundChanged = true;
        change.groundChanged = true;
        break;
    }
    case TypeId::Building: {
        auto& building = static_cast<SCBuilding&>(object);
        replaced = {building.wallMaterial, building.roofMaterial, building.baseMaterial};
        building.wallMaterial = building.roofMaterial = building.baseMaterial = material;
        set = 3;
        break;
    }
    case TypeId::TexBoard: TakeMaterial(static_cast<SCTexBoard&>(object).material, material, replaced); break;
    case TypeId::Fence: TakeMaterial(static_cast<SCFence&>(object).material, material, replaced); break;
    case TypeId::Pipe: TakeMaterial(static_cast<SCPipe&>(object).material, material, replaced); break;
    case TypeId::Mesh: {
        auto& mesh = static_cast<SCMesh&>(object);
        TakeMaterial(mesh.material, material, replaced);
        for (MeshTriangle& triangle : mesh.triangles)
            TakeMaterial(triangle.material, material, replaced);
        set = std::uint32_t(mesh.triangles.size());
        break;
    }
    case TypeId::Text: TakeMaterial(static_cast<SCText&>(object).material, material, replaced); break;
    default: return change;
    }
    MarkObjectChanged(view, object);
    model.At<SCMaterial>(std::uint32_t(material)).usageCount += set;
    for (const std::int32_t old : replaced)
        if (SCMaterial* previous = old > 0 ? model.Find<SCMaterial>(std::uint32_t(old)) : nullptr;
            previous && previous->usageCount > 0)
            --previous->usageCount;
    change.set = true;
    return change;
}

} // namespace ZanLib
