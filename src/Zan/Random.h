#pragma once

#include <cstdint>

namespace ZanLib {

/// A small generator of random numbers that gives the same sequence for the same seed on every machine.
class Random {
public:
    static constexpr int kMax = 32767;

    explicit constexpr Random(uint32_t seed = 1) : m_state(seed) {}

    /// 0 to `kMax`.
    constexpr int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>(m_state >> 16) & kMax;
    }

    /// 0 to 1, both included.
    constexpr double NextUnit() { return Next() / static_cast<double>(kMax); }

    /// `low` to `high`, both included.
    constexpr double Between(double low, double high) { return low + (high - low) * NextUnit(); }

private:
    uint32_t m_state;
};

} // namespace ZanLib
