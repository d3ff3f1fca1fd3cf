/*
 * Sets up the lights besides the main one: the headlights, a street light and up to four extra
 * lights from the settings, and packs lamp positions for the shader. The `Lights` slot starts
 * `SetUp`, which renews the settings if they changed and then handles the three kinds in turn.
 * They share `m_usedLights`, with one bit for each OpenGL light, by which an extra light finds a
 * free number. Vehicles add their lamps after the `Animations` slot has emptied the list, and the
 * next setup of the street lights uses them up.
 */
#include "ZanSC/View/Lighting/LightSources.h"
#include "Zan/CaseFolding.h"

#include "Config/ValueTexts.h"
#include "DataStruct/StringBase.h"
#include "Sc/Model/Color.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Shaders/ShaderProgram.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

constexpr int kLights = 8;
constexpr double kHeadlightDrop = 0.5;
constexpr double kHeadlightBehind = 10;
constexpr double kHeadlightDim = 0.6;
constexpr double kStreetLightNear = 35;
constexpr double kBehindCamera = 5;

constexpr const char* kExtraLightKeys[] = {"lighting.extralight1", "lighting.extralight2", "lighting.extralight3",
                                           "lighting.extralight4"};

// Turns anticlockwise as seen from above and keeps the height: (1, 0) by 90 degrees gives (0, 1),
// so -90 is to the right of the view.
Point3d TurnedAboutVertical(const Point3d& v, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

Rgba ColorOfBytes(std::string_view text, float factor) {
    const ColorBytes bytes = ColorFromString(text);
    // Divides by 256, so 128 gives 0.5 and 255 just under 1.
    return {bytes[0] / 256.0f * factor, bytes[1] / 256.0f * factor, bytes[2] / 256.0f * factor, 0};
}

/// Up to three numbers between commas; missing ones keep the defaults.
template <class T>
std::array<T, 3> ReadTriple(std::string_view text, std::array<T, 3> values) {
    // An empty piece counts as missing but still takes its place: "1,,3" sets the first and third
    // number and leaves the second. Pieces after the third are ignored.
    for (std::size_t i = 0; i < 3 && !text.empty(); ++i) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (!Trimmed(part).empty())
            values[i] = T(ParseSettingDouble(part));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

/// Whether `point` lies ahead of a place a little behind the camera.
bool IsInFrontOfCamera(const View& view, const Point3d& point) {
    const Point3d from = point - (view.position - view.direction * kBehindCamera);
    // Leaves out the height of the point, so a lamp overhead counts however steep the view. A lamp
    // 3 behind a level camera still passes, as the test starts 5 behind it.
    return from.x * view.direction.x + from.y * view.direction.y >= 0;
}

// OpenGL divides the light by constant + linear * d + quadratic * d * d. With (0, 0.01, 0) it has
// full strength at a distance of 100 and half at 200.
void SetSpot(GLenum light, float cutOff, float exponent, const std::array<float, 3>& attenuation) {
    glLightf(light, GL_SPOT_CUTOFF, cutOff);
    glLightf(light, GL_SPOT_EXPONENT, exponent);
    glLightf(light, GL_CONSTANT_ATTENUATION, attenuation[0]);
    glLightf(light, GL_LINEAR_ATTENUATION, attenuation[1]);
    glLightf(light, GL_QUADRATIC_ATTENUATION, attenuation[2]);
}

} // namespace

LightSources::LightSources(View& view) : ViewFeature(view) {}

// Called in each setup, so it returns at once unless the settings changed; the rest of the class
// reads the parsed copy.
void LightSources::ReadSettings() {
    if (!m_watch.Changed())
        return;
    const ZanSCConfiguration& settings = Settings();
    Cached& c = m_settings;
    // Limited at the top only; `SetUpHeadlights` takes care of a negative count.
    c.headlightCount = std::min(settings.GetInt("lighting.headlight_count"), kMaxHeadlights);
    c.headlightCutOff = settings.GetFloat("lighting.headlight_spot_cutoff");
    c.headlightExponent = settings.GetFloat("lighting.headlight_spot_exponent");
    c.headlightAttenuation = ReadTriple<float>(settings.GetText("lighting.headlight_attenuation"), {0, 0.01f, 0});
    c.headlightColor = ColorOfBytes(settings.GetText("lighting.headlight_color"), 1);
    c.headlightSpecular = ColorOfBytes(settings.GetText("lighting.headlight_specular"), 1);
    c.streetMaterials = std::string(settings.GetText("lighting.streetlight_element_materials"));
    c.streetMaxAmount = settings.GetInt("lighting.streetlight_max_amount");
    c.streetCutOff = float(std::trunc(settings.GetDouble("lighting.streetlight_spot_cutoff")));
    c.streetExponent = settings.GetFloat("lighting.streetlight_spot_exponent");
    c.streetAttenuation = ReadTriple<float>(settings.GetText("lighting.streetlight_attenuation"), {0.005f, 0.014f, 0});
    c.streetColor = ColorOfBytes(settings.GetText("lighting.streetlight_color"), 1);
}

// Before the window exists nothing is loaded here; `ApplyExtraLights` does it when first needed.
void LightSources::ApplySettings() {
    if (m_view.windowCreated)
        LoadExtraLights();
}

void LightSources::OnModelClosing() {
    // The places belong to the old model.
    m_streetLights.clear();
    // Must go with the list: `FindStreetLights` would otherwise take the empty list as the answer
    // for a new model with the same material names.
    m_streetLightsSearched = false;
    m_lamps.clear();
}

void LightSources::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Lights) {
        SetUp();
    } else if (slot == FrameSlot::ModelPassStart) {
        // Turns off what `SetUp` turned on, for a viewport that does not want the extra lights.
        if (m_view.currentViewport && !m_view.currentViewport->extraLights)
            DisableExtraLights();
    } else if (slot == FrameSlot::Animations) {
        // The vehicles add this frame's lamps next; those of the last frame have been handed on.
        m_lamps.clear();
    }
}

