// Settings given on the command line.

#include "Config/Config.h"
#include "Config/FolderLists.h"
#include "Config/Language.h"
#include "Config/Pieces.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"

#include <algorithm>

namespace ZanLib {
namespace {

constexpr int kMaxMessageLength = 299;

// Both views point into the argument that was parsed, which must outlive them.
struct Override {
    std::string_view key; ///< Without its "/" or "-", which may leave it empty.
    std::string_view value;

    [[nodiscard]] bool Is(std::string_view name) const { return EqualsAsciiNoCase(key, name); }
};

// Takes exactly one "=" with text on both sides: "/a.b=c" gives the key "a.b" and the value "c",
// while "a=", "=c" and "a=b=c" give nothing. "/=c" passes with an empty key.
std::optional<Override> ParseOverride(std::string_view argument) {
    if (std::ranges::count(argument, '=') != 1 || argument.starts_with('=') || argument.ends_with('='))
        return std::nullopt;
    std::string_view key = TakePiece(argument, "=");
    if (key.starts_with('/') || key.starts_with('-'))
        key.remove_prefix(1);
    return Override{key, argument};
}

void ShowCommandLineError(const String& message) {
    // The message is an argument and not the format, so a percent sign typed by the user is shown
    // as it is. The precision cuts off long messages.
    ShowError(Tr("Error"), "%.*s", kMaxMessageLength, message.CStr());
}

/// Loads the file of the first "configfile=" argument, if there is one.
bool LoadConfigFile(Config& store, const Array<String>& arguments, bool reportFailure) {
    for (const String& argument : arguments) {
        const std::optional<Override> setting = ParseOverride(argument);
        if (!setting || !setting->Is("configfile"))
            continue;
        if (store.ReplaceFromFile(setting->value))
            return true;
        if (reportFailure)
            ShowCommandLineError(String::Formatted("Unable to load file \"%s\".", String(setting->value).CStr()));
        // The first "configfile=" settles the matter; a later one is not tried even if this one
        // failed.
        break;
    }
    return false;
}

/// Lets a path reach the keys that have blanks in their names.
std::string WithBlanks(std::string_view key) {
    std::string result(key);
    std::ranges::replace(result, '_', ' ');
    return result;
}

bool ApplyOverride(Config& store, const Override& setting) {
    // The key is tried as typed first, so a name that really contains an underscore is still
    // found; only then does "a_b" become "a b".
    if (!store.SetValue(setting.key, setting.value) && !store.SetValue(WithBlanks(setting.key), setting.value))
        return false;
    // The language is remembered only if it could be set, but the argument counts as used either
    // way, since the store has taken the value.
    if (setting.Is("language.language") && SetLanguage(setting.value))
        RememberLanguage();
    return true;
}

/// False if the argument is left for the caller.
bool TakeArgument(Config& store, std::string_view argument, bool reportUnknown) {
    // If the store refuses the folders, the argument goes on to be parsed as an ordinary setting.
    if (const std::optional<std::string> folders = TextureFoldersOfSwitch(argument))
        if (store.SetValue("paths.textures", *folders))
            return true;
    const std::optional<Override> setting = ParseOverride(argument);
    if (!setting || setting->Is("configfile"))
        return false;
    // The application reads these two from the raw command line.
    if (setting->key.empty() || setting->Is("onlyexport") || setting->Is("logfile") || ApplyOverride(store, *setting))
        return true;
    // Only arguments of the form key=value get this far; others are left to the caller without a
    // message.
    if (reportUnknown)
        ShowCommandLineError("Unknown command line argument\"" + String(WithBlanks(setting->key)) + "\".");
    return false;
}

} // namespace

void Config::GrokCommandLine(const Array<String>& arguments, Array<String>* rest, bool* loaded, bool again) {
    MarkChanged(false);
    // The file is loaded before any single setting is applied, so settings on the command line win
    // over it wherever "configfile=" stands among them.
    const bool fileLoaded = LoadConfigFile(*this, arguments, !again);
    if (loaded)
        *loaded = fileLoaded;

    // Gathered apart and handed over after the loop, so `rest` may be the same array as
    // `arguments`.
    Array<String> others;
    for (const String& argument : arguments) {
        // Without `rest` nobody else will see the leftovers, so unknown settings are reported
        // here.
        if (!TakeArgument(*this, argument, rest == nullptr))
            others.Append(argument);
    }
    if (rest)
        *rest = std::move(others);
}

void Config::GrokCommandLine(std::string_view commandLine, Array<String>* rest, bool* loaded) {
    GrokCommandLine(String(commandLine).Split(" ", EmptyPieces::Drop, '"'), rest, loaded);
}

} // namespace ZanLib
