#pragma once

#include "DataStruct/StringBase.h"
#include "DataStruct/TextBase.h"

#include <string_view>

namespace ZanLib {

/// The field that begins at `wordIndex` of a line, which moves past it. A field is one word, or the words from
/// one double quote to the next, joined by single spaces and without the quotes.
[[nodiscard]] String ReadQuotedField(const TextBase<char>& text, int lineIndex, int& wordIndex);

} // namespace ZanLib