void LightSources::DisableExtraLights() const {
    for (const LightSource& light : m_extraLights)
        glDisable(GLenum(light.glLight));
}

// The extra lights come last, so that the bits of the others are marked by the time they are first
// loaded here and look for free numbers.
void LightSources::SetUp() {
    ReadSettings();
    SetUpHeadlights();
    // `SetUpHeadlights` returns early when they are switched off and leaves the OpenGL lights as
    // they were, so they are turned off here.
    if (!m_view.headlights)
        for (int i = 0; i < kMaxHeadlights; ++i)
            glDisable(GLenum(GL_LIGHT0 + kHeadlightBase + i));
    SetUpStreetLights();
    if (!m_view.streetLights)
        glDisable(GL_LIGHT0 + kStreetLight);
    ApplyExtraLights();
}

void LightSources::SetUpHeadlights() {
    const int count = m_view.headlights ? std::max(0, m_settings.headlightCount) : 0;
    // The shader learns the count even when it is 0, or it would go on lighting with the old one.
    shaderHeadlights = count;
    if (m_view.shaderProgram)
        m_view.shaderProgram->SetHeadLightCount(count);
    if (count < 1)
        return;
    const bool shaders = m_view.enableShaders && m_view.currentViewport && m_view.currentViewport->shaders;
    // Without shaders the headlights are weaker and fade sooner: the colour is multiplied by 0.6,
    // and a linear attenuation of 0.01 becomes 0.01 / 0.6, about 0.017.
    const float factor = shaders ? 1.0f : float(kHeadlightDim);
    for (int i = 0; i < kMaxHeadlights; ++i) {
        const auto light = GLenum(GL_LIGHT0 + kHeadlightBase + i);
        // Lights above the count may still be on from an earlier frame with more of them.
        if (i >= count) {
            glDisable(light);
            continue;
        }
        // The lamp sits half a unit below the eye, and without shaders also 10 units back along
        // the view.
        Point3d place = m_view.position + Point3d(0, 0, -kHeadlightDrop);
        if (!shaders)
            place -= m_view.direction * kHeadlightBehind;
        m_usedLights |= 1u << (kHeadlightBase + i);
        std::array<float, 3> attenuation = m_settings.headlightAttenuation;
        attenuation[1] /= factor;
        SetSpot(light, m_settings.headlightCutOff, m_settings.headlightExponent, attenuation);
        RunDriverWorkaround();
        // With several headlights, the first sits one unit to the right and aims a degree to the
        // left, and the others mirror it. On a level view the beams cross about 1 / tan 1, or 57
        // units, ahead.
        if (count > 1)
            place += TurnedAboutVertical(m_view.direction, i == 0 ? -90 : 90);
        const Rgba position = {float(place.x), float(place.y), float(place.z), 1};
        // Place and aim are in model coordinates, and OpenGL turns them by the current model-view
        // matrix, so the camera must be loaded before the `Lights` slot.
        glLightfv(light, GL_POSITION, position.data());
        RunDriverWorkaround();
        const Point3d aim = count > 1 ? TurnedAboutVertical(m_view.direction, i == 0 ? 1 : -1) : m_view.direction;
        const Rgba spot = {float(aim.x), float(aim.y), float(aim.z), 0};
        glLightfv(light, GL_SPOT_DIRECTION, spot.data());
        const Rgba color = {m_settings.headlightColor[0] * factor, m_settings.headlightColor[1] * factor,
                            m_settings.headlightColor[2] * factor, 0};
        glLightfv(light, GL_AMBIENT, color.data());
        glLightfv(light, GL_DIFFUSE, color.data());
        glLightfv(light, GL_SPECULAR, m_settings.headlightSpecular.data());
        glEnable(light);
        RunDriverWorkaround();
    }
}

