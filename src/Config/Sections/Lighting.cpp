/*
 * Defines the lighting section as constant data: general light colours, the sun's place and time,
 * street lights, headlights and four extra lights. The table points to the key list, and records
 * take their default texts from it. The place and city defaults are translated when a record is
 * made.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

// The sun's defaults belong together. Helsinki lies about 25 degrees east and two hours ahead of
// UTC, so the longitude of -24 58 15 and the time zone of -2 both count east as negative. Each
// extra light packs its fields into one text of name=value pairs; the semicolon at the end of a
// piece keeps its last field apart from the next piece. The four differ only in position and
// direction.
constexpr KeyDefinition kLightingKeys[] = {
    {"specular", "1.0,1.0,0.8"},
    {"ambient", "0.5,0.5,0.6"},
    {"diffuse", "0.95,0.95,0.95"},
    {"global_ambient", "0.25,0.25,0.3,1"},
    {"two_sided_lighting", "yes"},
    {"light_location", "0,0,10000"},
    {"sunlight_geolocation", "Latitude: 60 10 15  Longitude: -24 58 15", KeyKind::TranslatedDefault},
    {"sunlight_city", "Helsinki, Finland", KeyKind::TranslatedDefault},
    {"sunlight_time", "now"},
    {"sunlight_timezone", "-2"},
    {"sunlight_dst", "no"},
    {"streetlight_max_amount", "0"},
    {"streetlight_element_materials", ""},
    {"streetlight_spot_cutoff", "89.99"},
    {"streetlight_spot_exponent", "0.5"},
    {"streetlight_attenuation", "0.05,0.014,0.0"},
    {"streetlight_color", "1.0,0.69,0.0"},
    {"enable_headlights", "no"},
    {"headlight_count", "2"},
    {"headlight_spot_cutoff", "40.0"},
    {"headlight_spot_exponent", "75.0"},
    {"headlight_attenuation", "0.0,0.01,0.0"},
    {"headlight_color", "0.8,0.8,1.0"},
    {"headlight_specular", "1.0,1.0,1.0"},
    {"extralight1", "enabled=no;local=no;position=500.0,500.0,1000.0;direction=-0.5,-0.5,-1.0;"
                    "specularColor=0.2,0.2,0.2;ambientColor=0.0,0.0,0.0;diffuseColor=0.7,0.7,0.7;"
                    "spotCutOff=0.0;spotExponent=0.0;constantAttenuation=0.0;linearAttenuation=0.0;"
                    "quadraticAttenuation=0.0"},
    {"extralight2", "enabled=no;local=no;position=500.0,-500.0,0.0;direction=-0.5,0.5,1.0;"
                    "specularColor=0.2,0.2,0.2;ambientColor=0.0,0.0,0.0;diffuseColor=0.7,0.7,0.7;"
                    "spotCutOff=0.0;spotExponent=0.0;constantAttenuation=0.0;linearAttenuation=0.0;"
                    "quadraticAttenuation=0.0"},
    {"extralight3", "enabled=no;local=no;position=-500.0,500.0,1000.0;direction=0.5,-0.5,-1.0;"
                    "specularColor=0.2,0.2,0.2;ambientColor=0.0,0.0,0.0;diffuseColor=0.7,0.7,0.7;"
                    "spotCutOff=0.0;spotExponent=0.0;constantAttenuation=0.0;linearAttenuation=0.0;"
                    "quadraticAttenuation=0.0"},
    {"extralight4", "enabled=no;local=no;position=-500.0,-500.0,-1000.0;direction=0.5,0.5,1.0;"
                    "specularColor=0.2,0.2,0.2;ambientColor=0.0,0.0,0.0;diffuseColor=0.7,0.7,0.7;"
                    "spotCutOff=0.0;spotExponent=0.0;constantAttenuation=0.0;linearAttenuation=0.0;"
                    "quadraticAttenuation=0.0"},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Lighting = {
    .name = "Lighting",
    .displayName = "lighting",
    .header = "[Lighting]",
    .helpPage = "Lighting.htm",
    .imageIndex = 1,
    .singleRecord = true,
    .keys = kLightingKeys,
};

} // namespace ZanLib
