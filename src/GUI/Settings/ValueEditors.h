#pragma once

#include "Config/Config.h"

#include <string>
#include <vector>

// The edit handlers of the settings editor: what runs when the user opens or right-clicks a value. Each takes the
// current value, the editor's window (a QWidget, or null), the store and the record being edited, and gives the new
// value, or the value unchanged when the user cancels. Main thread only; the dialogs and menus are modal.

namespace ZanLib {

class SCFile;

using ValueEditor = Config::Action::Handler;

#define SC_VALUE_EDITOR(name)                                                                                          \
    std::optional<String> name(const String& value, void* parent, Config& store, Config::Base* record)

// The next word of a fixed list, compared in any letter case; after the last word, or for a value that is none of
// them, the first.
SC_VALUE_EDITOR(ToggleYesNo);
SC_VALUE_EDITOR(CycleFogMode);
SC_VALUE_EDITOR(CycleFollowGround);
SC_VALUE_EDITOR(CycleNavigationMode);
SC_VALUE_EDITOR(CycleFiltering);
SC_VALUE_EDITOR(CycleMouseCursor);
SC_VALUE_EDITOR(CycleRainMode);
SC_VALUE_EDITOR(CycleSpeedUnit);
SC_VALUE_EDITOR(CycleSampleCount);
/// "fbo", "framebuffer", "pbuffer" and the empty value; the empty value and a value that is none of them give "fbo".
SC_VALUE_EDITOR(CycleShadowMethod);
SC_VALUE_EDITOR(CycleVehicleType);
/// Also notes that the viewer must be restarted.
SC_VALUE_EDITOR(CycleAntialiasing);
SC_VALUE_EDITOR(CycleAnisotropy);

// Switches with side effects.
SC_VALUE_EDITOR(ToggleYesNoRebuild); ///< Also rebuilds the scene on the next apply.
SC_VALUE_EDITOR(ToggleStereo);       ///< Tells the user to restart; only exactly "yes" counts as on.

// A pop-up menu of the same words, shown translated; gives the word chosen as listed.
SC_VALUE_EDITOR(PopupYesNo);
SC_VALUE_EDITOR(PopupYesNoRebuild);
SC_VALUE_EDITOR(PopupStereo);
SC_VALUE_EDITOR(PopupFogMode);
SC_VALUE_EDITOR(PopupFollowGround);
SC_VALUE_EDITOR(PopupNavigationMode);
SC_VALUE_EDITOR(PopupFiltering);
SC_VALUE_EDITOR(PopupMouseCursor);
SC_VALUE_EDITOR(PopupRainMode);
SC_VALUE_EDITOR(PopupSpeedUnit);
SC_VALUE_EDITOR(PopupSampleCount);
SC_VALUE_EDITOR(PopupAntialiasing);
SC_VALUE_EDITOR(PopupAnisotropy);
SC_VALUE_EDITOR(PopupShadowMethod);
SC_VALUE_EDITOR(PopupVehicleType);
SC_VALUE_EDITOR(PopupTextureSize);
SC_VALUE_EDITOR(PopupMaterial); ///< The model's materials; unchanged without a view.
SC_VALUE_EDITOR(PopupCity);     ///< The cities of the sun position's table; unchanged without a view.
SC_VALUE_EDITOR(PopupLanguage); ///< The languages that have a catalogue.
SC_VALUE_EDITOR(PopupStyle);

// Dialogs.
SC_VALUE_EDITOR(ChooseColor);       ///< Four numbers with three decimals; the alpha is always "1.000".
SC_VALUE_EDITOR(ChooseFont);        ///< A face name and the tags "<B>", "<I>", "<U>" and "<O>".
SC_VALUE_EDITOR(ChooseTextureSize); ///< "WxH" in pixels, "0.5x0.5" as fractions, or "no".
SC_VALUE_EDITOR(EnterRestartValue);
SC_VALUE_EDITOR(EnterRestartValueRebuild);
SC_VALUE_EDITOR(EnterSpeedReading); ///< Shows the speed in the dashboard's unit; gives "%f m/s".
SC_VALUE_EDITOR(ChooseStylesFolder);
SC_VALUE_EDITOR(ChooseStartupModel);
SC_VALUE_EDITOR(ChooseShaderFile);
SC_VALUE_EDITOR(ChooseDashboardImage); ///< The file's name without its folder; empty without a parent.
SC_VALUE_EDITOR(ChooseStyle);
SC_VALUE_EDITOR(EditTexturePaths); ///< The own folders joined by ";"; OK also renews the settings' folder lists.
SC_VALUE_EDITOR(EditSoundPaths);
SC_VALUE_EDITOR(ChooseMaterial);     ///< One of the model's materials; unchanged without a model.
SC_VALUE_EDITOR(ChooseMaterialList); ///< Several, joined by ",".
SC_VALUE_EDITOR(ChooseCity);
SC_VALUE_EDITOR(ChooseLanguage); ///< The language in force afterwards.
SC_VALUE_EDITOR(ChooseGroups);   ///< The model's groups but the first, joined by ",".

// Several files, joined by ","; the initial file is the value's first, or else the model's file with the handler's
// extension.
SC_VALUE_EDITOR(ChooseAnimationFiles);
SC_VALUE_EDITOR(ChooseAreaFiles);
SC_VALUE_EDITOR(ChooseSoundConfigFiles);
SC_VALUE_EDITOR(ChooseTrafficFiles);
/// One file; gives its name without the folder.
SC_VALUE_EDITOR(ChooseMovementPath);

/// The speed units of the dashboard, in the order of the speed reading's list, and their factors from metres per
/// second.
inline constexpr const char* kSpeedUnits[] = {"km/h", "mph", "knots", "m/s"};
inline constexpr double kSpeedUnitFactors[] = {3.6, 2.237414543194531, 1.9438445092340777, 1};

/// The list chooser for one of `entries`, preselecting the value, which may hold commas. The value after Cancel.
[[nodiscard]] String ChooseOneOf(const String& value, std::string_view title, std::vector<std::string> entries);

/// The groups chooser of `ChooseGroups` over these names, the value's names preselected; the value after Cancel.
[[nodiscard]] String ChooseGroupNames(const std::vector<std::string>& names, const String& value, void* parent);

/// The image chooser of `ChooseDashboardImage`, starting in the first texture folder and proposing the value as the
/// model's texture lookup finds it (`SCFile::FindTexture` along `SCFile::GetTextureSearchFolders`; without a model
/// along `styleFolders` alone): the chosen file's name without its folder, or the value after Cancel.
[[nodiscard]] String ChooseImageAlong(const String& value, void* parent, const Array<String>& styleFolders,
                                      const SCFile* model);

/// The kinds of file list that the handlers above choose.
enum class FileListKind { Animation, Area, SoundConfig, Traffic, MovementPath };

/// What those handlers do, for callers outside the editor: nothing after Cancel.
[[nodiscard]] std::optional<String> ChooseFileList(FileListKind kind, const String& value, void* parent);

} // namespace ZanLib
