/*
 * Reads, writes, checks and summarises one object definition, handling its layer and materials
 * here and leaving the rest to Config::Base. The materials exist twice: as the parallel arrays
 * materials and materialRatios, and as materialsText, which the key list offers. ReadLine fills
 * both, GetValues can build the text from the arrays, and Validate builds the arrays from the
 * text. The two arrays must keep the same length, so an append to one goes with an append to the
 * other.
 */
#include "Sc/Builder/ObjectBase.h"

#include "General/Translator.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Zan/Assert.h"
#include "Zan/CaseFolding.h"

#include <cstdlib>
#include <ostream>
#include <sstream>

namespace ZanLib {
namespace {

constexpr std::string_view kWildcards = "*?#@,";

std::string_view TrimTrailing(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

/// The parts of `text` between any of `separators`, with or without the empty ones.
std::vector<std::string_view> SplitAt(std::string_view text, std::initializer_list<std::string_view> separators,
                                      bool keepEmpty) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The loop also visits the position one past the end, where the last part is closed; there the
    // step of at least 1 ends the loop.
    for (size_t i = 0; i <= text.size();) {
        size_t length = 0;
        if (i < text.size())
            for (std::string_view separator : separators)
                if (text.substr(i).starts_with(separator)) {
                    length = separator.size();
                    break;
                }
        if (i == text.size() || length > 0) {
            std::string_view part = text.substr(start, i - start);
            if (keepEmpty || !part.empty())
                parts.push_back(part);
            i += std::max<size_t>(length, 1);
            start = i;
        } else {
            ++i;
        }
    }
    return parts;
}

double ToNumber(std::string_view text) {
    // atof needs a terminated string, hence the copy, and gives 0 for text that does not begin
    // with a number.
    return std::atof(std::string(text).c_str());
}

} // namespace

SCConfig::ObjectBase::ObjectBase(const BuilderKind& kind) : Base(kind.table.helpPage), m_kind(kind) {
    type |= Type();
    // The common keys come before those of the kind, because ReadFields expects "layer" at index 0
    // and "materials" at index 1.
    DefineCommonKeys();
    DefineKeys(kind.table.keys);
}

SCConfig::ObjectBase::ObjectBase(const BuilderKind& kind, const Array<String>& fields) : ObjectBase(kind) {
    ReadLine(fields);
    ReadFields(fields, false);
}

// Starts from the kind alone, so that the keys are defined on this object's own members and not on
// those of the source; the values follow.
SCConfig::ObjectBase::ObjectBase(const ObjectBase& source) : ObjectBase(source.m_kind) {
    layer = source.layer;
    materialsText = source.materialsText;
    materials = source.materials;
    materialRatios = source.materialRatios;
    source.DoCopy(*this);
}

void SCConfig::ObjectBase::DefineCommonKeys() {
    DefineKey("layer", layer);
    if (m_kind.hasMaterials)
        DefineKey("materials", materialsText);
    DefineKey("description", description);
    if (m_kind.hasInfoKeys) {
        DefineKey("info text", infoText);
        DefineKey("info URL", infoUrl);
        DefineKey("object data tables", objectDataTables);
    }
}

std::unique_ptr<Config::Base> SCConfig::ObjectBase::CreateFromFields(const Array<String>& fields) const {
    return std::make_unique<ObjectBase>(m_kind, fields);
}

std::unique_ptr<Config::Base> SCConfig::ObjectBase::Clone() const {
    return std::make_unique<ObjectBase>(*this);
}

void SCConfig::ObjectBase::ReadLine(const Array<String>& fields) {
    // The fields "Wall*" and "mat:brick:2" give the wildcard layer "Wall*" and the material
    // "brick" with ratio 2; without a third part the ratio is 1. Later fields without a colon or
    // with another leading word are skipped.
    layer = String(fields.Amount() > 0 ? TrimTrailing(fields[0]) : std::string_view());
    wildcardLayer = std::string_view(layer).find_first_of(kWildcards) != std::string_view::npos;
    for (uint32_t i = 1; i < fields.Amount(); ++i) {
        std::string_view field = TrimTrailing(fields[i]);
        if (field.find(':') == std::string_view::npos)
            continue;
        std::vector<std::string_view> parts = SplitAt(field, {":"}, false);
        if (parts.size() < 2)
            continue;
        // Only the first three letters count, or fewer when the word is shorter: "ma" matches,
        // "max" does not.
        size_t shorter = std::min(parts[0].size(), size_t(3));
        // "m", "mat" and "material" all name a material.
        if (parts[0].empty() ||
            !EqualsAsciiNoCase(parts[0].substr(0, shorter), std::string_view("mat").substr(0, shorter)))
            continue;
        materials.Append(String(parts[1]));
        materialRatios.Append(parts.size() > 2 ? ToNumber(parts[2]) : 1.0);
    }
    // Emptied first, because BuildMaterialsText appends to the text it is given when there are
    // several materials.
    materialsText = String();
    BuildMaterialsText(materials, materialRatios, materialsText);
}

void SCConfig::ObjectBase::ReadFields(const Array<String>& fields, bool keepDefaults) {
    const Array<String>& keys = GetKeys();
    const Array<String*>& values = GetValues(true);
    for (uint32_t i = 0; i < std::min(keys.Amount(), values.Amount()); ++i) {
        // ReadLine has already taken these two. The name is compared as well, since a kind without
        // materials has "description" at index 1.
        if ((i == 0 && EqualsAsciiNoCase(keys[i], "layer")) || (i == 1 && EqualsAsciiNoCase(keys[i], "materials")))
            continue;
        if (!FindField(keys[i], *values[i], fields) && !keepDefaults)
            *values[i] = String();
    }
}

void SCConfig::ObjectBase::Write(std::ostream& out) const {
    out << std::string_view(layer) << '\t';
    for (uint32_t i = 0; i < std::min(materials.Amount(), materialRatios.Amount()); ++i) {
        // A stream of its own keeps the ratio free of any number format set on `out`; a ratio of 2
        // is written as "2".
        std::ostringstream ratio;
        ratio << materialRatios[i];
        out << "mat:" << std::string_view(materials[i]) << ':' << ratio.str() << '\t';
    }
    Base::Write(out);
}

const Array<String*>& SCConfig::ObjectBase::GetValues(bool forWriting) const {
    // The text is built on the first request for reading; a caller that asks for writing gets it
    // as it stands.
    if (!forWriting && !m_materialsTextBuilt) {
        m_materialsTextBuilt = true;
        String text;
        BuildMaterialsText(materials, materialRatios, text);
        const_cast<String&>(materialsText) = text;
    }
    return Base::GetValues(forWriting);
}

Config::Base& SCConfig::ObjectBase::DoCopy(Base& target) const {
    Base::DoCopy(target);
    ZAN_ASSERT_F(type & Type(), "this->type=%x", unsigned(type));
    ZAN_ASSERT_F(target.type & Type(), "o->type=%x", unsigned(target.type));
    ZAN_ASSERT_F(materials.Amount() == materialRatios.Amount(), "mats: %i, mrs: %i", int(materials.Amount()),
                 int(materialRatios.Amount()));
    // The cast below needs a target of this type; another one gets only what Base copies.
    if (!(target.type & Type()))
        return target;
    auto& other = static_cast<ObjectBase&>(target);
    other.materials = materials;
    other.materialRatios = materialRatios;
    other.type = type;
    other.wildcardLayer = wildcardLayer;
    ZAN_ASSERT(other.materials.Amount() == other.materialRatios.Amount());
    return target;
}

void SCConfig::ObjectBase::BuildMaterialsText(const Array<String>& names, const Array<double>& ratios, String& text) {
    // A single material becomes its bare name and replaces the text. Two, such as "brick" at 1 and
    // "glass" at 0.5, append "material0=brick;1.00,material1=glass;0.50 ".
    if (names.Amount() == 1) {
        text = names[0];
        return;
    }
    const uint32_t count = std::min(names.Amount(), ratios.Amount());
    std::string built(text);
    for (uint32_t i = 0; i < count; ++i)
        built +=
            String::Formatted("material%i=%s;%2.2f%c", int(i), names[i].CStr(), ratios[i], i + 1 < count ? ',' : ' ')
                .View();
    text = String(built);
}

void SCConfig::ObjectBase::ParseMaterialsText(std::string_view text, Array<String>& names, Array<double>& ratios,
                                              bool clear) {
    if (clear) {
        names.Clear();
        ratios.Clear();
    }
    for (std::string_view entry : SplitAt(text, {","}, true)) {
        // "material1=glass;0.50 " splits into a label, the name and the ratio, so the name is the
        // second part. A lone part is itself the name, with ratio 1.
        std::vector<std::string_view> parts = SplitAt(entry, {";", "=", ":"}, false);
        if (parts.empty())
            continue;
        if (parts.size() == 1) {
            names.Append(String(parts[0]));
            ratios.Append(1.0);
        } else {
            names.Append(String(parts[1]));
            ratios.Append(parts.size() > 2 ? ToNumber(parts[2]) : 1.0);
        }
    }
}

void SCConfig::ObjectBase::SetFromKeyValueText(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find_first_of(" \t");
        std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::vector<std::string_view> parts = SplitAt(item, {":"}, true);
        if (parts.size() < 2)
            continue;
        // The value runs from the first colon to the end of the item, so "layer:A:B" sets the
        // layer to "A:B".
        std::string_view value = item.substr(parts[0].size() + 1);
        if (parts[0] == "layer")
            layer = String(value);
        else if (parts[0] == "materials")
            ParseMaterialsText(value, materials, materialRatios, true);
    }
    Base::SetFromKeyValueText(text);
}

