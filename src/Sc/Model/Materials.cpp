/*
 * Finds, adds and counts the materials of a model, which are addressed by their index. Names are
 * compared without regard to case, and a name that is not found becomes a new material behind the
 * others. Uses are counted in `materialUseCount`, apart from the materials, until
 * `CopyMaterialUseCounts` writes them into the objects.
 */
#include "General/DebugLog.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>

namespace ZanLib {

bool SCFile::MaterialMatches(int32_t value, const Array<String>& patterns) const {
    const String& name = GetMaterial(value).name;
    return std::ranges::any_of(patterns, [&](const String& pattern) { return name.Match(pattern); });
}

int32_t SCFile::FindMaterialByName(std::string_view name) const {
    for (uint32_t i = 0; i < GetMaterialCount(); ++i)
        if (At<SCMaterial>(i).name.Equals(name, Case::Ignore))
            return int32_t(i);
    return kNoMaterial;
}

int32_t SCFile::FindOrAddMaterial(std::string_view name) {
    if (const int32_t found = FindMaterialByName(name); found != kNoMaterial)
        return found;

    const auto index = int32_t(GetMaterialCount());
    SCMaterial& material = Add<SCMaterial>();
    material.name = String(name);
    material.SetFileName(name);
    // Only a new material is counted here; one that was found returned above with its count
    // unchanged.
    IncMaterialUseCount(uint16_t(index));
    material.texture = {};
    if (!OpenTextureFile(material, false, true, false) || material.texture.state == TextureState::None)
        DebuggerOutput(String::Formatted("%s(%d): Warning: Failed to load material '%s'\n", __FILE__, __LINE__,
                                         material.name.CStr()));
    return index;
}

SCMaterial& SCFile::AddViewMaterial() {
    SCMaterial& material = Add<SCMaterial>();
    material.viewOwned = true;
    return material;
}

// Returns the new total. Index 9999 is the last that is counted; from 10000 up nothing is stored
// and the result is 0.
uint32_t SCFile::AddMaterialUseCount(uint16_t index, uint32_t count) {
    constexpr uint16_t kCountedMaterials = 10000;
    return index < kCountedMaterials ? materialUseCount[index] += count : 0;
}

void SCFile::CopyMaterialUseCounts() {
    // Cleared first, or a material without an entry in the counts would keep an old figure.
    for (SCMaterial& material : Objects<SCMaterial>())
        material.usageCount = 0;
    for (const auto& [index, count] : materialUseCount)
        if (SCMaterial* material = Find<SCMaterial>(index))
            material->usageCount = count;
}

} // namespace ZanLib
