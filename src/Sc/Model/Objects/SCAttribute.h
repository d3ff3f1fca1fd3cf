#pragma once

#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// A value that information records list.
class SCAttribute final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Attribute;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }

    uint16_t typeIndex = 0; ///< Of its `SCAttributeType`.
    String value;
};

/// Gives attributes their label.
class SCAttributeType final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::AttributeType;
    static constexpr uint8_t kLinkKind = 16;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }

    String name;
    uint8_t kind = 0; ///< Of the values.

    // Kept for the file.
    uint32_t number = 0;
    String secondText;
    String thirdText;
};

} // namespace ZanLib
