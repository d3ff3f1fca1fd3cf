/*
 * Feeds an XML document to an expat parser and turns its callbacks into calls of `OnStart` and
 * `OnEnd`. Character data collects in `m_text` until an element ends, when it is cleaned, passed
 * on and cleared. In `<a>x<b>y</b>z</a>`, `b` therefore ends with "xy" and `a` with "z", unless
 * the derived class calls `DiscardText` in between.
 */
#include "Sc/Physics/Traffic/XmlEvents.h"

#include "Zan/CodePage.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace ZanLib {
namespace {

std::string Cleaned(std::string_view utf8) {
    std::string text = Utf8ToWindows1252(utf8);
    std::ranges::replace_if(
        text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

} // namespace

std::optional<XmlEvents::Error> XmlEvents::Parse(std::string_view document) {
    constexpr size_t kChunk = 1 << 16;
    m_text.clear();
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> owner(XML_ParserCreate(nullptr), XML_ParserFree);
    XML_Parser parser = owner.get();
    if (!parser)
        throw std::bad_alloc();
    XML_SetUserData(parser, this);
    XML_SetStartElementHandler(parser, [](void* user, const char* name, const char** attributes) {
        static_cast<XmlEvents*>(user)->OnStart(name, *attributes ? std::optional<std::string_view>(attributes[1])
                                                                 : std::nullopt);
    });
    XML_SetEndElementHandler(parser, [](void* user, const char* name) {
        XmlEvents& events = *static_cast<XmlEvents*>(user);
        // The exchange empties `m_text` before `OnEnd` runs, so the next element starts with no
        // leftovers.
        events.OnEnd(name, Cleaned(std::exchange(events.m_text, {})));
    });
    XML_SetCharacterDataHandler(parser, [](void* user, const char* text, int length) {
        static_cast<XmlEvents*>(user)->m_text.append(text, length);
    });

    // The body runs once even for an empty document, so that expat still gets its final call and
    // can report the missing root element.
    do {
        const std::string_view chunk = document.substr(0, kChunk);
        document.remove_prefix(chunk.size());
        if (XML_Parse(parser, chunk.data(), static_cast<int>(chunk.size()), document.empty()) != XML_STATUS_OK)
            return Error{XML_ErrorString(XML_GetErrorCode(parser)), XML_GetCurrentLineNumber(parser)};
    } while (!document.empty());
    return std::nullopt;
}

} // namespace ZanLib
