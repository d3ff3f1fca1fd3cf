/*
 * Keeps a user's values in one file that is read, edited and replaced as a whole. Update holds a
 * StoreLock from loading to saving, so that no change made through another UserStore is lost in
 * between. Read does without the lock unless the text does not parse. LoadLocked, which both use,
 * expects the lock to be held, since it may rename the file.
 */
#include "Platform/UserStore.h"

#include "Platform/File.h"
#include "Platform/Folders.h"
#include "Platform/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ZanLib {
namespace {

/// The lock has a file of its own, because the store's file is a new one after every change.
class StoreLock {
public:
    // Each object opens the lock file anew, so `flock` also keeps threads of one program apart. A
    // second lock on the same store in the same thread would wait for ever.
    explicit StoreLock(const std::string& storePath)
        : m_file(open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        do
            m_held = m_file >= 0 && flock(m_file, LOCK_EX) == 0;
        while (m_file >= 0 && !m_held && errno == EINTR);
    }
    ~StoreLock() {
        if (m_file >= 0)
            close(m_file);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    [[nodiscard]] bool IsHeld() const { return m_held; }

private:
    int m_file;
    bool m_held = false;
};

std::string UnusedNameBeside(const std::string& path) {
    // The lock keeps another UserStore from picking the same name before the rename.
    for (int number = 1;; ++number)
        if (std::string name = path + ".damaged-" + std::to_string(number); access(name.c_str(), F_OK) != 0)
            return name;
}

} // namespace

// Called with the lock held, so a replacement must not call Update on the same store.
void (*UserStore::reportDamage)(const std::string&) = [](const std::string& line) { std::fputs(line.c_str(), stderr); };

UserStore::UserStore() : UserStore(GetUserConfigFolder()) {}

UserStore::UserStore(std::string folder) : m_folder(std::move(folder)) {}

std::string UserStore::Path() const {
    return m_folder.empty() ? "" : m_folder + "/store.ini";
}

KeyTree UserStore::Read() const {
    if (std::optional<KeyTree> tree = KeyTree::FromText(ReadBinaryFile(Path()).value_or("")))
        return std::move(*tree);
    // Another program may be mending it just now, so look again under the lock.
    const StoreLock lock(Path());
    return lock.IsHeld() ? LoadLocked().value_or(KeyTree()) : KeyTree();
}

bool UserStore::Update(const std::function<bool(KeyTree&)>& change) const {
    // The lock file lies in this folder, which must therefore exist first.
    if (!MakePrivateFolders(m_folder))
        return false;
    const StoreLock lock(Path());
    std::optional<KeyTree> tree = lock.IsHeld() ? LoadLocked() : std::nullopt;
    if (!tree || !change(*tree))
        return false;
    SafeFileWriter file(Path(), FileMode::Binary, FileAccess::OwnerOnly);
    file.Write(tree->ToText());
    const bool saved = file.Commit();
    errno = file.Error();
    return saved;
}

std::optional<KeyTree> UserStore::LoadLocked() const {
    const std::string path = Path();
    // A store not yet written is an empty one, not a failure.
    if (access(path.c_str(), F_OK) != 0 && errno == ENOENT)
        return KeyTree();
    const std::optional<std::string> text = ReadBinaryFile(path);
    // Giving an empty tree here would let Update replace values that it could not read.
    if (!text)
        return std::nullopt;
    if (std::optional<KeyTree> tree = KeyTree::FromText(*text))
        return tree;
    const std::string aside = UnusedNameBeside(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return std::nullopt;
    reportDamage("The per-user store is damaged and has been set aside as " + aside + "\n");
    return KeyTree();
}

} // namespace ZanLib
