/*
 * Rewrites a model's material references to the numbering a file without the view's own materials
 * would have, and later undoes it. The constructor builds a table from old to new numbers, then
 * sends every object of every block through `Renumbering`, which logs each reference it changes
 * with its former raw value. The destructor restores from that log alone.
 */
#include "Sc/Model/File/ViewMaterials.h"

#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/References.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {
namespace {

/// The number of each material in a file without the view's own, or `kNoMaterial` for those. Empty when the model
/// holds none of them.
std::vector<int32_t> FileNumbers(const SCFile& model) {
    // Indexed by the old number: for materials that are file, view, file the result is 0,
    // `kNoMaterial`, 1.
    std::vector<int32_t> numbers;
    numbers.reserve(model.GetMaterialCount());
    int32_t next = 0;
    for (const SCMaterial& material : model.Objects<SCMaterial>())
        numbers.push_back(material.viewOwned ? kNoMaterial : next++);
    // If nothing was skipped, each number maps to itself, and the empty result lets the
    // constructor return without walking the objects.
    if (size_t(next) == numbers.size())
        numbers.clear();
    return numbers;
}

class Renumbering {
public:
    Renumbering(const std::vector<int32_t>& numbers, std::vector<std::pair<ObjectReference, uint32_t>>& saved)
        : m_numbers(numbers), m_saved(saved) {}

    void Apply(SCObject& object) const {
        ForEachReference(object, [this](const ObjectReference& reference) {
            if (reference.TypeId() != TypeId::Material || !reference.IsSet() || reference.Index() >= m_numbers.size())
                return;
            const uint32_t before = reference.Raw();
            const int32_t number = m_numbers[reference.Index()];
            number == kNoMaterial ? reference.SetNone() : reference.Set(uint32_t(number));
            if (reference.Raw() != before)
                m_saved.emplace_back(reference, before);
        });
    }

private:
    const std::vector<int32_t>& m_numbers;
    std::vector<std::pair<ObjectReference, uint32_t>>& m_saved;
};

} // namespace

ViewMaterialsLeftOut::ViewMaterialsLeftOut(SCFile& model) {
    const std::vector<int32_t> numbers = FileNumbers(model);
    if (numbers.empty())
        return;
    const Renumbering renumbering(numbers, m_saved);
    for (int type = 0; type < kTypeCount; ++type)
        for (uint32_t i = 0; i < model.blocks[type].Amount(); ++i)
            renumbering.Apply(*model.blocks[type][i]);
}

ViewMaterialsLeftOut::~ViewMaterialsLeftOut() {
    // Newest first, so that a reference logged twice would end with its earliest value.
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
        saved->first.Restore(saved->second);
}

} // namespace ZanLib
