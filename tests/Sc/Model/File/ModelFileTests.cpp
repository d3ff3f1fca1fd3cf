/*
 * Writes, reads and damages model files, to pin down both the format and the behaviour on bad
 * input. Most input is either built by hand with SmallModelFile, so that exact offsets are known,
 * or made by writing a model to memory and reading it into a second one. Files come in plain and
 * gzip form, and the compressed flag in the header has to agree with the form. ModelFileTest holds
 * the model, a temporary folder and the scripted prompts, whose boxes show the message of a failed
 * read.
 */
#include "General/Progress.h"
#include "Sc/Model/File/ModelFileFixture.h"
#include "Support/SameMaterialShapes.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/File/ModelWriteFilter.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCMetadata.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace ZanLib {
namespace {

using Testing::ByteBuilder;
using Testing::Gzip;
using testing::HasSubstr;
using Testing::MaterialNames;
using Testing::SmallModelFile;

// The unpacked length is not known beforehand, so single bytes are read until the reader has no
// more to give.
std::string Gunzip(std::string_view packed) {
    std::unique_ptr<ModelReader> in = ModelReader::FromMemory(packed);
    std::string bytes;
    char c = 0;
    while (in->Bytes(&c, 1))
        bytes.push_back(c);
    return bytes;
}

// Copying avoids reading through a misaligned pointer, as offsets in a file need not suit the
// type. The offset is not checked, so the caller must make sure that the whole value lies inside
// the bytes.
template <class T>
T At(const std::string& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Four 4-byte fields without padding have exactly the 16 bytes of a directory entry, which lets
// tests copy an Entry straight over one in a file.
struct Entry {
    int32_t type;
    uint32_t first, last, offset;
    bool operator==(const Entry&) const = default;
};

Entry EntryAt(const std::string& bytes, int index) {
    // This holds for files with a header of 256 bytes, where the directory follows directly.
    const size_t at = 256 + 16 * size_t(index);
    return {At<int32_t>(bytes, at), At<uint32_t>(bytes, at + 4), At<uint32_t>(bytes, at + 8),
            At<uint32_t>(bytes, at + 12)};
}

struct ModelFileTest : testing::Test {
    // A write records metadata taken from the surroundings, with "ann" as the expected author, so
    // the environment is fixed before any test body runs.
    ModelFileTest() {
        setenv("USER", "ann", 1);
        unsetenv("COMPUTERNAME");
    }

    /// Writes the model into memory, compressed as files are.
    std::string WriteToMemory(SCFile& source, const ModelWriteFilter* filter = nullptr) {
        std::string packed;
        ModelWriter out(packed, true);
        // A failed write gives 0, so a result above 1 stands for success.
        EXPECT_GT(source.Write(out, filter), 1u);
        EXPECT_TRUE(out.Finish());
        return packed;
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    SCFile model;
};

TEST_F(ModelFileTest, WritesTheHeaderDirectoryAndMetadataOfTheSmallModel) {
    ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    const std::string path = folder / "t.sc";
    ASSERT_GT(model.Write(path), 1u);

    const std::string packed = folder.Read("t.sc");
    // A gzip file starts with the byte 0x1F.
    ASSERT_EQ(uint8_t(packed[0]), 0x1F);
    const std::string bytes = Gunzip(packed);
    // The number 0xC00CFACE is stored with its lowest byte first, and its third byte, 0x0C, is the
    // version 12.
    EXPECT_EQ(bytes.substr(0, 4), "\xCE\xFA\x0C\xC0");
    // The model was read from a plain file, but the flag is set because the write compresses.
    EXPECT_EQ(bytes[36], 1);
    // The points start after header and directory at 256 + 18 * 16 = 544, the triangle at 544 + 3
    // * 33 = 643, and the rest at 643 + 23 = 666. The three metadata records fill the 75 bytes up
    // to 741.
    EXPECT_EQ(EntryAt(bytes, 0), (Entry{0, 0, 2, 544}));
    EXPECT_EQ(EntryAt(bytes, 1), (Entry{1, 0, 0, 643}));
    EXPECT_EQ(EntryAt(bytes, 2), (Entry{-1, 0, 0xFFFFFFFF, 666}));
    EXPECT_EQ(EntryAt(bytes, 13), (Entry{13, 0, 2, 666}));
    EXPECT_EQ(EntryAt(bytes, 14).offset, 741u);

    SCFile again;
    ASSERT_TRUE(again.Read(path));
    EXPECT_TRUE(again.header.compressed);
    EXPECT_EQ(again.header.origin, Point3d(100, 200, 0));
    ASSERT_EQ(again.Count<SCMetadata>(), 3u);
    EXPECT_EQ(again.At<SCMetadata>(1).key.View(), "author");
    EXPECT_EQ(again.At<SCMetadata>(1).value.View(), "ann");
    EXPECT_EQ(again.At<SCMetadata>(1).flags, 8u);
    EXPECT_EQ(again.At<SCMetadata>(2).value.View(), "");
    EXPECT_EQ(again.At<SCTriangle>(0).Indices(), (std::array<uint32_t, 3>{0, 1, 2}));
    EXPECT_TRUE(again.loaded);
    EXPECT_TRUE(again.prepared);
}

TEST_F(ModelFileTest, TheOpenProgressWindowIsGivenTimeToShowEachStepOfTheRead) {
    /// The texts that the open window held when it was given time to paint.
    struct Shown : ProgressDisplay {
        std::vector<std::string> texts;
        void ProcessEvents() override {
            const std::string text = Progress::Main().State().text;
            // A text counts only while the window is shown, and repeated calls with the same text
            // are recorded once.
            if (Progress::Main().IsShown() && (texts.empty() || texts.back() != text))
                texts.push_back(text);
        }
    } shown;
    Progress::Main().SetDisplay(&shown);
    {
        // The window is open as long as this scope lives, so the read has to happen inside the
        // block.
        const ProgressScope open;
        ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    }
    // The display is a local object, so the shared progress must let go of it before the test
    // returns.
    Progress::Main().SetDisplay(nullptr);
    EXPECT_THAT(shown.texts, testing::IsSupersetOf({"Loading model...", "Preparing model..."}));
}

TEST_F(ModelFileTest, ReadsTheHeaderAsTheFormatSaysAndRefusesWhatIsNotAModel) {
    SmallModelFile odd;
    // A file with a different magic number is still read, as long as the version in the third byte
    // is good.
    odd.magic = 0x00000000;
    EXPECT_TRUE(model.ReadBytes(odd.Bytes()));
    EXPECT_EQ(model.header.version, 12);

    SmallModelFile wide;
    // The directory now begins at byte 300, so a reader that assumed 256 would find no valid
    // entries.
    wide.headerSize = 300;
    ASSERT_TRUE(model.ReadBytes(wide.Bytes()));
    EXPECT_EQ(model.Count<SCPoint>(), 3u);
    EXPECT_EQ(model.At<SCPoint>(1).x, 1000);

    std::string noVersion = SmallModelFile{}.Bytes();
    // Version 0 is refused without any message box.
    noVersion[2] = 0;
    EXPECT_FALSE(model.ReadBytes(noVersion));
    EXPECT_TRUE(prompts.boxes.empty());

    // The first text ends inside the header, the second is no model at all, and the third ends
    // inside the directory, which would reach to byte 544.
    for (const std::string& bad :
         {SmallModelFile{}.Bytes().substr(0, 100), std::string(400, 'x'), SmallModelFile{}.Bytes().substr(0, 300)}) {
        SCFile other;
        EXPECT_FALSE(other.ReadBytes(bad)) << bad.size();
        EXPECT_EQ(other.Count<SCPoint>(), 0u);
    }
}

TEST_F(ModelFileTest, AGzipFileLoadsOnlyWithItsCompressedFlag) {
    SmallModelFile plain;
    // The message names the first block of objects: header and directory were read from the packed
    // file, and the missing flag does its harm after them.
    const std::string flagClear = folder.Write("clear.sc", Gzip(plain.Bytes()));
    EXPECT_FALSE(model.Read(flagClear));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "Failed reading in block \"SCPoint\".\n");

    plain.compressed = true;
    SCFile fromFile;
    EXPECT_TRUE(fromFile.Read("file://" + folder.Write("set.sc", Gzip(plain.Bytes()))));
    EXPECT_EQ(fromFile.Count<SCTriangle>(), 1u);
    SCFile fromMemory;
    EXPECT_TRUE(fromMemory.ReadBytes(Gzip(plain.Bytes())));
    EXPECT_EQ(fromMemory.Count<SCPoint>(), 3u);

    EXPECT_FALSE(model.Read(folder / "missing.sc"));
    EXPECT_THAT(prompts.boxes.back().text, HasSubstr("Unable to open file"));
}

TEST_F(ModelFileTest, ANewerFileSaysSoWhereItFailsAndOnlyALowerCaseSchemeIsDropped) {
    SmallModelFile newer;
    newer.version = 13;
    std::string bytes = newer.Bytes();
    // The triangle's last corner names a fourth point.
    const uint32_t missingPoint = 3;
    // The triangle is the last record and has 23 bytes. Its third corner starts 8 bytes in, which
    // is 15 bytes before the end. Index 3 is one too many for the points 0 to 2.
    std::memcpy(bytes.data() + bytes.size() - 15, &missingPoint, 4);
    EXPECT_FALSE(model.ReadBytes(bytes));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    // The plain failure text is still included, but as the failure point within the advice about
    // the version.
    EXPECT_EQ(prompts.boxes[0].text,
              "File requires newer version of viewer to display file content.\n\n(File format: "
              "13, viewer supports: 12. Failure point: Failed reading in block \"SCTriangle\".)");

    const std::string path = folder.Write("plain.sc", SmallModelFile{}.Bytes());
    // In capitals the scheme is taken as part of the path, and no such file exists.
    EXPECT_FALSE(model.Read("FILE://" + path));
    EXPECT_EQ(prompts.boxes.back().text, "Unable to open file \"FILE://" + path + "\" for reading.\n");
    EXPECT_TRUE(model.Read("file://" + path));
}

TEST_F(ModelFileTest, OlderVersionsAreReadInTheirLayoutAndWrittenInTheNewest) {
    SmallModelFile six;
    six.version = 6;
    six.firstU = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(six.PointSize(), 32u);
    ASSERT_EQ(six.TriangleSize(), 20u);
    ASSERT_TRUE(model.ReadBytes(six.Bytes()));
    // A texture coordinate that is not a number is replaced by -2e8, the same value that points
    // get from version 3, which stores no coordinates.
    EXPECT_EQ(model.At<SCPoint>(0).u, -2e8f);
    EXPECT_EQ(model.At<SCPoint>(1).u, 0.25f);
    // The size is that of the newest layout, 33 bytes, although the point was read from 32.
    EXPECT_EQ(model.At<SCPoint>(0).GetSerializedSize(), 33u);
    EXPECT_EQ(model.At<SCTriangle>(0).GetSerializedSize(), 23u);

    const std::string bytes = Gunzip(WriteToMemory(model));
    EXPECT_EQ(EntryAt(bytes, 1).offset - EntryAt(bytes, 0).offset, 3 * 33u);
    // The u of the first point follows its three doubles, hence the 24. The replacement value is
    // what gets saved.
    EXPECT_EQ(At<float>(bytes, 544 + 24), -2e8f);

    SmallModelFile three;
    three.version = 3;
    SCFile old;
    ASSERT_TRUE(old.ReadBytes(three.Bytes()));
    EXPECT_EQ(old.At<SCPoint>(2).v, -2e8f);
    EXPECT_EQ(old.At<SCTriangle>(0).infoIndex, 0u);
}

TEST_F(ModelFileTest, AFileThatEndsInsideItsDirectoryFails) {
    // A text file names a version and a sound header size, but no entries.
    std::string text = "Hello, this is not a model at all, though it is long enough for a header.";
    // 256 bytes of header leave 4 bytes for a directory that needs 18 * 16.
    text.resize(260, 'x');
    text[2] = 12;
    // The bytes spell a header size of 256 and, below, 18 entries, lowest byte first. The count of
    // 4 is given because the text contains zeros.
    std::memcpy(text.data() + 4, "\x00\x01\x00\x00", 4);
    std::memcpy(text.data() + 8, "\x12\x00\x00\x00", 4);
    EXPECT_FALSE(model.ReadBytes(text));
}

TEST_F(ModelFileTest, BlocksOfAnotherClassAreDroppedAndUnknownClassesFail) {
    std::string bytes = SmallModelFile{}.Bytes();
    // Entry 3 (buildings) claims one point record at the end of the file.
    ByteBuilder extra;
    extra.Put(1.0).Put(2.0).Put(3.0).Put(0.0f).Put(0.0f).Put(uint8_t(0));
    const auto end = uint32_t(bytes.size());
    // The entry goes into place 3 but carries type 0, so type and place contradict each other. The
    // block is skipped, and the three real points are not replaced by it.
    const Entry moved{0, 0, 0, end};
    std::memcpy(bytes.data() + 256 + 3 * 16, &moved, 16);
    bytes += extra.bytes;
    ASSERT_TRUE(model.ReadBytes(bytes));
    EXPECT_EQ(model.Count<SCPoint>(), 3u);
    EXPECT_EQ(model.blocks[TypeId::Building].Amount(), 0u);

    // Type 57 lies far beyond the 18 entries of the directory, and here the whole read fails
    // instead of one block being skipped.
    const Entry unknown{17 + 40, 0, 0, end};
    std::memcpy(bytes.data() + 256 + 3 * 16, &unknown, 16);
    EXPECT_FALSE(model.ReadBytes(bytes));
}

TEST_F(ModelFileTest, GroupNamesStoredWithoutTheirZeroLoadPlainAndPacked) {
    std::string bytes = SmallModelFile{}.Bytes();
    // Another writer stores the empty group 0 in 0 bytes and "Roads" in 5, with a metadata record before them.
    ByteBuilder metadata;
    // Each text is preceded by its length and has no zero after it.
    metadata.Put(uint32_t(0)).Put(uint32_t(3));
    metadata.bytes += "key";
    metadata.Put(uint32_t(5));
    metadata.bytes += "value";
    metadata.Put(uint8_t(0));
    // The offset is the size of the file so far, so the entry must be made before its records are
    // appended. The same goes for the groups below.
    const Entry metadataEntry{TypeId::Metadata, 0, 0, uint32_t(bytes.size())};
    std::memcpy(bytes.data() + 256 + TypeId::Metadata * 16, &metadataEntry, 16);
    bytes += metadata.bytes;
    ByteBuilder groups;
    groups.Put(uint32_t(1)).Put(uint32_t(0)).Put(uint32_t(0xFF)).Put(uint8_t(0));
    groups.Put(uint32_t(1)).Put(uint32_t(5));
    groups.bytes += "Roads";
    groups.Put(uint32_t(0x0000FF)).Put(uint8_t(0));
    const Entry groupEntry{TypeId::Group, 0, 1, uint32_t(bytes.size())};
    std::memcpy(bytes.data() + 256 + TypeId::Group * 16, &groupEntry, 16);
    bytes += groups.bytes;
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        std::string file = bytes;
        // Byte 36 is the compressed flag, which has to match the form in which the file is handed
        // over.
        file[36] = char(packed);
        SCFile read;
        ASSERT_TRUE(read.ReadBytes(packed ? Gzip(file) : file));
        ASSERT_EQ(read.Count<SCGroup>(), 2u);
        EXPECT_EQ(read.At<SCGroup>(1).name.View(), "Roads");
        EXPECT_EQ(read.Count<SCMetadata>(), 1u);
        // Written again, the groups keep the size of their records.
        SCFile again;
        ASSERT_TRUE(again.ReadBytes(WriteToMemory(read)));
        // The stored name has no ending zero, and the record must not grow by one on its way
        // through a save.
        EXPECT_EQ(again.At<SCGroup>(1).GetSerializedSize(), read.At<SCGroup>(1).GetSerializedSize());
        EXPECT_EQ(again.At<SCGroup>(1).name.View(), "Roads");
    }
}

TEST_F(ModelFileTest, ACompressedFileWithMoreEntriesSkipsToItsFirstBlock) {
    SmallModelFile file;
    file.compressed = true;
    std::string bytes = file.Bytes();
    // Two entries more: the offsets move by 32 bytes, and the header says 20 blocks.
    ByteBuilder entries;
    entries.Put(int32_t(-1)).Put(0u).Put(0xFFFFFFFFu).Put(0u).Put(int32_t(-1)).Put(0u).Put(0xFFFFFFFFu).Put(0u);
    // The insertion comes right behind the 18 existing entries, at byte 544, and so pushes all
    // blocks back.
    bytes.insert(256 + 18 * 16, entries.bytes);
    bytes[8] = 20;
    // Only the old entries are corrected, at their offset field 12 bytes in. The two new ones are
    // empty and keep the offset 0, which must not be taken for the start of a block.
    for (int i = 0; i < 18; ++i) {
        uint32_t offset = At<uint32_t>(bytes, 256 + 16 * size_t(i) + 12) + 32;
        std::memcpy(bytes.data() + 256 + 16 * i + 12, &offset, 4);
    }
    ASSERT_TRUE(model.ReadBytes(Gzip(bytes)));
    EXPECT_EQ(model.At<SCPoint>(2).y, 1000);
    EXPECT_EQ(model.Count<SCTriangle>(), 1u);
}

TEST_F(ModelFileTest, AWriteKeepsGroupNamesAndCarriesSubgroupsThatNamesDoNotShow) {
    // The default group takes index 0, so Roads, Bridges and Scale get 1, 2 and 3, the numbers
    // used for subgroup and parent below.
    model.EnsureDefaultGroup();
    SCGroup& roads = model.Add<SCGroup>("Roads", uint16_t(1));
    SCGroup& bridges = model.Add<SCGroup>("Bridges", uint16_t(2));
    model.Add<SCGroup>("Scale 1:500", uint16_t(3));
    roads.subgroups = {2};
    bridges.parent = 1;
    const std::string packed = WriteToMemory(model);
    EXPECT_EQ(roads.name.View(), "Roads");
    EXPECT_EQ(model.At<SCGroup>(3).name.View(), "Scale 1:500");
    // The file holds the subgroups behind a colon in the name. The explicit length of 9 includes
    // the ending zero, at which a plain literal would stop.
    EXPECT_THAT(Gunzip(packed), HasSubstr(std::string("Roads:2,\0", 9)));

    SCFile again;
    ASSERT_TRUE(again.ReadBytes(packed)) << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    ASSERT_EQ(again.Count<SCGroup>(), 4u);
    EXPECT_EQ(again.At<SCGroup>(1).name.View(), "Roads");
    EXPECT_EQ(again.At<SCGroup>(1).subgroups, std::vector<uint32_t>{2});
    EXPECT_EQ(again.At<SCGroup>(2).parent, 1u);
    // Read back, the name keeps what it has past the colon: the decoding only cuts digits and commas.
    EXPECT_EQ(again.At<SCGroup>(3).name.View(), "Scale 1");
}

TEST_F(ModelFileTest, AFilteredWriteKeepsTheMeshesThatReferencesShow) {
    model.AddPoint({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        SCMesh& mesh = model.Add<SCMesh>();
        mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, -1)};
        mesh.groupId = uint16_t(i);
    }
    SCMesh& reference = model.Add<SCMesh>();
    reference.flags = MeshFlag::Reference;
    // In a reference, the first corner is the index of the mesh it shows and not a point: here
    // mesh 2.
    reference.triangles = {{{2, 0, 0}, -1}};
    reference.groupId = 9;

