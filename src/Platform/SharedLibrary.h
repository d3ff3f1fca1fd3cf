#pragma once

#include <memory>
#include <string>

namespace ZanLib {

/// A shared object that stays loaded as long as this object lives.
class SharedLibrary {
public:
    SharedLibrary() = default;

    /// Loads the file `path`. A relative path starts at the program's folder; no other folder is searched.
    explicit SharedLibrary(const std::string& path);

    [[nodiscard]] bool IsLoaded() const { return m_handle != nullptr; }

    /// Why it could not be loaded.
    [[nodiscard]] const std::string& Error() const { return m_error; }

    /// The exported function `name`, or null. `Function` is a function type, such as `int(const char*)`.
    template <class Function>
    [[nodiscard]] Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    struct Unloader {
        void operator()(void* handle) const;
    };

    [[nodiscard]] void* FindSymbol(const char* name) const;

    std::unique_ptr<void, Unloader> m_handle;
    std::string m_error;
};

} // namespace ZanLib
