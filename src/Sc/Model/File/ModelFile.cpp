// Reading and writing a whole model file: the header, the directory of blocks, and the blocks of records.

#include "Sc/Model/File/ModelFile.h"

#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/SafeFileWriter.h"
#include "Sc/Model/File/ModelDownload.h"
#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/File/ModelWriteFilter.h"
#include "Sc/Model/File/RecordLimits.h"
#include "Sc/Model/File/ViewMaterials.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCMetadata.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/SCFile.h"
#include "Zan/Assert.h"
#include "Zan/CaseFolding.h"
#include "Zan/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace ZanLib {
namespace {

using namespace RecordLimit;

// The size that is written. Reading goes by the size stored in the file, so a longer header is
// accepted and its rest skipped.
constexpr uint32_t kHeaderSize = 256;
// Magic, header size and block count take 4 bytes each, the origin three doubles of 8 and the flag
// 1, which makes 37. The writer fills the other 219 bytes with zeros.
constexpr uint32_t kFlagEnd = 37; ///< Bytes up to and with the compressed flag.
constexpr uint32_t kEntrySize = 16;

// One directory slot as read from the file. The last index is inclusive, so five objects are
// stored as 4. Slots that the file lacks keep present at false, and ReadModelBlocks passes over
// them.
struct DirectoryEntry {
    int32_t typeId = TypeId::None;
    uint32_t firstIndex = 0;
    uint32_t lastIndex = 0;
    uint32_t offset = 0;
    bool present = false;
};

// An unset variable gives an empty view, since a string_view must not be built from a null
// pointer.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void AppendMetadata(SCFile& model, const char* key, std::string_view value, uint32_t flags) {
    SCMetadata& record = model.Add<SCMetadata>();
    record.key = key;
    record.value = String(value);
    record.flags = flags;
}

