#pragma once

#include "Sc/Model/Seams/ModelObserver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZanLib {

class SCObject;

/// Where a peer's object lies in the model: its type id and its index in that type's list, or -1 when an insert
/// gave nothing.
struct RemoteObjectIndex {
    std::uint32_t type = 0;
    std::int32_t index = -1;
    friend bool operator==(const RemoteObjectIndex&, const RemoteObjectIndex&) = default;
};

/// The peers' own numbers for the objects that they inserted ("cookies"), per peer, kept in step with the model's
/// lists as objects are removed. Cookie 0 means none and is never kept.
///
/// The entries of each type are kept in index order, so that a removal touches only the entries after it.
class RemoteCookieMap {
public:
    [[nodiscard]] std::optional<RemoteObjectIndex> Find(std::uint64_t requester, std::uint32_t cookie) const;
    /// Keeps the cookie for this place, in place of what it named before.
    void Set(std::uint64_t requester, std::uint32_t cookie, RemoteObjectIndex place);
    void Erase(std::uint64_t requester, std::uint32_t cookie);
    /// After the object at `index` of `type` was taken out of the model: its cookies go, of every peer, and those
    /// of the later objects of that type count one lower.
    void Removed(std::uint32_t type, std::int32_t index);

    [[nodiscard]] std::size_t Size() const { return m_places.size(); }

private:
    struct Key {
        std::uint64_t requester;
        std::uint32_t cookie;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return std::hash<std::uint64_t>()(key.requester * 0x9E3779B97F4A7C15ull ^ key.cookie);
        }
    };
    struct Entry {
        std::int32_t index;
        Key key;
    };

    void Unlist(const Key& key, RemoteObjectIndex place);

    std::unordered_map<Key, RemoteObjectIndex, KeyHash> m_places;
    /// Per type, in index order; ties in the order they came.
    std::unordered_map<std::uint32_t, std::vector<Entry>> m_byType;
};

/// A menu entry that a peer put on an object: chosen, it sends the peer the object's type, index and value.
struct RemoteObjectCallBack {
    std::string text;
    std::uint64_t requester = 0;
    std::uint32_t type = 0;
    std::uint32_t index = 0;
    std::uint32_t value = 0;
};

/// The menu entries of the objects, dropped when their object is removed or the model is replaced.
class RemoteObjectCallBacks final : public ModelObserver {
public:
    void Add(SCObject& object, RemoteObjectCallBack callBack) { m_entries[&object].push_back(std::move(callBack)); }
    /// In the order they were added; empty for an object without any.
    [[nodiscard]] const std::vector<RemoteObjectCallBack>& Of(const SCObject& object) const;
    void Clear() { m_entries.clear(); }
    void Forget(const SCObject& object) { m_entries.erase(&object); }
    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }

    void OnObjectRemoving(SCObject& object) override { Forget(object); }
    void OnModelClearing(SCFile&) override { Clear(); }

private:
    std::unordered_map<const SCObject*, std::vector<RemoteObjectCallBack>> m_entries;
};

} // namespace ZanLib