    ModelWriteFilter onlyReference;
    // The filter accepts the reference alone; the mesh it shows has to come along, which makes
    // two.
    onlyReference.acceptsObject = [](const SCObject& object) { return object.groupId == 9; };
    SCFile part;
    ASSERT_TRUE(part.ReadBytes(WriteToMemory(model, &onlyReference)))
        << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    ASSERT_EQ(part.Count<SCMesh>(), 2u);
    // Preparation may sort the meshes; the reference still shows the mesh of group 2.
    const SCMesh& first = part.At<SCMesh>(0);
    const SCMesh& shown = part.At<SCMesh>(first.IsReference() ? 1 : 0);
    const SCMesh& kept = part.At<SCMesh>(first.IsReference() ? 0 : 1);
    ASSERT_TRUE(kept.IsReference());
    EXPECT_EQ(shown.groupId, 2);
    // The corner was 2 in the model and has to be renumbered to the place of the shown mesh in the
    // smaller file.
    EXPECT_EQ(&part.At<SCMesh>(kept.triangles[0].corners[0]), &shown);
    EXPECT_EQ(reference.triangles[0].corners[0], 2u) << "the model itself keeps its numbers";
}

TEST_F(ModelFileTest, TheViewsOwnMaterialsAreNeverSavedAndLaterOnesKeepTheirObjects) {
    ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    for (const char* name : {"road", "grass", "kerb"})
        model.Add<SCMaterial>().name = String(name);
    const auto addViewMaterials = [](SCFile& to) {
        for (const char* name : {"dashboard", "hud_slot_0"})
            to.AddViewMaterial().name = String(name);
    };
    addViewMaterials(model);
    model.Add<SCMaterial>().name = String("sign");
    // The materials are now road 0, grass 1, kerb 2, dashboard 3, hud_slot_0 4, sign 5 and
    // waterdrop 6. Without the view's own ones, sign moves from 5 to 3.
    model.AddViewMaterial().name = String("waterdrop");
    // A triangle's material keeps its flags above the index.
    model.At<SCTriangle>(0).material = 0x00030002;
    SCTexBoard& board = model.Add<SCTexBoard>();
    board.material = 5;
    board.backMaterial = 6;
    SCMesh& mesh = model.Add<SCMesh>();
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, 5)};
    mesh.material = 1;

    SCFile reopened;
    ASSERT_TRUE(reopened.ReadBytes(WriteToMemory(model))) << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    const std::vector<std::string> own = {"road", "grass", "kerb", "sign"};
    EXPECT_EQ(MaterialNames(reopened), own);
    EXPECT_EQ(reopened.At<SCTriangle>(0).material, 0x00030002);
    ASSERT_EQ(reopened.Count<SCTexBoard>(), 1u);
    EXPECT_EQ(reopened.At<SCTexBoard>(0).material, 3);
    EXPECT_EQ(reopened.At<SCTexBoard>(0).backMaterial, kNoMaterial) << "the view's material is none in the file";
    ASSERT_EQ(reopened.Count<SCMesh>(), 1u);
    EXPECT_EQ(reopened.At<SCMesh>(0).triangles[0].material, 3);
    EXPECT_EQ(reopened.At<SCMesh>(0).material, 1);
    // The model in memory keeps its numbers.
    EXPECT_EQ(board.material, 5);
    EXPECT_EQ(board.backMaterial, 6);
    EXPECT_EQ(mesh.triangles[0].material, 5);

    // The next view start appends its materials again, and the next save leaves them out again.
    addViewMaterials(reopened);
    SCFile third;
    ASSERT_TRUE(third.ReadBytes(WriteToMemory(reopened)));
    EXPECT_EQ(MaterialNames(third), own);
    EXPECT_EQ(third.At<SCTexBoard>(0).material, 3);
}

