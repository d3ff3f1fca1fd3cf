#pragma once

#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// Either keeps a record out of the model information.
namespace MetadataFlag {
enum : uint32_t {
    Private = 0x8,
    Internal = 0x10,
};
}

/// A fact about the model as a whole, such as its date.
class SCMetadata final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Metadata;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }

    uint32_t flags = 0;
    String key;
    String value;
};

} // namespace ZanLib
