#include "General/Text/QuotedField.h"

#include <string>

namespace ZanLib {

String ReadQuotedField(const TextBase<char>& text, int lineIndex, int& wordIndex) {
    constexpr char kQuote = '"';

    std::string field(text.GetWord(lineIndex, wordIndex++));
    if (!field.starts_with(kQuote))
        return String(field);

    while (!field.ends_with(kQuote)) {
        const std::string word(text.GetWord(lineIndex, wordIndex));
        if (word.empty())
            break;
        field += ' ' + word;
        ++wordIndex;
    }
    field.erase(0, field.find_first_not_of(kQuote));
    field.erase(field.find_last_not_of(kQuote) + 1);
    return String(field);
}

} // namespace ZanLib
