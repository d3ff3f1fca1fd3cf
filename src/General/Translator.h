#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <string_view>

namespace ZanLib {

/// Translates what the user reads. The English text is the message id; the catalogue of the language
/// `xx` is `locale/xx/LC_MESSAGES/xx.mo` beside the program.
class Translator {
public:
    Translator() = delete;

    /// The Windows-1252 translation of `text`, or `text` itself when there is none. Never null: a null text
    /// gives "". Valid until the language changes.
    [[nodiscard, gnu::format_arg(1)]] static const char* Translate(const char* text);

    /// The code last given to `SetLanguage`, or "messages" when there was none.
    [[nodiscard]] static const char* CurrentDomain();

    /// The folder of the catalogues, with a closing "/". Empty when the program's own path is unknown.
    [[nodiscard]] static const String& GetLocaleDirectory();

    /// Switches all later translations; a code without a catalogue leaves the texts in English.
    /// Changes the environment, so call it while no other thread is at work.
    static void SetLanguage(std::string_view code);

    /// Appends the codes of the installed catalogues, spelled as their files are.
    static void ListLanguages(Array<String>& codes);

    /// Whether `ListLanguages` gives exactly this code.
    [[nodiscard]] static bool HasLanguage(std::string_view code);
};

/// Short for `Translator::Translate`.
[[nodiscard, gnu::format_arg(1)]] inline const char* Tr(const char* text) {
    return Translator::Translate(text);
}

} // namespace ZanLib