// Searches again only when the model was closed or the list of material names changed.
void LightSources::FindStreetLights() {
    if (m_streetLightsSearched && m_searchedMaterials == m_settings.streetMaterials)
        return;
    // An empty result is kept too, so that a model without street lights is not searched in every pass.
    m_streetLightsSearched = true;
    m_searchedMaterials = m_settings.streetMaterials;
    m_streetLights.clear();
    const SCFile& model = *m_view.map;
    // The names are matched once per material, so that each board then costs a mere lookup.
    std::vector<bool> isStreetLight(model.GetMaterialCount(), false);
    for (const String& pattern : String(m_searchedMaterials).Split(",", EmptyPieces::Drop))
        for (std::uint32_t i = 0; i < model.GetMaterialCount(); ++i)
            if (model.GetMaterial(std::int32_t(i)).name.Match(pattern.View(), Case::Ignore))
                isStreetLight[i] = true;
    // A board may have no material, or an index past the table; neither can be a street light. The
    // lamp sits at the board's top.
    for (const SCTexBoard& board : model.Objects<SCTexBoard>())
        if (board.material >= 0 && std::size_t(board.material) < isStreetLight.size() &&
            isStreetLight[std::size_t(board.material)])
            m_streetLights.push_back(board.position + Point3d(0, 0, board.height));
}

