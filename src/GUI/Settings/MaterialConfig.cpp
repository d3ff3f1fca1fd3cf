/*
 * Presents a model's materials as records of section 0 of a settings store, and moves their
 * properties between stores and files. A store either borrows the model's materials, so that edits
 * reach the model directly, or owns default ones that are filled by copying. Applying compares the
 * present texture keys with those of the last apply, reloads what differs and then takes the new
 * keys as the baseline. Saving and loading work on the material section of a text file, and
 * loading goes through a temporary store.
 */
#include "GUI/Settings/MaterialConfig.h"

#include "GUI/Settings/MaterialEditor.h"
#include "GUI/Settings/ValueEditors.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/TextMode.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unordered_map>

namespace ZanLib {
namespace {} // namespace

MaterialConfig::MaterialConfig(SCFile& model, bool fromModel) : m_model(model), m_fromModel(fromModel) {
    Setup();
    // Needs the records that Setup makes. With this baseline, the first apply reloads only what
    // was changed after the store was built.
    m_lastApplied = TextureKeys();
}

MaterialConfig::~MaterialConfig() {
    // The model's own materials are borrowed; the store deletes only its copies.
    DeleteAll();
}

void MaterialConfig::Setup() {
    DescribeSettings();
    CreateMaterialSection();
}

void MaterialConfig::DescribeSettings() {
    // Lets the schema be described again without piling up entries.
    ClearSchema();
    AddSchemaEntry("filename", ChooseMaterialTextureFile);
    AddSchemaEntry("reflective", ToggleYesNo);
    AddSchemaEntry("RCLICK:reflective", PopupYesNo);
    for (const char* key : {"ambient", "diffuse", "specular", "emission"})
        AddSchemaEntry(key, ChooseColor);
}

// Gives 0 while there is no section, so loops over the materials simply do not run.
int MaterialConfig::MaterialCount() const {
    return SectionCount() > 0 ? RecordCount(0) : 0;
}

// The cast holds because section 0 is built from SCMaterial records only. `index` must lie between
// 0 and MaterialCount() - 1.
SCMaterial& MaterialConfig::Material(int index) const {
    return static_cast<SCMaterial&>(Record(0, index));
}

void MaterialConfig::CreateMaterialSection() {
    // Clears first, so that a repeated call does not add a second section; CopyMaterials accepts
    // stores with exactly one.
    DeleteAll();
    AddSection(std::make_unique<SCMaterial>());
    const int count = static_cast<int>(m_model.GetMaterialCount());
    for (int index = 0; index < count; ++index) {
        if (m_fromModel)
            AddBorrowedRecord(0, m_model.GetMaterial(index));
        else
            AddRecord(0, std::make_unique<SCMaterial>());
    }
}

void MaterialConfig::CopyMaterials(MaterialConfig& destination, const MaterialConfig& source, bool withTexture,
                                   bool byName) {
    if (destination.SectionCount() != 1 || source.SectionCount() != 1)
        return;
    if (!byName) {
        // By position, the surplus materials of the longer store are left alone: with 5 and 3
        // materials, only 0 to 2 are copied.
        const int count = std::min(destination.MaterialCount(), source.MaterialCount());
        for (int index = 0; index < count; ++index)
            destination.Material(index).CopyFrom(source.Material(index), withTexture);
        return;
    }
    std::unordered_map<std::string, int> lastOfName;
    for (int index = 0; index < source.MaterialCount(); ++index)
        lastOfName[AsciiLowered(source.Material(index).name.View())] = index;
    // Case is ignored for ASCII letters. If the source has "Asphalt" at 2 and "ASPHALT" at 5, the
    // map holds 5 for both spellings. A destination material whose name is not found keeps its
    // properties.
    for (int index = 0; index < destination.MaterialCount(); ++index) {
        SCMaterial& material = destination.Material(index);
        if (const auto found = lastOfName.find(AsciiLowered(material.name.View())); found != lastOfName.end())
            material.CopyFrom(source.Material(found->second), withTexture);
    }
}

std::vector<MaterialConfig::TextureKey> MaterialConfig::TextureKeys() const {
    std::vector<TextureKey> keys;
    keys.reserve(static_cast<size_t>(MaterialCount()));
    for (int index = 0; index < MaterialCount(); ++index) {
        const SCMaterial& material = Material(index);
        keys.push_back({std::string(material.fileName.View()), material.transparency});
    }
    return keys;
}

// First gathers the materials in the Shared state by texture index, then flags each changed
// material together with the sharers of its index. If material 1 changes and has texture index 4,
// a Shared material 7 with index 4 is flagged too, though its own key is the same.
std::vector<bool> MaterialConfig::ChangedMaterials(const std::vector<TextureKey>& now) const {
    std::vector<bool> changed(static_cast<size_t>(MaterialCount()), false);
    std::unordered_multimap<std::int32_t, int> sharers;
    for (int index = 0; index < MaterialCount(); ++index) {
        const SCMaterial& material = Material(index);
        if (material.texture.state == TextureState::Shared)
            sharers.emplace(material.textureIndex, index);
    }
    for (size_t index = 0; index < changed.size(); ++index) {
        // The size tests make a material that is missing from either list count as changed.
        if (index < m_lastApplied.size() && index < now.size() && m_lastApplied[index] == now[index])
            continue;
        changed[index] = true;
        const auto [first, last] = sharers.equal_range(Material(static_cast<int>(index)).textureIndex);
        for (auto sharer = first; sharer != last; ++sharer)
            changed[static_cast<size_t>(sharer->second)] = true;
    }
    return changed;
}

void MaterialConfig::ApplyMaterials(const ApplyHooks& hooks) {
    const std::vector<TextureKey> now = TextureKeys();
    const std::vector<bool> changed = ChangedMaterials(now);
    // The reload hook is left out when no flag is set, while the view is updated on each apply.
    if (hooks.reloadTextures && std::ranges::find(changed, true) != changed.end())
        hooks.reloadTextures(changed);
    m_lastApplied = now;
    if (hooks.updateView)
        hooks.updateView();
}

bool SaveMaterialSection(const MaterialConfig& store, std::string_view path) {
    std::ostringstream section;
    store.WriteSections(section);
    if (!FileExists(path)) {
        if (WriteTextFile(path, section.str()))
            return true;
        TitledMessageBox(Tr("Unable to save material config file."), {}, BoxStyle::IconError);
        return false;
    }
    const std::optional<std::string> old = ReadTextFile(path);
    if (!old) {
        TitledMessageBox(Tr("Unable to open the existing config."), {}, BoxStyle::IconError);
        return false;
    }

    // Lines stay whole, however long they are.
    std::string kept;
    bool skipping = false;
    // Takes one line per pass. The rest becomes empty after a last line without a line end, which
    // stops the loop; such a line gets a "\n" when it is kept.
    for (std::string_view rest = *old; !rest.empty();) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with('['))
            skipping = line.size() >= 11 && EqualsAsciiNoCase(line.substr(0, 11), "[materials]");
        if (!skipping)
            kept.append(line).append("\n");
    }

    // The old bytes are copied rather than renamed, so the file is whole whatever happens next.
    std::error_code error;
    std::filesystem::path backup(path);
    backup += ".bak";
    std::filesystem::copy_file(std::filesystem::path(path), backup, std::filesystem::copy_options::overwrite_existing,
                               error);
    // A failed backup only warns; the new text is still written.
    if (error)
        TitledMessageBox(Tr("Warning: unable to backup old .INI."), {}, BoxStyle::IconExclamation);
    if (WriteTextFile(path, kept + section.str()))
        return true;
    TitledMessageBox(Tr("Unable to write the config."), {}, BoxStyle::IconError);
    return false;
}

bool LoadMaterialSection(MaterialConfig& store, std::string_view path) {
    // Reading into a separate store leaves `store` untouched when the file fails to load.
    MaterialConfig loaded(store.Model(), false);
    if (!loaded.LoadFromFile(path, false, true)) {
        TitledMessageBox(Tr("Unable to load material config file."), {}, BoxStyle::IconError);
        return false;
    }
    MaterialConfig::CopyMaterials(store, loaded, false, true);
    return true;
}

} // namespace ZanLib