bool SCConfig::ObjectBase::Validate(Config& store) {
    // The text wins over the arrays here, so changes made through the key list take effect.
    ParseMaterialsText(materialsText, materials, materialRatios, true);
    for (String* value : GetValues(true)) {
        std::string text(*value);
        std::string replaced;
        // Tabs separate the parts of a written line, so one inside a value would split it.
        for (char c : text)
            replaced += c == '\t' ? std::string("  ") : std::string(1, c);
        if (replaced != text)
            *value = String(replaced);
    }
    // A group that is named but not yet registered gets its record id here, which is why `store`
    // must be an SCConfig.
    if (const String* group = GetValueByKey("group")) {
        auto& builder = static_cast<SCConfig&>(store);
        if (!builder.groupRegistry.Exists(*group))
            builder.groupRegistry.Set(*group, SCGroup::GetGroupRecordId(store, *group));
    }
    return true;
}

String SCConfig::ObjectBase::GetSummary() const {
    if (!description.IsEmpty())
        return BuilderFirstLine(description);
    std::string text = std::string(Tr("layer:")) + std::string(layer);
    // Without a "materials" key the summary leaves this part out.
    if (GetMaterialsKeyIndex() != -1) {
        String built;
        BuildMaterialsText(materials, materialRatios, built);
        text += std::string(" ") + Tr(" materials:") + std::string(built);
    }
    text += std::string(" ") + std::string(Base::GetSummary());
    return String(text);
}

} // namespace ZanLib
