#pragma once

#include <cstdint>

namespace ZanLib {

/// The bits that steer a collision test. Callers also set 0x1, which means nothing to the tests.
namespace CollisionMode {
enum : uint32_t {
    Nearest = 0x2,  ///< Try every element of an object; otherwise its first hit ends its test.
    Respond = 0x4,  ///< Give a position pushed back to the start's side in place of the hit.
    Snap = 0x8,     ///< Give the vertex nearest to the hit.
    NoTexts = 0x20, ///< Pass through texts.
};
}

} // namespace ZanLib
