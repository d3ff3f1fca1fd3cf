/*
 * Decodes binary area records and answers questions about an area's attributes and materials. Read
 * goes through one record from front to back with the small helpers, which take the bytes in
 * little-endian order whatever the machine, and on success leaves the stream at the start of the
 * next record. HasMaterial turns the "Material" attribute into a list of material indices and
 * answers later calls from that list.
 */
#include "Sc/Areas/Area.h"

#include "General/DebugLog.h"
#include "General/Translator.h"
#include "Sc/Areas/TextPieces.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace ZanLib {

namespace {

bool ReadBytes(std::FILE* file, void* data, std::size_t size) {
    return size == 0 || std::fread(data, 1, size, file) == size;
}

bool ReadU16(std::FILE* file, std::uint16_t& value) {
    std::array<unsigned char, 2> b{};
    if (!ReadBytes(file, b.data(), b.size()))
        return false;
    value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool ReadU32(std::FILE* file, std::uint32_t& value) {
    std::array<unsigned char, 4> b{};
    if (!ReadBytes(file, b.data(), b.size()))
        return false;
    // Each byte is widened before its shift, because a byte of 128 or more shifted by 24 would not
    // fit a signed int.
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

bool ReadDouble(std::FILE* file, double& value) {
    std::array<unsigned char, 8> b{};
    if (!ReadBytes(file, b.data(), b.size()))
        return false;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[std::size_t(i)];
    // The bit pattern is copied, not converted, so the file must hold doubles in the machine's own
    // floating-point format.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

/// A UTF-16 text of `length` code units, as narrow text.
bool ReadText(std::FILE* file, std::uint16_t length, std::string& text) {
    std::u16string wide(length, u'\0');
    for (char16_t& unit : wide) {
        std::uint16_t value = 0;
        if (!ReadU16(file, value))
            return false;
        unit = static_cast<char16_t>(value);
    }
    text = Utf16ToWindows1252(wide);
    return true;
}

bool ReadLengthAndText(std::FILE* file, std::string& text) {
    std::uint16_t length = 0;
    return ReadU16(file, length) && ReadText(file, length, text);
}

/// The bytes between the read position and the end of the file.
long BytesLeft(std::FILE* file) {
    // A failed call ends in a negative result, which Read refuses.
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end - here;
}

} // namespace

const std::string& Area::GetAttribute(std::string_view key) const {
    static const std::string empty;
    const auto found = attributes.find(key);
    return found == attributes.end() ? empty : found->second;
}

bool Area::HasMaterial(int index, const SCFile& model) {
    const std::string& patterns = GetAttribute("Material");
    if (patterns.empty())
        return false;
    const std::uint32_t count = model.GetMaterialCount();
    if (m_materialIndices.empty() && m_materialsSearched != count) {
        // Noted before the search, so that a search without a match is not repeated while the
        // number of materials stays the same.
        m_materialsSearched = count;
        const std::vector<std::string> parts = SplitAt(patterns, ",", false);
        for (std::uint32_t i = 0; i < count; ++i)
            if (std::ranges::any_of(parts,
                                    [&](const std::string& p) { return model.GetMaterial(int32_t(i)).name.Match(p); }))
                m_materialIndices.push_back(int(i));
    }
    // The loop adds the indices in rising order, which the binary search needs.
    return std::ranges::binary_search(m_materialIndices, index);
}

bool Area::Read(std::FILE* file, const Point3d& origin, std::string& error, int maxPoints, bool withBox) {
    error.clear();
    // A number left by an earlier call would otherwise be reported as the reason for a short
    // record.
    errno = 0;
    const auto fail = [&] {
        // A record cut short sets no error number.
        error = errno != 0 ? std::strerror(errno) : Tr("unexpected end of file");
        return false;
    };
    std::uint16_t length = 0;
    // This does not go through fail(): having no further record is the normal end, which the
    // caller tells from damage by the empty error.
    if (!ReadU16(file, length))
        return false;
    if (!ReadText(file, length, name)) {
        name = "Unknown";
        return fail();
    }
    std::uint16_t count = 0;
    if (!ReadU16(file, count))
        return fail();
    DebugLogWrite("Area \"%s\"\n", name.c_str());
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        if (!ReadLengthAndText(file, key) || !ReadLengthAndText(file, value))
            return fail();
        if (!value.empty())
            DebugLogWrite("  Key \"%s\" = \"%s\"\n", key.c_str(), value.c_str());
        // A repeated key keeps its last value. An empty value is stored too, so HasAttribute is
        // true for it.
        attributes[key] = value;
    }

    std::uint32_t points = 0;
    if (!ReadU32(file, points))
        return fail();
    std::array<double, 6> box{};
    if (withBox)
        for (double& bound : box)
            if (!ReadDouble(file, bound))
                return fail();
    // A point takes 24 bytes, three doubles. The count is checked before the loop and in 64 bits:
    // 200,000,000 points need 4,800,000,000 bytes, which would wrap in 32.
    const long left = BytesLeft(file);
    if (left < 0 || std::uint64_t(points) * 24 > std::uint64_t(left))
        return fail();
    Clear();
    for (std::uint32_t i = 0; i < points; ++i) {
        Point3d point;
        if (!ReadDouble(file, point.x) || !ReadDouble(file, point.y) || !ReadDouble(file, point.z))
            return fail();
        // Points past the limit are still read, so that the stream ends up at the next record.
        if (maxPoints < 0 || int64_t(i) < maxPoints)
            Append(point - origin);
    }
    InvalidateBoundingBox();
    UpdateBoundingBox();
    return true;
}

} // namespace ZanLib
