/*
 * Supplies the model file tests with bytes that do not depend on the program's own writer for the
 * layout. SmallModelFile puts a header, a directory and the blocks together with ByteBuilder,
 * following the layout of the chosen version, and tests change its fields or the finished bytes to
 * get odd or damaged files. Gzip packs such bytes, and MaterialNames makes the materials of a
 * loaded model easy to compare.
 */
#pragma once

#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib::Testing {

/// The bytes packed as a gzip file.
inline std::string Gzip(std::string_view bytes) {
    std::string packed;
    ModelWriter out(packed, true);
    out.Bytes(bytes.data(), bytes.size());
    // The writer fills packed through a reference, and the gzip data is complete only after
    // Finish.
    out.Finish();
    return packed;
}

/// The names of the model's materials, in order.
inline std::vector<std::string> MaterialNames(const SCFile& model) {
    std::vector<std::string> names;
    for (const SCMaterial& material : model.Objects<SCMaterial>())
        names.emplace_back(material.name.View());
    return names;
}

/// Builds the bytes of a model file by hand, so that tests pin the format rather than our writer.
struct ByteBuilder {
    std::string bytes;

    // Appends the value as it lies in memory, so the argument's type sets the width: uint8_t(0)
    // adds one byte, a plain 0 adds four. Callers therefore cast wherever the type is not obvious.
    template <class T>
    ByteBuilder& Put(T value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.append(raw, sizeof(T));
        return *this;
    }
    ByteBuilder& Zeros(size_t count) {
        bytes.append(count, '\0');
        return *this;
    }
    [[nodiscard]] size_t Size() const { return bytes.size(); }
};

/// The little model T: origin (100, 200, 0), points (0,0,0), (1000,0,0), (0,1000,0) and the triangle (0, 1, 2)
/// without material, with 18 directory entries, in the layout of `version`.
struct SmallModelFile {
    int version = 12;
    // The third byte is replaced by the version in Bytes().
    uint32_t magic = 0xC00CFACE;
    uint32_t headerSize = 256;
    bool compressed = false;
    float firstU = 0.5f;

    // Version 12 gives 24 + 8 + 1 = 33 bytes, version 6 gives 32 and version 3 gives 24.
    [[nodiscard]] uint32_t PointSize() const { return 24 + (version >= 4 ? 8 : 0) + (version >= 11 ? 1 : 0); }
    // Version 12 gives 16 + 4 + 2 + 1 = 23 bytes and version 6 gives 16 + 2 + 2 = 20. The sizes
    // must agree with what Bytes() writes, as the directory offsets are computed from them.
    [[nodiscard]] uint32_t TriangleSize() const {
        return 16 + (version >= 8 ? 4 : version >= 5 ? 2 : 0) + (version >= 6 ? 2 : 0) + (version >= 11 ? 1 : 0);
    }

    [[nodiscard]] std::string Bytes() const {
        ByteBuilder b;
        b.Put(uint32_t((magic & 0xFF00FFFF) | (uint32_t(version) << 16))).Put(headerSize).Put(uint32_t(18));
        // Three 4-byte numbers, three doubles and the flag make 37 bytes, and zeros fill the rest.
        // A headerSize below 37 would wrap around. The compressed flag ends up at byte 36.
        b.Put(100.0).Put(200.0).Put(0.0).Put(uint8_t(compressed ? 1 : 0)).Zeros(headerSize - 37);
        const uint32_t first = headerSize + 18 * 16;
        const uint32_t second = first + 3 * PointSize();
        const uint32_t end = second + TriangleSize();
        // An entry holds type, first index, last index and offset. The last index is inclusive, so
        // 2 means three points and 0 means one triangle; an empty entry has type -1.
        for (int type = 0; type < 18; ++type) {
            if (type == 0)
                b.Put(int32_t(0)).Put(uint32_t(0)).Put(uint32_t(2)).Put(first);
            else if (type == 1)
                b.Put(int32_t(1)).Put(uint32_t(0)).Put(uint32_t(0)).Put(second);
            else
                b.Put(int32_t(-1)).Put(uint32_t(0)).Put(uint32_t(0xFFFFFFFF)).Put(end);
        }
        const double points[3][3] = {{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}};
        for (int i = 0; i < 3; ++i) {
            b.Put(points[i][0]).Put(points[i][1]).Put(points[i][2]);
            if (version >= 4)
                b.Put(i == 0 ? firstU : 0.25f).Put(0.75f);
            if (version >= 11)
                b.Put(uint8_t(0));
        }
        b.Put(uint32_t(0)).Put(uint32_t(1)).Put(uint32_t(2)).Put(int32_t(-1));
        if (version >= 8)
            b.Put(uint32_t(0));
        else if (version >= 5)
            b.Put(uint16_t(0));
        if (version >= 6)
            b.Put(uint16_t(0));
        if (version >= 11)
            b.Put(uint8_t(0));
        return b.bytes;
    }
};

} // namespace ZanLib::Testing
