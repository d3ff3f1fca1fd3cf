#pragma once

#include "Config/Config.h"
#include "Config/SectionTable.h"

#include <functional>

namespace ZanLib {

/// The viewer's settings, and the search folders, styles and viewport list that follow from them.
class ZanSCConfiguration : public Config {
public:
    static const SectionTable Lighting, Control, Language, Rendering, Weather, Optimization, Physics, TrafficSimulation,
        Dashboard, Paths, General, Viewport;

    /// All twelve in the order in which they are saved, whether or not the extensions are on.
    [[nodiscard]] static std::span<const SectionTable* const> SectionTables();

    /// The operations that higher rooms carry out. Each does nothing until it is set.
    struct Hooks {
        std::function<void(ZanSCConfiguration&)> describeSettings;
        std::function<void(ZanSCConfiguration&, bool fullRefresh)> applyToViewer;
        std::function<void(ZanSCConfiguration&)> storeViewerState;
    };
    [[nodiscard]] static Hooks& GetHooks();

    struct DefaultsOnly {};

    /// The defaults, and over them "sc-viewer.ini" from the program's folder. May show a warning.
    ZanSCConfiguration();

    /// Reads no file.
    explicit ZanSCConfiguration(DefaultsOnly);

    /// Copying and assignment are the store's: they leave out the folder lists and the editor's flags.
    ZanSCConfiguration(const ZanSCConfiguration& other);
    ZanSCConfiguration& operator=(const ZanSCConfiguration& other);

    /// Also marks the settings as unsaved.
    void Clear() override;
    void Setup() override;
    void CreateSections() override;
    void DescribeSettings() override;
    [[nodiscard]] String DefaultFileName() const override;

    /// Copies the settings into the running viewer, and the viewer's state back into the settings.
    void ApplyToViewer(bool fullRefresh);
    void StoreViewerState();

    // Loading.

    /// Loads "sc-viewer.ini" from the program's folder if it is there, and warns if that fails.
    void LoadDefaultFile();

    /// `LoadFromFile` from within the file's folder; then, whatever the result, renews the folder lists and switches to
    /// the settings' language. With `stayInFolder` the whole process goes on working in that folder, so the caller
    /// must hold nothing but absolute paths by then.
    bool LoadFile(std::string_view path, bool merge = false, bool warnIfUnreadable = true, bool stayInFolder = false);

    /// The arguments that the program was started with, without its own name.
    Array<String> programArguments;

    /// Gives `programArguments` the last word again after other settings were loaded. Those that are no settings pass
    /// in silence.
    void ReapplyCommandLine();

    // Search folders.

    Array<String> ownTextureFolders;      ///< The existing folders of "paths.textures".
    Array<String> registryTextureFolders; ///< Registered for the program.
    Array<String> addedTextureFolders;    ///< Added while the program runs.
    Array<String> textureSearchFolders;   ///< These three in that order, then the program's own.
    Array<String> textureFoldersInUse;    ///< The search folders with which the textures were last loaded.
    Array<String> ownSoundFolders;        ///< The folders of "paths.sounds".
    Array<String> registrySoundFolders;
    Array<String> soundSearchFolders; ///< These two in that order.

    void RebuildSearchPaths();

    /// Appends those of the other's own texture folders that are not searched yet.
    void MergeTextureFolders(const ZanSCConfiguration& other);

    /// Calls `reloadTextures` if the search folders are not the ones in use.
    void ApplyTextureFolders(const std::function<void()>& reloadTextures);

    /// The current style's folder, if it has one, then `textureSearchFolders`. Nothing for a model from a bundle, which
    /// brings its own textures.
    [[nodiscard]] Array<String> GetStyleFolders(bool modelIsBundle) const;

    /// The existing ones of `GetStyleFolders`. A relative folder is tried beside each of `modelFiles`: the model's own
    /// file, then the files that it was made from.
    [[nodiscard]] Array<String> GetTextureFolders(bool modelIsBundle, const Array<String>& modelFiles) const;

    [[nodiscard]] Array<String> GetSoundFolders() const { return soundSearchFolders; }

    // Styles. A style is a folder of textures inside the styles folder; "Default" has none.

    [[nodiscard]] String GetStyleName() const;

    /// Empty, or "Default" in any letter case: the style without a folder of its own.
    [[nodiscard]] static bool IsDefaultStyle(const String& name);

    /// "paths.styles" if it exists, else the user's styles folder if that exists, else the program's.
    [[nodiscard]] String GetStylesFolder() const;

    /// The current style's folder, or empty if it is missing. For the default style, the style's name.
    [[nodiscard]] String GetStyleFolder() const;

    /// The translated "Default", then the other styles in alphabetical order.
    [[nodiscard]] Array<String> ListStyles() const;

    /// If the style has no folder, tells the user and gives false. After true the caller reloads the textures and
    /// rebuilds its menus.
    bool SetStyle(std::string_view name);

    // Viewports.

    struct ViewportEntry {
        String name;
        bool enabled;
    };

    /// One entry for each viewport record. `enabledInView` has the states of the running view's viewports, which win.
    [[nodiscard]] std::vector<ViewportEntry> ListViewports(const std::vector<bool>& enabledInView = {}) const;

    // Where the user left a model.

    struct LastCamera {
        SettingPoint location;
        SettingPoint lookAt;
    };

    /// Gives the last point of the movement path in a file, or nothing if it has none.
    using LastCameraReader = std::function<std::optional<LastCamera>(std::string_view path)>;

    /// If "control.remember_last_session_viewpoint" is on, takes the camera, the window's place and a few switches from
    /// the model's last-session file into the settings. Gives the camera, which the caller hands to the view.
    std::optional<LastCamera> RestoreLastSession(std::string_view path, const LastCameraReader& readCamera);

    // The settings pane's flags.

    bool antialiasingChanged = false;
    bool appliedSinceOpen = false;
    bool viewpointEdited = false;

private:
    /// Adds the TrafficSimulation section, with its default record, in its place among the others.
    void OnExtensionsEnabled() override;

    void DeriveFoldersAfterLoad();
    void AddProgramTexturesFolder();
};

} // namespace ZanLib
