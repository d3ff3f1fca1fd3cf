#pragma once

#include "Sc/Model/SCObject.h"

#include <array>
#include <vector>

namespace ZanLib {

/// What a model tells about the objects that name this record. Record 0 is empty and stands for none.
class SCInfo final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Info;

    /// In rich text these enclose a value that is a link.
    static constexpr char kLinkStart = '\x1D';
    static constexpr char kLinkEnd = '\x1E';

    /// Gives a model without records its record 0, and gives that index.
    static uint32_t AddNullInfo(SCFile& model);

    /// The text, then the attributes as the current model has them.
    [[nodiscard]] String FormatText(bool rich) const;

    /// A line "name: value" for each attribute. One that the model lacks is left out.
    [[nodiscard]] String FormatAttributes(const SCFile& model) const;
    /// The same as the rows of an RTF table, without a group round them.
    [[nodiscard]] String FormatAttributesRich(const SCFile& model) const;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    int Transform(const SCFile&, const Point3d&) override { return 1; }

    uint32_t kind = 0; ///< Kept for the file.
    String text;
    String url;
    String layer;                         ///< That the objects came from.
    std::vector<uint32_t> attributes;     ///< Indices of `SCAttribute`s.
    std::array<uint8_t, 16> identifier{}; ///< All zero for none.
};

} // namespace ZanLib
