#pragma once

#include "GeomEnts/PolyLine.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;

/// A named polygon of the ground plan with text attributes, which scenarios read as their script. Only x and y count.
///
/// The time fields are wrapping milliseconds of the area manager's clock, in which 0 means "not started".
class Area : public PolyLine {
public:
    std::string name;
    std::map<std::string, std::string, std::less<>> attributes; ///< Keys match exactly.

    std::uint32_t lastActionTime = 0; ///< 0: not since the area was entered.
    std::uint32_t delayStartTime = 0;
    std::uint32_t clearTime = 0;
    std::uint32_t enterTime = 0; ///< 0 while outside.
    bool inside = false;

    /// The value, or an empty text when the key is absent.
    [[nodiscard]] const std::string& GetAttribute(std::string_view key) const;
    [[nodiscard]] bool HasAttribute(std::string_view key) const { return attributes.contains(key); }

    /// Whether the material `index` of `model` matches one of the patterns of "Material". The matches are searched
    /// again only when the model's number of materials has changed.
    [[nodiscard]] bool HasMaterial(int index, const SCFile& model);

    /// Reads one record of an area file and shifts it by minus `origin`. False at the end of the file, with `error`
    /// empty, or for a damaged record, with `error` holding the message to show.
    bool Read(std::FILE* file, const Point3d& origin, std::string& error, int maxPoints = -1, bool withBox = true);

    // Timers of the scenario triggers, in seconds, from `now` in milliseconds.
    [[nodiscard]] double LastActionTimeValue() const { return lastActionTime / 1000.0; }
    [[nodiscard]] static double SecondsSince(std::uint32_t now, std::uint32_t start) {
        return static_cast<std::uint32_t>(now - start) / 1000.0;
    }
    [[nodiscard]] double SecondsSinceLastAction(std::uint32_t now) const { return SecondsSince(now, lastActionTime); }
    [[nodiscard]] double SecondsSinceDelayStart(std::uint32_t now) const { return SecondsSince(now, delayStartTime); }
    [[nodiscard]] double SecondsSinceClear(std::uint32_t now) const { return SecondsSince(now, clearTime); }

private:
    std::vector<int> m_materialIndices; ///< Ascending.
    std::uint32_t m_materialsSearched = UINT32_MAX;
};

} // namespace ZanLib
