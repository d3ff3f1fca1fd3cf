#pragma once

#include "Config/Config.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZanLib {

class SCFile;
class SCMaterial;

/// The materials of a model as a settings store of one section. A store "from the model" shows the model's own
/// materials and never deletes one; any other store holds copies of its own, one for each material of the model.
/// The model must outlive the store. Main thread only.
class MaterialConfig final : public Config {
public:
    MaterialConfig(SCFile& model, bool fromModel);
    ~MaterialConfig() override;

    [[nodiscard]] String DefaultFileName() const override { return String("SC material.INI"); }
    void Setup() override;
    void CreateSections() override { CreateMaterialSection(); }
    void DescribeSettings() override;

    [[nodiscard]] SCFile& Model() const { return m_model; }
    [[nodiscard]] int MaterialCount() const;
    [[nodiscard]] SCMaterial& Material(int index) const;

    /// One record for each material of the model: the material itself, or a new default one.
    void CreateMaterialSection();

    /// Takes the properties of the source's materials, by position or by name. By name, the last source material of
    /// a name wins. `withTexture` also shares the source's loaded texture.
    static void CopyMaterials(MaterialConfig& destination, const MaterialConfig& source, bool withTexture, bool byName);

    /// What decides whether a material's texture must be loaded again.
    struct TextureKey {
        std::string fileName;
        std::uint8_t transparency = 0;
        bool operator==(const TextureKey&) const = default;
    };
    [[nodiscard]] std::vector<TextureKey> TextureKeys() const;

    /// One flag for each material: its texture or transparency differs from what was last applied, or it shares the
    /// texture of such a material.
    [[nodiscard]] std::vector<bool> ChangedMaterials(const std::vector<TextureKey>& now) const;

    /// What applying needs of the view; each does nothing until it is set.
    struct ApplyHooks {
        std::function<void(const std::vector<bool>& materials)> reloadTextures;
        std::function<void()> updateView;
    };

    /// Reloads the textures that changed since the last apply and updates the view.
    void ApplyMaterials(const ApplyHooks& hooks);

    /// The editor's Apply was used since it opened.
    bool applied = false;

private:
    SCFile& m_model;
    bool m_fromModel;
    std::vector<TextureKey> m_lastApplied;
};

/// Writes the store's section into a model builder's settings file. An existing file keeps its other sections, in
/// order, with the material section moved to the end; its old bytes are kept as `path` + ".bak". Failures are told
/// to the user.
bool SaveMaterialSection(const MaterialConfig& store, std::string_view path);

/// Takes the properties of the materials of a settings file, by name. A file without a material section changes
/// nothing and is told to the user.
bool LoadMaterialSection(MaterialConfig& store, std::string_view path);

} // namespace ZanLib
