#include "Sc/Builder/ObjectBase.h"

namespace ZanLib {
namespace {

// Defaults are kept as the files have them; the keys keep their spelling, mistakes included.
constexpr KeyDefinition kSurfaceModel[] = {
    {"surface", "layer=*"}, {"description", ""}, {"cut_mode", "no"}, {"group", ""}};
constexpr KeyDefinition kRoadModel[] = {{"model file", ""},    {"description", ""}, {"cut_mode", "weld"},
                                        {"start station", ""}, {"end station", ""}, {"show station numbers", "yes"},
                                        {"surface types", ""}, {"group", ""}};
constexpr KeyDefinition kMaterialArea[] = {{"origin", "0.0,0.0,0.0"},
                                           {"scale", "1.0,1.0"},
                                           {"rotation", "0.0"},
                                           {"automatic_texcoords", "no"},
                                           {"cut", "yes"},
                                           {"up_extrude", "0.0"},
                                           {"in_extrude", "0.0"},
                                           {"edge_material", ""},
                                           {"flatten", "no"},
                                           {"buffer", "0.0"},
                                           {"target_layers", "*"},
                                           {"group", ""},
                                           {"generation_priority", "0"},
                                           {"auto_segmentation_distance", ""},
                                           {"auto_segmentation_angle", ""}};
constexpr KeyDefinition kForest[] = {{"objects", ""},
                                     {"randomness", "0.30"},
                                     {"density", "50.00"},
                                     {"width", ""},
                                     {"height", ""},
                                     {"buffer", "0.0"},
                                     {"interpolation_mode", "bottom"},
                                     {"interpolate_to_materials", "*"},
                                     {"group", ""}};
constexpr KeyDefinition kBuilding[] = {{"facade_materials", ""},
                                       {"rooflinelayer", ""},
                                       {"baseheight", "0.30"},
                                       {"eavesWidth", "0.75"},
                                       {"floorheight", "3.00"},
                                       {"nrfloors", "1"},
                                       {"roofheight", "1.00"},
                                       {"texwidth", "12.00"},
                                       {"roofmaterial", ""},
                                       {"basematerial", ""},
                                       {"automatic_rooflines", "no"},
                                       {"texture_autofit", "no"},
                                       {"group", ""}};
constexpr KeyDefinition kRoadLine[] = {{"width", "5.00"},
                                       {"TextureAlongPath", "no"},
                                       {"interpolate_z", "follow_ground"},
                                       {"cut", "yes"},
                                       {"target_layers", "*"},
                                       {"group", ""},
                                       {"generation_priority", "0"},
                                       {"auto_segmentation_distance", ""},
                                       {"auto_segmentation_angle", ""}};
constexpr KeyDefinition kFence[] = {{"height", "1.20"},
                                    {"texwidth", "1.20"},
                                    {"interpolation_mode", "bottom"},
                                    {"interpolate_to_materials", "*"},
                                    {"position_offset", "0,0,0"},
                                    {"ending_mode", "normal"},
                                    {"ending_interpolate", "normal"},
                                    {"ending_distance", "0"},
                                    {"ending_offset", "0"},
                                    {"z_rotation", "0"},
                                    {"texture_autofit", "no"},
                                    {"group", ""},
                                    {"auto_segmentation_distance", ""},
                                    {"auto_segmentation_angle", ""}};
constexpr KeyDefinition kDitch[] = {{"width", "1.00"},
                                    {"depth", "1.00"},
                                    {"target_layers", "*"},
                                    {"group", ""},
                                    {"generation_priority", "0"},
                                    {"auto_segmentation_distance", ""},
                                    {"auto_segmentation_angle", ""}};
constexpr KeyDefinition kPipe[] = {{"width", "1.00"},
                                   {"height", "1.00"},
                                   {"crosssection", "circle"},
                                   {"tesselletion_granuality", "6"},
                                   {"gouraud_shaded", "yes"},
                                   {"interpolate", "no"},
                                   {"position_offset", "0,0,0"},
                                   {"group", ""},
                                   {"auto_segmentation_distance", ""},
                                   {"auto_segmentation_angle", ""}};
constexpr KeyDefinition kElement[] = {{"objects", ""},
                                      {"randomness", "0.00"},
                                      {"width", ""},
                                      {"height", ""},
                                      {"rotating", "no"},
                                      {"z_rotating", "no"},
                                      {"rotation", "0.00"},
                                      {"z_rotation", "0.00"},
                                      {"background_material", ""},
                                      {"interpolation_mode", "bottom"},
                                      {"interpolate_to_materials", "*"},
                                      {"position_offset", "0,0,0"},
                                      {"alignment", "normal"},
                                      {"group", ""},
                                      {"cad_symbol", ""}};
constexpr KeyDefinition kElementChain[] = {{"objects", ""},
                                           {"randomness", "0.00"},
                                           {"density", "3.00"},
                                           {"width", ""},
                                           {"height", ""},
                                           {"rotating", "no"},
                                           {"z_rotating", "no"},
                                           {"z_rotation", "0.0"},
                                           {"background_material", ""},
                                           {"interpolate_z_from_poly", "no"},
                                           {"interpolation_mode", "bottom"},
                                           {"interpolate_to_materials", "*"},
                                           {"position_offset", "0,0,0"},
                                           {"alignment", "normal"},
                                           {"group", ""}};
constexpr KeyDefinition kElementArea[] = {{"objects", ""},
                                          {"var_place", "0.00"},
                                          {"var_size", "0.00"},
                                          {"densityx", "2.50"},
                                          {"densityy", "2.50"},
                                          {"rotation", "0.00"},
                                          {"z_rotation", "0.00"},
                                          {"randpattern", "no"},
                                          {"rotating", "no"},
                                          {"z_rotating", "no"},
                                          {"elemwidth", ""},
                                          {"elemheight", ""},
                                          {"polylines", "yes"},
                                          {"triangles", "no"},
                                          {"negate", "no"},
                                          {"buffer", "0.0"},
                                          {"area_around_points", "no"},
                                          {"area_along_lines", "no"},
                                          {"background_material", ""},
                                          {"interpolate_z_from_poly", "no"},
                                          {"interpolation_mode", "bottom"},
                                          {"interpolate_to_materials", "*"},
                                          {"position_offset", "0,0,0"},
                                          {"alignment", "normal"},
                                          {"group", ""}};
constexpr KeyDefinition kMesh[] = {
    {"rotation", "0"},         {"scale", "1"}, {"interpolate", "no"}, {"alignment", "normal"},
    {"texturing mode", "box"}, {"group", ""},  {"cad_symbol", ""}};
constexpr KeyDefinition kText[] = {{"font", "Arial"},
                                   {"rotating", "no"},
                                   {"z_rotation", "90"},
                                   {"thickness", "0.0"},
                                   {"interpolate_to_materials", "*"},
                                   {"position_offset", "0,0,0"},
                                   {"group", ""}};
constexpr KeyDefinition kAnimation[] = {{"object", ""},
                                        {"speed", "25.0"},
                                        {"speed_randomness", "0.0"},
                                        {"num_instances", "1"},
                                        {"interval", "1.0"},
                                        {"interval_randomness", "0.0"},
                                        {"loop_infinitely", "no"},
                                        {"loop_count", "1"},
                                        {"start_delay", "0.0"},
                                        {"follow ground", "yes"},
                                        {"heading", "along path"},
                                        {"rotation_xyz_per_second", "0,0,0"},
                                        {"sound", ""},
                                        {"cutoffdist", ""}};

const BuilderKind kKinds[] = {
    {{"Surface models", "surface model", "[surface models]", "Surface_Models.htm", 2, false, kSurfaceModel},
     false,
     false},
    {{"Road models", "road model", "[road models]", "Road_Models.htm", 18, false, kRoadModel}, false, false},
    {{"Material areas", "material area", "[material areas]", "Material_Areas.htm", 10, false, kMaterialArea}},
    {{"Forests", "forest", "[forests]", "Forests.htm", 5, false, kForest}},
    {{"Buildings", "building", "[buildings]", "Buildings.htm", 6, false, kBuilding}},
    {{"Road lines", "road line", "[road lines]", "Road_Lines.htm", 1, false, kRoadLine}},
    {{"Fences", "fence", "[fences]", "Fences.htm", 8, false, kFence}},
    {{"Ditches", "ditch", "[drains]", "Ditches.htm", 9, false, kDitch}},
    {{"Pipes", "pipe", "[pipes]", "Pipes.htm", 14, false, kPipe}},
    {{"Single elements", "single element", "[elements]", "Single_Elements.htm", 7, false, kElement}},
    {{"Element chains", "element chain", "[element chains]", "Element_Chains.htm", 12, false, kElementChain}},
    {{"Element areas", "element area", "[element areas]", "Element_Areas.htm", 11, false, kElementArea}},
    {{"Meshes", "mesh", "[meshes]", "Meshes.htm", 15, false, kMesh}},
    {{"Texts", "text", "[texts]", "Texts.htm", 16, false, kText}},
    {{"Animations", "animation", "[animations]", "Animations.htm", 17, false, kAnimation}, false, false},
};

/// The cut of a description before its first carriage return, or else its first line feed.
String FirstLine(const String& description) {
    std::string_view text = description;
    size_t end = text.find('\r');
    if (end == std::string_view::npos)
        end = text.find('\n');
    return String(text.substr(0, end));
}

/// A record that is only its keys: surface models and road models. A key that a record line lacks is empty.
class PlainBuilderRecord final : public Config::Base {
public:
    explicit PlainBuilderRecord(const BuilderKind& kind) : Base(kind.table.helpPage), m_kind(kind) {
        DefineKeys(kind.table.keys);
    }
    PlainBuilderRecord(const PlainBuilderRecord& source) : PlainBuilderRecord(source.m_kind) { source.DoCopy(*this); }

