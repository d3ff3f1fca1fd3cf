#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace ZanLib {

/// Turns a plug-in's ids into model indices. An id names a thing of one configuration, except those from -65536 to
/// -1, which name the same thing in all of them. An id that was never registered gives 0.
class IdMap {
public:
    void Set(uint32_t configuration, uint32_t id, uint32_t value) { m_values[Key(configuration, id)] = value; }
    [[nodiscard]] uint32_t Get(uint32_t configuration, uint32_t id) const {
        auto found = m_values.find(Key(configuration, id));
        return found == m_values.end() ? 0 : found->second;
    }
    void Clear() { m_values.clear(); }
    [[nodiscard]] size_t Size() const { return m_values.size(); }

private:
    static constexpr uint32_t kSharedIds = 0xFFFF0000;
    static std::pair<uint32_t, uint32_t> Key(uint32_t configuration, uint32_t id) {
        return {id >= kSharedIds ? 0 : configuration, id};
    }
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_values;
};

} // namespace ZanLib
