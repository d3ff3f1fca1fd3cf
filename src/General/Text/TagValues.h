#pragma once

// Typed values of a tagged block. Each leaves its result alone when the key is missing or has no value.

#include <string_view>

namespace ZanLib {

class FileIOErrors;
class IstreamWithLineNumberCache;

/// Reads "yes" or "no", in any case. Another value adds an error, leaves `flag` alone and gives false.
bool ReadTagFlag(IstreamWithLineNumberCache& reader, const char* key, bool& flag, FileIOErrors& errors);

/// Reads the number that the value begins with.
void ReadTagNumber(IstreamWithLineNumberCache& reader, const char* key, double& number, FileIOErrors& errors);
void ReadTagNumber(IstreamWithLineNumberCache& reader, const char* key, float& number, FileIOErrors& errors);

/// Reads three finite numbers with commas between them and gives true. Another value adds `complaint`.
bool ReadTagTriple(IstreamWithLineNumberCache& reader, const char* key, double& x, double& y, double& z,
                   std::string_view complaint, FileIOErrors& errors);

} // namespace ZanLib