void AppendWriteMetadata(SCFile& model) {
    const std::time_t now = std::time(nullptr);
    // The C library counts months from 0 and years from 1900, hence the additions below: tm_mon 2
    // is written as 03.
    std::tm local{};
    localtime_r(&now, &local);
    const String date = String::Formatted("%02i.%02i.%04i %02i:%02i:%02i", local.tm_mday, local.tm_mon + 1,
                                          local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    AppendMetadata(model, "date", date.View(), 0);
    AppendMetadata(model, "author", Environment("USER"), MetadataFlag::Private);
    AppendMetadata(model, "host", Environment("COMPUTERNAME"), MetadataFlag::Private);
}

/// Puts the subgroup lists that the names do not show into the names, and gives the names to put back.
std::vector<String> EncodeSubgroupLists(SCFile& model) {
    const ObjectRange<SCGroup> groups = model.Objects<SCGroup>();
    // Every name is copied, changed or not, so that position i here belongs to group i when
    // RestoreGroupNames puts them back.
    std::vector<String> names;
    for (SCGroup& group : groups)
        names.push_back(group.name);
    for (uint32_t i = 1; i < groups.size(); ++i) {
        SCGroup& group = groups[i];
        if (group.parent != 0)
            continue;
        // A list is needed as soon as one child's name does not begin with the name of its parent.
        // "Walls" with the child "Walls-North" needs none; with the child "Doors" it does.
        bool needsList = false;
        for (uint32_t j = 1; j < groups.size() && !needsList; ++j)
            needsList = groups[j].parent == i && !groups[j].name.View().starts_with(names[i].View());
        if (!needsList)
            continue;
        // "Walls" with the subgroups 4 and 7 becomes "Walls:4,7,", the form that
        // DecodeSubgroupLists takes apart.
        group.name.AppendFormat(":");
        for (uint32_t subgroup : group.subgroups)
            group.name.AppendFormat("%u,", subgroup);
    }
    return names;
}

void RestoreGroupNames(SCFile& model, std::vector<String>& names) {
    const ObjectRange<SCGroup> groups = model.Objects<SCGroup>();
    for (uint32_t i = 0; i < groups.size() && i < names.size(); ++i)
        groups[i].name = std::move(names[i]);
}

/// The objects that a write takes of each block, and the new numbers of the meshes when some are left out.
struct Selection {
    // Positions within the model's block of that type, in ascending order. The directory and the
    // records are both written from these lists, so they agree in count and order.
    std::array<std::vector<uint32_t>, kTypeCount> indices;
    // New number by old index, -1 for a mesh left out: when only meshes 1 and 3 of four are
    // written, this holds -1, 0, -1, 1.
    std::vector<int64_t> meshNumbers;
    bool renumbered = false;
};

/// A reference that is written needs the mesh that it shows, which is then written too.
void AddReferencedMeshes(const SCFile& model, Selection& selection) {
    const ObjectRange<SCMesh> meshes = model.Objects<SCMesh>();
    std::vector<bool> taken(meshes.size(), false);
    for (uint32_t index : selection.indices[TypeId::Mesh])
        taken[index] = true;
    // A work list, because a reference may show another reference. A mesh is marked as taken
    // before it is added, so each is visited once and a circle of references ends.
    std::vector<uint32_t> pending = selection.indices[TypeId::Mesh];
    while (!pending.empty()) {
        const SCMesh& mesh = meshes[pending.back()];
        pending.pop_back();
        if (!mesh.IsReference() || mesh.triangles.empty())
            continue;
        // A reference keeps the index of the mesh that it shows in the first corner of its first
        // triangle.
        const uint32_t target = mesh.triangles.front().corners[0];
        if (target < meshes.size() && !taken[target] && IsSavedObject(meshes[target]))
            taken[target] = true, pending.push_back(target);
    }
    // Rebuilt from the marks rather than appended to, which keeps the list ascending and lets the
    // new numbers follow the order in the file.
    std::vector<uint32_t>& chosen = selection.indices[TypeId::Mesh];
    chosen.clear();
    selection.meshNumbers.assign(meshes.size(), -1);
    for (uint32_t i = 0; i < meshes.size(); ++i)
        if (taken[i]) {
            selection.meshNumbers[i] = int64_t(chosen.size());
            chosen.push_back(i);
        }
    selection.renumbered = true;
}

// Gathers what will be written before any directory entry is, as the entries need final counts.
// Without a filter each object that counts as saved is taken and the mesh numbers stay as they
// are; a missing callback in a filter accepts everything.
Selection SelectObjects(const SCFile& model, const ModelWriteFilter* filter) {
    Selection selection;
    for (int type = 0; type < kTypeCount; ++type) {
        if (filter && filter->acceptsBlock && !filter->acceptsBlock(type))
            continue;
        const SCBlock& block = model.blocks[type];
        for (uint32_t i = 0; i < block.Amount(); ++i)
            if (IsSavedObject(*block[i]) && (!filter || !filter->acceptsObject || filter->acceptsObject(*block[i])))
                selection.indices[type].push_back(i);
    }
    if (filter)
        AddReferencedMeshes(model, selection);
    return selection;
}

bool WriteHeader(const SCHeader& header, ModelWriter& out) {
    out.Write(SCHeader::kMagic);
    out.Write(kHeaderSize);
    out.Write(header.blockCount);
    out.Write(header.origin.x), out.Write(header.origin.y), out.Write(header.origin.z);
    out.Write(header.compressed);
    return out.Zeros(kHeaderSize - kFlagEnd);
}

bool WriteDirectory(const SCFile& model, const Selection& selection, ModelWriter& out) {
    // The first record follows the header and the full directory, which has an entry for every
    // type, even an empty one. The sum is kept in 64 bits so that passing the limit is noticed
    // before it is narrowed to 32.
    uint64_t offset = kHeaderSize + kEntrySize * uint64_t(kTypeCount);
    for (int type = 0; type < kTypeCount; ++type) {
        const std::vector<uint32_t>& chosen = selection.indices[type];
        const SCBlock& block = model.blocks[type];
        // The test for an empty list comes first because its size minus 1 would wrap to a huge
        // number.
        if (!chosen.empty() && (offset > kMaxOffset || chosen.size() - 1 > kMaxObjects)) {
            DebugLogWrite("Error: the block \"%s\" does not fit into a model file\n", SCObject::ClassNameOf(type));
            return false;
        }
        out.Write(chosen.empty() ? int32_t(TypeId::None) : int32_t(block[0]->GetTypeId()));
        out.Write(uint32_t(0));
        // For an empty block this wraps to 4294967295, next to the type None.
        out.Write(uint32_t(chosen.size() - 1));
        out.Write(uint32_t(offset));
        // The size that an object announces must equal what WriteObjectRecord writes for it, or
        // the offsets of all later blocks are wrong. A block at 1000 with three records of 40
        // bytes puts the next one at 1120.
        for (uint32_t index : chosen)
            offset += block[index]->GetSerializedSize();
    }
    return out.Good();
}

// Must walk types and indices exactly as WriteDirectory does, since the records carry the offsets
// promised there. The mesh numbers are passed on only when a filter caused a renumbering.
bool WriteBlocks(const SCFile& model, const Selection& selection, ModelWriter& out) {
    const std::vector<int64_t>* numbers = selection.renumbered ? &selection.meshNumbers : nullptr;
    for (int type = 0; type < kTypeCount; ++type)
        for (uint32_t index : selection.indices[type])
            if (WriteObjectRecord(*model.blocks[type][index], out, numbers) < 0)
                return false;
    return out.Good();
}

// Reading

void ReportBlockFailure(const SCHeader& header, int type) {
    const char* name = Tr(SCObject::ClassNameOf(type));
    String text = String::Formatted(Tr("Failed reading in block \"%s\".\n"), name);
    if (header.version > SCHeader::kCurrentVersion) {
        // The first message becomes part of a sentence in brackets, so its line break is dropped;
        // a translation may have none.
        if (text.View().ends_with('\n'))
            text = String(text.View().substr(0, text.View().size() - 1));
        text = String::Formatted("%s\n\n(File format: %d, viewer supports: %d. Failure point: %s)",
                                 Tr("File requires newer version of viewer to display file content."),
                                 int(header.version), int(SCHeader::kCurrentVersion), text.CStr());
    }
    TitledMessageBox(text.View(), {}, BoxStyle::Ok | BoxStyle::IconError);
}

// Reads into locals and clears the model only once the header has proved usable, so a refused
// header leaves the old model as it was. The version is the third byte of the magic from the low
// end: 0x00050000 gives 5.
bool ReadHeader(SCFile& model, ModelReader& in) {
    const uint32_t magic = in.Get<uint32_t>();
    const int version = int((magic >> 16) & 0xFF);
    if (!in.Good() || version == 0)
        return false;
    const uint32_t headerSize = in.Get<uint32_t>();
    const uint32_t blockCount = in.Get<uint32_t>();
    Point3d origin;
    origin.x = in.Get<double>(), origin.y = in.Get<double>(), origin.z = in.Get<double>();
    const bool compressed = in.Get<bool>();
    if (!in.Good() || headerSize < kFlagEnd)
        return false;
    model.Clear();
    model.header.magic = magic;
    model.header.version = version;
    model.header.blockCount = blockCount;
    model.header.origin = origin;
    model.header.compressed = compressed;
    in.Skip(headerSize - kFlagEnd);
    model.header.file = &model;
    return true;
}

/// False when the data ends before an entry that the header announces.
bool ReadDirectory(SCFile& model, ModelReader& in, std::array<DirectoryEntry, kTypeCount>& entries) {
    // A file may announce fewer or more blocks than there are types here; slots beyond the file's
    // count stay absent.
    const uint32_t count = std::min<uint32_t>(model.header.blockCount, kTypeCount);
    for (uint32_t i = 0; i < count; ++i) {
        DirectoryEntry& entry = entries[i];
        entry.typeId = in.Get<int32_t>();
        entry.firstIndex = in.Get<uint32_t>();
        entry.lastIndex = in.Get<uint32_t>();
        entry.offset = in.Get<uint32_t>();
        if (!in.Good())
            return false;
        // An entry outside these limits counts as absent instead of failing the whole read.
        entry.present =
            entry.typeId <= int32_t(kMaxTypeId) && entry.lastIndex <= kMaxObjects && entry.offset <= kMaxOffset;
        SCBlock& block = model.blocks[i];
        block.typeId = int(i);
        block.firstIndex = entry.firstIndex;
        block.lastIndex = entry.lastIndex;
        block.fileOffset = entry.offset;
        block.valid = entry.present;
    }
    // The entries beyond those of our types lie between the directory and the first block; a compressed file can
    // only pass over them.
    if (model.header.compressed && model.header.blockCount > kTypeCount) {
        // Offsets of absent entries mean nothing, so only present ones compete for the start of
        // the first block. Two entries too many, for example, leave 32 bytes to pass over.
        uint64_t first = UINT64_MAX;
        for (const DirectoryEntry& entry : entries)
            if (entry.present)
                first = std::min<uint64_t>(first, entry.offset);
        // The comparison also keeps the unsigned subtraction from wrapping.
        if (first != UINT64_MAX && first > in.Position())
            in.Skip(first - in.Position());
    }
    return true;
}

// Plain files jump to the offset of the entry; compressed ones rely on the reader already standing
// there. On failure the objects read so far remain in the model.
bool ReadBlock(SCFile& model, ModelReader& in, int index, const DirectoryEntry& entry) {
    if (!model.header.compressed)
        in.Seek(entry.offset);
    if (!in.Good())
        return false;
    const int type = entry.typeId;
    if (!IsTypeId(type)) {
        DebugLogWrite("Error: block %d holds objects of the unknown type %d\n", index, type);
        return false;
    }
    // Widened before adding, so the largest 32-bit index cannot wrap to a count of 0.
    uint64_t count = uint64_t(entry.lastIndex) + 1;
    if (type == TypeId::Material && model.header.version < 3)
        count = std::min<uint64_t>(count, kMaxEmptyMaterials);
    // Objects of a type foreign to their slot are still read one by one, because in a compressed
    // file that is what brings the reader to the next block.
    const bool keep = type == index;
    if (!keep)
        DebugLogWrite("Warning: block %d holds objects of type %d (%s), which are left out\n", index, type,
                      SCObject::ClassNameOf(type));
    for (uint64_t i = 0; i < count; ++i) {
        std::unique_ptr<SCObject> object = SCObject::CreateObject(type);
        if (!object->Read(in, model.header))
            return false;
        if (keep)
            model.Append(std::move(object));
    }
    return true;
}

bool ReadModelBlocks(SCFile& model, ModelReader& in) {
    std::array<DirectoryEntry, kTypeCount> entries{};
    if (!ReadDirectory(model, in, entries)) {
        DebugLogWrite("Error: the model file ends inside its directory\n");
        // No block has been reached yet, so the message names the point block.
        ReportBlockFailure(model.header, TypeId::Point);
        return false;
    }
    model.materialUseCount = {};
    // The reader runs on the main thread: the window shows what it says only while the reader lets it draw.
    Progress& progress = Progress::Main();
    progress.SetText(Tr("Loading model..."));
    progress.PumpMessages();
    const uint32_t count = std::min<uint32_t>(model.header.blockCount, kTypeCount);
    for (uint32_t i = 0; i < count; ++i) {
        if (!entries[i].present)
            continue;
        if (!ReadBlock(model, in, int(i), entries[i])) {
            ReportBlockFailure(model.header, int(i));
            return false;
        }
        // Integer division makes this 0 to 4: with 20 blocks, number 12 gives 60 / 20 = 3.
        progress.SetProgress(double(5 * i / count));
        progress.PumpMessages();
    }
    return true;
}

} // namespace

