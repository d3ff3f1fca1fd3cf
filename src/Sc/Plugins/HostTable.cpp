/*
 * Implements the functions that plug-ins call back through a table of function pointers: the
 * language, translations, and the material names of one model. That model is a global set by
 * `SetPluginHostModel`; while it is null, a material search gives -1 and the name list is empty.
 * Texts cross the border as 16-bit characters and are Windows-1252 inside the program.
 */
#include "Sc/Plugins/HostTable.h"
#include "DataStruct/StringBase.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Plugins/PluginApi.h"
#include "Zan/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace ZanLib {
namespace {

SCFile* g_hostModel = nullptr;

std::u16string_view View(const PluginChar* text) {
    return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text)) : std::u16string_view();
}

// The returned pointer aims into `slot`, so it holds until the same slot is filled again. Each
// caller has a static slot of its own, so a translation does not overwrite the language.
const PluginChar* Keep(std::u16string& slot, std::u16string text) {
    slot = std::move(text);
    return reinterpret_cast<const PluginChar*>(slot.c_str());
}

PluginChar* HeapCopy(std::u16string_view text) {
    auto* copy = static_cast<PluginChar*>(std::malloc((text.size() + 1) * sizeof(PluginChar)));
    if (copy) {
        std::memcpy(copy, text.data(), text.size() * sizeof(PluginChar));
        copy[text.size()] = 0;
    }
    return copy;
}

const PluginChar* HostLanguage() {
    static std::u16string language;
    return Keep(language, Windows1252ToUtf16(Translator::CurrentDomain()));
}

int HostFindMaterial(const PluginChar* name) {
    if (!g_hostModel)
        return -1;
    return g_hostModel->FindMaterialByName(Utf16ToWindows1252(View(name)));
}

PluginChar** HostGetMaterialNames() {
    uint32_t count = g_hostModel ? g_hostModel->GetMaterialCount() : 0;
    // One slot more than there are names; calloc leaves it null, and that null ends the list. Two
    // materials give three slots.
    auto** names = static_cast<PluginChar**>(std::calloc(count + 1, sizeof(PluginChar*)));
    if (!names)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        names[i] = HeapCopy(Windows1252ToUtf16(g_hostModel->At<SCMaterial>(i).name));
    return names;
}

// Counterpart of `HostGetMaterialNames`: the names and the list come from this module's malloc and
// calloc, so they must be released here and not with a plug-in's own free.
void HostFreeMaterialNames(PluginChar** names) {
    if (!names)
        return;
    for (PluginChar** name = names; *name; ++name)
        std::free(*name);
    std::free(names);
}

int HostReserved() {
    return 0;
}

int HostApiVersion() {
    return SCFILELIB_API_VERSION;
}

const PluginChar* HostTranslate(const PluginChar* text) {
    static std::u16string translation;
    std::string narrow = Utf16ToWindows1252(View(text));
    return Keep(translation, Windows1252ToUtf16(Translator::Translate(narrow.c_str())));
}

const char* HostEmptyText() {
    return "";
}

} // namespace

void SetPluginHostModel(SCFile* model) {
    g_hostModel = model;
}

const SCFileLib_HostTable& GetPluginHostTable() {
    // The entries are matched to the table's fields by position, so their order must follow the
    // struct.
    static const SCFileLib_HostTable table = {HostLanguage,          HostFindMaterial, HostGetMaterialNames,
                                              HostFreeMaterialNames, HostReserved,     HostApiVersion,
                                              HostTranslate,         HostEmptyText};
    return table;
}

} // namespace ZanLib
