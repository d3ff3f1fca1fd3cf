// A material as a record of a settings store.

#include "Config/Escapes.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Zan/BoundedText.h"

#include <algorithm>
#include <ostream>

namespace ZanLib {
namespace {

// Ties a settings key to the member it stands for, so that reading, writing and validating all
// walk one table.
struct ColorKey {
    const char* key;
    ColorBytes MaterialProperties::*color;
};

/// The editor offers all but the first.
constexpr ColorKey kColorKeys[] = {
    {"color", &MaterialProperties::color},       {"ambient", &MaterialProperties::ambient},
    {"diffuse", &MaterialProperties::diffuse},   {"emission", &MaterialProperties::emission},
    {"specular", &MaterialProperties::specular},
};

// The order must be that of the values in ValuesOf, as the two are matched by index alone: key 7
// is "shininess", and so is value 7. A value left out there would still compile and leave an empty
// text at the end.
constexpr const char* kEditorKeys[] = {
    "name",         "filename",    "description",  "ambient",      "emission",        "diffuse",
    "specular",     "shininess",   "transparency", "defaultwidth", "defaultheight",   "bitmapWidth",
    "bitmapHeight", "usage_count", "load_count",   "reflective",   "physics_friction"};

using EditorValues = std::array<String, std::size(kEditorKeys)>;

/// Stays within a byte, whatever the number.
uint8_t ByteOf(double fraction, double rounding) {
    // NaN and negative numbers fail the comparison and give 0; 2.0 is cut to 1 and gives 255. For
    // 0.5 the product is 127.5, which becomes 128 with a rounding of 0.5 and 127 with none.
    return fraction > 0 ? uint8_t(std::min(fraction, 1.0) * 255 + rounding) : 0;
}

/// Keeps `value` from 0 to `most`, and draws it onto either end from close by.
double Snapped(double value, double most) {
    // The negated comparison also sends NaN to 0.
    return !(value >= kTolerance) ? 0 : value > most - kTolerance ? most : value;
}

double NumberField(std::string_view key, const Array<String>& fields, double fallback) {
    String text;
    return Config::Base::FindField(key, text, fields) ? text.ToDouble() : fallback;
}

// A missing, zero or negative size becomes 1, so a material read from settings starts with sizes
// above 0.
double SizeField(std::string_view key, const Array<String>& fields) {
    const double size = NumberField(key, fields, 1);
    return size > 0 ? size : 1;
}

uint8_t TypeCodeField(const Array<String>& fields) {
    if (String text; Config::Base::FindField("type", text, fields))
        return uint8_t(text[0]);
    return Config::Base::HasFlag("type:", fields) ? 'S' : 0;
}

int32_t TextureIndexField(const Array<String>& fields) {
    constexpr int32_t kMaxIndex = 0x40000000;
    String text;
    // A missing index and one above the limit both give -1, the value that textureIndex starts
    // with.
    return Config::Base::FindField("textureidx", text, fields) && text.ToInt() <= kMaxIndex ? text.ToInt() : -1;
}

/// The zero byte hides the mark from whoever reads the value as a C text.
String ReadOnly(const String& text) {
    // A text that ends with the mark already is not marked twice.
    return text.EndsWith("\1") ? text : text + std::string_view("\0\1", 2);
}

// Widened first, so that a number above 2147483647 does not turn negative.
String ReadOnly(uint32_t number) {
    return ReadOnly(String(int64_t{number}));
}

// Numbers are rounded to the digits shown, so a smaller change of a property leaves its text the
// same: a shininess of 127 and one of 128 both give "0.50".
EditorValues ValuesOf(const SCMaterial& material) {
    const auto number = [](double value) { return String::Formatted("%2.2f", value); };
    return {ReadOnly(material.name),
            material.fileName,
            material.description,
            ColorToString(material.ambient, ','),
            ColorToString(material.emission, ','),
            ColorToString(material.diffuse, ','),
            ColorToString(material.specular, ','),
            number(material.shininess / 255.0),
            number(material.transparency / 255.0),
            number(material.defaultWidth),
            number(material.defaultHeight),
            ReadOnly(material.texture.width),
            ReadOnly(material.texture.height),
            ReadOnly(material.usageCount),
            ReadOnly(uint32_t(material.texture.state)),
            material.reflective ? "yes" : "no",
            String::Formatted("%2.3f", material.physicsFriction)};
}

// A store without the section has no such name, as the loop then never starts. The cast relies on
// the records under this header being materials.
bool HasMaterialNamed(const Config& store, std::string_view name) {
    const int section = store.FindSectionByHeader("[materials]");
    for (int i = 0; section >= 0 && i < store.RecordCount(section); ++i)
        if (static_cast<const SCMaterial&>(store.Record(section, i)).name.Equals(name, Case::Ignore))
            return true;
    return false;
}

// Gives false, so that a failed check can show its message and return in one statement.
bool Refuse(const char* message) {
    TitledMessageBox(message, Tr("Error"), BoxStyle::IconError | BoxStyle::TaskModal);
    return false;
}

bool AcceptName(const String& name, const SCMaterial& material, const Config& store) {
    if (name.IsEmpty())
        return Refuse(Tr("A name is required."));
    // The material's own name passes before the store is searched, as the search would find the
    // material itself. A change from "Brick" to "brick" passes in the same way.
    if (name.Equals(material.name, Case::Ignore) || !HasMaterialNamed(store, name))
        return true;
    char message[100];
    SafeSnprintf(message, sizeof message, Tr("A material named \"%s\" already exists."), name.CStr());
    return Refuse(message);
}

} // namespace

struct SCMaterial::ValueTexts {
    EditorValues original; ///< As the properties last gave them. An edit lasts until these change.
    // m_values holds pointers to these texts, so they must stay where they are as long as it does.
    EditorValues edited;
};

// Starts from the defaults, so a text, colour or physics value that the line lacks keeps its
// default. Transparency and shininess fall back to 0, and the sizes to 1.
SCMaterial::SCMaterial(const Array<String>& fields) : SCMaterial() {
    FindField("name", name, fields);
    FindField("description", description, fields);
    if (String text; FindField("filename", text, fields))
        SetFileName(text);
    for (const auto& [key, member] : kColorKeys)
        if (String text; FindField(key, text, fields))
            this->*member = ColorFromString(text);
    // Rounding to the nearest byte makes up for digits lost in writing: 127 / 255 written as
    // 0.498039 comes back as 126.9999, which would be cut to 126.
    transparency = ByteOf(NumberField("transparency", fields, 0), 0.5);
    shininess = ByteOf(NumberField("shininess", fields, 0), 0.5);
    defaultWidth = SizeField("defaultwidth", fields);
    defaultHeight = SizeField("defaultheight", fields);
    physicsFriction = Snapped(NumberField("physics_friction", fields, physicsFriction), 100);
    physicsRestitution = Snapped(NumberField("physics_restitution", fields, physicsRestitution), 1);
    reflective = HasFlag("reflective", fields);
    typeCode = TypeCodeField(fields);
    textureIndex = TextureIndexField(fields);
}

std::unique_ptr<Config::Base> SCMaterial::CreateFromFields(const Array<String>& fields) const {
    return std::make_unique<SCMaterial>(fields);
}

std::unique_ptr<Config::Base> SCMaterial::Clone() const {
    // The copy constructor begins with a fresh Config::Base and no m_texts, so edits that were not
    // validated stay behind.
    auto copy = std::make_unique<SCMaterial>(*this);
    DoCopy(*copy);
    return copy;
}

void SCMaterial::Write(std::ostream& out) const {
    // Each field ends with a tab, the last one too. The free texts are escaped, as the user may
    // have typed anything into them.
    out << "name:" << EscapeSettingValue(name) << "\tfilename:" << EscapeSettingValue(fileName)
        << "\tdescription:" << EscapeSettingValue(description) << '\t';
    for (const auto& [key, member] : kColorKeys) {
        WriteColor(this->*member, out << key << ':');
        out << '\t';
    }
    out << "transparency:" << transparency / 255.0 << "\tshininess:" << shininess / 255.0
        << "\tdefaultwidth:" << defaultWidth << "\tdefaultheight:" << defaultHeight << '\t'
        << (reflective ? "reflective\t" : "") << "type:" << int(typeCode) << "\ttextureidx:" << textureIndex
        << "\tphysics_friction:" << physicsFriction << "\tphysics_restitution:" << physicsRestitution << '\t';
}

const Array<String>& SCMaterial::GetKeys() const {
    // Filled on the first call and kept.
    if (m_keys.IsEmpty())
        for (const char* key : kEditorKeys)
            m_keys.Append(key);
    return m_keys;
}

const Array<String*>& SCMaterial::GetValues(bool) const {
    // The pointers are appended once, when the texts are made. Later calls change the texts in
    // place, so the array handed out stays good.
    if (!m_texts) {
        m_texts = std::make_shared<ValueTexts>();
        for (String& text : m_texts->edited)
            m_values.Append(&text);
    }
    // Compares with what the properties gave last time, not with the edit, so typed text survives
    // repeated calls. Once a property shows a different text, all edits are replaced. The first
    // call always fills them, since a marked name is never equal to an empty text.
    if (EditorValues current = ValuesOf(*this); current != m_texts->original)
        m_texts->edited = m_texts->original = std::move(current);
    return m_values;
}

String SCMaterial::GetSummary() const {
    if (description.IsEmpty())
        return Base::GetSummary();
    const std::string_view text = description;
    // Keeps the first line. If no line break is found, the search gives npos and substr takes the
    // whole text.
    return String(text.substr(0, text.find(text.find('\r') != std::string_view::npos ? '\r' : '\n')));
}

bool SCMaterial::Validate(Config& store) {
    // Do not call GetValues again before the last property is set: it would see the changed
    // properties and overwrite the edits still to be read.
    const Array<String*>& edited = GetValues(false);
    const auto text = [&](std::string_view key) -> const String& {
        // The key must be in kEditorKeys, as an unknown one would index past the end of the
        // values.
        return *edited[std::ranges::find(kEditorKeys, key) - std::begin(kEditorKeys)];
    };
    // Checked before anything is set, so a refused edit leaves the properties as they were. CStr
    // drops the read-only mark, which lies behind a zero byte.
    if (!AcceptName(text("name").CStr(), *this, store))
        return false;

    SetFileName(text("filename"));
    description = text("description");
    // Skips "color", which kEditorKeys lacks and the lookup could not find.
    for (const auto& [key, member] : std::span(kColorKeys).subspan(1))
        this->*member = ColorFromString(text(key));
    transparency = ByteOf(text("transparency").ToDouble(), 0);
    shininess = ByteOf(text("shininess").ToDouble(), 0);
    defaultWidth = text("defaultwidth").ToDouble();
    defaultHeight = text("defaultheight").ToDouble();
    const String& mirror = text("reflective");
    // Anything but an empty text, "no" or "false" counts as yes, in any case of letters.
    reflective = !mirror.IsEmpty() && !mirror.Equals("false", Case::Ignore) && !mirror.Equals("no", Case::Ignore);
    physicsFriction = text("physics_friction").ToDouble();
    return true;
}

} // namespace ZanLib
