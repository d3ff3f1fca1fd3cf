#pragma once

// Reads the text files that are made of tagged blocks:
//
//     SOUND engine
//     ; a comment
//     GAIN=0.5
//     END SOUND

#include "DataStruct/StringBase.h"
#include "General/Text/FileIOErrors.h"
#include "General/Text/LineReader.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ZanLib {

/// Whether nothing, or ";", follows the leading white space.
[[nodiscard]] bool IsBlankOrCommentLine(std::string_view line);

/// Reads on to the next line that is neither blank nor a comment. False when the stream ends first.
bool ReadNextDataLine(IstreamWithLineNumberCache& reader, String& line);

/// True for a blank or comment line, and for one that agrees with a keyword over the length of the shorter of
/// the two, ignoring case and leading white space.
[[nodiscard]] bool IsLineOneOf(std::string_view line, std::initializer_list<std::string_view> keywords);

/// Moves past the next line that opens a block with `tag`, in any case. `value`, when wanted, receives the
/// trimmed rest of that line, and a line without a rest gives false. A last line without a line end is not found.
bool FindTagLine(IstreamWithLineNumberCache& reader, std::string_view tag, String* value = nullptr);

/// Looks for "key=value", the key in any case, from the read position to the next upper-case "END ", and leaves
/// the stream where it was. The value is what follows the last "=". A missing key gives false; a missing
/// mandatory one also empties `value` and adds an error.
bool ReadTagValue(IstreamWithLineNumberCache& reader, std::string_view key, String& value, bool mandatory,
                  FileIOErrors& errors);

enum class EndTagMatch {
    Mismatch = -1, ///< another block's end, or a new start of the same tag; an error was added
    Ordinary = 0,
    End = 1,
};

/// Tells what the trimmed `line`, just read, means for the block of `tag` that began at the offset `blockStart`.
EndTagMatch MatchEndTag(std::string_view line, std::string_view tag, const IstreamWithLineNumberCache& reader,
                        FileIOErrors& errors, uint32_t blockStart);

/// Moves past the "END " line of the block. False, with an error added, when the block is not closed properly.
bool SkipToEndTag(IstreamWithLineNumberCache& reader, std::string_view tag, FileIOErrors& errors, uint32_t blockStart);

} // namespace ZanLib
