/*
 * Defines the language, paths and general sections as constant data. Each table points to its own
 * key list, and the path settings feed the folder searches.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

constexpr KeyDefinition kLanguageKeys[] = {
    {"language", "english"},
};

// "textures" and "sounds" hold lists of folders separated by semicolons, while "styles" is taken
// as one folder that contains a subfolder for each style.
constexpr KeyDefinition kPathsKeys[] = {
    {"textures", ""},
    {"styles", ""},
    {"sounds", ""},
    {"startup_model", ""},
};

// Some names contain blanks. They are part of the key, so code and files must spell them the same
// way.
constexpr KeyDefinition kGeneralKeys[] = {
    {"hide control window", "no"},
    {"dock control window", "yes"},
    {"show_splash", "yes"},
    {"win_width", "800"},
    {"win_height", "600"},
    {"win_x", ""},
    {"win_y", ""},
    {"full_screen", "no"},
    {"toolwindow_default_size", "300x200"},
    {"disable_crash_handler", "no"},
    {"disable_debug_output", "no", KeyKind::Extension},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Language = {
    .name = "Language",
    .displayName = "language",
    .header = "[Language]",
    .helpPage = "Language.htm",
    .imageIndex = 9,
    .singleRecord = true,
    .keys = kLanguageKeys,
};

constinit const SectionTable ZanSCConfiguration::Paths = {
    .name = "Paths",
    .displayName = "paths",
    .header = "[Paths]",
    .helpPage = "Paths.htm",
    .imageIndex = 5,
    .singleRecord = true,
    .keys = kPathsKeys,
};

constinit const SectionTable ZanSCConfiguration::General = {
    .name = "General",
    .displayName = "general",
    .header = "[General]",
    .helpPage = "General.htm",
    .imageIndex = 7,
    .singleRecord = true,
    .keys = kGeneralKeys,
};

} // namespace ZanLib
