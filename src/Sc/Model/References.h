#pragma once

#include <cstdint>
#include <functional>

namespace ZanLib {

class SCObject;

/// One index that an object holds into a block of its model: a point, a ground triangle, a material, a texture, a
/// group, an info record, an attribute, an attribute type or a mesh. It is a view of the object's field and lasts as
/// long as the object is not changed in other ways.
class ObjectReference {
public:
    /// How the field stores the index.
    enum class Form : uint8_t {
        Index,    ///< u32; every value names an object.
        Index16,  ///< u16; every value names an object.
        ZeroNone, ///< u32; 0 names none (the empty info record, a group at the top).
        Group,    ///< u16; 0 is the default group, which counts as none.
        Material, ///< i32; -1 names none. Only the low 16 bits are the index; the bits above are kept.
        Signed,   ///< i32; a negative value names none.
    };

    /// What else the reference is.
    enum class Role : uint8_t {
        Own,     ///< Data of the object, which a file keeps.
        Derived, ///< Made again from other data of the model (a point's triangles, the group tree, the ids of an
                 ///< update operation, which follow its objects).
        Back,    ///< The back of a texture board, which a change of the board's material leaves.
    };

    ObjectReference(int typeId, Form form, void* field, Role role = Role::Own)
        : m_field(field), m_typeId(typeId), m_form(form), m_role(role) {}

    /// The block that the reference names.
    [[nodiscard]] int TypeId() const { return m_typeId; }
    [[nodiscard]] Role GetRole() const { return m_role; }
    [[nodiscard]] bool IsDerived() const { return m_role == Role::Derived; }

    /// Whether it names an object at all.
    [[nodiscard]] bool IsSet() const;
    /// The index that it names; only when `IsSet`.
    [[nodiscard]] uint32_t Index() const;
    /// Makes it name the object at `index`, keeping the bits that a field holds beside the index.
    void Set(uint32_t index) const;
    /// Makes it name none, where the form has a none; else it keeps what it names.
    void SetNone() const;

    /// The field's bits as they stand, to put back with `Restore`.
    [[nodiscard]] uint32_t Raw() const;
    void Restore(uint32_t raw) const;

private:
    void* m_field;
    int m_typeId;
    Form m_form;
    Role m_role;
};

/// Calls `visit` for every index that `object` holds into a block of its model. This is the one list of them: what
/// merges, removes, renumbers or checks objects goes through it, so that no reference is left behind. The visit may
/// change each reference, but not the object otherwise.
void ForEachReference(SCObject& object, const std::function<void(const ObjectReference&)>& visit);

} // namespace ZanLib