void LightSources::SetUpStreetLights() {
    const bool shaders = m_view.enableShaders && m_view.currentViewport && m_view.currentViewport->shaders;
    if (!m_view.streetLights) {
        // A count of 0 puts out the lamps that the shader still holds from earlier.
        if (shaders) {
            shaderStreetLights = 0;
            if (m_view.shaderProgram)
                m_view.shaderProgram->SetStreetLights(0, 0, nullptr);
        }
        return;
    }
    if (m_settings.streetMaterials.empty() || m_settings.streetMaxAmount == 0)
        return;
    FindStreetLights();

    const Point3d& eye = m_view.position;
    std::vector<Point3d> candidates;
    // Lamps behind the camera count only within 35 units, where their light can still reach into
    // the picture.
    for (const Point3d& place : m_streetLights)
        if (IsInFrontOfCamera(m_view, place) || (place - eye).Length() < kStreetLightNear)
            candidates.push_back(place);
    // A negative limit gives 0. With a limit of 20 and 6 candidates, 6 are taken, provided that
    // the shader has room for them.
    const std::size_t wanted =
        std::min({std::size_t(std::max(0, m_settings.streetMaxAmount)), candidates.size(), kShaderLights});
    // Compared on the ground plan, so a high lamp is not put behind a low one.
    const auto nearer = [&](const Point3d& a, const Point3d& b) { return Distance2D(a, eye) < Distance2D(b, eye); };
    // Sorts only the places that are wanted; the rest stay in no particular order.
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(wanted), candidates.end(), nearer);

    m_usedLights |= 1u << kStreetLight;
    const auto light = GLenum(GL_LIGHT0 + kStreetLight);
    SetSpot(light, m_settings.streetCutOff, m_settings.streetExponent, m_settings.streetAttenuation);
    const Rgba down = {0, 0, -1, 0};
    glLightfv(light, GL_SPOT_DIRECTION, down.data());
    glLightfv(light, GL_AMBIENT, m_settings.streetColor.data());
    glLightfv(light, GL_DIFFUSE, m_settings.streetColor.data());
    glLightfv(light, GL_SPECULAR, m_settings.streetColor.data());
    RunDriverWorkaround();

    // Street lights fill the block from the front, with three numbers each and the nearest first.
    for (std::size_t i = 0; i < wanted; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            shaderBlock[3 * i + c] = float(candidates[i][int(c)]);

    // Sorted as a copy, so the list itself keeps the order in which the lamps were added.
    std::vector<Lamp> lamps = m_lamps;
    const std::size_t lampCount = std::min(lamps.size(), kVehicleLampsInShader);
    std::partial_sort(lamps.begin(), lamps.begin() + std::ptrdiff_t(lampCount), lamps.end(),
                      [&](const Lamp& a, const Lamp& b) { return nearer(a.position, b.position); });
    for (std::size_t k = 0; k < lampCount; ++k) {
        // Vehicle lamps fill the block from the end, six numbers each: the nearest takes the last
        // six, the next the six before. Within each six the direction precedes the position.
        const std::size_t at = shaderBlock.size() - 6 * (k + 1);
        for (std::size_t c = 0; c < 3; ++c) {
            shaderBlock[at + c] = float(lamps[k].direction[int(c)]);
            shaderBlock[at + 3 + c] = float(lamps[k].position[int(c)]);
        }
    }
    m_lamps.clear();
    if (shaders) {
        shaderStreetLights = std::min(m_settings.streetMaxAmount, int(kShaderLights));
        if (m_view.shaderProgram)
            m_view.shaderProgram->SetStreetLights(shaderStreetLights, int(kShaderLights), shaderBlock.data());
    }
    RunDriverWorkaround();
}

void LightSources::ApplyExtraLights() {
    // Loaded once, but applied in each setup, because the places must be turned by the camera of
    // the moment.
    if (!m_extraLightsLoaded)
        LoadExtraLights();
    for (const LightSource& light : m_extraLights)
        ApplyLight(light);
}

void LightSources::LoadExtraLights() {
    m_extraLightsLoaded = true;
    // The old lights give back their numbers first; otherwise each reload would use up more of the
    // eight until none was left.
    ReleaseExtraLights();
    for (const char* key : kExtraLightKeys)
        AddExtraLight(Settings().GetText(key));
}

// Takes the lowest free number: with bits 0, 1 and 2 set, the new light becomes number 3. False if
// all eight are taken. A blank text still takes a number and keeps the default values.
bool LightSources::AddExtraLight(std::string_view text) {
    int free = 0;
    while (free < kLights && (m_usedLights & (1u << free)) != 0)
        ++free;
    if (free >= kLights)
        return false;
    LightSource light;
    ParseLight(light, text);
    light.glLight = GL_LIGHT0 + std::uint32_t(free);
    m_usedLights |= 1u << free;
    m_extraLights.push_back(light);
    return true;
}

