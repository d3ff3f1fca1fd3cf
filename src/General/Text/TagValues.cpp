#include "General/Text/TagValues.h"

#include "General/Text/FileIOErrors.h"
#include "General/Text/TaggedBlocks.h"
#include "General/Translator.h"

#include <cmath>
#include <cstdio>

namespace ZanLib {
namespace {

/// Empty for a missing key.
String ReadOptionalValue(IstreamWithLineNumberCache& reader, const char* key, FileIOErrors& errors) {
    String value;
    ReadTagValue(reader, key, value, /*mandatory*/ false, errors);
    value.TrimWhitespace();
    return value;
}

} // namespace

bool ReadTagFlag(IstreamWithLineNumberCache& reader, const char* key, bool& flag, FileIOErrors& errors) {
    const String value = ReadOptionalValue(reader, key, errors);
    if (value.IsEmpty())
        return true;
    const bool yes = value.Equals("yes", Case::Ignore);
    if (!yes && !value.Equals("no", Case::Ignore)) {
        errors.AddAtCurrentPosition(reader, String::Formatted(Tr("%s expects yes or no"), key));
        return false;
    }
    flag = yes;
    return true;
}

void ReadTagNumber(IstreamWithLineNumberCache& reader, const char* key, double& number, FileIOErrors& errors) {
    if (const String value = ReadOptionalValue(reader, key, errors); !value.IsEmpty())
        number = value.ToDouble();
}

void ReadTagNumber(IstreamWithLineNumberCache& reader, const char* key, float& number, FileIOErrors& errors) {
    double precise = number;
    ReadTagNumber(reader, key, precise, errors);
    number = static_cast<float>(precise);
}

bool ReadTagTriple(IstreamWithLineNumberCache& reader, const char* key, double& x, double& y, double& z,
                   std::string_view complaint, FileIOErrors& errors) {
    const String value = ReadOptionalValue(reader, key, errors);
    if (value.IsEmpty())
        return false;
    double first = 0, second = 0, third = 0;
    if (std::sscanf(value.CStr(), "%lf ,%lf ,%lf", &first, &second, &third) != 3 ||
        !std::isfinite(first + second + third)) {
        errors.AddAtCurrentPosition(reader, complaint);
        return false;
    }
    x = first;
    y = second;
    z = third;
    return true;
}

} // namespace ZanLib
