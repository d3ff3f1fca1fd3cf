#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZanLib {

/// A zip archive that carries a model with its textures, settings, viewpoints, sounds and help, opened for reading.
/// It hands out the bytes of its members; member names are the archive's own bytes. Main thread only.
class ModelBundle {
public:
    /// Null, with `error` set, when the archive cannot be opened. A password is used for encrypted members only.
    static std::unique_ptr<ModelBundle> Open(std::string_view path, std::string_view password, std::string& error);
    /// The same over bytes in memory, which the bundle copies.
    static std::unique_ptr<ModelBundle> FromBytes(std::string bytes, std::string_view password, std::string& error);

    ~ModelBundle();
    ModelBundle(const ModelBundle&) = delete;
    ModelBundle& operator=(const ModelBundle&) = delete;

    [[nodiscard]] uint64_t MemberCount() const;
    [[nodiscard]] std::string MemberName(uint64_t index) const;
    /// The part of the name after its last "/" or "\".
    [[nodiscard]] static std::string_view FileNameOf(std::string_view name);

    /// The first member whose name satisfies `test`.
    [[nodiscard]] std::optional<uint64_t> Find(const std::function<bool(std::string_view name)>& test) const;

    /// All bytes of the member; nothing, with `error` set, when it is cut, fails its checksum or cannot be decrypted.
    /// Memory is bounded by what the member really holds.
    [[nodiscard]] std::optional<std::string> Read(uint64_t index, std::string& error) const;

    /// Writes the member, once, into a private temporary folder that goes with the bundle, and gives the file's path.
    /// The file takes the member's file name, so that whoever copies it names it as the model does. Nothing, with
    /// `error` set, when the member cannot be read or written.
    [[nodiscard]] std::optional<std::string> Extract(uint64_t index, std::string& error) const;

private:
    struct Archive;
    explicit ModelBundle(std::unique_ptr<Archive> archive);
    std::unique_ptr<Archive> m_archive;
};

/// The password of ".scz" bundles, a value of the deployment (SC_BUNDLE_PASSWORD).
[[nodiscard]] std::string GetModelBundlePassword();

/// Whether `text` matches the wildcard `pattern` ("*" any run, "?" one character), ignoring ASCII letter case.
[[nodiscard]] bool MatchesNoCase(std::string_view text, std::string_view pattern);

} // namespace ZanLib