// Reads pieces such as "position=1,2,3;enabled=yes". Names match in any case, unknown ones are
// passed over, and what the text does not name keeps its value. It gives true whatever the text
// holds.
bool LightSources::ParseLight(LightSource& light, std::string_view text) {
    for (const String& part : String(text).Split(";", EmptyPieces::Drop)) {
        const std::string_view whole = part.View();
        const std::size_t equals = whole.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view name = Trimmed(whole.substr(0, equals));
        // The name ends at the first equals sign and the value starts after the last, so "a=b=5"
        // reads as a = 5.
        const std::string_view value = whole.substr(whole.rfind('=') + 1);
        const auto color = [&](Rgba& target) {
            const std::array<float, 3> rgb = ReadTriple<float>(value, {target[0], target[1], target[2]});
            // The text gives three numbers; the fourth stays as it was.
            target = {rgb[0], rgb[1], rgb[2], target[3]};
        };
        const auto point = [&](Point3d& target) {
            const std::array<double, 3> xyz = ReadTriple<double>(value, {target.x, target.y, target.z});
            target = {xyz[0], xyz[1], xyz[2]};
        };
        if (EqualsAsciiNoCase(name, "enabled"))
            light.enabled = EqualsAsciiNoCase(Trimmed(value), "yes");
        else if (EqualsAsciiNoCase(name, "local"))
            light.local = EqualsAsciiNoCase(Trimmed(value), "yes");
        else if (EqualsAsciiNoCase(name, "position"))
            point(light.position);
        else if (EqualsAsciiNoCase(name, "direction"))
            point(light.direction);
        else if (EqualsAsciiNoCase(name, "specularColor"))
            color(light.specularColor);
        else if (EqualsAsciiNoCase(name, "ambientColor"))
            color(light.ambientColor);
        else if (EqualsAsciiNoCase(name, "diffuseColor"))
            color(light.diffuseColor);
        else if (EqualsAsciiNoCase(name, "spotCutOff"))
            light.spotCutOff = float(ParseSettingDouble(value));
        else if (EqualsAsciiNoCase(name, "spotExponent"))
            light.spotExponent = float(ParseSettingDouble(value));
        else if (EqualsAsciiNoCase(name, "constantAttenuation"))
            light.constantAttenuation = float(ParseSettingDouble(value));
        else if (EqualsAsciiNoCase(name, "linearAttenuation"))
            light.linearAttenuation = float(ParseSettingDouble(value));
        else if (EqualsAsciiNoCase(name, "quadraticAttenuation"))
            light.quadraticAttenuation = float(ParseSettingDouble(value));
    }
    return true;
}

bool LightSources::ApplyLight(const LightSource& light) const {
    const auto number = GLenum(light.glLight);
    // A value of 0 is not passed on, and the light keeps what OpenGL has for it, such as the
    // initial cut-off of 180 degrees, which shines all round.
    for (const auto& [parameter, value] :
         {std::pair{GL_SPOT_CUTOFF, light.spotCutOff}, std::pair{GL_SPOT_EXPONENT, light.spotExponent},
          std::pair{GL_CONSTANT_ATTENUATION, light.constantAttenuation},
          std::pair{GL_LINEAR_ATTENUATION, light.linearAttenuation},
          std::pair{GL_QUADRATIC_ATTENUATION, light.quadraticAttenuation}})
        if (value > 0)
            glLightf(number, GLenum(parameter), value);
    const Rgba position = {float(light.position.x), float(light.position.y), float(light.position.z), 1};
    glLightfv(number, GL_POSITION, position.data());
    const Rgba direction = {float(light.direction.x), float(light.direction.y), float(light.direction.z), 0};
    glLightfv(number, GL_SPOT_DIRECTION, direction.data());
    glLightfv(number, GL_DIFFUSE, light.diffuseColor.data());
    glLightfv(number, GL_AMBIENT, light.ambientColor.data());
    glLightfv(number, GL_SPECULAR, light.specularColor.data());
    if (light.enabled)
        glEnable(number);
    else
        glDisable(number);
    // OpenGL keeps an error until it is asked for, so false may also stem from an earlier call.
    return glGetError() == GL_NO_ERROR;
}

void LightSources::ReleaseExtraLights() {
    // Needs the list to find the bits, so it comes before the clearing.
    for (const LightSource& light : m_extraLights)
        m_usedLights &= ~(1u << (light.glLight - GL_LIGHT0));
    m_extraLights.clear();
}

// Without street lights `SetUpStreetLights` returns before it uses the lamps, so none are
// collected.
void LightSources::AddVehicleLight(const Point3d& position, const Point3d& direction) {
    if (m_view.streetLights)
        m_lamps.push_back({position, direction});
}

} // namespace ZanLib