// Undoes EncodeSubgroupLists after a read: cuts the list off the name, adds its numbers to the
// group and sets the parent of each group listed. Group 0 is left alone, as it is when encoding.
void DecodeSubgroupLists(SCFile& model) {
    const ObjectRange<SCGroup> groups = model.Objects<SCGroup>();
    for (uint32_t i = 1; i < groups.size(); ++i) {
        SCGroup& group = groups[i];
        const std::string_view name = group.name.View();
        // Walks back over digits and commas; only a colon right before them marks a list. In
        // "Walls:4,7," it stops behind the colon, leaving the list "4,7,".
        size_t at = name.size();
        while (at > 0 && (std::isdigit(uint8_t(name[at - 1])) || name[at - 1] == ','))
            --at;
        if (at == 0 || name[at - 1] != ':')
            continue;
        // A copy, because the name view points into the string that the next statement replaces.
        const std::string list(name.substr(at));
        group.name = String(name.substr(0, at - 1));
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find(',', start);
            if (end == std::string::npos)
                end = list.size();
            if (end > start) {
                uint64_t number = std::strtoull(list.substr(start, end - start).c_str(), nullptr, 10);
                // A number without a group, including one too large to parse, becomes 0. It may
                // enter the list once but never sets a parent.
                if (number >= groups.size())
                    number = 0;
                if (std::find(group.subgroups.begin(), group.subgroups.end(), number) == group.subgroups.end())
                    group.subgroups.push_back(uint32_t(number));
                if (number != 0)
                    groups[number].parent = group.groupId;
            }
            start = end + 1;
        }
    }
}

