#pragma once

#include <string>

namespace ZanLib::Bench {

/// Unpacks gzip bytes with zlib alone, as a reader of the file would call it, and throws the result away: the
/// plainest work that any reading of a packed file must do.
void PlainInflate(const std::string& packed);

} // namespace ZanLib::Bench
