#pragma once

#include "Sc/Builder/SCConfig.h"

namespace ZanLib {

/// How one kind of model-builder record looks: its section and its own keys, after the common ones.
struct BuilderKind {
    SectionTable table;
    bool hasMaterials = true; ///< Has the key "materials".
    bool hasInfoKeys = true;  ///< Has "info text", "info URL" and "object data tables".
};

/// The record of a kind that names a source layer and the materials to build with. Its record line starts with the
/// layer and a field "mat:NAME:RATIO" for each material, then "key:value" fields.
struct SCConfig::ObjectBase : Config::Base {
    static constexpr uint64_t Type() { return 1; }

    explicit ObjectBase(const BuilderKind& kind);
    /// From the fields of a record line; a key that the line lacks is empty, not its default.
    ObjectBase(const BuilderKind& kind, const Array<String>& fields);
    ObjectBase(const ObjectBase& source);

    [[nodiscard]] std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const override;
    [[nodiscard]] std::unique_ptr<Base> Clone() const override;
    Base& DoCopy(Base& target) const override;
    void ReadFields(const Array<String>& fields, bool keepDefaults) override;
    void Write(std::ostream& out) const override;
    [[nodiscard]] const Array<String*>& GetValues(bool forWriting) const override;
    [[nodiscard]] const char* GetName() const override { return m_kind.table.name; }
    [[nodiscard]] const char* GetDisplayName() const override { return m_kind.table.displayName; }
    [[nodiscard]] const char* GetHeader() const override { return m_kind.table.header; }
    [[nodiscard]] int GetImageIndex() const override { return m_kind.table.imageIndex; }
    [[nodiscard]] String GetSummary() const override;
    void SetFromKeyValueText(std::string_view text) override;
    bool Validate(Config& store) override;

    /// The position of "materials" among the keys, or -1.
    [[nodiscard]] int GetMaterialsKeyIndex() const { return m_kind.hasMaterials ? 1 : -1; }
    [[nodiscard]] bool HasInfoKeys() const { return m_kind.hasInfoKeys; }

    /// "NAME" for one material, else "material0=NAME;0.70,material1=..." and a blank.
    static void BuildMaterialsText(const Array<String>& names, const Array<double>& ratios, String& text);
    /// The reverse, which also takes "NAME" and "NAME;RATIO"-less forms.
    static void ParseMaterialsText(std::string_view text, Array<String>& names, Array<double>& ratios, bool clear);

    bool wildcardLayer = false;
    String layer;
    String materialsText;
    Array<String> materials = Array<String>(10);
    Array<double> materialRatios = Array<double>(10);
    String infoText;
    String infoUrl;
    String objectDataTables;
    String description;

private:
    void DefineCommonKeys();
    void ReadLine(const Array<String>& fields);

    const BuilderKind& m_kind;
    mutable bool m_materialsTextBuilt = false;
};

/// The kinds of the model builder, in the order of their sections. `SModel` and `Roadplan` are plain records; the
/// others derive from `ObjectBase`.
[[nodiscard]] std::span<const BuilderKind> GetBuilderKinds();
/// A description up to its first carriage return, or else its first line feed.
[[nodiscard]] String BuilderFirstLine(const String& description);
/// The record of a kind with its defaults.
[[nodiscard]] std::unique_ptr<Config::Base> CreateBuilderRecord(const BuilderKind& kind);

} // namespace ZanLib
