// The record of each class in a model file. Every record is written in the newest layout, and read in the layout
// of the file's version: a field exists from the version that the readers test for.

#include "General/DebugLog.h"
#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/File/RecordLimits.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCMetadata.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTexture.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/SCFile.h"
#include "Zan/Assert.h"

#include <cmath>

namespace ZanLib {
namespace {

using namespace RecordLimit;

// Writers have no version tests, so their output must match SizeOf at this version. Raising it
// means extending WriteRecord, SizeOf and ReadRecord of a class together, or WriteObjectRecord
// returns -1 for its objects.
constexpr int kNewest = SCHeader::kCurrentVersion;

/// The hidden flag's byte.
constexpr uint32_t H(int version) {
    // Every SizeOf that adds H(v) relies on In::Hidden testing the same version. Attributes and
    // attribute types leave it out, since their records hold no such byte.
    return version >= 11 ? 1 : 0;
}

/// What a reader needs besides the bytes.
struct In {
    // The version is already clamped to kNewest by SCObject::Read. The model may be null: material
    // uses are then not counted, and a triangle can't be read, because its corners are checked
    // against the model's points.
    ModelReader& r;
    int version;
    SCFile* model;

    // Failures are not reported here. The readers fetch several values in a row and ask Good()
    // afterwards, and ask it earlier where a value is about to decide a length or a limit.
    template <class T>
    T Get() {
        return r.Get<T>();
    }
    bool Good() const { return r.Good(); }
    // The index is narrowed to 16 bits on the way to the model, so a material of -1 arrives there
    // as 65535.
    void Count(int32_t material) const {
        if (model)
            model->IncMaterialUseCount(uint16_t(material));
    }
    // Takes exactly the given number of bytes, zeros included. The length comes from the file, so
    // callers compare it with its RecordLimit before they call this.
    String Text(uint32_t length) {
        std::string bytes;
        r.ReadText(bytes, length);
        return String(std::string_view(bytes));
    }
    /// A zero-padded field, up to its first zero.
    String Field(size_t width) {
        std::string bytes;
        r.ReadText(bytes, width);
        return String(std::string_view(bytes.data(), strnlen(bytes.data(), bytes.size())));
    }
    /// The info index, 16 bits wide before version 8.
    uint32_t Info() {
        if (version < 5)
            return 0;
        return version < 8 ? r.Get<uint16_t>() : r.Get<uint32_t>();
    }
    // Files before version 6 have no groups, and their objects get group 0. GroupWidth gives the
    // matching size.
    uint16_t Group() { return version >= 6 ? r.Get<uint16_t>() : 0; }
    // Before version 11 nothing is read and the object keeps the flag it already has.
    void Hidden(SCObject& object) {
        if (version >= 11)
            object.hidden = r.Get<bool>();
    }
};

// Has to give the byte count that In::Info consumes: 0 for version 4, 2 for version 7, 4 for
// version 8.
uint32_t InfoWidth(int version) {
    return version < 5 ? 0 : version < 8 ? 2 : 4;
}
uint32_t GroupWidth(int version) {
    return version >= 6 ? 2 : 0;
}

// Fits, SizeOf and the length fields all take the length from here, while the bytes written come
// from View(). The two have to agree, or the size check after writing fails.
uint32_t Length(const String& text) {
    return uint32_t(text.Amount());
}

// The common form of a text, a 32-bit length and then the bytes without a closing zero. Records
// that put several lengths ahead of their texts write them by hand instead.
void WriteText(ModelWriter& out, const String& text) {
    out.Write(Length(text));
    out.Bytes(text.View().data(), text.View().size());
}

// Gives exactly count items, because the reader takes the number from the record's point or
// triangle count and no length is stored for the array. With the values 5, 6, a count of 4 and the
// filler 0 the result is 5, 6, 0, 0; surplus values are cut off.
template <class T>
std::vector<T> Padded(const std::vector<T>& values, size_t count, T filler) {
    std::vector<T> padded(values.begin(), values.begin() + std::min(values.size(), count));
    padded.resize(count, filler);
    return padded;
}

// Points and triangles

uint32_t SizeOf(const SCPoint&, int v) {
    // Three doubles, then two floats from version 4, then the hidden byte: 33 bytes in the newest
    // layout, 24 in version 3.
    return 24 + (v >= 4 ? 8 : 0) + H(v);
}
void WriteRecord(const SCPoint& p, ModelWriter& out) {
    out.Write(p.x), out.Write(p.y), out.Write(p.z);
    // A NaN is stored as the unset value, and the reader makes the same replacement for files that
    // do hold a NaN.
    out.Write(std::isnan(p.u) ? SCPoint::kUnsetTexCoord : p.u);
    out.Write(std::isnan(p.v) ? SCPoint::kUnsetTexCoord : p.v);
    out.Write(p.hidden);
}
bool ReadRecord(SCPoint& p, In& in) {
    // The comma operator evaluates from left to right, so the calls follow the order of the fields
    // in the file. As arguments of one function call their order would not be fixed.
    p.x = in.Get<double>(), p.y = in.Get<double>(), p.z = in.Get<double>();
    if (in.version >= 4) {
        p.u = in.Get<float>(), p.v = in.Get<float>();
        if (std::isnan(p.u))
            p.u = SCPoint::kUnsetTexCoord;
        if (std::isnan(p.v))
            p.v = SCPoint::kUnsetTexCoord;
    }
    in.Hidden(p);
    return in.Good();
}

uint32_t SizeOf(const SCTriangle&, int v) {
    // Three corners and the material take 16 bytes; with info index, group and hidden flag the
    // newest record has 23.
    return 16 + InfoWidth(v) + GroupWidth(v) + H(v);
}
void WriteRecord(const SCTriangle& t, ModelWriter& out) {
    out.Write(t.p0), out.Write(t.p1), out.Write(t.p2), out.Write(t.material);
    out.Write(t.infoIndex), out.Write(t.groupId), out.Write(t.hidden);
}
bool ReadRecord(SCTriangle& t, In& in) {
    t.p0 = in.Get<uint32_t>(), t.p1 = in.Get<uint32_t>(), t.p2 = in.Get<uint32_t>();
    t.material = in.Get<int32_t>();
    // Corners are checked against the points that the model holds at this moment, so the points
    // have to be loaded before the triangles. With 4 points the largest index accepted is 3.
    const uint32_t points = in.model ? in.model->Count<SCPoint>() : 0;
    for (uint32_t index : t.Indices())
        if (index > kMaxObjects || index >= points)
            return false;
    // Comes after the corner check, so a triangle refused for its corners adds no use to its
    // material.
    in.Count(t.material);
    t.infoIndex = in.Info();
    t.groupId = in.Group();
    in.Hidden(t);
    return in.Good();
}

// Flat records

uint32_t SizeOf(const SCTexture&, int v) {
    return kTextureNameBytes + H(v);
}
void WriteRecord(const SCTexture& t, ModelWriter& out) {
    // The name gets 255 of the 256 bytes and the last one is a zero of its own, so even the
    // longest name has an end inside the field.
    out.Field(t.fileName.View(), kTextureNameBytes - 1);
    out.Zeros(1);
    out.Write(t.hidden);
}
bool ReadRecord(SCTexture& t, In& in) {
    t.fileName = in.Field(kTextureNameBytes);
    in.Hidden(t);
    return in.Good();
}

uint32_t SizeOf(const SCForest& f, int v) {
    // The 20 bytes are the two parameters and the material. A forest with 3 points takes 4 + 12 +
    // 20 + 4 + 2 + 1 = 43 bytes in the newest layout.
    return 4 + 4 * uint32_t(f.points.size()) + 20 + (v >= 5 ? 4 : 0) + GroupWidth(v) + H(v);
}
bool Fits(const SCForest& f) {
    // The negated comparison lets a NaN through, just as the reader's own test does. Written as
    // "<=", it would refuse to save a forest that could be loaded.
    return f.points.size() <= kMaxForestPoints && !(f.parameterA > kMaxForestParameter);
}
void WriteRecord(const SCForest& f, ModelWriter& out) {
    out.Write(uint32_t(f.points.size()));
    out.WriteArray(f.points);
    out.Write(f.parameterA), out.Write(f.parameterB), out.Write(f.material);
    out.Write(f.infoIndex), out.Write(f.groupId), out.Write(f.hidden);
}
bool ReadRecord(SCForest& f, In& in) {
    const uint32_t n = in.Get<uint32_t>();
    // The count is held to its limit before it is used as an array length, so a damaged count ends
    // the read here.
    if (!in.Good() || n > kMaxForestPoints)
        return false;
    f.points.clear();
    in.r.ReadArray(f.points, n);
    f.parameterA = in.Get<double>();
    if (f.parameterA > kMaxForestParameter)
        return false;
    f.parameterB = in.Get<double>();
    f.material = in.Get<int32_t>();
    // The index has 32 bits from version 5 on in this record, so In::Info, which reads 16 bits for
    // versions 5 to 7, doesn't fit.
    if (in.version >= 5)
        f.infoIndex = in.Get<uint32_t>();
    f.groupId = in.Group();
    if (!in.Good())
        return false;
    in.Hidden(f);
    return in.Good();
}

uint32_t SizeOf(const SCTree&, int v) {
    // Height, material and position make up the 36 bytes; the newest record has 43.
    return 36 + (v >= 5 ? 4 : 0) + GroupWidth(v) + H(v);
}
bool Fits(const SCTree& t) {
    // A NaN height passes here and in the reader alike.
    return !(t.height > kMaxTreeHeight);
}
void WriteRecord(const SCTree& t, ModelWriter& out) {
    out.Write(t.height), out.Write(t.material);
    out.Write(t.position.x), out.Write(t.position.y), out.Write(t.position.z);
    out.Write(t.infoIndex), out.Write(t.groupId), out.Write(t.hidden);
}
bool ReadRecord(SCTree& t, In& in) {
    t.height = in.Get<double>();
    t.material = in.Get<int32_t>();
    // The height is judged before the material is counted, so that a refused tree leaves the use
    // counts alone.
    if (!in.Good() || t.height > kMaxTreeHeight)
        return false;
    in.Count(t.material);
    // Inside braces the initializers are evaluated from left to right, so x, y and z are read in
    // file order. Parentheses would not promise that.
    t.position = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
    if (in.version >= 5)
        t.infoIndex = in.Get<uint32_t>();
    t.groupId = in.Group();
    in.Hidden(t);
    return in.Good();
}

uint32_t SizeOf(const SCTexBoard& b, int v) {
    // WriteObjectRecord writes nothing for such a board, and the size has to say the same.
    if (b.flags & BoardFlag::NotSaved)
        return 0;
    // The 56 bytes are height, width, heading, flags, material and position, and the 4 from
    // version 5 are the back material. In the newest layout a board takes 67 bytes, or 75 with a
    // pitch.
    return 56 + (v >= 5 ? 4 : 0) + InfoWidth(v) + GroupWidth(v) + (b.flags & BoardFlag::Pitched ? 8 : 0) + H(v);
}
bool Fits(const SCTexBoard& b) {
    // ReadRecord calls this too, when it has read just these three fields. A test of any later
    // field would look at a value not read yet. Negative and NaN values pass.
    return !(b.height > kMaxBoardSize) && !(b.width > kMaxBoardSize) && !(b.heading > kMaxRotation);
}
void WriteRecord(const SCTexBoard& b, ModelWriter& out) {
    out.Write(b.height), out.Write(b.width), out.Write(b.heading), out.Write(b.flags);
    out.Write(b.material), out.Write(b.backMaterial);
    out.Write(b.position.x), out.Write(b.position.y), out.Write(b.position.z);
    out.Write(b.infoIndex), out.Write(b.groupId);
    // The pitch exists in the record just when the flag says so. The flags are written ahead of
    // it, which lets the reader decide whether to expect the 8 bytes.
    if (b.flags & BoardFlag::Pitched)
        out.Write(b.pitch);
    out.Write(b.hidden);
}
bool ReadRecord(SCTexBoard& b, In& in) {
    b.height = in.Get<double>(), b.width = in.Get<double>(), b.heading = in.Get<double>();
    if (!in.Good() || !Fits(b))
        return false;
    b.flags = in.Get<uint32_t>();
    b.material = in.Get<int32_t>();
    in.Count(b.material);
    if (in.version >= 5) {
        b.backMaterial = in.Get<int32_t>();
        // The back material is in the record for one-sided boards too, but it counts as a use just
        // for two-sided ones.
        if (b.flags & BoardFlag::TwoSided)
            in.Count(b.backMaterial);
    }
    b.position = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
    // Before version 5 the stored height of the position is dropped unless the board is marked as
    // placed.
    if (in.version < 5 && !(b.flags & BoardFlag::Placed))
        b.position.z = 0;
    b.infoIndex = in.Info();
    b.groupId = in.Group();
    // Cleared first, so that a board without the flag doesn't keep a pitch it held before the
    // read.
    b.pitch = 0;
    if (b.flags & BoardFlag::Pitched)
        b.pitch = in.Get<double>();
    in.Hidden(b);
    return in.Good();
}

uint32_t SizeOf(const SCText& t, int v) {
    // Matches WriteObjectRecord, which leaves out texts with this flag.
    if (t.attribs & TextFlag::NotSaved)
        return 0;
    // Five doubles, the attributes, the material, both lengths, the position and the info index
    // add up to 84. The info index needs no version test because texts are not read from files
    // before version 5.
    return 84 + Length(t.text) + Length(t.font) + GroupWidth(v) + H(v);
}
bool Fits(const SCText& t) {
    return !(t.height > kMaxBoardSize) && !(t.width > kMaxBoardSize) && !(t.rotation > kMaxRotation) &&
           Length(t.text) <= kMaxShortText && Length(t.font) <= kMaxShortText;
}
void WriteRecord(const SCText& t, ModelWriter& out) {
    out.Write(t.height), out.Write(t.width), out.Write(t.depth), out.Write(t.rotation), out.Write(t.zrotation);
    // Both lengths stand together ahead of both texts, so WriteText, which puts each length right
    // before its bytes, can't be used here.
    out.Write(t.attribs), out.Write(t.material), out.Write(Length(t.text)), out.Write(Length(t.font));
    out.Bytes(t.text.View().data(), t.text.View().size());
    out.Bytes(t.font.View().data(), t.font.View().size());
    out.Write(t.position.x), out.Write(t.position.y), out.Write(t.position.z);
    out.Write(t.infoIndex), out.Write(t.groupId), out.Write(t.hidden);
}
bool ReadRecord(SCText& t, In& in) {
    if (in.version < 5)
        return false;
    t.height = in.Get<double>(), t.width = in.Get<double>(), t.depth = in.Get<double>();
    t.rotation = in.Get<double>(), t.zrotation = in.Get<double>();
    t.attribs = in.Get<uint32_t>();
    t.material = in.Get<int32_t>();
    // The limits are tested before the material is counted and before the lengths are read. A
    // depth has no limit, and neither has the second rotation.
    if (!in.Good() || t.height > kMaxBoardSize || t.width > kMaxBoardSize || t.rotation > kMaxRotation)
        return false;
    in.Count(t.material);
    const uint32_t textLength = in.Get<uint32_t>();
    const uint32_t fontLength = in.Get<uint32_t>();
    // Both lengths are checked before the first text is read, since each then decides how many
    // bytes are taken.
    if (!in.Good() || textLength > kMaxShortText || fontLength > kMaxShortText)
        return false;
    t.text = in.Text(textLength);
    t.font = in.Text(fontLength);
    t.position = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
    t.infoIndex = in.Get<uint32_t>();
    t.groupId = in.Group();
    in.Hidden(t);
    return in.Good();
}

uint32_t SizeOf(const SCInfo& i, int v) {
    // The 16 bytes are the kind and three lengths. The 20 from version 12 are the attribute count
    // and the identifier, so the sum holds as long as the identifier has 16 bytes and an attribute
    // entry 4.
    return 16 + Length(i.text) + Length(i.url) + Length(i.layer) + H(v) +
           (v >= 12 ? 20 + 4 * uint32_t(i.attributes.size()) : 0);
}
bool Fits(const SCInfo& i) {
    return Length(i.text) <= kMaxShortText && Length(i.url) <= kMaxShortText && Length(i.layer) <= kMaxShortText;
}
void WriteRecord(const SCInfo& i, ModelWriter& out) {
    out.Write(i.kind), out.Write(Length(i.text)), out.Write(Length(i.url)), out.Write(Length(i.layer));
    for (const String* text : {&i.text, &i.url, &i.layer})
        out.Bytes(text->View().data(), text->View().size());
    // The flag is not the last field here: a record of version 11 ends with it, and the fields of
    // version 12 follow behind. Moving it to the end would break the order that the reader
    // expects.
    out.Write(i.hidden);
    out.Write(uint32_t(i.attributes.size()));
    out.WriteArray(i.attributes);
    out.Bytes(i.identifier.data(), i.identifier.size());
}
bool ReadRecord(SCInfo& i, In& in) {
    if (in.version < 5)
        return false;
    i.kind = in.Get<uint32_t>();
    uint32_t lengths[3];
    for (uint32_t& length : lengths)
        length = in.Get<uint32_t>();
    // All three lengths precede the texts, so each can be refused before any text is read.
    for (uint32_t length : lengths)
        if (length > kMaxShortText)
            return false;
    if (!in.Good())
        return false;
    i.text = in.Text(lengths[0]);
    i.url = in.Text(lengths[1]);
    i.layer = in.Text(lengths[2]);
    in.Hidden(i);
    if (in.version >= 12) {
        const uint32_t count = in.Get<uint32_t>();
        i.attributes.clear();
        in.r.ReadArray(i.attributes, count);
        in.r.Bytes(i.identifier.data(), i.identifier.size());
    }
    return in.Good();
}

uint32_t SizeOf(const SCMetadata& m, int v) {
    // The flags and the two lengths take 12 bytes. A key of 4 and a value of 10 characters give 27
    // in the newest layout.
    return 12 + Length(m.key) + Length(m.value) + H(v);
}
bool Fits(const SCMetadata& m) {
    return Length(m.key) <= kMaxMetadataKey && Length(m.value) <= kMaxMetadataValue;
}
void WriteRecord(const SCMetadata& m, ModelWriter& out) {
    out.Write(m.flags);
    WriteText(out, m.key);
    WriteText(out, m.value);
    out.Write(m.hidden);
}
bool ReadRecord(SCMetadata& m, In& in) {
    if (in.version < 5)
        return false;
    m.flags = in.Get<uint32_t>();
    const uint32_t keyLength = in.Get<uint32_t>();
    if (!in.Good() || keyLength > kMaxMetadataKey)
        return false;
    m.key = in.Text(keyLength);
    const uint32_t valueLength = in.Get<uint32_t>();
    // The value's length stands behind the key's text, so it can't be checked together with the
    // key's length.
    if (!in.Good() || valueLength > kMaxMetadataValue)
        return false;
    m.value = in.Text(valueLength);
    if (!in.Good())
        return false;
    in.Hidden(m);
    return in.Good();
}

/// A group's stored name ends with a zero byte when its name was set; one read without keeps without.
uint32_t StoredNameLength(const SCGroup& g) {
    // The length field, the size and the limit all have to include the closing zero: "Walls"
    // counts as 6 with it and as 5 without.
    return Length(g.name) + (g.nameStoredWithZero ? 1 : 0);
}
uint32_t SizeOf(const SCGroup& g, int v) {
    // The flags, the name's length and the four colour bytes make up the 12.
    return 12 + StoredNameLength(g) + H(v);
}
bool Fits(const SCGroup& g) {
    return StoredNameLength(g) <= kMaxGroupName;
}
void WriteRecord(const SCGroup& g, ModelWriter& out) {
    out.Write(g.flags);
    out.Write(StoredNameLength(g));
    out.Bytes(g.name.View().data(), g.name.View().size());
    if (g.nameStoredWithZero)
        out.Zeros(1);
    out.Bytes(g.highlightColor.data(), 4);
    out.Write(g.hidden);
}
bool ReadRecord(SCGroup& g, In& in) {
    if (in.version < 5)
        return false;
    g.flags = in.Get<uint32_t>();
    const uint32_t length = in.Get<uint32_t>();
    if (!in.Good() || length > kMaxGroupName)
        return false;
    std::string name;
    in.r.ReadText(name, length);
    // The name ends at the first zero; bytes behind it are dropped.
    g.name = String(std::string_view(name.data(), strnlen(name.data(), name.size())));
    // True when a zero cut the name short. Five stored bytes holding "Roof" and a zero give a name
    // of 4, and 4 < 5 sets the flag, so that writing the group again restores the zero.
    g.nameStoredWithZero = g.name.View().size() < name.size();
    if (!in.Good())
        return false;
    in.r.Bytes(g.highlightColor.data(), 4);
    in.Hidden(g);
    return in.Good();
}

// The length field and the 16-bit type index. The version plays no part, because attributes are
// read from version 12 on and have one layout.
uint32_t SizeOf(const SCAttribute& a, int) {
    return 6 + Length(a.value);
}
bool Fits(const SCAttribute& a) {
    return Length(a.value) <= kMaxAttributeValue;
}
void WriteRecord(const SCAttribute& a, ModelWriter& out) {
    WriteText(out, a.value);
    out.Write(a.typeIndex);
}
bool ReadRecord(SCAttribute& a, In& in) {
    if (in.version < 12)
        return false;
    const uint32_t length = in.Get<uint32_t>();
    if (!in.Good() || length > kMaxAttributeValue)
        return false;
    a.value = in.Text(length);
    a.typeIndex = in.Get<uint16_t>();
    return in.Good();
}

// Three length fields, one byte for the kind and four for the number make 17.
uint32_t SizeOf(const SCAttributeType& t, int) {
    return 17 + Length(t.name) + Length(t.secondText) + Length(t.thirdText);
}
bool Fits(const SCAttributeType& t) {
    return Length(t.name) <= kMaxAttributeName && Length(t.secondText) <= kMaxAttributeSecondText &&
           Length(t.thirdText) <= kMaxAttributeName;
}
void WriteRecord(const SCAttributeType& t, ModelWriter& out) {
    WriteText(out, t.name);
    out.Write(t.kind);
    WriteText(out, t.secondText);
    out.Write(t.number);
    WriteText(out, t.thirdText);
}
bool ReadRecord(SCAttributeType& t, In& in) {
    if (in.version < 12)
        return false;
    // The variable is reused for the three texts. Each length is checked against its own limit
    // right after it is read, as the next length lies behind the text it measures.
    uint32_t length = in.Get<uint32_t>();
    if (!in.Good() || length > kMaxAttributeName)
        return false;
    t.name = in.Text(length);
    t.kind = in.Get<uint8_t>();
    length = in.Get<uint32_t>();
    if (!in.Good() || length > kMaxAttributeSecondText)
        return false;
    t.secondText = in.Text(length);
    t.number = in.Get<uint32_t>();
    length = in.Get<uint32_t>();
    if (!in.Good() || length > kMaxAttributeName)
        return false;
    t.thirdText = in.Text(length);
    return in.Good();
}

// Materials

uint32_t SizeOf(const SCMaterial& m, int v) {
    // Such files store no bytes for a material, and ReadRecord accordingly succeeds without
    // reading any.
    if (v < 3)
        return 0;
    // In order: colour, name, texture index, four light colours, transparency with shininess,
    // default sizes, and two single bytes. With a name of 5 characters the newest record comes to
    // 53 + 256 + 16 + 1 = 326 bytes.
    uint32_t size = 4 + (v >= 11 ? 4 + Length(m.name) : 16) + 4 + 16 + 2 + 16 + 2;
    // Both forms take 256 bytes. From version 4 on the file name gives up 8 of them to the extra
    // value.
    size += v >= 4 ? 248 + 8 : 256;
    size += v >= 7 ? 16 : 0;
    return size + H(v);
}
bool Fits(const SCMaterial& m) {
    // Strictly less, because the reader refuses a length equal to the limit.
    return Length(m.name) < kMaxMaterialName;
}
void WriteRecord(const SCMaterial& m, ModelWriter& out) {
    out.Bytes(m.color.data(), 4);
    WriteText(out, m.name);
    out.Write(m.textureIndex);
    for (const ColorBytes* color : {&m.ambient, &m.diffuse, &m.specular, &m.emission})
        out.Bytes(color->data(), 4);
    out.Write(m.transparency), out.Write(m.shininess);
    out.Write(m.defaultWidth), out.Write(m.defaultHeight);
    // The low two bits holding 1 mark the byte as meaningful, and the bit worth 8 is the flag
    // itself: 9 & 3 is 1 with 9 & 8 set, while 1 has that bit clear.
    out.Write(uint8_t(m.reflective ? 9 : 1));
    out.Write(m.typeCode);
    // Cut to 247 characters, so that the field of 248 keeps room for a zero.
    out.Field(m.fileName.View().substr(0, kMaterialFileNameBytes - 1), kMaterialFileNameBytes);
    out.Write(m.extraValue), out.Write(m.physicsFriction), out.Write(m.physicsRestitution);
    out.Write(m.hidden);
}
bool ReadRecord(SCMaterial& m, In& in) {
    // Success without reading: the material stays as it was constructed, and the reader's position
    // doesn't move.
    if (in.version < 3)
        return true;
    in.r.Bytes(m.color.data(), 4);
    if (in.version >= 11) {
        const uint32_t length = in.Get<uint32_t>();
        if (!in.Good() || length >= kMaxMaterialName)
            return false;
        m.name = in.Text(length);
    } else {
        // Names before version 11 sit in a fixed field of 16 bytes without a length.
        m.name = in.Field(16);
    }
    m.textureIndex = in.Get<int32_t>();
    if (!in.Good())
        return false;
    for (ColorBytes* color : {&m.ambient, &m.diffuse, &m.specular, &m.emission})
        in.r.Bytes(color->data(), 4);
    m.transparency = in.Get<uint8_t>();
    m.shininess = in.Get<uint8_t>();
    if (!in.Good())
        return false;
    m.defaultWidth = in.Get<double>();
    m.defaultHeight = in.Get<double>();
    const uint8_t reflective = in.Get<uint8_t>();
    // For any other pattern in the low two bits the material keeps the setting it already had.
    if ((reflective & 3) == 1)
        m.reflective = (reflective & 8) != 0;
    m.typeCode = in.Get<uint8_t>();
    // Before version 4 the name is read as 255 bytes and the last byte of the field is skipped,
    // which together make the 256 that SizeOf counts.
    String fileName = in.Field(in.version >= 4 ? kMaterialFileNameBytes : kTextureNameBytes - 1);
    if (in.version < 4)
        in.r.Skip(1);
    // Without a texture file the sizes just read are replaced by 1.0, whatever the file says.
    if (fileName.IsEmpty())
        m.defaultWidth = m.defaultHeight = 1.0;
    // A field without a zero would give 248 characters. Cutting it to 247 keeps the name equal to
    // what WriteRecord can store.
    m.fileName = in.version >= 4 ? String(fileName.View().substr(0, kMaterialFileNameBytes - 1)) : fileName;
    if (in.version >= 4)
        m.extraValue = in.Get<double>();
    if (in.version >= 7) {
        m.physicsFriction = in.Get<double>();
        m.physicsRestitution = in.Get<double>();
    }
    in.Hidden(m);
    return in.Good();
}

// Buildings

uint32_t SizeOf(const SCBuilding& b, int v) {
    const auto n = uint32_t(b.footprint.size());
    // Three points make a triangle. One or two points left over at the end are neither counted nor
    // written.
    const auto t = uint32_t(b.roofPoints.size() / 3);
    if (v == 1)
        return 4 + 4 * n + 8 + 16 + 4;
    // After the footprint come two heights, the triangle count, nine doubles for each roof
    // triangle, 12 bytes of parameters, and the base and wall materials. A plain building with 4
    // corners and no roof triangles takes 91 bytes in the newest layout.
    uint32_t size = 4 + 4 * n + 16 + 4 + 72 * t + 12 + 4 + 4;
    if (v >= 3)
        size += 4 + 16;
    size += (v >= 5 ? 4 : 0) + GroupWidth(v);
    if (v >= 9) {
        size += 4;
        size += (b.flags & BuildingFlag::HasWallMaterials) ? 4 * n : 0;
        size += (b.flags & BuildingFlag::HasWallGroups) ? 4 * n : 0;
    }
    // Either of the two bits brings one double for each footprint point.
    size += (b.flags & 0xC0) ? 8 * n : 0;
    return size + H(v);
}
bool Fits(const SCBuilding& b) {
    return b.footprint.size() <= kMaxBuildingPoints && b.roofPoints.size() / 3 <= kMaxRoofTriangles;
}
void WriteRecord(const SCBuilding& b, ModelWriter& out) {
    const auto n = uint32_t(b.footprint.size());
    out.Write(n);
    out.WriteArray(b.footprint);
    // A building that isn't placed carries two flags in the signs of its heights as well. With
    // AbsoluteTop a height of 12 is stored as -12, and the reader turns it back into 12.
    const bool encoded = !(b.flags & BuildingFlag::Placed);
    out.Write(encoded && (b.flags & BuildingFlag::AbsoluteTop) ? -b.height : b.height);
    out.Write(encoded && (b.flags & BuildingFlag::RoofGiven) ? -b.baseHeight : b.baseHeight);
    const auto t = uint32_t(b.roofPoints.size() / 3);
    out.Write(t);
    // The loop stops at whole triangles, so it agrees with the count written before it.
    for (uint32_t i = 0; i < 3 * t; ++i)
        out.Write(b.roofPoints[i].x), out.Write(b.roofPoints[i].y), out.Write(b.roofPoints[i].z);
    out.Bytes(b.parameters.data(), b.parameters.size());
    out.Write(b.baseMaterial), out.Write(b.wallMaterial), out.Write(b.roofMaterial);
    out.Write(b.floorHeight), out.Write(b.facadeWidth);
    out.Write(b.infoIndex), out.Write(b.groupId), out.Write(b.flags);
    // The optional arrays follow the flags that announce them. Missing entries take the building's
    // own wall material, group 0 and the building's own height.
    if (b.flags & BuildingFlag::HasWallMaterials)
        out.WriteArray(Padded(b.wallMaterials, n, b.wallMaterial));
    if (b.flags & BuildingFlag::HasWallGroups)
        out.WriteArray(Padded(b.wallGroups, n, 0u));
    if (b.flags & 0xC0)
        out.WriteArray(Padded(b.pointHeights, n, b.height));
    out.Write(b.hidden);
}
bool ReadRecord(SCBuilding& b, In& in) {
    const uint32_t n = in.Get<uint32_t>();
    if (!in.Good() || n > kMaxBuildingPoints)
        return false;
    b.footprint.clear();
    in.r.ReadArray(b.footprint, n);
    b.height = in.Get<double>();
    // Version 1 has no base height, no roof triangles and no base material; the four bytes in
    // front of its wall material are passed over.
    if (in.version == 1) {
        in.r.Bytes(b.parameters.data(), b.parameters.size());
        in.r.Skip(4);
        b.wallMaterial = in.Get<int32_t>();
        if (!in.Good() || b.height > kMaxBuildingHeight)
            return false;
        in.Count(b.wallMaterial);
    } else {
        b.baseHeight = in.Get<double>();
        b.pointHeights.assign(n, b.height);
        const uint32_t t = in.Get<uint32_t>();
        if (!in.Good() || t > kMaxRoofTriangles)
            return false;
        std::vector<double> roof;
        // Nine doubles for each triangle, read flat and then gathered into points by threes. The
        // loop's bound also copes with an array that came out shorter than asked for.
        in.r.ReadArray(roof, 9 * uint64_t(t));
        b.roofPoints.clear();
        for (size_t i = 0; i + 2 < roof.size(); i += 3)
            b.roofPoints.emplace_back(roof[i], roof[i + 1], roof[i + 2]);
        in.r.Bytes(b.parameters.data(), b.parameters.size());
        if (in.version >= 3)
            b.baseMaterial = in.Get<int32_t>();
        else
            b.baseMaterial = -1, in.r.Skip(4);
        b.wallMaterial = in.Get<int32_t>();
        in.Count(b.wallMaterial);
    }
    if (in.version >= 3) {
        b.roofMaterial = in.Get<int32_t>();
        in.Count(b.roofMaterial);
        b.floorHeight = in.Get<double>();
        b.facadeWidth = in.Get<double>();
        // Before version 10 a negative height alone means AbsoluteTop. From version 10 on the sign
        // is left until the flags are read, and it is kept unless they say AbsoluteTop without
        // Placed.
        if (in.version < 10 && b.height < 0)
            b.flags |= BuildingFlag::AbsoluteTop, b.height = -b.height;
        // A negative base height stands for the RoofGiven flag. From version 9 on the stored flags
        // replace the whole word below, so of this step just the corrected sign remains.
        if (b.baseHeight < 0)
            b.flags |= BuildingFlag::RoofGiven, b.baseHeight = -b.baseHeight;
        // A negative base material means that the base looks like the roof. The roof material has
        // to be read before this, and the use is counted after it, so that the real material is
        // counted.
        if (b.baseMaterial < 0)
            b.baseMaterial = b.roofMaterial;
        in.Count(b.baseMaterial);
    } else {
        // Versions 1 and 2 have no roof material or facade sizes. Fixed values are used for them,
        // and the wall material read above is replaced too.
        b.wallMaterial = 7;
        b.roofMaterial = b.baseMaterial = 9;
        in.Count(b.wallMaterial), in.Count(b.roofMaterial), in.Count(b.baseMaterial);
        b.floorHeight = b.facadeWidth = 3.0;
        b.pointHeights.assign(n, b.height);
    }
    if (in.version >= 5)
        b.infoIndex = in.Get<uint32_t>();
    b.groupId = in.Group();
    if (in.version >= 9) {
        b.flags = in.Get<uint32_t>();
        b.wallMaterials.clear();
        b.wallGroups.clear();
        if (b.flags & BuildingFlag::HasWallMaterials) {
            in.r.ReadArray(b.wallMaterials, n);
            for (int32_t material : b.wallMaterials)
                in.Count(material);
        }
        if (b.flags & BuildingFlag::HasWallGroups)
            in.r.ReadArray(b.wallGroups, n);
        // Undoes the sign that WriteRecord puts on the height. It has to wait for the flags, since
        // they decide whether the sign is a mark or part of the value.
        if (in.version >= 10 && (b.flags & BuildingFlag::AbsoluteTop) && !(b.flags & BuildingFlag::Placed))
            b.height = std::abs(b.height);
    }
    if (b.flags & 0xC0) {
        // Stored heights replace the ones that were filled in from the building's height.
        b.pointHeights.clear();
        in.r.ReadArray(b.pointHeights, n);
    }
    in.Hidden(b);
    return in.Good();
}

// Fences and pipes

uint32_t SizeOf(const SCFence& f, int v) {
    const auto n = uint32_t(f.line.size());
    // The 20 bytes are height, section length and material. A fence of 2 points without options
    // takes 4 + 4 + 8 + 20 + 4 + 2 + 1 = 43 bytes in the newest layout.
    uint32_t size = 4 + (v >= 5 ? 4 : 0) + 4 * n + 20 + (v >= 5 ? 4 : 0) + GroupWidth(v);
    if (v >= 6 && (f.flags & FenceFlag::HasPointHeights))
        size += 8 * n;
    if (f.flags & FenceFlag::Leans)
        size += 8;
    return size + H(v);
}
bool Fits(const SCFence& f) {
    return f.line.size() <= kMaxFencePoints;
}
void WriteRecord(const SCFence& f, ModelWriter& out) {
    const auto n = uint32_t(f.line.size());
    // The flags stand right behind the count, ahead of the line, and decide about the two optional
    // parts further down.
    out.Write(n), out.Write(f.flags);
    out.WriteArray(f.line);
    out.Write(f.height), out.Write(f.sectionLength), out.Write(f.material);
    out.Write(f.infoIndex), out.Write(f.groupId);
    // Points without a height of their own get the fence's height, since the reader expects one
    // for each point of the line.
    if (f.flags & FenceFlag::HasPointHeights)
        out.WriteArray(Padded(f.pointHeights, n, f.height));
    if (f.flags & FenceFlag::Leans)
        out.Write(f.leanAngle);
    out.Write(f.hidden);
}
bool ReadRecord(SCFence& f, In& in) {
    const uint32_t n = in.Get<uint32_t>();
    if (!in.Good() || n > kMaxFencePoints)
        return false;
    if (in.version >= 5)
        f.flags = in.Get<uint32_t>();
    f.line.clear();
    in.r.ReadArray(f.line, n);
    f.height = in.Get<double>();
    f.sectionLength = in.Get<double>();
    f.material = in.Get<int32_t>();
    in.Count(f.material);
    if (in.version >= 5)
        f.infoIndex = in.Get<uint32_t>();
    f.pointHeights.clear();
    // The group and the heights of the points both begin with version 6, so an older file leaves
    // the heights empty whatever the flags say.
    if (in.version >= 6) {
        f.groupId = in.Get<uint16_t>();
        if (f.flags & FenceFlag::HasPointHeights)
            in.r.ReadArray(f.pointHeights, n);
    }
    if (f.flags & FenceFlag::Leans)
        f.leanAngle = in.Get<double>();
    in.Hidden(f);
    return in.Good();
}

uint32_t SizeOf(const SCPipe& p, int v) {
    const auto n = uint32_t(p.line.size());
    // Count, line, one radius for each point and the material. From version 5 the flags, the side
    // count, a second radius for each point, the contour with its count and the info index are
    // added. With 2 points and no contour that makes 67 bytes in the newest layout.
    uint32_t size = 4 + 4 * n + 8 * n + 4;
    if (v >= 5)
        size += 8 + 8 * n + 4 + 16 * uint32_t(p.contour.size()) + 4;
    return size + GroupWidth(v) + H(v);
}
bool Fits(const SCPipe& p) {
    return p.line.size() <= kMaxPipePoints && p.contour.size() <= kMaxPipeContour;
}
void WriteRecord(const SCPipe& p, ModelWriter& out) {
    const auto n = uint32_t(p.line.size());
    out.Write(n), out.Write(p.flags), out.Write(p.sideCount);
    out.WriteArray(p.line);
    // The file holds diameters: a radius of 0.25 is stored as 0.5, and the reader halves it again.
    // All first radii come before all second ones, and a point without a radius gets 0.
    for (const std::vector<double>* radii : {&p.radii, &p.secondRadii})
        for (uint32_t i = 0; i < n; ++i)
            out.Write(2 * (i < radii->size() ? (*radii)[i] : 0.0));
    out.Write(uint32_t(p.contour.size()));
    out.WriteArray(p.contour);
    out.Write(p.material), out.Write(p.infoIndex), out.Write(p.groupId), out.Write(p.hidden);
}
bool ReadRecord(SCPipe& p, In& in) {
    const uint32_t n = in.Get<uint32_t>();
    if (!in.Good() || n > kMaxPipePoints)
        return false;
    if (in.version >= 5) {
        p.flags = in.Get<uint32_t>();
        const uint32_t sides = in.Get<uint32_t>();
        // Counts outside 7 to 9999 become 7, so 6 and 10000 both give 7 while 12 stays. A negative
        // number, read as unsigned, is huge and also ends up as 7.
        p.sideCount = sides < 7 || sides >= 10000 ? 7 : int32_t(sides);
    }
    p.line.clear();
    in.r.ReadArray(p.line, n);
    p.radii.clear();
    in.r.ReadArray(p.radii, n);
    for (double& radius : p.radii)
        radius /= 2;
    // Copied after the halving, so that files before version 5, which hold one set, get equal
    // radii in both.
    p.secondRadii = p.radii;
    p.contour.clear();
    if (in.version >= 5) {
        p.secondRadii.clear();
        in.r.ReadArray(p.secondRadii, n);
        for (double& radius : p.secondRadii)
            radius /= 2;
        const uint32_t m = in.Get<uint32_t>();
        if (!in.Good() || m > kMaxPipeContour)
            return false;
        in.r.ReadArray(p.contour, m);
    }
    p.material = in.Get<int32_t>();
    in.Count(p.material);
    if (in.version >= 5)
        p.infoIndex = in.Get<uint32_t>();
    p.groupId = in.Group();
    in.Hidden(p);
    return in.Good();
}

// Meshes

uint32_t SizeOf(const SCMesh& m, int v) {
    const auto n = uint32_t(m.points.size());
    const auto t = uint32_t(m.triangles.size());
    // The 64 bytes are position, scale, heading, material and flags. A mesh of 8 points and 12
    // triangles without options takes 8 + 192 + 192 + 64 + 4 + 2 + 1 = 463 bytes. At the limits of
    // points and triangles the sum is near 960 million, which 32 bits still hold.
    uint32_t size = 8 + 24 * n + 16 * t + 64 + (v >= 5 ? 4 : 0) + GroupWidth(v);
    if (m.flags & MeshFlag::TexCoordsSupplied)
        size += 16 * n + 12 * t;
    if (m.flags & MeshFlag::HasName)
        size += 4 + Length(m.name);
    if (m.flags & MeshFlag::Tilted)
        size += 56;
    return size + H(v);
}
bool Fits(const SCMesh& m) {
    // The name is measured just when the flag is set, because otherwise it isn't written.
    return m.points.size() <= kMaxMeshPoints && m.triangles.size() <= kMaxMeshTriangles &&
           (!(m.flags & MeshFlag::HasName) || Length(m.name) <= kMaxMeshName);
}
void WriteRecord(const SCMesh& m, ModelWriter& out, const std::vector<int64_t>* meshNumbers) {
    const auto n = uint32_t(m.points.size());
    out.Write(n), out.Write(uint32_t(m.triangles.size()));
    out.WriteArray(m.points);
    // In a reference mesh the first corner of a triangle is an index into meshNumbers, not a
    // point. It is replaced by the number found there: if entry 7 holds 5, a corner of 7 is
    // written as 5. An index beyond the table or a negative entry leaves the corner unchanged. The
    // loop works on copies, so the mesh in memory stays as it is.
    if (meshNumbers && m.IsReference()) {
        for (MeshTriangle triangle : m.triangles) {
            const uint32_t target = triangle.corners[0];
            if (target < meshNumbers->size() && (*meshNumbers)[target] >= 0)
                triangle.corners[0] = uint32_t((*meshNumbers)[target]);
            out.Write(triangle);
        }
    } else {
        out.WriteArray(m.triangles);
    }
    for (const Point3d* p : {&m.position, &m.scale})
        out.Write(p->x), out.Write(p->y), out.Write(p->z);
    out.Write(m.heading), out.Write(m.material), out.Write(m.flags), out.Write(m.infoIndex), out.Write(m.groupId);
    if (m.flags & MeshFlag::TexCoordsSupplied) {
        // Two coordinates for each point and three indices for each triangle, filled up with
        // zeros, since the reader derives both lengths from the counts at the start of the record.
        out.WriteArray(Padded(m.texCoords, 2 * size_t(n), 0.0));
        out.WriteArray(Padded(m.texIndices, 3 * m.triangles.size(), 0u));
    }
    if (m.flags & MeshFlag::HasName)
        WriteText(out, m.name);
    if (m.flags & MeshFlag::Tilted) {
        out.Write(m.tiltAngle);
        for (const Point3d* p : {&m.tiltAxis, &m.tiltPivot})
            out.Write(p->x), out.Write(p->y), out.Write(p->z);
    }
    out.Write(m.hidden);
}
bool ReadRecord(SCMesh& m, In& in) {
    const uint32_t n = in.Get<uint32_t>();
    const uint32_t t = in.Get<uint32_t>();
    if (!in.Good() || n > kMaxMeshPoints || t > kMaxMeshTriangles)
        return false;
    m.points.clear();
    in.r.ReadArray(m.points, n);
    m.triangles.clear();
    in.r.ReadArray(m.triangles, t);
    m.position = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
    m.scale = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
    m.heading = in.Get<double>();
    m.material = in.Get<int32_t>();
    m.flags = in.Get<uint32_t>();
    if (!in.Good())
        return false;
    // The triangles of a reference mesh are left out of the material check and of the counting.
    if (!m.IsReference()) {
        // Judged against the materials that the model holds now, so they have to be loaded before
        // the meshes.
        const int64_t materials = in.model ? in.model->GetMaterialCount() : 0;
        uint32_t bad = 0;
        for (const MeshTriangle& triangle : m.triangles) {
            const int32_t material = triangle.material;
            // -1 is allowed, and so is 0 while the model has no materials. Triangles with other
            // indices are reported in one message and kept; they don't fail the read.
            if (material < -1 || (material >= materials && !(materials == 0 && material == 0)))
                ++bad;
            in.Count(material);
        }
        if (bad > 0)
            DebugLogWrite("Warning: a mesh has %u triangles whose material is not in the model\n", bad);
    }
    if (in.version >= 5)
        m.infoIndex = in.Get<uint32_t>();
    m.groupId = in.Group();
    // Emptied even without the flag, so that no coordinates from before the read remain.
    m.texCoords.clear();
    m.texIndices.clear();
    if (m.flags & MeshFlag::TexCoordsSupplied) {
        in.r.ReadArray(m.texCoords, 2 * uint64_t(n));
        in.r.ReadArray(m.texIndices, 3 * uint64_t(t));
        for (uint32_t index : m.texIndices)
            if (uint64_t(index) + 1 >= 2 * uint64_t(n))
                return false;
    }
    if (m.flags & MeshFlag::HasName) {
        const uint32_t length = in.Get<uint32_t>();
        if (!in.Good() || length > kMaxMeshName)
            return false;
        m.name = in.Text(length);
    }
    if (m.flags & MeshFlag::Tilted) {
        m.tiltAngle = in.Get<double>();
        m.tiltAxis = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
        m.tiltPivot = {in.Get<double>(), in.Get<double>(), in.Get<double>()};
    }
    if (m.flags & MeshFlag::Moving)
        m.moving = true;
    // Whole turns are removed and the sign is kept: 450 becomes 90 and -450 becomes -90. An
    // infinite heading is left alone, as fmod would make a NaN of it.
    if (std::isfinite(m.heading))
        m.heading = std::fmod(m.heading, 360.0);
    in.Hidden(m);
    return in.Good();
}

// Update operations

uint32_t SizeOf(const SCUpdateOperation& u, int v) {
    // The number, the identifier and three counts make 48, which holds for an identifier of 32
    // bytes. An object id takes 8 bytes, an overlapping item 32.
    return 48 + 8 * uint32_t(u.removedObjectIds.size() + u.newObjectIds.size()) +
           32 * uint32_t(u.overlappingExternalItemIds.size()) + H(v);
}
bool Fits(const SCUpdateOperation& u) {
    return u.removedObjectIds.size() <= kMaxObjects && u.newObjectIds.size() <= kMaxObjects &&
           u.overlappingExternalItemIds.size() <= kMaxObjects;
}
/// Reports a mistake of the caller by the text that other writers of the format give it, and goes on.
void ExpectOrReport(bool holds, const char* expression, int line) {
    // The line is handed in by the caller, since __LINE__ used here would name this function for
    // every check.
    if (!holds && AssertFailed(expression, AssertionPlace(__FILE__, line, "WriteRecord").Text()))
        DebugBreak();
}

void WriteRecord(const SCUpdateOperation& u, ModelWriter& out) {
    // Just the ids go into the file, but each list has to run parallel to its list of objects. On
    // a mismatch the ids are written all the same after the report.
    ExpectOrReport(u.removedObjectIds.size() == u.removedObjects.size(),
                   "removedObjectIds.Amount() == removedObjects.Amount()", __LINE__);
    ExpectOrReport(u.newObjectIds.size() == u.newObjects.size(), "newObjectIds.Amount() == newObjects.Amount()",
                   __LINE__);
    out.Write(u.number);
    out.Field(u.identifier.View(), SCUpdateOperation::kGuidLength);
    for (const std::vector<ObjectId>* ids : {&u.removedObjectIds, &u.newObjectIds}) {
        out.Write(uint32_t(ids->size()));
        for (const ObjectId& id : *ids)
            out.Write(id.typeId), out.Write(id.index);
    }
    out.Write(uint32_t(u.overlappingExternalItemIds.size()));
    for (const String& id : u.overlappingExternalItemIds) {
        ExpectOrReport(id.Amount() == SCUpdateOperation::kGuidLength,
                       "overlappingExternalItemIds[i].Amount() == GUID_LENGTH", __LINE__);
        // The field's width is fixed, so an identifier of another length, reported above, doesn't
        // shift the records behind it.
        out.Field(id.View(), SCUpdateOperation::kGuidLength);
    }
    out.Write(u.hidden);
}
bool ReadRecord(SCUpdateOperation& u, In& in) {
    u.number = in.Get<uint32_t>();
    u.identifier = in.Field(SCUpdateOperation::kGuidLength);
    // The order, removed ids before new ones, has to be that of WriteRecord. The lists of objects
    // are not filled here.
    for (std::vector<ObjectId>* ids : {&u.removedObjectIds, &u.newObjectIds}) {
        const uint32_t count = in.Get<uint32_t>();
        if (!in.Good() || count > uint32_t(INT32_MAX))
            return false;
        std::vector<ObjectId> read;
        in.r.ReadArray(read, count);
        // Ids read are appended to those the operation already holds, whereas the overlapping ids
        // below replace the old ones.
        ids->insert(ids->end(), read.begin(), read.end());
    }
    const uint32_t count = in.Get<uint32_t>();
    if (!in.Good() || count > uint32_t(INT32_MAX))
        return false;
    u.overlappingExternalItemIds.clear();
    // Ends at the first failed read, so a count larger than the data doesn't keep the loop
    // running.
    for (uint32_t i = 0; i < count && in.Good(); ++i) {
        std::string id;
        in.r.ReadText(id, SCUpdateOperation::kGuidLength);
        u.overlappingExternalItemIds.emplace_back(std::string_view(id));
    }
    in.Hidden(u);
    return in.Good();
}

// Casts the object to the class of its type id and hands it to f, which picks the overload. The
// cast isn't checked at run time, so the id has to be the object's own. Callers test IsTypeId
// first, because an unknown id would fall into the default case as an attribute type. A new class
// needs its own case here, and f has to return the same type for all of them.
template <class F>
decltype(auto) Dispatch(int typeId, auto& object, F&& f) {
    using Base = std::remove_reference_t<decltype(object)>;
    // Keeps the constness of the object, so that the same switch serves writing, which takes const
    // objects, and reading, which changes them.
    auto as = [&]<class T>() -> decltype(auto) {
        if constexpr (std::is_const_v<Base>)
            return static_cast<const T&>(object);
        else
            return static_cast<T&>(object);
    };
    switch (typeId) {
    case TypeId::Point: return f(as.template operator()<SCPoint>());
    case TypeId::Triangle: return f(as.template operator()<SCTriangle>());
    case TypeId::Material: return f(as.template operator()<SCMaterial>());
    case TypeId::Building: return f(as.template operator()<SCBuilding>());
    case TypeId::Texture: return f(as.template operator()<SCTexture>());
    case TypeId::Forest: return f(as.template operator()<SCForest>());
    case TypeId::Tree: return f(as.template operator()<SCTree>());
    case TypeId::TexBoard: return f(as.template operator()<SCTexBoard>());
    case TypeId::Fence: return f(as.template operator()<SCFence>());
    case TypeId::Pipe: return f(as.template operator()<SCPipe>());
    case TypeId::Mesh: return f(as.template operator()<SCMesh>());
    case TypeId::Text: return f(as.template operator()<SCText>());
    case TypeId::Info: return f(as.template operator()<SCInfo>());
    case TypeId::Metadata: return f(as.template operator()<SCMetadata>());
    case TypeId::Group: return f(as.template operator()<SCGroup>());
    case TypeId::UpdateOperation: return f(as.template operator()<SCUpdateOperation>());
    case TypeId::Attribute: return f(as.template operator()<SCAttribute>());
    default: return f(as.template operator()<SCAttributeType>());
    }
}

template <class T>
bool FitsLimits(const T& object) {
    // Classes without a Fits overload, such as points, triangles and textures, have no limits to
    // break. An overload has to be declared above this function; one that isn't found here is
    // silently taken as no limit.
    if constexpr (requires { Fits(object); })
        return Fits(object);
    else
        return true;
}

// For boards and texts these tests have to match the ones in SizeOf that return 0.
bool IsNotSaved(const SCObject& object) {
    if (const auto* board = object.As<SCTexBoard>())
        return board->flags & BoardFlag::NotSaved;
    if (const auto* text = object.As<SCText>())
        return text->attribs & TextFlag::NotSaved;
    if (const auto* material = object.As<SCMaterial>())
        return material->viewOwned;
    return false;
}

} // namespace

// Answers ahead of writing whether WriteObjectRecord would skip the object and return 0.
bool IsSavedObject(const SCObject& object) {
    return !IsNotSaved(object);
}

// Returns 1 for a record written, 0 for an object that isn't saved and -1 for a failure. The table
// is for reference meshes and may be null.
int32_t WriteObjectRecord(const SCObject& object, ModelWriter& out, const std::vector<int64_t>* meshNumbers) {
    if (!IsTypeId(object.GetTypeId()))
        return -1;
    if (IsNotSaved(object))
        return 0;
    return Dispatch(object.GetTypeId(), object, [&](const auto& typed) -> int32_t {
        // Tested before the first byte, so an object that is too large leaves the output
        // untouched.
        if (!FitsLimits(typed)) {
            DebugLogWrite("Error: a %s is too large for a model file\n", object.GetClassName());
            return -1;
        }
        const uint64_t start = out.Position();
        // Mesh records alone take the table. The choice is made at compile time, since the other
        // overloads have no third parameter.
        if constexpr (std::is_same_v<std::decay_t<decltype(typed)>, SCMesh>)
            WriteRecord(typed, out, meshNumbers);
        else
            WriteRecord(typed, out);
        if (!out.Good())
            return -1;
        // Compares the bytes written with the computed size: a point that starts at 100 has to end
        // at 133. This catches a WriteRecord and a SizeOf that no longer agree. On a mismatch the
        // bytes are already in the output, and the caller learns of it by the -1.
        const uint64_t size = SizeOf(typed, kNewest);
        if (start + size == out.Position())
            return 1;
        if (AssertFailedF("startOffset + sz == endOffset", AssertionPlace(__FILE__, __LINE__, __func__).Text(),
                          "startOffset + sz == endOffset (%llu + %llu != %llu)", (unsigned long long)start,
                          (unsigned long long)size, (unsigned long long)out.Position()))
            DebugBreak();
        return -1;
    });
}

int32_t SCObject::Write(ModelWriter& out, const SCFile& /*model*/) const {
    // Without a table a reference mesh is written with its indices as they stand in memory.
    return WriteObjectRecord(*this, out, nullptr);
}

// The size that the present contents would have in the layout of the given version. Texts, arrays
// and flags count as they are now, and an unknown type gives 0.
uint32_t SCObject::GetSerializedSize(int version) const {
    if (!IsTypeId(GetTypeId()))
        return 0;
    return Dispatch(GetTypeId(), *this, [&](const auto& typed) { return SizeOf(typed, version); });
}

bool SCObject::Read(ModelReader& in, const SCHeader& header) {
    if (!IsTypeId(GetTypeId()))
        return false;
    // A file newer than this code is read in the newest layout known here.
    In context{in, header.version > kNewest ? kNewest : header.version, header.file};
    const uint64_t start = in.Position();
    // On failure the object keeps the fields read so far, and material uses counted up to then
    // stay counted.
    const bool ok = Dispatch(GetTypeId(), *this, [&](auto& typed) { return ReadRecord(typed, context); });
    // Tests the version of the file itself, not the clamped one, so the size is checked just for
    // uncompressed files of exactly the newest version.
    if (ok && header.version == kNewest && !header.compressed) {
        const uint64_t size = GetSerializedSize(kNewest);
        if (start + size != in.Position()) {
            DebugLogWrite("Error: startOffset + sz == endOffset (%llu + %llu != %llu) in a %s record\n",
                          (unsigned long long)start, (unsigned long long)size, (unsigned long long)in.Position(),
                          GetClassName());
            // After the message a wrong size fails the read, except for triangles and metadata,
            // which are accepted.
            return GetTypeId() == TypeId::Triangle || GetTypeId() == TypeId::Metadata;
        }
    }
    return ok;
}

} // namespace ZanLib
