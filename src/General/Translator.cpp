/*
 * Wraps gettext so that each language has its own catalogue, with the language code as the text
 * domain. SetLanguage sets up the environment, locale, folder and character set, and Translate
 * then looks texts up in the current domain. GetLocaleDirectory tells both SetLanguage and
 * ListLanguages where the catalogues lie.
 */
#include "General/Translator.h"

#include "General/Files/Files.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

#include <libintl.h>

namespace ZanLib {
namespace {

/// gettext ignores the variable LANGUAGE for as long as the messages' locale is "C".
void LeavePlainLocale() {
    const std::string_view locale = std::setlocale(LC_MESSAGES, nullptr);
    if (locale == "C" || locale == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
}

} // namespace

const char* Translator::Translate(const char* text) {
    // The empty id would give the catalogue's header.
    return text && *text ? gettext(text) : "";
}

const char* Translator::CurrentDomain() {
    return textdomain(nullptr);
}

const String& Translator::GetLocaleDirectory() {
    // Worked out on the first call and then kept, an empty result included.
    static const String folder = [] {
        const String program = GetExecutablePath();
        return program.IsEmpty() ? String() : JoinPath(GetFolderOfPath(program), "locale/");
    }();
    return folder;
}

void Translator::SetLanguage(std::string_view code) {
    const std::string domain(code);
    // The code serves twice: LANGUAGE picks the folder below locale/, and the domain picks the .mo
    // file in it.
    setenv("LANGUAGE", domain.c_str(), 1);
    LeavePlainLocale();
    if (const String& folder = GetLocaleDirectory(); !folder.IsEmpty())
        bindtextdomain(domain.c_str(), folder.CStr());
    // Makes gettext convert from the catalogue's own encoding to Windows-1252.
    bind_textdomain_codeset(domain.c_str(), "CP1252");
    textdomain(domain.c_str());
}

void Translator::ListLanguages(Array<String>& codes) {
    if (GetLocaleDirectory().IsEmpty())
        return;
    for (const String& folder : ListFiles(GetLocaleDirectory(), "*.*", /*includeFolders=*/true)) {
        for (const String& catalogue : ListFiles(JoinPath(folder, "LC_MESSAGES"), "*.mo")) {
            const String code = GetFileTitle(catalogue);
            // Only a catalogue named like its language folder counts, such as
            // de/LC_MESSAGES/de.mo, because SetLanguage uses one code for both.
            if (EqualsAsciiNoCase(code, GetFileTitle(folder)))
                codes.Append(code);
        }
    }
}

bool Translator::HasLanguage(std::string_view code) {
    Array<String> codes;
    ListLanguages(codes);
    return std::any_of(codes.begin(), codes.end(), [&](std::string_view listed) { return listed == code; });
}

} // namespace ZanLib