// Gives the bytes written, or 0 on failure. The model itself is changed for the duration of the
// write: version, group names and materials take their file form, and the version and names are
// put back before returning, whether or not the blocks could be written.
uint64_t SCFile::Write(ModelWriter& out, const ModelWriteFilter* filter) {
    // Compressed data cannot seek, so its reader must know to read on.
    header.compressed = out.Compressing();
    header.blockCount = kTypeCount;
    const int32_t version = header.version;
    header.version = SCHeader::kCurrentVersion;
    const auto restoreVersion = [&] { header.version = version; };
    if (!WriteHeader(header, out)) {
        restoreVersion();
        return 0;
    }
    // Added before the selection is made, so that these records can be part of this very file.
    AppendWriteMetadata(*this);
    if (filter && Count<SCUpdateOperation>() > 0)
        AssertFailedF("filter == nullptr", AssertionPlace(__FILE__, __LINE__, __func__).Text(), "%s",
                      "Not supported! Cannot filter geometry when there are SCUpdateOperation:s present.");
    SCUpdateOperation::PrepareSaveLoad(*this, true);
    const Selection selection = SelectObjects(*this, filter);
    // The names must change before the directory is written, because both the announced sizes and
    // the records are taken from the objects as they then stand.
    std::vector<String> names = EncodeSubgroupLists(*this);
    bool written = false;
    {
        // Lives through both passes, so that sizes and records see the same materials, and ends
        // before the names are restored.
        const ViewMaterialsLeftOut fileNumbers(*this);
        written = WriteDirectory(*this, selection, out) && WriteBlocks(*this, selection, out);
    }
    RestoreGroupNames(*this, names);
    restoreVersion();
    if (!written)
        return 0;
    // Since 0 means failure, a success at position 0 is reported as 1.
    return out.Position() > 0 ? out.Position() : 1;
}

