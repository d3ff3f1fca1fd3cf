/*
 * Walks a text stream line by line to find tagged blocks, look up the key=value lines in them and
 * check that they are closed. FindTagLine and SkipToEndTag move the reader on for good, whereas
 * ReadTagValue scans ahead and puts the stream back, so the keys of a block can be asked for in
 * any order. MatchEndTag judges the lines that SkipToEndTag reads.
 */
#include "General/Text/TaggedBlocks.h"

#include "General/Translator.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <istream>
#include <optional>

namespace ZanLib {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kEnd = "END ";
constexpr size_t kNone = std::string_view::npos;

std::string_view TrimmedLeft(std::string_view text) {
    // For text that is all white space the search gives npos, on which substr would throw; taking
    // the smaller number gives an empty view instead.
    return text.substr(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
}

bool BeginsWith(std::string_view text, std::string_view start) {
    return EqualsAsciiNoCase(text.substr(0, start.size()), start);
}

bool OpensBlock(std::string_view line, std::string_view tag) {
    // White space has to follow the tag, so SOUND opens on "SOUND engine" but not on "SOUNDS". The
    // size test comes first because a bare tag has no next character.
    return BeginsWith(line, tag) && (line.size() == tag.size() || kWhiteSpace.find(line[tag.size()]) != kNone);
}

std::optional<String> ReadOnToKey(IstreamWithLineNumberCache& reader, std::string_view key) {
    for (String text; ReadNextDataLine(reader, text);) {
        const std::string_view line = Trimmed(text);
        // The second test catches a bare "END", which has lost its trailing space to the trimming.
        if (line.starts_with(kEnd) || kEnd.starts_with(line))
            break;
        // The first "=" must stand right behind the key: for GAIN it is at 4 in "GAIN=0.5", but at
        // 5 in "GAIN =0.5", which is passed over.
        if (line.find('=') == key.size() && BeginsWith(line, key))
            return String(line.substr(line.rfind('=') + 1));
    }
    return std::nullopt;
}

} // namespace

bool IsBlankOrCommentLine(std::string_view line) {
    line = TrimmedLeft(line);
    return line.empty() || line.front() == ';';
}

bool ReadNextDataLine(IstreamWithLineNumberCache& reader, String& line) {
    while (line.ReadLine(reader.Stream())) {
        if (!IsBlankOrCommentLine(line))
            return true;
    }
    return false;
}

bool IsLineOneOf(std::string_view line, std::initializer_list<std::string_view> keywords) {
    line = TrimmedLeft(line);
    const auto agrees = [line](std::string_view keyword) { return BeginsWith(line, keyword.substr(0, line.size())); };
    return IsBlankOrCommentLine(line) || std::ranges::any_of(keywords, agrees);
}

bool FindTagLine(IstreamWithLineNumberCache& reader, std::string_view tag, String* value) {
    for (String text; text.ReadLine(reader.Stream()) && reader.Stream().good();) {
        const std::string_view line = TrimmedLeft(text);
        if (line.empty() || !OpensBlock(line, tag))
            continue;
        if (!value)
            return true;
        if (line.size() < tag.size() + 2)
            return false;
        *value = String(Trimmed(line.substr(tag.size())));
        return true;
    }
    return false;
}

bool ReadTagValue(IstreamWithLineNumberCache& reader, std::string_view key, String& value, bool mandatory,
                  FileIOErrors& errors) {
    std::optional<String> found;
    if (std::istream& stream = reader.Stream(); stream.good()) {
        const std::streampos start = stream.tellg();
        found = ReadOnToKey(reader, key);
        // A scan that ran to the end of the stream has set its error bits, and seekg does nothing
        // while failbit is set, so they are cleared first.
        stream.clear();
        stream.seekg(start);
    }

    if (found) {
        value = *found;
    } else if (mandatory) {
        String message;
        message.Format(Tr("Mandatory %s tag is missing"), String(key).CStr());
        errors.AddAtCurrentPosition(reader, message);
        value = String();
    }
    return found.has_value();
}

EndTagMatch MatchEndTag(std::string_view line, std::string_view tag, const IstreamWithLineNumberCache& reader,
                        FileIOErrors& errors, uint32_t blockStart) {
    const bool isEnd = BeginsWith(line, kEnd);
    const std::string_view found = isEnd ? line.substr(kEnd.size()) : line;
    // END is accepted in any case but the tag only as spelled: for SOUND, "end SOUND" closes the
    // block and "END sound" is a mismatch.
    if (isEnd && found == tag)
        return EndTagMatch::End;
    if (!isEnd && !BeginsWith(line, tag))
        return EndTagMatch::Ordinary;

    String message;
    message.Format(isEnd ? Tr("Unmatching END %s found when looking for END tag for %s starting at line %i")
                         : Tr("Unmatching start %s found when looking for END tag for %s starting at line %i"),
                   String(found).CStr(), String(tag).CStr(), reader.LineNumber(blockStart));
    errors.AddAtCurrentPosition(reader, message);
    return EndTagMatch::Mismatch;
}

bool SkipToEndTag(IstreamWithLineNumberCache& reader, std::string_view tag, FileIOErrors& errors, uint32_t blockStart) {
    for (String line; ReadNextDataLine(reader, line);) {
        const EndTagMatch match = MatchEndTag(Trimmed(line), tag, reader, errors, blockStart);
        // MatchEndTag has already reported a mismatch, so only running out of lines adds an error
        // here.
        if (match != EndTagMatch::Ordinary)
            return match == EndTagMatch::End;
    }

    String message;
    message.Format(Tr("End of file found when looking for END tag for %s starting at line %i"), String(tag).CStr(),
                   reader.LineNumber(blockStart));
    errors.AddAtCurrentPosition(reader, message);
    return false;
}

} // namespace ZanLib
