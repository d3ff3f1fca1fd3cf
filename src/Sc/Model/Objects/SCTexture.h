#pragma once

#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// The name of a texture file.
class SCTexture final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Texture;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }

    String fileName; ///< A model file holds at most 255 bytes of it.
};

} // namespace ZanLib
