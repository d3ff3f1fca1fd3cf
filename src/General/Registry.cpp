/*
 * Reads and writes typed values under key paths, with the per-user store behind them. An access
 * first builds a Key, which settles the root and trims the path; reads then search a KeyTree taken
 * from the store, and changes run as a callback inside the store's Update. WinRegistryAccess
 * splits a format into entries, pairs each with its argument and passes them to ReadEntries or
 * WriteEntries. These report by error text, which WinRegistryAccess turns into a bool.
 */
#include "General/Registry.h"

#include "General/Translator.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserStore.h"
#include "Zan/Assert.h"
#include "Zan/FormatText.h"

#include <cerrno>

namespace ZanLib {
namespace {

/// The first name of each root is the one in error texts.
constexpr std::pair<const char*, RegistryRoot> kRootNames[] = {
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    {"HKCU", RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {"HKLM", RegistryRoot::LocalMachine},
    {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
    {"HKCC", RegistryRoot::CurrentConfig},
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {"HKEY_USERS", RegistryRoot::Users},
    {"HKEY_DYN_DATA", RegistryRoot::DynData},
};

/// A key, with the root and view that its path may start with taken off.
struct Key {
    Key(std::string_view rootName, std::string_view fullPath) : Key(WinRootKeyFromName(rootName), fullPath) {}
    // For LocalMachine and "HKCU64\Software\X" the root becomes CurrentUser, then "64" goes and
    // last the backslash, which leaves "Software\X". An Invalid root stays Invalid whatever the
    // path says.
    Key(RegistryRoot givenRoot, std::string_view fullPath) : root(givenRoot) {
        if (root != RegistryRoot::Invalid && (fullPath.starts_with("HKCU") || fullPath.starts_with("HKLM"))) {
            root = WinRootKeyFromName(fullPath.substr(0, 4));
            fullPath.remove_prefix(4);
        }
        // Only the digits go, since the next line takes off the backslash. A path that starts with
        // a backslash is not matched, so "\32\A" still means the key "32\A".
        if (fullPath.starts_with("32\\") || fullPath.starts_with("64\\"))
            fullPath.remove_prefix(2);
        path = fullPath.substr(fullPath.starts_with('\\') ? 1 : 0);
    }

    [[nodiscard]] KeyTree Read() const { return root == RegistryRoot::CurrentUser ? UserStore().Read() : KeyTree(); }

    bool Update(const std::function<bool(KeyTree&)>& change) const {
        // Set first because other roots never reach the store, and WriteEntries takes the reason
        // for a failure from errno.
        errno = EACCES;
        return root == RegistryRoot::CurrentUser && UserStore().Update(change);
    }

    [[nodiscard]] std::string OpenError(int code) const {
        return FormatText(Tr("Failed to open registry key '%s\\%s': %s (Error code %d)"), WinRootKeyName(root),
                          path.c_str(), GetSystemErrorText(code).c_str(), code);
    }

    [[nodiscard]] std::string ValueError(const std::string& name, const char* action, int code) const {
        return FormatText(Tr("Registry path '%s\\%s' , key '%s' %s failed - %s (%d)"), WinRootKeyName(root),
                          path.c_str(), name.c_str(), action, GetSystemErrorText(code).c_str(), code);
    }

    // Serves both directions: a stored value that does not fit its place, and an argument that
    // does not fit its specifier when writing.
    [[nodiscard]] std::string TypeError(const std::string& name) const {
        return FormatText(Tr("Registry path '%s\\%s' , key '%s' has different type than expected"),
                          WinRootKeyName(root), path.c_str(), name.c_str());
    }

    RegistryRoot root;
    std::string path;
};

/// One value that a format names.
struct Entry {
    std::string name;
    bool isText;
    RegistryArgument argument;
};

/// The steps of an access give the error text, which is empty after success.
std::string ParseFormat(std::string_view format, std::span<const RegistryArgument> arguments,
                        std::vector<Entry>& entries) {
    // "Count=%dName=%s" gives the number "Count" and then the text "Name". Whatever follows the
    // last specifier is ignored, and a format without any gives no entries: reading then only
    // tests that the key exists, and writing only creates it.
    for (size_t percent; (percent = format.find('%')) != format.npos; format.remove_prefix(percent + 2)) {
        // A "%" at the very end counts as an unknown specifier, so the loop never removes more
        // than is left.
        const char conversion = percent + 1 < format.size() ? format[percent + 1] : '%';
        if ((conversion != 'd' && conversion != 's') || !ZAN_VERIFY(entries.size() < arguments.size()))
            return FormatText("Unknown format specifier '%c'", conversion);
        entries.push_back(
            {ReplaceAll(format.substr(0, percent), "=", ""), conversion == 's', arguments[entries.size()]});
    }
    return {};
}

// Text places also accept numbers, as signed decimal: 0xFFFFFFFF becomes "-1". Number places
// accept only numbers, and byte values fit nowhere. After false the place is unchanged.
bool HandOut(const KeyTree::Value& value, const Entry& entry) {
    const auto* text = std::get_if<std::string>(&value);
    const auto* number = std::get_if<std::uint32_t>(&value);
    if (const auto* place = std::get_if<std::string*>(&entry.argument); place && entry.isText && (text || number))
        **place = text ? *text : std::to_string(static_cast<std::int32_t>(*number));
    else if (entry.isText || !number)
        return false;
    else if (const auto* unsignedPlace = std::get_if<std::uint32_t*>(&entry.argument))
        **unsignedPlace = *number;
    else if (const auto* signedPlace = std::get_if<std::int32_t*>(&entry.argument))
        **signedPlace = static_cast<std::int32_t>(*number);
    else
        return false;
    return true;
}

// Nothing if the argument does not fit the specifier, which includes the pointers meant for
// reading.
std::optional<KeyTree::Value> ValueToWrite(const Entry& entry) {
    if (const auto* text = std::get_if<std::string_view>(&entry.argument); text && entry.isText)
        return std::string(*text);
    if (const auto* number = std::get_if<std::uint32_t>(&entry.argument); number && !entry.isText)
        return *number;
    // Stored by its bits: -1 becomes 4294967295, which HandOut turns back into -1 for a signed
    // place.
    if (const auto* number = std::get_if<std::int32_t>(&entry.argument); number && !entry.isText)
        return static_cast<std::uint32_t>(*number);
    return std::nullopt;
}

std::string ReadEntries(const Key& key, const std::vector<Entry>& entries) {
    // One tree serves all entries, so they come from the same state of the store. When a later
    // entry fails, the places of the earlier ones are already filled.
    const KeyTree tree = key.Read();
    if (!tree.Find(key.path))
        return key.OpenError(ENOENT);
    for (const Entry& entry : entries) {
        const KeyTree::Value* value = tree.FindValue(key.path, entry.name);
        if (!value)
            return key.ValueError(entry.name, "reading", ENOENT);
        if (!HandOut(*value, entry))
            return key.TypeError(entry.name);
    }
    return {};
}

std::string WriteEntries(const Key& key, const std::vector<Entry>& entries) {
    // Checked before the store is touched, so a mismatch changes nothing and the dereference below
    // always has a value.
    for (const Entry& entry : entries)
        if (!ValueToWrite(entry))
            return key.TypeError(entry.name);
    // Tells a failed save from a key that was never reached, as the two get different error texts.
    bool opened = false;
    const bool saved = key.Update([&](KeyTree& tree) {
        KeyTree::Values& values = tree.Create(key.path);
        for (const Entry& entry : entries)
            values[entry.name] = *ValueToWrite(entry);
        return opened = true;
    });
    if (saved)
        return {};
    // Copied at once, because building the error text may change errno.
    const int code = errno;
    return opened && !entries.empty() ? key.ValueError(entries.front().name, "writing", code) : key.OpenError(code);
}

} // namespace

RegistryRoot WinRootKeyFromName(std::string_view name) {
    for (const auto& [rootName, root] : kRootNames)
        if (name == rootName)
            return root;
    return RegistryRoot::Invalid;
}

const char* WinRootKeyName(RegistryRoot root) {
    // These two can be looked up by name, yet they get the same answer as Invalid, which is not in
    // the table.
    if (root != RegistryRoot::CurrentConfig && root != RegistryRoot::DynData)
        for (const auto& [name, namedRoot] : kRootNames)
            if (root == namedRoot)
                return name;
    return "Undefined";
}

bool WinRegistryAccess(bool write, std::string* error, RegistryRoot root, std::string_view path,
                       std::string_view format, std::span<const RegistryArgument> arguments) {
    const Key key(root, path);
    std::vector<Entry> entries;
    std::string failure = ParseFormat(format, arguments, entries);
    if (failure.empty())
        failure = write ? WriteEntries(key, entries) : ReadEntries(key, entries);
    if (error && !failure.empty())
        *error = failure;
    return failure.empty();
}

std::string WinRegistryReadString(std::string_view rootName, std::string_view path, std::string_view name) {
    const Key key(rootName, path);
    const KeyTree tree = key.Read();
    std::string text;
    // A byte value also leaves the text empty, as HandOut refuses it.
    if (const KeyTree::Value* value = tree.FindValue(key.path, name))
        HandOut(*value, {.isText = true, .argument = &text});
    return text;
}

bool WinRegistryWriteString(std::string_view rootName, std::string_view path, std::string_view name,
                            std::string_view text) {
    // Bypassing the format lets the name hold "=" or "%". A missing key is created, and the error
    // text is reduced to a bool.
    return WriteEntries({rootName, path}, {{std::string(name), true, text}}).empty();
}

bool WinRegistryDeleteValue(std::string_view rootName, std::string_view path, std::string_view name) {
    const Key key(rootName, path);
    return key.Update([&](KeyTree& tree) {
        KeyTree::Values* values = tree.Find(key.path);
        return values && values->erase(std::string(name)) > 0;
    });
}

bool WinDeleteRegistryKey(std::string_view rootName, std::string_view path) {
    const Key key(rootName, path);
    return key.Update([&](KeyTree& tree) { return tree.Remove(key.path); });
}

bool WinEnumRegistryKeys(std::string_view rootName, std::string_view path, std::vector<std::string>& names) {
    const Key key(rootName, path);
    const KeyTree tree = key.Read();
    for (std::string& name : tree.Subkeys(key.path))
        names.push_back(std::move(name));
    return key.root != RegistryRoot::Invalid && tree.Find(key.path);
}

bool WinEnumRegistryValues(std::string_view rootName, std::string_view path, std::vector<std::string>& names) {
    const Key key(rootName, path);
    const KeyTree tree = key.Read();
    const KeyTree::Values* values = tree.Find(key.path);
    if (!values || key.root == RegistryRoot::Invalid)
        return false;
    for (const auto& value : *values)
        names.push_back(value.first);
    return true;
}

bool WinClearRegistryKey(std::string_view rootName, std::string_view path) {
    const Key key(rootName, path);
    bool emptied = false;
    // Two answers are needed: the callback reports whether the key exists, so that a partial
    // clearing still counts as a change to save, while `emptied` tells whether nothing was left.
    // The left side of && runs first, so `emptied` is set before it is read.
    return key.Update([&](KeyTree& tree) {
        emptied = tree.Clear(key.path);
        return tree.Find(key.path) != nullptr;
    }) && emptied;
}

} // namespace ZanLib
