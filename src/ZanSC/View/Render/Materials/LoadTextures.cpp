/*
 * Loads the textures of the materials in use and reports those that fail. LoadTextures makes the
 * view's context current, uploads the built-in images, marks the ground and sky materials as used,
 * and then tries each wanted material, gathering failures instead of stopping at the first.
 * Filtering is applied after the loop, because it works on the texture names that exist by then.
 * ReloadMaterialTextures wraps this with a progress scope, cleared paths and a full reload.
 */
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/Files/FolderListing.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Materials/TextureLoader.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Weather/RainFall.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

namespace {

// Texture loading takes the stretch from 15 to 75 percent of the progress bar: material 100 of 200
// shows 15 + 60 * 100 / 200 = 45.
constexpr double kFirstPercent = 15;
constexpr double kTexturePercents = 60;

// A null selection admits every index, while an index beyond the end of a given selection counts
// as not selected. Unused materials are skipped even when everything is reloaded; without
// `reloadAll`, so are those that already have a texture name.
bool IsWanted(const SCMaterial& material, std::uint32_t index, const std::vector<bool>* selection, bool reloadAll) {
    if (selection && (index >= selection->size() || !(*selection)[index]))
        return false;
    if (material.usageCount == 0)
        return false;
    return reloadAll || material.texture.name == 0;
}

/// Every place that the lookup searched: the model's bundle and the folders beside the model's files too.
std::string JoinedTextureFolders(const SCFile& model) {
    std::string folders = model.bundle ? Tr("the model bundle") : "";
    for (const String& folder : model.GetTextureSearchFolders()) {
        // The message's format puts a tab before the first entry, so only later ones need a line
        // break and tab of their own.
        if (!folders.empty())
            folders += "\n\t";
        folders += folder.View();
    }
    return folders;
}

} // namespace

// True also when there is no window or loader yet, as nothing has failed then. False means that at
// least one wanted texture could not be loaded; the others are still loaded.
bool View::LoadTextures(bool clearPaths, const std::vector<bool>* selection, bool reloadAll, bool showErrors) {
    if (!windowCreated || !textures)
        return true;
    MakeViewContextCurrent();
    SCFile& model = *map;
    // A negative lookup result becomes material 0, which keeps the index valid for the calls
    // below.
    const int ground = std::max(FindMaterialByName(model, Settings().GetText("rendering.ground_texture")), 0);
    const int sky = std::max(FindMaterialByName(model, Settings().GetText("rendering.sky_texture")), 0);
    textures->UploadBuiltInImages();
    // A reload that keeps the found paths comes from an edit of the materials, which may have moved the images.
    if (!clearPaths && dashboard)
        dashboard->Init(false);
    // Must come before the loop, since IsWanted turns away materials with a usage count of 0.
    for (const int always : {ground, sky})
        model.IncMaterialUseCount(uint16_t(always));
    model.CopyMaterialUseCounts();

    bool failed = false;
    int counted = 0;
    std::string failures = Tr("Unable to load the following texture files:\n\n");
    const std::uint32_t count = model.GetMaterialCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        SCMaterial& material = model.At<SCMaterial>(i);
        if (!IsWanted(material, i, selection, reloadAll))
            continue;
        ++counted;
        if (clearPaths)
            material.textureFilePath = String();
        std::string error;
        if (!textures->LoadMaterialTexture(model, int(i), error)) {
            DebugLogWrite("Warning: unable to load texture: %s (used by material %s)\n", error.c_str(),
                          std::string(material.name.View()).c_str());
            failures += FormatText(Tr("\t%s  (used by material %s)\n"), error.c_str(),
                                   std::string(material.name.View()).c_str());
            failed = true;
        }
        Progress::Main().SetText(std::string(Tr("Loading textures: ")) + std::string(material.name.View()) + "...");
        // The bar moves by place in the whole material list, so skipped materials make it jump.
        Progress::Main().SetProgress(kFirstPercent + kTexturePercents * i / count);
    }
    // The images of the windscreen and the dashboard may come with the bundle too.
    if (reloadAll && model.fromBundle) {
        if (precipitation)
            precipitation->ReloadWindscreenTextures(true);
        if (dashboard)
            dashboard->Init(true);
    }
    ClearFolderCache();

    if (failed && showErrors) {
        failures += FormatText(Tr("\n\nCurrent texture search path is\n\n\t%s\n\n(and their subdirectories.)\n\n"
                                  "Please check the texture path settings\nand make sure that the mentioned texture "
                                  "files exist."),
                               JoinedTextureFolders(model).c_str());
        // The list can be long: it goes out whole, and the user may turn the message off.
        if (IsBatchMode())
            ShowError(Tr("Failed to load all textures"), "%s", failures.c_str());
        else
            MessageHook(failures, Tr("Failed to load all textures"), BoxStyle::Ok, "textures not found");
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Forced, because new textures need their filters set even when the filter mode itself has not
    // changed.
    ApplyTextureFiltering(*this, linearFiltering ? 1 : 0, true);
    // A call that found no wanted material leaves the geometry as it is, unless a full reload was
    // asked for.
    if (reloadAll || counted > 0)
        Update(UpdateFlag::Geometry);
    return !failed;
}

bool View::ReloadMaterialTextures(const std::vector<bool>* selection) {
    const ProgressScope shown;
    Progress::Main().SetText(Tr("Reloading textures... "));
    // An edit of the materials may have moved the dashboard's images too.
    if (selection && dashboard && windowCreated)
        dashboard->Init(false);
    // LoadTextures refreshes the dashboard early only when the paths are kept; here they are
    // cleared, which is why the dashboard was refreshed above.
    return LoadTextures(true, selection, true, true);
}

} // namespace ZanLib