TEST_F(ModelFileTest, AWriteThatAReaderWouldRefuseFailsAndLeavesTheOldFile) {
    ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    const std::string path = folder.Write("old.sc", "old");
    SCText& text = model.Add<SCText>();
    // The text is longer than a reader accepts, so the write must fail as a whole and leave the
    // file at this path untouched.
    text.text = String(std::string(70000, 'a'));
    EXPECT_EQ(model.Write(path), 0u);
    EXPECT_EQ(folder.Read("old.sc"), "old");

    // After the failure the same model can be written as soon as its text is short enough.
    text.text = "short";
    EXPECT_GT(model.Write(path), 1u);
    SCFile again;
    ASSERT_TRUE(again.Read(path));
    EXPECT_EQ(again.At<SCText>(0).text.View(), "short");
}

TEST_F(ModelFileTest, CutAndDamagedFilesFailWithoutHarm) {
    ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    SCMesh& mesh = model.Add<SCMesh>();
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, -1)};
    model.Add<SCText>().text = "sign";
    // The bytes are unpacked first, so that the damage below hits the model format and not the
    // gzip data around it.
    const std::string bytes = Gunzip(WriteToMemory(model));

    // A fixed seed repeats the same damage in every run with the same C library.
    std::srand(7);
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        SCFile damaged;
        // The result is not checked, since some damaged bytes may still form a readable model.
        // What counts is that the read returns and the model can be destroyed.
        damaged.ReadBytes(bytes.substr(0, cut));
    }
    for (int round = 0; round < 300; ++round) {
        std::string damagedBytes = bytes;
        // Up to four bytes change per round; a random value may equal the old one or hit the same
        // place twice.
        for (int flips = 0; flips < 4; ++flips)
            damagedBytes[size_t(std::rand()) % damagedBytes.size()] = char(std::rand());
        SCFile damaged;
        damaged.ReadBytes(damagedBytes);
    }
}

TEST_F(ModelFileTest, BuildingsAndBoardsOfOneMaterialKeepTheirIndicesAcrossASaveAndALoad) {
    Testing::AddSameMaterialShapes(model, 60);
    SCFile first;
    ASSERT_TRUE(first.ReadBytes(WriteToMemory(model)));
    const auto order = Testing::ShapeOrder(first);
    // 60 shapes of each of the two kinds make 120 numbers, and each half is checked on its own.
    ASSERT_EQ(order.size(), 120u);
    // By material, and in their first order within one.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.begin() + 60));
    EXPECT_TRUE(std::is_sorted(order.begin() + 60, order.end()));
    SCFile second;
    ASSERT_TRUE(second.ReadBytes(WriteToMemory(first)));
    // A second save and load must not reorder anything, or indices kept from the first load would
    // point at other shapes.
    EXPECT_EQ(Testing::ShapeOrder(second), order);
}

} // namespace
} // namespace ZanLib
