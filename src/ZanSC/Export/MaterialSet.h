#pragma once

#include "GeomStructs/Surface.h"

#include <bitset>
#include <memory>

namespace ZanLib {

/// The 16-bit material values that the triangles of a surface use.
class MaterialSet {
public:
    explicit MaterialSet(const Surface& surface) : m_bits(std::make_unique<std::bitset<65536>>()) {
        for (const Triangle& t : surface.triangles)
            m_bits->set(t.material);
    }
    [[nodiscard]] bool Contains(uint16_t value) const { return m_bits->test(value); }

private:
    std::unique_ptr<std::bitset<65536>> m_bits;
};

} // namespace ZanLib
