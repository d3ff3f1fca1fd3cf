#include "Platform/SafeFileWriter.h"

#include "Platform/PathResolver.h"
#include "Platform/TextMode.h"
#include "Zan/FormatText.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZanLib {
namespace {

constexpr mode_t kOwnerOnlyPermissions = 0600;
constexpr mode_t kNewFilePermissions = 0666;
constexpr mode_t kPermissionBits = 0777;

/// Renaming onto a symbolic link would replace the link instead of the file that it leads to.
std::string FollowLinks(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

/// A short hidden name in the target's folder that this process has not used before.
std::string NextTemporaryPath(std::filesystem::path target) {
    static std::atomic<unsigned> counter;
    const std::string name = ".saving-" + std::to_string(getpid()) + '-' + std::to_string(counter++);
    return target.replace_filename(name + target.extension().string()).string();
}

/// The temporary files of saves whose process died half-way, in the folder of `target`: ours, plain files, named
/// as `NextTemporaryPath` names them, with the number of a process that no longer runs.
void RemoveAbandonedTemporaryFiles(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view kPrefix = ".saving-";
        if (!name.starts_with(kPrefix))
            continue;
        int id = 0;
        const char* digits = name.data() + kPrefix.size();
        const auto [end, failure] = std::from_chars(digits, name.data() + name.size(), id);
        struct stat status {};
        if (failure != std::errc() || *end != '-' || id <= 0 || id == getpid() ||
            lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid())
            continue;
        if (kill(id, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

/// Past a limit on file sizes the system would end the process; a write that fails is what a save can report.
void LetWritesFailPastTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

/// Holds no characters of its own, so that its output and the writer's stay in order.
class SafeFileWriter::OutputStream : private std::streambuf, public std::ostream {
public:
    explicit OutputStream(SafeFileWriter& writer) : std::ostream(this), m_writer(writer) {
        if (!writer.IsOpen())
            setstate(failbit);
    }

private:
    using Traits = std::char_traits<char>;

    std::streamsize xsputn(const char* data, std::streamsize count) override {
        return m_writer.Write(data, static_cast<size_t>(count)) ? count : 0;
    }

    Traits::int_type overflow(Traits::int_type code) override {
        const char character = Traits::to_char_type(code);
        return code == Traits::eof() || m_writer.Write(&character, 1) ? Traits::not_eof(code) : Traits::eof();
    }

    std::streampos seekoff(std::streamoff offset, seekdir origin, openmode) override {
        if (!m_writer.IsOpen())
            return -1;
        const bool onlyAsking = offset == 0 && origin == cur;
        const int whence = origin == beg ? SEEK_SET : origin == cur ? SEEK_CUR : SEEK_END;
        if (!onlyAsking && !m_writer.Check(fseeko(m_writer.Handle(), offset, whence) == 0))
            return -1;
        return ftello(m_writer.Handle());
    }

    std::streampos seekpos(std::streampos position, openmode mode) override { return seekoff(position, beg, mode); }

    SafeFileWriter& m_writer;
};

SafeFileWriter::SafeFileWriter(std::string_view path, FileMode mode, FileAccess access)
    : m_targetPath(FollowLinks(ResolvePathForWriting(path))), m_mode(mode) {
    LetWritesFailPastTheSizeLimit();
    if (!Check(Open(access)))
        Discard();
}

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

bool SafeFileWriter::Write(std::string_view data) {
    if (!m_file || m_error != 0)
        return false;
    if (m_mode == FileMode::Text)
        return Check(WriteTextMode(m_file.get(), data));
    return data.empty() || Check(std::fwrite(data.data(), 1, data.size(), m_file.get()) == data.size());
}

bool SafeFileWriter::Write(const void* data, size_t size) {
    return Write({static_cast<const char*>(data), size});
}

bool SafeFileWriter::Print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return Write(text);
}

std::ostream& SafeFileWriter::Stream() {
    if (!m_stream)
        m_stream = std::make_unique<OutputStream>(*this);
    return *m_stream;
}

bool SafeFileWriter::Commit() {
    if (!m_file)
        return false;

    // The old data may go only when the new data is on the disk.
    bool saved = Check(!m_stream || !m_stream->fail()) && Check(std::fflush(m_file.get()) == 0) &&
                 (!m_replacesFile || Check(fsync(fileno(m_file.get())) == 0 || errno == EINVAL)) &&
                 Check(CloseChecked(std::move(m_file)));
    if (saved && m_ownsTemporaryFile) {
        saved = Check(std::rename(m_temporaryPath.c_str(), m_targetPath.c_str()) == 0);
        m_ownsTemporaryFile = !saved;
    }
    Discard();
    return saved;
}

bool SafeFileWriter::Open(FileAccess access) {
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    struct stat target;
    if (stat(m_targetPath.c_str(), &target) != 0) {
        return errno == ENOENT && !m_targetPath.empty() &&
               CreateTemporaryFile(ownerOnly ? kOwnerOnlyPermissions : kNewFilePermissions);
    }
    if (!S_ISREG(target.st_mode)) {
        m_temporaryPath = m_targetPath;
        m_file.reset(std::fopen(m_targetPath.c_str(), "wbe"));
        return IsOpen();
    }

    if (::access(m_targetPath.c_str(), W_OK) != 0 || !CreateTemporaryFile(kOwnerOnlyPermissions))
        return false;
    m_replacesFile = true;
    // Some file systems have no permissions to set, which is no reason not to save.
    if (!ownerOnly)
        fchmod(fileno(m_file.get()), target.st_mode & kPermissionBits);
    return true;
}

bool SafeFileWriter::CreateTemporaryFile(unsigned permissions) {
    RemoveAbandonedTemporaryFiles(m_targetPath);
    int descriptor = -1;
    do {
        m_temporaryPath = NextTemporaryPath(m_targetPath);
        descriptor = open(m_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    } while (descriptor < 0 && errno == EEXIST);
    if (descriptor < 0)
        return false;

    m_ownsTemporaryFile = true;
    m_file.reset(fdopen(descriptor, "wb"));
    if (!m_file)
        close(descriptor);
    return IsOpen();
}

/// Records a failure, and tells whether all has gone well so far.
bool SafeFileWriter::Check(bool succeeded) {
    if (!succeeded && m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    return m_error == 0;
}

void SafeFileWriter::Discard() {
    m_file.reset();
    if (m_ownsTemporaryFile)
        unlink(m_temporaryPath.c_str());
    m_ownsTemporaryFile = false;
}

} // namespace ZanLib
