/*
 * Resolves a peer's cookie to the place of its object, and looks up the menu entries that peers
 * put on objects. A cookie is held twice, in a hash map by peer and cookie and in a sorted list
 * per type, and Set, Erase and Removed must change both together. The map serves Find; the lists
 * let Removed reach the places it must shift without a scan of the map. Menu entries hang on the
 * object's address, so they must go before that address can be used again.
 */
#include "ZanSC/Remote/RemoteObjects.h"

#include <algorithm>

namespace ZanLib {

std::optional<RemoteObjectIndex> RemoteCookieMap::Find(std::uint64_t requester, std::uint32_t cookie) const {
    const auto found = m_places.find({requester, cookie});
    if (found == m_places.end())
        return std::nullopt;
    return found->second;
}

void RemoteCookieMap::Set(std::uint64_t requester, std::uint32_t cookie, RemoteObjectIndex place) {
    if (cookie == 0)
        return;
    const Key key{requester, cookie};
    // The old place may be of another type. Its list entry, if left behind, would let a later
    // Removed erase or shift the key's new place.
    if (const auto found = m_places.find(key); found != m_places.end())
        Unlist(key, found->second);
    m_places[key] = place;
    std::vector<Entry>& entries = m_byType[place.type];
    // Inserts append to the model, so the new entry nearly always goes at the end.
    const auto at = std::upper_bound(entries.begin(), entries.end(), place.index,
                                     [](std::int32_t index, const Entry& entry) { return index < entry.index; });
    entries.insert(at, Entry{place.index, key});
}

void RemoteCookieMap::Erase(std::uint64_t requester, std::uint32_t cookie) {
    const Key key{requester, cookie};
    const auto found = m_places.find(key);
    if (found == m_places.end())
        return;
    Unlist(key, found->second);
    m_places.erase(found);
}

void RemoteCookieMap::Unlist(const Key& key, RemoteObjectIndex place) {
    const auto list = m_byType.find(place.type);
    if (list == m_byType.end())
        return;
    std::vector<Entry>& entries = list->second;
    // Several cookies may name one index, so the key itself is looked for within the run of equal
    // indexes.
    auto [first, last] = std::equal_range(entries.begin(), entries.end(), Entry{place.index, key},
                                          [](const Entry& a, const Entry& b) { return a.index < b.index; });
    const auto at = std::find_if(first, last, [&](const Entry& entry) { return entry.key == key; });
    if (at != last)
        entries.erase(at);
}

void RemoteCookieMap::Removed(std::uint32_t type, std::int32_t index) {
    if (index < 0)
        return;
    const auto list = m_byType.find(type);
    if (list == m_byType.end())
        return;
    std::vector<Entry>& entries = list->second;
    const auto first = std::lower_bound(entries.begin(), entries.end(), index,
                                        [](const Entry& entry, std::int32_t value) { return entry.index < value; });
    auto last = first;
    while (last != entries.end() && last->index == index) {
        m_places.erase(last->key);
        ++last;
    }
    const auto rest = entries.erase(first, last);
    // With indexes 2, 5, 5, 7 and index 5 removed, both 5s are gone by now and 7 becomes 6, here
    // and in the map. Lowering the whole tail by one keeps the list sorted.
    for (auto it = rest; it != entries.end(); ++it) {
        --it->index;
        m_places[it->key].index = it->index;
    }
}

const std::vector<RemoteObjectCallBack>& RemoteObjectCallBacks::Of(const SCObject& object) const {
    static const std::vector<RemoteObjectCallBack> kNone;
    const auto found = m_entries.find(&object);
    return found == m_entries.end() ? kNone : found->second;
}

} // namespace ZanLib
