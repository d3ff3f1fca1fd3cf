#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZanLib {

/// Receives an XML document's elements, without namespace processing. Texts are Windows-1252.
class XmlEvents {
public:
    struct Error {
        const char* message;
        unsigned long line;
    };

    /// Gives the fault at which reading stopped, if there was one.
    std::optional<Error> Parse(std::string_view document);

protected:
    ~XmlEvents() = default;

    /// Forgets the character data gathered since the last element end, so that the next value starts afresh.
    void DiscardText() { m_text.clear(); }

    virtual void OnStart(std::string_view name, std::optional<std::string_view> firstAttribute) = 0;

    /// `text` is all character data since the end of the element before, trimmed, with line ends and tabs as blanks.
    virtual void OnEnd(std::string_view name, const std::string& text) = 0;

private:
    std::string m_text;
};

} // namespace ZanLib
