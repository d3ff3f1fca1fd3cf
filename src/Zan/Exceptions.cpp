/*
 * Fills the exceptions' built-in message buffers and hands the exceptions to the current
 * presenter, which may call back for the name and the display text.
 */
#include "Zan/Exceptions.h"

#include "Zan/BoundedText.h"
#include "Zan/FailurePresenter.h"

namespace ZanLib {
namespace {

constexpr size_t kLongestDisplayText = 1998;

} // namespace

ZanExpBase::ZanExpBase(const char* text, int sourceLine, const char* sourceFile) : line(sourceLine), file(sourceFile) {
    strlcpyA(message, text, sizeof message);
}

const char* ZanExpBase::GetName() const {
    return "ZanLib error";
}

void ZanExpBase::ShowMessage() const {
    FailurePresenter::Current().PresentException(*this);
}

// Formats into a local buffer first, so a long message can lose its end or its location. Carriage
// returns are removed afterwards.
std::string ZanExpBase::DisplayText(const char* errorWord) const {
    char buffer[kLongestDisplayText + 1];
    if (ShowsLocation())
        SafeSnprintf(buffer, sizeof buffer, "\n%s %s at line %i in file %s.\n", message, errorWord, line, file);
    else
        SafeSnprintf(buffer, sizeof buffer, "\n%s\n", message);
    std::string text = buffer;
    std::erase(text, '\r');
    return text;
}

// The base is given an empty text but sets `line` and `file`, which the formatting then reads.
// Long `information` can push the place out of the buffer.
ZanExpNoMem::ZanExpNoMem(const char* information, int sourceLine, const char* sourceFile)
    : ZanExpInternal("", sourceLine, sourceFile) {
    SafeSnprintf(message, sizeof message,
                 "Not enough memory to complete this operation.\n%s\n\nMore information:\n%s\n\nOccured in %s:%d",
                 kAdvice, information, file, line);
}

const char* ZanExpNoMem::GetName() const {
    return "Out of memory";
}

// Has its own route because `DisplayText` builds a `std::string`, which may need memory.
void ZanExpNoMem::ShowMessage() const {
    FailurePresenter::Current().PresentOutOfMemory(*this);
}

const char* ZanExpActionCancelled::GetName() const {
    return "Cancelled";
}

} // namespace ZanLib
