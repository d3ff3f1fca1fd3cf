#pragma once

#include "Platform/KeyTree.h"

#include <functional>

namespace ZanLib {

/// The values that a user keeps from run to run, in one file that only that user can read. Any number of threads and
/// programs may use it at once: a change reads, edits and replaces the file under a lock. A damaged file is renamed,
/// never overwritten, and the store starts afresh.
class UserStore {
public:
    /// The store of the current user, below $XDG_CONFIG_HOME.
    UserStore();
    explicit UserStore(std::string folder);

    [[nodiscard]] std::string Path() const;

    /// What the store holds now; an empty tree if it is missing or cannot be read.
    [[nodiscard]] KeyTree Read() const;

    /// Lets `change`, which must not use the store itself, edit the values, and saves them if it gives true.
    /// False if it does not, or if the file cannot be read or replaced; `errno` then tells why.
    bool Update(const std::function<bool(KeyTree&)>& change) const;

    /// Gets the line that says that a damaged file was set aside. It starts out writing to standard error.
    static void (*reportDamage)(const std::string& line);

private:
    [[nodiscard]] std::optional<KeyTree> LoadLocked() const;

    std::string m_folder;
};

} // namespace ZanLib
