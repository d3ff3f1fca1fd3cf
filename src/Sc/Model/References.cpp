/*
 * Finds the index fields of an object by its type and reads or writes them through one common
 * view. ForEachReference starts a Walk, which switches on the type, casts the object and hands the
 * visit an ObjectReference for each field. The reference holds the field's address and its form;
 * the form decides the width, the value for none and the bits that make up the index. Changes made
 * by the visit therefore land in the object at once. A new index field in a class needs a line in
 * the Walk, or visits will miss it.
 */
#include "Sc/Model/References.h"

#include "Sc/Model/Objects/SCAttribute.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"

#include <cstring>

namespace ZanLib {
namespace {

using Form = ObjectReference::Form;
using Role = ObjectReference::Role;

// Copies bytes because the field is known only by its address; an int32_t field can thus be read
// as unsigned without a pointer cast.
template <class T>
T Load(const void* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

template <class T>
void Store(void* field, T value) {
    std::memcpy(field, &value, sizeof value);
}

// The two narrow forms lie in 16-bit fields. Reading or writing four bytes there would touch the
// neighbouring member.
bool IsWide(Form form) {
    return form != Form::Index16 && form != Form::Group;
}

/// Hands the visit the references of one object, by class.
class Walk {
public:
    explicit Walk(const std::function<void(const ObjectReference&)>& visit) : m_visit(visit) {}

    // Passes on the field's address, not its value, so `field` must be the object's own member or
    // element. The form has to fit the width of the field; the assertion checks only that it is 2
    // or 4 bytes.
    void To(int typeId, Form form, auto& field, Role role = Role::Own) const {
        static_assert(sizeof field == 4 || sizeof field == 2);
        m_visit(ObjectReference(typeId, form, &field, role));
    }
    void ToAll(int typeId, Form form, auto& fields, Role role = Role::Own) const {
        for (auto& field : fields)
            To(typeId, form, field, role);
    }
    void Points(std::vector<uint32_t>& indices) const { ToAll(TypeId::Point, Form::Index, indices); }
    void Material(int32_t& index, Role role = Role::Own) const { To(TypeId::Material, Form::Material, index, role); }
    void Info(uint32_t& index) const { To(TypeId::Info, Form::ZeroNone, index); }

    void Of(SCObject& object) const;

private:
    // Refers to the caller's function without copying it, so a Walk must not outlive that
    // function.
    const std::function<void(const ObjectReference&)>& m_visit;
};

void Walk::Of(SCObject& object) const {
    // A group's id is its own index, not a reference.
    if (object.GetTypeId() != TypeId::Group)
        To(TypeId::Group, Form::Group, object.groupId);
    // Types without a case, such as textures, hand over only their group.
    switch (object.GetTypeId()) {
    case TypeId::Point:
        // Derived, because a triangle's own corners already say which points it touches.
        ToAll(TypeId::Triangle, Form::Index, static_cast<SCPoint&>(object).triangles, Role::Derived);
        break;
    case TypeId::Triangle: {
        auto& t = static_cast<SCTriangle&>(object);
        To(TypeId::Point, Form::Index, t.p0), To(TypeId::Point, Form::Index, t.p1);
        To(TypeId::Point, Form::Index, t.p2);
        Material(t.material);
        Info(t.infoIndex);
        break;
    }
    case TypeId::Material: To(TypeId::Texture, Form::Signed, static_cast<SCMaterial&>(object).textureIndex); break;
    case TypeId::Building: {
        auto& b = static_cast<SCBuilding&>(object);
        Points(b.footprint);
        Material(b.wallMaterial), Material(b.roofMaterial), Material(b.baseMaterial);
        for (int32_t& material : b.wallMaterials)
            Material(material);
        Info(b.infoIndex);
        break;
    }
    case TypeId::Forest: {
        // Its `material` is kept for the file and names nothing.
        auto& f = static_cast<SCForest&>(object);
        Points(f.points);
        Info(f.infoIndex);
        break;
    }
    case TypeId::Tree:
        // Its `material` is a kind of tree, which `GetMaterialIndex` maps to a few fixed materials.
        Info(static_cast<SCTree&>(object).infoIndex);
        break;
    case TypeId::TexBoard: {
        auto& b = static_cast<SCTexBoard&>(object);
        Material(b.material);
        Material(b.backMaterial, Role::Back);
        Info(b.infoIndex);
        break;
    }
    case TypeId::Fence: {
        auto& f = static_cast<SCFence&>(object);
        Points(f.line);
        Material(f.material);
        Info(f.infoIndex);
        break;
    }
    case TypeId::Pipe: {
        auto& p = static_cast<SCPipe&>(object);
        Points(p.line);
        Material(p.material);
        Info(p.infoIndex);
        break;
    }
    case TypeId::Mesh: {
        auto& m = static_cast<SCMesh&>(object);
        // A reference names the mesh that it shows by the first corner of its one triangle; the corners of other
        // meshes are their own points.
        if (m.IsReference()) {
            if (!m.triangles.empty())
                To(TypeId::Mesh, Form::Index, m.triangles.front().corners[0]);
        } else {
            // Each triangle has its own material, and the mesh has another one, which is visited
            // below for references too.
            for (MeshTriangle& triangle : m.triangles)
                Material(triangle.material);
        }
        Material(m.material);
        Info(m.infoIndex);
        break;
    }
    case TypeId::Text: {
        auto& t = static_cast<SCText&>(object);
        Material(t.material);
        Info(t.infoIndex);
        break;
    }
    case TypeId::Info: ToAll(TypeId::Attribute, Form::Index, static_cast<SCInfo&>(object).attributes); break;
    case TypeId::Group: {
        auto& g = static_cast<SCGroup&>(object);
        // Parent and subgroups describe the same tree from both ends. 0 as a parent means the top,
        // while each entry of the subgroups names a group.
        To(TypeId::Group, Form::ZeroNone, g.parent, Role::Derived);
        ToAll(TypeId::Group, Form::Index, g.subgroups, Role::Derived);
        break;
    }
    case TypeId::UpdateOperation: {
        auto& u = static_cast<SCUpdateOperation&>(object);
        // Each id brings its own block type, so one list can name objects of several types. Ids of
        // an unknown type name no block and are passed over.
        for (std::vector<ObjectId>* ids : {&u.removedObjectIds, &u.newObjectIds})
            for (ObjectId& id : *ids)
                if (IsTypeId(id.typeId))
                    To(id.typeId, Form::Signed, id.index, Role::Derived);
        break;
    }
    case TypeId::Attribute:
        To(TypeId::AttributeType, Form::Index16, static_cast<SCAttribute&>(object).typeIndex);
        break;
    default: break;
    }
}

} // namespace

// Narrow fields are widened with zeros, so the result compares directly with 0 and fits Restore.
uint32_t ObjectReference::Raw() const {
    return IsWide(m_form) ? Load<uint32_t>(m_field) : Load<uint16_t>(m_field);
}

// A narrow field takes only the low 16 bits, so its value must not exceed 65535.
void ObjectReference::Restore(uint32_t raw) const {
    if (IsWide(m_form))
        Store<uint32_t>(m_field, raw);
    else
        Store<uint16_t>(m_field, uint16_t(raw));
}

// For the two plain index forms 0 is a real object, the first of its block; for the forms with a
// zero none it is not.
bool ObjectReference::IsSet() const {
    const uint32_t raw = Raw();
    switch (m_form) {
    case Form::Index:
    case Form::Index16: return true;
    case Form::ZeroNone:
    case Form::Group: return raw != 0;
    case Form::Material: return int32_t(raw) != kNoMaterial;
    case Form::Signed: return int32_t(raw) >= 0;
    }
    return false;
}

// A material field of 0x00030005 names material 5; the upper half is not part of the index.
uint32_t ObjectReference::Index() const {
    const uint32_t raw = Raw();
    return m_form == Form::Material ? raw & 0xFFFFu : raw;
}

// Setting 7 in a material field of 0x00030005 gives 0x00030007. From -1 the upper half is dropped
// first, giving 7; keeping it would give 0xFFFF0007, a negative number.
void ObjectReference::Set(uint32_t index) const {
    if (m_form == Form::Material)
        Restore((IsSet() ? Raw() & 0xFFFF0000u : 0) | (index & 0xFFFFu));
    else
        Restore(index);
}

// The plain index forms have no value for none and stay unchanged, so a caller that removes the
// named object has to deal with the holder in another way.
void ObjectReference::SetNone() const {
    switch (m_form) {
    case Form::ZeroNone:
    case Form::Group: Restore(0); break;
    case Form::Material:
    case Form::Signed: Restore(uint32_t(-1)); break;
    case Form::Index:
    case Form::Index16: break;
    }
}

// Derived references are handed over as well; a visit that wants only the object's own data must
// test the role itself.
void ForEachReference(SCObject& object, const std::function<void(const ObjectReference&)>& visit) {
    Walk(visit).Of(object);
}

} // namespace ZanLib
