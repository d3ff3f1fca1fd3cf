#pragma once

#include <functional>

namespace ZanLib {

class SCObject;

/// Chooses what a model write takes: whole blocks by type id, then objects. An empty test takes all.
struct ModelWriteFilter {
    std::function<bool(int typeId)> acceptsBlock;
    std::function<bool(const SCObject& object)> acceptsObject;
};

} // namespace ZanLib
