/*
 * Checks that plugin records survive being flattened into one block of bytes and restored from it.
 * A block starts with the record itself, followed by its arrays and texts one after another.
 * Restoring finds them by the counts and closing zeros, not by the addresses that were sent along,
 * and allocates a copy of each part that the receiver has to free. Blocks that are too short, or
 * whose counts do not fit, are refused.
 */
#include "Sc/Import/PluginRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace ZanLib {
namespace {

/// A mesh of three vertices and one triangle, all of whose arrays are filled.
struct MeshFixture {
    SCFileLib_Point vertices[3] = {{10, 20, 1}, {13, 20, 1}, {10, 23, 4}};
    SCFileLib_Point normals[3] = {};
    SCFileLib_Point2D texCoords[3] = {{0, 0}, {1, 0}, {0, 1}};
    SCFileLib_IdxTriangle triangles[1] = {{{0, 1, 2}, 7}};
    uint32_t infos[1] = {4};
    uint32_t groups[1] = {0x00010005};
    SCFileLib_TriangleMesh mesh{3, vertices, normals, texCoords, 1, triangles, infos, groups, 0};
};

// The block comes from malloc and belongs to the caller, so it is copied into a vector and
// released here; the tests can then alter the bytes freely.
std::vector<unsigned char> Flatten(RecordKind kind, const void* record) {
    void* block = nullptr;
    uint64_t size = FlattenRecord(kind, record, &block);
    std::vector<unsigned char> bytes(static_cast<unsigned char*>(block), static_cast<unsigned char*>(block) + size);
    std::free(block);
    return bytes;
}

TEST(PluginRecords, AMeshTravelsWithAllItsPartsAndRefusesAShortBlock) {
    MeshFixture fixture;
    std::vector<unsigned char> block = Flatten(RecordKind::TriangleMesh, &fixture.mesh);
    // The record takes 72 bytes, the vertices and the normals 3 * 24 = 72 each, the texture
    // coordinates 3 * 16 = 48, the triangle 16, and the information and group numbers 4 each: 288
    // in all.
    ASSERT_EQ(block.size(), 288u);

    SCFileLib_TriangleMesh restored{};
    ASSERT_TRUE(RestoreRecord(RecordKind::TriangleMesh, block.data(), block.size(), &restored));
    EXPECT_EQ(restored.vertices[2].y, 23);
    EXPECT_EQ(restored.texCoords[1].u, 1);
    EXPECT_EQ(restored.triangles[0].material, 7u);
    EXPECT_EQ(restored.groupIds[0], 0x00010005u);
    std::free(restored.vertices), std::free(restored.normals), std::free(restored.texCoords);
    std::free(restored.triangles), std::free(restored.infoIds), std::free(restored.groupIds);

    EXPECT_FALSE(RestoreRecord(RecordKind::TriangleMesh, block.data(), 287, &restored));
    // The arrays restored earlier have just been freed, so a refusal must set the pointers to null
    // or they would dangle.
    EXPECT_EQ(restored.vertices, nullptr);
    // 0x20000000 vertices of 24 bytes come to three times 2^32. Sizes worked out in 32 bits would
    // wrap to 0 and seem to fit the block.
    int32_t huge = 0x20000000, negative = -1;
    std::memcpy(block.data(), &huge, 4);
    EXPECT_FALSE(RestoreRecord(RecordKind::TriangleMesh, block.data(), block.size(), &restored));
    // Byte 32 is where the triangle count lies, after the vertex count with its padding and three
    // addresses of 8 bytes.
    std::memcpy(block.data() + 32, &negative, 4);
    EXPECT_FALSE(RestoreRecord(RecordKind::TriangleMesh, block.data(), block.size(), &restored));
    // 71 bytes are one too few even for the record in front of the arrays.
    EXPECT_FALSE(RestoreRecord(RecordKind::TriangleMesh, block.data(), 71, &restored));
}

TEST(PluginRecords, AMeshWithoutItsOptionalArraysStillFlattensToABlockThatRestores) {
    MeshFixture fixture;
    fixture.mesh.normals = nullptr;
    fixture.mesh.texCoords = nullptr;
    fixture.mesh.infoIds = nullptr;
    fixture.mesh.groupIds = nullptr;
    std::vector<unsigned char> block = Flatten(RecordKind::TriangleMesh, &fixture.mesh);
    // The size is that of a full mesh: a missing array is sent as zeros, so the receiver gets
    // arrays of zeros and not null pointers.
    ASSERT_EQ(block.size(), 288u);

    SCFileLib_TriangleMesh restored{};
    ASSERT_TRUE(RestoreRecord(RecordKind::TriangleMesh, block.data(), block.size(), &restored));
    EXPECT_EQ(restored.vertices[2].y, 23);
    EXPECT_EQ(restored.triangles[0].material, 7u);
    EXPECT_EQ(restored.texCoords[2].v, 0);
    EXPECT_EQ(restored.groupIds[0], 0u);
    std::free(restored.vertices), std::free(restored.normals), std::free(restored.texCoords);
    std::free(restored.triangles), std::free(restored.infoIds), std::free(restored.groupIds);
}

TEST(PluginRecords, EmptyPartsRestoreAsNullAndTextsMustEnd) {
    // A pipe without profile points whose profile slot carries garbage.
    SCFileLib_Point points[1] = {{1, 2, 3}};
    float radii[1] = {0.5f};
    SCFileLib_Pipe pipe{};
    pipe.pointCount = 1;
    pipe.points = points;
    pipe.radii = pipe.secondRadii = radii;
    std::vector<unsigned char> block = Flatten(RecordKind::Pipe, &pipe);
    EXPECT_EQ(block.size(), 96u + 24 + 4 + 4);
    // Restoring must go by the profile count of 0 and pay no heed to the address in this slot.
    std::memset(block.data() + 40, 0xFF, 8);
    SCFileLib_Pipe restored{};
    ASSERT_TRUE(RestoreRecord(RecordKind::Pipe, block.data(), block.size(), &restored));
    EXPECT_EQ(restored.profile, nullptr);
    EXPECT_EQ(restored.radii[0], 0.5f);
    // SCFileLib_FreePipe releases the record along with its arrays, so the record on the stack is
    // first copied into memory from malloc. The copy takes over the arrays, which must not be
    // freed again through restored.
    SCFileLib_FreePipe(
        static_cast<SCFileLib_Pipe*>(std::memcpy(std::malloc(sizeof restored), &restored, sizeof restored)));

    // A material carries 120 bytes and its two texts; its name slot keeps the sender's address.
    SCFileLib_Material* material = SCFileLib_AllocMaterial("Grass");
    // SCFileLib_FreeMaterial releases this text at the end, so the old one has to go first and the
    // new one must come from malloc too, as strdup's does.
    std::free(material->textureFile);
    material->textureFile = strdup("grass.png");
    material->defaultWidth = 4;
    block = Flatten(RecordKind::Material, material);
    // 120 bytes, then 6 for "Grass" and 10 for "grass.png", each with its closing zero.
    EXPECT_EQ(block.size(), 136u);
    SCFileLib_Material back{};
    back.defaultWidth = 9;
    ASSERT_TRUE(RestoreRecord(RecordKind::Material, block.data(), block.size(), &back));
    EXPECT_STREQ(static_cast<char*>(back.name), "Grass");
    EXPECT_STREQ(static_cast<char*>(back.textureFile), "grass.png");
    // The width is not part of the 120 bytes, so the receiver keeps its own 9 and the sender's 4
    // is lost.
    EXPECT_EQ(back.defaultWidth, 9);
    std::free(back.name), std::free(back.textureFile);
    EXPECT_FALSE(RestoreRecord(RecordKind::Material, block.data(), block.size() - 1, &back));
    SCFileLib_FreeMaterial(material);
}

TEST(PluginRecords, TextCountsAndSmallRecords) {
    SCFileLib_Text text{};
    text.textBytes = 5;
    text.text = const_cast<char*>("Road");
    text.fontBytes = -1;
    text.font = const_cast<char*>("Sans");
    // The count of 5 includes the zero after "Road"; the -1 has "Sans" measured, which also gives
    // 5.
    EXPECT_EQ(Flatten(RecordKind::Text, &text).size(), 144u + 5 + 5);
    // A count beyond the text pads with zeros instead of reading past it.
    text.textBytes = 64;
    std::vector<unsigned char> flat = Flatten(RecordKind::Text, &text);
    EXPECT_EQ(flat.size(), 144u + 64 + 5);
    // Restore reads a counted text by its count, so the font after the padding is found.
    SCFileLib_Text restored{};
    ASSERT_TRUE(RestoreRecord(RecordKind::Text, flat.data(), flat.size(), &restored));
    EXPECT_STREQ(static_cast<char*>(restored.text), "Road");
    EXPECT_STREQ(static_cast<char*>(restored.font), "Sans");
    std::free(restored.text), std::free(restored.font);
    // A count that cuts the text off before its zero sends a text that never ends.
    text.textBytes = 3;
    flat = Flatten(RecordKind::Text, &text);
    EXPECT_EQ(flat.size(), 144u + 3 + 5);
    EXPECT_FALSE(RestoreRecord(RecordKind::Text, flat.data(), flat.size(), &restored));
    EXPECT_EQ(restored.text, nullptr);
    text.textBytes = 0;
    flat = Flatten(RecordKind::Text, &text);
    ASSERT_TRUE(RestoreRecord(RecordKind::Text, flat.data(), flat.size(), &restored));
    EXPECT_EQ(restored.text, nullptr);
    EXPECT_STREQ(static_cast<char*>(restored.font), "Sans");
    std::free(restored.font);

    SCFileLib_Attribute attribute{const_cast<char*>("12.5"), 3};
    std::vector<unsigned char> block = Flatten(RecordKind::Attribute, &attribute);
    // 16 bytes for the record with its padding and 5 for "12.5" with its zero.
    EXPECT_EQ(block.size(), 21u);
    SCFileLib_Attribute back{};
    ASSERT_TRUE(RestoreRecord(RecordKind::Attribute, block.data(), block.size(), &back));
    EXPECT_STREQ(static_cast<char*>(back.value), "12.5");
    EXPECT_EQ(back.type, 3u);
    std::free(back.value);

    SCFileLib_Group group{};
    // The group has no name, which still takes one byte for a closing zero after the 40 of the
    // record.
    EXPECT_EQ(Flatten(RecordKind::Group, &group).size(), 41u);
    SCFileLib_Point point{1, 2, 3};
    EXPECT_EQ(Flatten(RecordKind::Point, &point).size(), 24u);

    // Freeing a mesh that was never filled releases only the record.
    SCFileLib_FreeTriangleMesh(SCFileLib_AllocTriangleMesh());
    SCFileLib_FreeConfig(nullptr);
}

} // namespace
} // namespace ZanLib
