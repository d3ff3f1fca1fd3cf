/*
 * Turns host records for materials, information, attributes, attribute types and groups into model
 * objects, and routes flattened blocks of these and the geometry kinds to the matching insert. An
 * insert builds its object completely before DoInsertSCObject places it, then passes the result
 * through FreeWhenAsked, which handles the record; DoAttachInfo instead adds its record directly
 * and points an existing object at it. A block travels from InsertSerialized through the form for
 * its type into InsertBlock, which restores a heap record and gives it up to the insert. A
 * per-thread flag carries back to InsertSerialized whether that restore succeeded.
 */
#include "Sc/Import/FreeWhenAsked.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Import/PluginRecords.h"
#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCShape.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <cmath>
#include <cstring>

namespace ZanLib {
namespace {

// Maps a null text to an empty one, so callers can build views and measure lengths without a check
// of their own.
const char* TextOf(const void* text) {
    return text ? static_cast<const char*>(text) : "";
}

/// Through a 32-bit integer, so that 0.5 gives 127 and NaN or a value out of its range gives 0.
uint8_t ToByte(double value) {
    // Phrased as a positive range test so that NaN fails it too. The lower bound lies one below
    // the smallest 32-bit integer because the cast drops the fraction: -2147483648.5 becomes
    // -2147483648, which still fits.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    // Keeps the low eight bits and does not clamp: 300 gives 44 and -1 gives 255.
    return uint8_t(int32_t(value));
}

// Scales 0..1 to 0..255 and truncates, so 1.0 gives 255. A component above 1 wraps: 2.0 becomes
// 510 and is stored as 254.
ColorBytes ToColor(const SCFileLib_Color& color) {
    return {ToByte(color.red * 255.0), ToByte(color.green * 255.0), ToByte(color.blue * 255.0),
            ToByte(color.alpha * 255.0)};
}

/// The material's fields as a record sets them.
MaterialProperties FromRecord(const SCFileLib_Material& record, int apiVersion) {
    MaterialProperties p;
    p.name = String(TextOf(record.name));
    // The cut is made here, for comparing as well as for setting, so a record with an overlong
    // file name still matches the material it created earlier.
    p.fileName = String(std::string_view(TextOf(record.textureFile)).substr(0, SCMaterial::kMaxFileNameLength));
    p.color = ToColor(record.color);
    p.ambient = ToColor(record.ambient);
    p.diffuse = ToColor(record.diffuse);
    p.specular = ToColor(record.specular);
    p.emission = ToColor(record.emission);
    p.transparency = ToByte(record.transparency * 255.0f);
    p.shininess = ToByte(record.shininess * 255.0f);
    p.reflective = uint8_t(record.reflective) != 0;
    p.physicsFriction = record.friction;
    p.physicsRestitution = record.restitution;
    // Below version 22 the two default sizes count as 0 whatever the record holds, both when
    // setting and when comparing.
    bool sized = apiVersion >= 22;
    p.defaultWidth = sized ? record.defaultWidth : 0;
    p.defaultHeight = sized ? record.defaultHeight : 0;
    return p;
}

} // namespace

// Both modes work on the converted properties, so records that differ only below byte precision
// are equal: a red of 0.5 and one of 0.501 both become 127. A new property has to go into
// FromRecord, the assignments and the comparison alike, or different materials would be taken for
// the same one.
bool MatchOrSetMaterial(SCMaterial& material, const SCFileLib_Material& record, bool compare, int apiVersion) {
    MaterialProperties p = FromRecord(record, apiVersion);
    if (!compare) {
        material.name = p.name;
        material.fileName = p.fileName;
        material.color = p.color;
        material.ambient = p.ambient;
        material.diffuse = p.diffuse;
        material.specular = p.specular;
        material.emission = p.emission;
        material.transparency = p.transparency;
        material.shininess = p.shininess;
        material.reflective = p.reflective;
        material.physicsFriction = p.physicsFriction;
        material.physicsRestitution = p.physicsRestitution;
        material.defaultWidth = p.defaultWidth;
        material.defaultHeight = p.defaultHeight;
        return true;
    }
    // Friction, restitution and the default sizes are compared exactly, with no tolerance.
    return material.name == p.name && material.fileName == p.fileName && material.color == p.color &&
           material.ambient == p.ambient && material.diffuse == p.diffuse && material.specular == p.specular &&
           material.emission == p.emission && material.transparency == p.transparency &&
           material.shininess == p.shininess && material.reflective == p.reflective &&
           material.physicsFriction == p.physicsFriction && material.physicsRestitution == p.physicsRestitution &&
           material.defaultWidth == p.defaultWidth && material.defaultHeight == p.defaultHeight;
}

// The first equal material wins and `index` is then ignored, even if it names a material to
// replace. Without a model or a record the function returns before FreeWhenAsked, so the record
// stays with the caller; the other inserts here do the same.
int32_t DoInsertMaterial(SCFileLib_Material* record, uint32_t index, int apiVersion, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    std::string_view name = TextOf(record->name);
    // The name is compared first: it tells most materials apart without converting the colours.
    for (uint32_t i = 0; i < model->Count<SCMaterial>(); ++i) {
        SCMaterial& material = model->At<SCMaterial>(i);
        if (std::string_view(material.name) == name && MatchOrSetMaterial(material, *record, true, apiVersion))
            return FreeWhenAsked(int32_t(i), record, free, SCFileLib_FreeMaterial);
    }
    auto material = std::make_unique<SCMaterial>();
    MatchOrSetMaterial(*material, *record, false, apiVersion);
    return FreeWhenAsked(DoInsertSCObject(TypeId::Material, std::move(material), index), record, free,
                         SCFileLib_FreeMaterial);
}

int32_t DoInsertInfo(SCFileLib_Info* record, uint32_t index, int apiVersion, bool free) {
    if (!GetInsertTargetModel() || !record)
        return -1;
    auto info = std::make_unique<SCInfo>();
    // The names cross over: the record's title becomes `text`, its text becomes `url` and its link
    // becomes `layer`.
    info->text = String(TextOf(record->title));
    info->url = String(TextOf(record->text));
    info->layer = String(TextOf(record->link));
    // For an older sender neither the attributes nor the identifier are read, and the new object
    // keeps its initial values for them.
    if (apiVersion >= kHostApiVersion) {
        // Refuses a negative count, or a positive one without an array, before the model is
        // touched. A count of 0 with a null array passes and gives an empty list.
        if (record->attributeCount < 0 || (record->attributeCount > 0 && !record->attributes))
            return FreeWhenAsked(-1, record, free, SCFileLib_FreeInfo);
        info->attributes.assign(record->attributes, record->attributes + record->attributeCount);
        // Copies as many bytes as the object's identifier holds and does not stop at a zero, so
        // the record's field must be at least that long.
        std::memcpy(info->identifier.data(), record->identifier, info->identifier.size());
    }
    return FreeWhenAsked(DoInsertSCObject(TypeId::Info, std::move(info), index), record, free, SCFileLib_FreeInfo);
}

int32_t DoInsertAttribute(SCFileLib_Attribute* record, uint32_t index, bool free) {
    if (!GetInsertTargetModel() || !record)
        return -1;
    auto attribute = std::make_unique<SCAttribute>();
    attribute->value = String(TextOf(record->value));
    // Only the low 16 bits are stored: 65539 becomes 3.
    attribute->typeIndex = uint16_t(record->type & 0xFFFF);
    return FreeWhenAsked(DoInsertSCObject(TypeId::Attribute, std::move(attribute), index), record, free,
                         SCFileLib_FreeAttribute);
}

int32_t DoInsertAttributeType(SCFileLib_AttributeType* record, uint32_t index, bool free) {
    if (!GetInsertTargetModel() || !record)
        return -1;
    auto type = std::make_unique<SCAttributeType>();
    type->name = String(TextOf(record->name));
    type->secondText = String(TextOf(record->secondText));
    type->kind = record->kind;
    // The separate flag can only add the lowest bit, never clear it: 4 with the flag gives 5, and
    // 5 without it stays 5.
    type->number = record->flags | (record->flag ? 1u : 0u);
    // Its stored length counts the terminating zero, as files of this kind have it.
    type->thirdText = String(std::string_view(TextOf(record->thirdText), std::strlen(TextOf(record->thirdText)) + 1));
    return FreeWhenAsked(DoInsertSCObject(TypeId::AttributeType, std::move(type), index), record, free,
                         SCFileLib_FreeAttributeType);
}

int32_t DoInsertGroup(SCFileLib_Group* record, uint32_t index, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    auto group = std::make_unique<SCGroup>();
    group->SetName(TextOf(record->name));
    group->flags = (record->visible ? uint32_t(GroupFlag::Visible) : 0u) |
                   (record->highlighted ? uint32_t(GroupFlag::Highlighted) : 0u);
    // Unlike the material colours these are not multiplied by 255: a 200 is stored as 200.
    for (int i = 0; i < 4; ++i)
        group->highlightColor[size_t(i)] = ToByte(record->highlightColor[i]);
    // The result is held back because the group tree and index are rebuilt between the insert and
    // the release of the record. The rebuild also runs after a failed insert.
    int32_t result = DoInsertSCObject(TypeId::Group, std::move(group), index);
    model->BuildGroupTree();
    model->RebuildGroupIndex();
    return FreeWhenAsked(result, record, free, SCFileLib_FreeGroup);
}

// Always adds a new information record, even if the object already names one; the earlier one
// stays in the model. Only title and text are taken over. Each refusal returns before
// FreeWhenAsked and leaves the record with the caller.
int32_t DoAttachInfo(SCFileLib_Info* record, uint32_t objectIndex, bool free) {
    SCFile* model = GetInsertTargetModel();
    if (!model || !record)
        return -1;
    int typeId = int(record->objectType);
    // The type is checked first because it is the subscript into the model's blocks.
    if (!IsTypeId(typeId) || objectIndex >= model->blocks[typeId].Amount())
        return -1;
    SCObject& object = *model->blocks[typeId][objectIndex];
    // Points at the index field inside the object. Only triangles and shape types have one here;
    // for other types it stays null.
    uint32_t* target = nullptr;
    if (auto* triangle = object.As<SCTriangle>())
        target = &triangle->infoIndex;
    else if (IsShapeType(typeId))
        target = &static_cast<SCShape&>(object).infoIndex;
    // Has to come before the empty record is added, so that a refused type leaves the model
    // unchanged.
    if (!target)
        return -1;
    // Index 0 means "no information", so a model without any gets the empty record there first.
    SCInfo::AddNullInfo(*model);
    // In a model that had no information, the empty record takes index 0 and this one index 1, so
    // the object never ends up with the "no information" value.
    auto& info = model->Add<SCInfo>();
    info.text = String(TextOf(record->title));
    info.url = String(TextOf(record->text));
    *target = model->Count<SCInfo>() - 1;
    ++model->changeCount;
    return FreeWhenAsked(int32_t(*target), record, free, SCFileLib_FreeInfo);
}

namespace {

/// Whether the last block form on this thread got as far as a whole record, so that a -1 came from the insert.
thread_local bool t_restored = false;

/// Restores the block into a fresh record of the kind and inserts it with the free flag set.
template <class Record>
int32_t InsertBlock(RecordKind kind, const void* block, size_t length, auto insert) {
    // Cleared before the first early return, so that a success from a previous call on this thread
    // cannot show through.
    t_restored = false;
    // Without a model the insert would fail before it could free the record.
    if (!GetInsertTargetModel())
        return -1;
    auto* record = static_cast<Record*>(AllocRecord(kind));
    if (!record)
        return -1;
    // A failed restore has already released the parts and nulled their pointers, so FreeRecord
    // only has the record itself left to free.
    if (!RestoreRecord(kind, block, length, record)) {
        FreeRecord(kind, record);
        return -1;
    }
    // Set before the insert, so it stays true when the insert then returns -1; that is how the two
    // failures are told apart.
    t_restored = true;
    // The callers' lambdas pass true for `free`, so the record must not be used after this call.
    return insert(record);
}

} // namespace

// Written out, like the information form, because its insert also needs the sender's version,
// which the macro below does not pass.
int32_t InsertSerializedMaterial(const void* block, size_t length, uint32_t index, int apiVersion) {
    return InsertBlock<SCFileLib_Material>(RecordKind::Material, block, length, [&](SCFileLib_Material* record) {
        return DoInsertMaterial(record, index, apiVersion, true);
    });
}
int32_t InsertSerializedInfo(const void* block, size_t length, uint32_t index, int apiVersion) {
    return InsertBlock<SCFileLib_Info>(RecordKind::Info, block, length, [&](SCFileLib_Info* record) {
        return DoInsertInfo(record, index, apiVersion, true);
    });
}

// `Kind` is pasted into the function name and the record type and also names the RecordKind
// enumerator, so all three must share one spelling. `Insert` must accept a record, an index and
// the free flag.
#define SC_BLOCK_FORM(Kind, Insert)                                                                                    \
    int32_t InsertSerialized##Kind(const void* block, size_t length, uint32_t index) {                                 \
        return InsertBlock<SCFileLib_##Kind>(RecordKind::Kind, block, length,                                          \
                                             [&](SCFileLib_##Kind* record) { return Insert(record, index, true); });   \
    }
SC_BLOCK_FORM(Building, DoInsertBuilding)
SC_BLOCK_FORM(TexBoard, DoInsertTexBoard)
SC_BLOCK_FORM(Fence, DoInsertFence)
SC_BLOCK_FORM(Pipe, DoInsertPipe)
SC_BLOCK_FORM(TriangleMesh, DoInsertTriangleMesh)
SC_BLOCK_FORM(Text, DoInsertText)
SC_BLOCK_FORM(Group, DoInsertGroup)
SC_BLOCK_FORM(Attribute, DoInsertAttribute)
SC_BLOCK_FORM(AttributeType, DoInsertAttributeType)
#undef SC_BLOCK_FORM

namespace {

int32_t InsertSerializedOfType(int typeId, const void* block, size_t length, uint32_t index, int apiVersion) {
    switch (typeId) {
    case TypeId::Material: return InsertSerializedMaterial(block, length, index, apiVersion);
    case TypeId::Building: return InsertSerializedBuilding(block, length, index);
    case TypeId::TexBoard: return InsertSerializedTexBoard(block, length, index);
    case TypeId::Fence: return InsertSerializedFence(block, length, index);
    case TypeId::Pipe: return InsertSerializedPipe(block, length, index);
    // The one case whose type id and block form have different names.
    case TypeId::Mesh: return InsertSerializedTriangleMesh(block, length, index);
    case TypeId::Text: return InsertSerializedText(block, length, index);
    case TypeId::Info: return InsertSerializedInfo(block, length, index, apiVersion);
    case TypeId::Group: return InsertSerializedGroup(block, length, index);
    case TypeId::Attribute: return InsertSerializedAttribute(block, length, index);
    case TypeId::AttributeType: return InsertSerializedAttributeType(block, length, index);
    // Never reaches InsertBlock, so the flag keeps the value that InsertSerialized gave it.
    default: return -1;
    }
}

} // namespace

int32_t InsertSerialized(int typeId, const void* block, size_t length, uint32_t index, int apiVersion, bool* restored) {
    // InsertBlock clears the flag as well, but a type without a block form does not get there and
    // would otherwise report the outcome of an earlier call.
    t_restored = false;
    const int32_t result = InsertSerializedOfType(typeId, block, length, index, apiVersion);
    if (restored)
        *restored = t_restored;
    return result;
}

} // namespace ZanLib
