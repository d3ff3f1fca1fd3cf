/*
 * Reads zip archives through libzip, from a path or from a buffer in memory, and hands out their
 * members by index. Open and FromBytes both fill an Archive, which holds the zip handle, the
 * password and the record of extracted files. Find turns a test on names into an index, Read
 * decrypts and inflates that member into a string, and Extract passes the result of Read on to a
 * file, keeping its path so that a repeated call does no work. MatchesNoCase needs no archive; it
 * compares a text with a wildcard pattern.
 */
#include "Sc/Model/File/ModelBundle.h"

#include "General/Files/TempFiles.h"
#include "Platform/Deployment.h"
#include "Platform/PathResolver.h"
#include "Platform/SafeFileWriter.h"
#include "Zan/CaseFolding.h"

#include <zip.h>

#include <map>
#include <set>
#include <vector>

namespace ZanLib {

struct ModelBundle::Archive {
    zip_t* zip = nullptr;
    std::string bytes; ///< What a bundle from memory reads.
    std::string password;
    TempFolder extractedFolder;
    std::map<uint64_t, std::string> extracted; ///< Member index to file.
    std::set<std::string> extractedNames;

    // The body runs before the fields are destroyed, so the zip handle is gone before the bytes
    // that it may still read from. Discarding closes the archive without writing anything back.
    ~Archive() {
        if (zip)
            zip_discard(zip);
    }
};

namespace {

std::string ZipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ModelBundle::ModelBundle(std::unique_ptr<Archive> archive) : m_archive(std::move(archive)) {}
// Defaulted here because the unique_ptr can only delete Archive where that type is complete.
ModelBundle::~ModelBundle() = default;

std::unique_ptr<ModelBundle> ModelBundle::Open(std::string_view path, std::string_view password, std::string& error) {
    auto archive = std::make_unique<Archive>();
    int code = 0;
    archive->zip = zip_open(ResolvePath(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive->zip) {
        error = ZipError(code);
        return nullptr;
    }
    archive->password = password;
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<ModelBundle>(new ModelBundle(std::move(archive)));
}

std::unique_ptr<ModelBundle> ModelBundle::FromBytes(std::string bytes, std::string_view password, std::string& error) {
    auto archive = std::make_unique<Archive>();
    archive->bytes = std::move(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 leaves ownership of the buffer with us: libzip neither copies nor frees it. The bytes
    // are moved into the heap-allocated Archive first, since a short string keeps its characters
    // inside the object and their address would change with a later move.
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zipError);
    if (source)
        archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!archive->zip) {
        error = zip_error_strerror(&zipError);
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    archive->password = password;
    return std::unique_ptr<ModelBundle>(new ModelBundle(std::move(archive)));
}

uint64_t ModelBundle::MemberCount() const {
    const zip_int64_t count = zip_get_num_entries(m_archive->zip, 0);
    return count > 0 ? uint64_t(count) : 0;
}

std::string ModelBundle::MemberName(uint64_t index) const {
    const char* name = zip_get_name(m_archive->zip, index, ZIP_FL_ENC_RAW);
    return name ? name : "";
}

std::string_view ModelBundle::FileNameOf(std::string_view name) {
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Asks in index order, so of several matching members the lowest index wins. The name passed to
// the test is a temporary that ends with the call, so the test must not keep the view.
std::optional<uint64_t> ModelBundle::Find(const std::function<bool(std::string_view name)>& test) const {
    const uint64_t count = MemberCount();
    for (uint64_t i = 0; i < count; ++i)
        if (test(MemberName(i)))
            return i;
    return std::nullopt;
}

std::optional<std::string> ModelBundle::Read(uint64_t index, std::string& error) const {
    zip_stat_t stat;
    if (zip_stat_index(m_archive->zip, index, 0, &stat) != 0) {
        error = zip_strerror(m_archive->zip);
        return std::nullopt;
    }
    // A field of the stat structure means something only when its bit in valid is set.
    const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    // A method that the library cannot decrypt is refused here: its own refusal leaves memory behind.
    if (encrypted && !zip_encryption_method_supported(stat.encryption_method, 0)) {
        error = "the member is encrypted by a method that cannot be read";
        return std::nullopt;
    }
    zip_file_t* member = encrypted ? zip_fopen_index_encrypted(m_archive->zip, index, 0, m_archive->password.c_str())
                                   : zip_fopen_index(m_archive->zip, index, 0);
    if (!member) {
        error = zip_strerror(m_archive->zip);
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> chunk(size_t(1) << 16);
    zip_int64_t got = 0;
    // The size that the header claims is not trusted: the bytes grow as they arrive.
    while ((got = zip_fread(member, chunk.data(), chunk.size())) > 0)
        bytes.append(chunk.data(), size_t(got));
    // The error text belongs to the open member, so it is copied before zip_fclose frees it. A
    // negative count also covers a checksum mismatch, which shows up only at the end of the data.
    if (got < 0)
        error = zip_file_strerror(member);
    zip_fclose(member);
    if (got < 0)
        return std::nullopt;
    if ((stat.valid & ZIP_STAT_SIZE) && bytes.size() != stat.size) {
        error = "the member is shorter than its header says";
        return std::nullopt;
    }
    return bytes;
}

// Const although it fills the maps: constness of the bundle does not reach through the unique_ptr
// to the Archive.
std::optional<std::string> ModelBundle::Extract(uint64_t index, std::string& error) const {
    Archive& archive = *m_archive;
    if (const auto it = archive.extracted.find(index); it != archive.extracted.end())
        return it->second;
    // The folder is made on the first extraction only; if that fails, the path stays empty and the
    // next call tries again.
    if (archive.extractedFolder.Path().IsEmpty()) {
        String folder;
        if (!MakeUniqueTempFolder(folder, "KestrubalSC_textures")) {
            error = "unable to create a temporary folder";
            return std::nullopt;
        }
        archive.extractedFolder.Reset(folder.View());
    }
    const std::optional<std::string> bytes = Read(index, error);
    if (!bytes)
        return std::nullopt;
    // The member's name comes from outside: only its last part is used, and never one that leads elsewhere.
    std::string name(FileNameOf(MemberName(index)));
    // The index keeps names apart: if "a/oak.png" is already extracted, member 7 named "b/oak.png"
    // becomes "7_oak.png". A name ending in a slash has an empty last part and becomes "7_", as
    // does "..".
    if (name.empty() || name == "." || name == ".." || archive.extractedNames.contains(name))
        name = std::to_string(index) + "_" + (name == "." || name == ".." ? std::string() : name);
    const std::string path = std::string(archive.extractedFolder.Path().View()) + "/" + name;
    SafeFileWriter file(path);
    if (!file.Write(*bytes) || !file.Commit()) {
        error = "unable to write " + path;
        return std::nullopt;
    }
    // Recorded only after the commit, so a failed write can be repeated under the same name.
    archive.extractedNames.insert(name);
    archive.extracted[index] = path;
    return path;
}

std::string GetModelBundlePassword() {
    return GetDeploymentValue(DeploymentValue::BundlePassword);
}

bool MatchesNoCase(std::string_view text, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point per "*".
    size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
    const auto same = [](char a, char b) { return AsciiLower(a) == AsciiLower(b); };
    while (t < text.size()) {
        // A star in the pattern is kept out of the literal comparison, so it acts as a wildcard
        // even where the text has a star too.
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], text[t])))) {
            ++t, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest star swallows one more character and matching resumes
            // behind it. For "Wood.PNG" and "*.png" mark moves from 0 to 4, where ".PNG" fits the
            // rest.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars may remain, each matching nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace ZanLib
