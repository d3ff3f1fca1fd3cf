#include "Sc/Model/File/ViewMaterials.h"

#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {
namespace {

/// The number of each material in a file without the view's own, or `kNoMaterial` for those. Empty when the model
/// holds none of them.
std::vector<int32_t> FileNumbers(const SCFile& model) {
    std::vector<int32_t> numbers;
    numbers.reserve(model.GetMaterialCount());
    int32_t next = 0;
    for (const SCMaterial& material : model.Objects<SCMaterial>())
        numbers.push_back(material.viewOwned ? kNoMaterial : next++);
    if (size_t(next) == numbers.size())
        numbers.clear();
    return numbers;
}

class Renumbering {
public:
    Renumbering(const std::vector<int32_t>& numbers, std::vector<std::pair<int32_t*, int32_t>>& saved)
        : m_numbers(numbers), m_saved(saved) {}

    void Material(int32_t& index) const {
        if (index >= 0 && size_t(index) < m_numbers.size())
            Set(index, m_numbers[size_t(index)]);
    }
    /// The bits above the index of a ground triangle's material stay.
    void TriangleMaterial(int32_t& value) const {
        if (value == kNoMaterial || uint16_t(value) >= m_numbers.size())
            return;
        const int32_t number = m_numbers[uint16_t(value)];
        Set(value, number == kNoMaterial ? kNoMaterial : int32_t((uint32_t(value) & 0xFFFF0000u) + uint32_t(number)));
    }

    void Apply(SCObject& object) const {
        switch (object.GetTypeId()) {
        case TypeId::Triangle: TriangleMaterial(static_cast<SCTriangle&>(object).material); break;
        case TypeId::Building: {
            auto& b = static_cast<SCBuilding&>(object);
            for (int32_t& material : b.wallMaterials)
                Material(material);
            Material(b.wallMaterial), Material(b.roofMaterial), Material(b.baseMaterial);
            break;
        }
        case TypeId::TexBoard: {
            auto& b = static_cast<SCTexBoard&>(object);
            Material(b.material), Material(b.backMaterial);
            break;
        }
        case TypeId::Fence: Material(static_cast<SCFence&>(object).material); break;
        case TypeId::Pipe: Material(static_cast<SCPipe&>(object).material); break;
        case TypeId::Mesh: {
            auto& m = static_cast<SCMesh&>(object);
            if (!m.IsReference())
                for (MeshTriangle& triangle : m.triangles)
                    Material(triangle.material);
            Material(m.material);
            break;
        }
        case TypeId::Text: Material(static_cast<SCText&>(object).material); break;
        default: break;
        }
    }

private:
    void Set(int32_t& field, int32_t value) const {
        if (field == value)
            return;
        m_saved.emplace_back(&field, field);
        field = value;
    }

    const std::vector<int32_t>& m_numbers;
    std::vector<std::pair<int32_t*, int32_t>>& m_saved;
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
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
        *saved->first = saved->second;
}

} // namespace ZanLib