uint64_t SCFile::Write(std::string_view fileName, const ModelWriteFilter* filter) {
    header.compressed = true;
    SafeFileWriter file(fileName);
    if (!file.IsOpen())
        return 0;
    ModelWriter out(file, true);
    const uint64_t result = Write(out, filter);
    // The order matters: the compressed stream has to be finished before the commit, and a failure
    // at any step leaves the file uncommitted.
    return result != 0 && out.Finish() && file.Commit() ? result : 0;
}

namespace {

/// Whatever a read throws is shown, and fails it.
bool ReportingFailures(const std::function<bool()>& read) {
    // The handlers run from special to general; bad_alloc is a std::exception and would never
    // reach its own message if it came later.
    try {
        return read();
    } catch (const ZanExpBase& exception) {
        exception.ShowMessage();
    } catch (const std::bad_alloc&) {
        ShowError(Tr("Error"), "%s", Tr("Out of memory."));
    } catch (const std::exception& exception) {
        ZanExpInternal(String::Formatted("Unknown exception: %s", exception.what()).CStr()).ShowMessage();
    } catch (...) {
        ZanExpInternal("Unknown exception").ShowMessage();
    }
    return false;
}

/// Inflated data could not seek, so its model remembers that it was compressed.
bool ReadNotingCompression(SCFile& model, ModelReader& in) {
    // The flag is set after the read because ReadHeader overwrites it with the value in the file,
    // which also decides whether ReadBlock seeks.
    const bool ok = model.Read(in);
    if (in.Inflating())
        model.header.compressed = true;
    return ok;
}

bool ReadNamed(SCFile& model, std::string_view name) {
    // Tested on the name as given, before any prefix is removed. A bare ".nff" is not taken for a
    // legacy model.
    if (name.size() > 4 && EndsWithAsciiNoCase(name, ".nff"))
        return ImportLegacyTextModel(model, name);
    if (name.starts_with("file://"))
        name.remove_prefix(7);
    // No message is added when this fails, since DownloadModel and ReadBytes do their own
    // reporting and a cancelled login needs none.
    if (IsModelAddress(name)) {
        std::string bytes;
        return DownloadModel(name, bytes) && model.ReadBytes(bytes);
    }
    if (std::unique_ptr<ModelReader> in = ModelReader::FromFile(name))
        return ReadNotingCompression(model, *in);
    ShowError(Tr("Error"), Tr("Unable to open file \"%s\" for reading.\n"), std::string(name).c_str());
    return false;
}

} // namespace

// The two closing steps work across objects of different blocks, so they run only after all blocks
// have been read.
bool SCFile::Read(ModelReader& in) {
    return ReportingFailures([&] {
        if (!ReadHeader(*this, in) || !ReadModelBlocks(*this, in))
            return false;
        SCUpdateOperation::PrepareSaveLoad(*this, false);
        FinishModelRead(*this);
        return true;
    });
}

bool SCFile::Read(std::string_view name) {
    // The inner read already reports its own exceptions; this outer layer catches those from
    // opening, downloading or importing.
    return ReportingFailures([&] { return ReadNamed(*this, name); });
}

bool SCFile::ReadBytes(std::string_view bytes) {
    // The temporary reader lives until the full expression ends, which covers the whole read.
    return ReadNotingCompression(*this, *ModelReader::FromMemory(bytes));
}

} // namespace ZanLib
