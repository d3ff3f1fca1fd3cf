#pragma once

#include <span>

namespace ZanLib {

enum class KeyKind {
    Ordinary,
    Extension,         ///< Saved and shown only while `ExtensionsEnabled()`; it can always be read and set.
    TranslatedDefault, ///< The default is translated when a record is made.
};

struct KeyDefinition {
    const char* name;
    const char* defaultValue;
    KeyKind kind = KeyKind::Ordinary;
};

/// All there is to know about a section whose records are plain lists of keys.
struct SectionTable {
    const char* name;        ///< First part of a dotted path, and the section's text in the editor.
    const char* displayName; ///< Lower case, for use inside a sentence.
    const char* header;      ///< The section's line in the file.
    const char* helpPage;
    int imageIndex; ///< Into the editor's list of icons.
    bool singleRecord;
    std::span<const KeyDefinition> keys; ///< In the order in which they are saved and shown.
};

} // namespace ZanLib