    [[nodiscard]] std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const override {
        auto record = std::make_unique<PlainBuilderRecord>(m_kind);
        record->ReadFields(fields, false);
        return record;
    }
    [[nodiscard]] std::unique_ptr<Base> Clone() const override { return std::make_unique<PlainBuilderRecord>(*this); }
    [[nodiscard]] const char* GetName() const override { return m_kind.table.name; }
    [[nodiscard]] const char* GetDisplayName() const override { return m_kind.table.displayName; }
    [[nodiscard]] const char* GetHeader() const override { return m_kind.table.header; }
    [[nodiscard]] int GetImageIndex() const override { return m_kind.table.imageIndex; }
    [[nodiscard]] String GetSummary() const override {
        const String* description = GetValueByKey("description");
        return description && !description->IsEmpty() ? FirstLine(*description) : Base::GetSummary();
    }

private:
    const BuilderKind& m_kind;
};

} // namespace

String BuilderFirstLine(const String& description) {
    return FirstLine(description);
}

std::span<const BuilderKind> GetBuilderKinds() {
    return kKinds;
}

std::unique_ptr<Config::Base> CreateBuilderRecord(const BuilderKind& kind) {
    if (&kind == &kKinds[0] || &kind == &kKinds[1])
        return std::make_unique<PlainBuilderRecord>(kind);
    return std::make_unique<SCConfig::ObjectBase>(kind);
}

} // namespace ZanLib
