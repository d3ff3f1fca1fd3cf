/*
 * Checks that ForEachReference hands over the indices by which an object names others, and leaves
 * other numbers alone. Cases pairs each type id with a maker, the references to expect and a
 * check. The first test makes each object, records what the visit reports, and writes each index
 * back raised by 1000 through the reference it was given. The second test keeps such references
 * after the visit and uses them to set, clear and restore a material. A new type needs an entry in
 * Cases, or the first test stops at it.
 */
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
#include "Sc/Model/References.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ZanLib {
namespace {

using Seen = std::vector<std::pair<int, uint32_t>>;

/// An object whose every index field holds a number of its own, and a check that reads the fields back after the
/// visit has added 1000 to each reference that names something.
struct Case {
    // Makes the object when the test asks for it, because the visit changes the object while the
    // table stays const.
    std::function<std::unique_ptr<SCObject>()> make;
    Seen expected; ///< Type and index of every reference that names something, in any order.
    // Left empty where there is no field to read back; the test then skips it.
    std::function<void(SCObject&)> checkMoved;
};

template <class T>
T& As(SCObject& object) {
    // The cast is unchecked. It holds because the test compares the object's type id with the case
    // before it calls checkMoved.
    return static_cast<T&>(object);
}

// The table is keyed by type id. A maker may also fill fields that look like indices but name
// nothing; those are missing from the expected list, so the test fails if the visit reports them.
std::map<int, Case> Cases() {
    std::map<int, Case> cases;
    cases[TypeId::Point] = {[] {
                                auto p = std::make_unique<SCPoint>();
                                // A point names triangles in a list, and each element is a
                                // reference of its own.
                                p->triangles.Append(3), p->triangles.Append(4);
                                return p;
                            },
                            {{TypeId::Triangle, 3}, {TypeId::Triangle, 4}},
                            [](SCObject& o) {
                                std::vector<uint32_t> t(As<SCPoint>(o).triangles.begin(),
                                                        As<SCPoint>(o).triangles.end());
                                EXPECT_THAT(t, testing::ElementsAre(1003, 1004));
                            }};
    cases[TypeId::Triangle] = {
        [] {
            auto t = std::make_unique<SCTriangle>();
            t->p0 = 1, t->p1 = 2, t->p2 = 3;
            // The index shares its field with a flag above it. The visit has to report 5, not the
            // combined value.
            t->material = TriangleFlag::Textured | 5;
            t->infoIndex = 6;
            return t;
        },
        {{TypeId::Point, 1}, {TypeId::Point, 2}, {TypeId::Point, 3}, {TypeId::Material, 5}, {TypeId::Info, 6}},
        [](SCObject& o) {
            auto& t = As<SCTriangle>(o);
            // That all three corners are reported is seen from the expected list. This shows that
            // the new index reaches the field itself.
            EXPECT_EQ(t.p2, 1003u);
            // The flags above the index stay.
            EXPECT_EQ(t.material, TriangleFlag::Textured | 1005);
            EXPECT_EQ(t.infoIndex, 1006u);
        }};
    cases[TypeId::Material] = {[] {
                                   auto m = std::make_unique<SCMaterial>();
                                   // Materials name a texture, so renumbering the textures has to
                                   // go through them.
                                   m->textureIndex = 4;
                                   return m;
                               },
                               {{TypeId::Texture, 4}},
                               [](SCObject& o) { EXPECT_EQ(As<SCMaterial>(o).textureIndex, 1004); }};
    cases[TypeId::Building] = {[] {
                                   auto b = std::make_unique<SCBuilding>();
                                   b->footprint = {1, 2};
                                   // A building has five materials here, two in this list and
                                   // three in single fields, and each one is a reference.
                                   b->wallMaterials = {7, 8};
                                   b->wallMaterial = 3, b->roofMaterial = 4, b->baseMaterial = 5;
                                   b->infoIndex = 9;
                                   return b;
                               },
                               {{TypeId::Point, 1},
                                {TypeId::Point, 2},
                                {TypeId::Material, 7},
                                {TypeId::Material, 8},
                                {TypeId::Material, 3},
                                {TypeId::Material, 4},
                                {TypeId::Material, 5},
                                {TypeId::Info, 9}},
                               [](SCObject& o) {
                                   auto& b = As<SCBuilding>(o);
                                   EXPECT_THAT(b.footprint, testing::ElementsAre(1001, 1002));
                                   EXPECT_THAT(b.wallMaterials, testing::ElementsAre(1007, 1008));
                                   EXPECT_EQ(b.baseMaterial, 1005);
                               }};
    // Nothing but the group is expected of a texture, so there is no field to fill and the
    // factory's object will do.
    cases[TypeId::Texture] = {[] { return SCObject::CreateObject(TypeId::Texture); }, {}, {}};
    cases[TypeId::Forest] = {[] {
                                 auto f = std::make_unique<SCForest>();
                                 f->points = {1, 2};
                                 f->infoIndex = 3;
                                 f->material = 4; // Kept for the file; it names nothing.
                                 return f;
                             },
                             {{TypeId::Point, 1}, {TypeId::Point, 2}, {TypeId::Info, 3}},
                             [](SCObject& o) {
                                 EXPECT_THAT(As<SCForest>(o).points, testing::ElementsAre(1001, 1002));
                                 // Still 4 and not 1004, so the visit has passed the field over.
                                 EXPECT_EQ(As<SCForest>(o).material, 4);
                             }};
    cases[TypeId::Tree] = {[] {
                               auto t = std::make_unique<SCTree>();
                               // It shares its name with the material index of other classes, but
                               // here the number must come through the visit unchanged.
                               t->material = 3; // A kind of tree.
                               t->infoIndex = 2;
                               return t;
                           },
                           {{TypeId::Info, 2}},
                           [](SCObject& o) { EXPECT_EQ(As<SCTree>(o).material, 3); }};
    cases[TypeId::TexBoard] = {[] {
                                   auto b = std::make_unique<SCTexBoard>();
                                   // The two materials are separate references, so one can be
                                   // changed without the other.
                                   b->material = 1, b->backMaterial = 2, b->infoIndex = 3;
                                   return b;
                               },
                               {{TypeId::Material, 1}, {TypeId::Material, 2}, {TypeId::Info, 3}},
                               [](SCObject& o) { EXPECT_EQ(As<SCTexBoard>(o).backMaterial, 1002); }};
    cases[TypeId::Fence] = {[] {
                                auto f = std::make_unique<SCFence>();
                                // The line holds indices of the model's points and no coordinates,
                                // so each element has to follow when points are renumbered.
                                f->line = {4, 5};
                                f->material = 6, f->infoIndex = 7;
                                return f;
                            },
                            {{TypeId::Point, 4}, {TypeId::Point, 5}, {TypeId::Material, 6}, {TypeId::Info, 7}},
                            [](SCObject& o) { EXPECT_THAT(As<SCFence>(o).line, testing::ElementsAre(1004, 1005)); }};
    cases[TypeId::Pipe] = {[] {
                               auto p = std::make_unique<SCPipe>();
                               // The radii can stay empty, as no geometry is built from this pipe.
                               p->line = {4, 5};
                               p->material = 6, p->infoIndex = 7;
                               return p;
                           },
                           {{TypeId::Point, 4}, {TypeId::Point, 5}, {TypeId::Material, 6}, {TypeId::Info, 7}},
                           [](SCObject& o) { EXPECT_EQ(As<SCPipe>(o).material, 1006); }};
    cases[TypeId::Mesh] = {[] {
                               auto m = std::make_unique<SCMesh>();
                               // Two triangles with the same corners, one with a material and one
                               // without. Only material 2 is expected from them; the 4 below
                               // belongs to the mesh as a whole.
                               m->triangles = {MeshTriangle{{0, 3, 6}, 2}, MeshTriangle{{0, 3, 6}, kNoMaterial}};
                               m->material = 4, m->infoIndex = 5;
                               return m;
                           },
                           {{TypeId::Material, 2}, {TypeId::Material, 4}, {TypeId::Info, 5}},
                           [](SCObject& o) {
                               auto& m = As<SCMesh>(o);
                               // The corners are the mesh's own points; a triangle without a material keeps none.
                               EXPECT_THAT(m.triangles[0].corners, testing::ElementsAre(0, 3, 6));
                               EXPECT_EQ(m.triangles[0].material, 1002);
                               // Adding 1000 to a missing material would turn it into a wrong
                               // index, so it must come out as it went in.
                               EXPECT_EQ(m.triangles[1].material, kNoMaterial);
                           }};
    cases[TypeId::Text] = {[] {
                               auto t = std::make_unique<SCText>();
                               t->material = 1, t->infoIndex = 2;
                               return t;
                           },
                           {{TypeId::Material, 1}, {TypeId::Info, 2}},
                           [](SCObject& o) { EXPECT_EQ(As<SCText>(o).material, 1001); }};
    cases[TypeId::Info] = {
        [] {
            auto i = std::make_unique<SCInfo>();
            // The references form a chain: other objects name an info by infoIndex, the info names
            // attributes, and an attribute names its type.
            i->attributes = {3, 4};
            return i;
        },
        {{TypeId::Attribute, 3}, {TypeId::Attribute, 4}},
        [](SCObject& o) { EXPECT_THAT(As<SCInfo>(o).attributes, testing::ElementsAre(1003, 1004)); }};
    cases[TypeId::Metadata] = {[] { return SCObject::CreateObject(TypeId::Metadata); }, {}, {}};
    cases[TypeId::Group] = {[] {
                                // The 5 is the group's own id, while the parent and the subgroups
                                // below name other groups.
                                auto g = std::make_unique<SCGroup>("a/b", uint16_t(5));
                                g->parent = 2;
                                g->subgroups = {6, 7};
                                return g;
                            },
                            // Its id is its own index.
                            {{TypeId::Group, 2}, {TypeId::Group, 6}, {TypeId::Group, 7}},
                            [](SCObject& o) {
                                // The id has stayed at 5 although the parent has moved on by 1000.
                                // Renumbering the links must not rename the group.
                                EXPECT_EQ(o.groupId, 5);
                                EXPECT_EQ(As<SCGroup>(o).parent, 1002u);
                            }};
    cases[TypeId::UpdateOperation] = {[] {
                                          auto u = std::make_unique<SCUpdateOperation>();
                                          // Each id is a pair of type and index. An index of -1
                                          // names nothing, so only the building counts here.
                                          u->removedObjectIds = {{TypeId::Building, 3}, {TypeId::Mesh, -1}};
                                          // There is no type 99, so its index 5 cannot be followed
                                          // and is not expected among the references.
                                          u->newObjectIds = {{TypeId::Fence, 4}, {99, 5}};
                                          return u;
                                      },
                                      {{TypeId::Building, 3}, {TypeId::Fence, 4}},
                                      [](SCObject& o) {
                                          auto& u = As<SCUpdateOperation>(o);
                                          EXPECT_EQ(u.removedObjectIds[1].index, -1);
                                          EXPECT_EQ(u.newObjectIds[0].index, 1004);
                                          // The id of unknown type keeps its number, where the
                                          // valid one before it has become 1004.
                                          EXPECT_EQ(u.newObjectIds[1].index, 5);
                                      }};
    cases[TypeId::Attribute] = {[] {
                                    auto a = std::make_unique<SCAttribute>();
                                    // This index leads to an attribute type, not to another
                                    // attribute.
                                    a->typeIndex = 3;
                                    return a;
                                },
                                {{TypeId::AttributeType, 3}},
                                [](SCObject& o) { EXPECT_EQ(As<SCAttribute>(o).typeIndex, 1003); }};
    cases[TypeId::AttributeType] = {[] { return SCObject::CreateObject(TypeId::AttributeType); }, {}, {}};
    return cases;
}

TEST(References, EveryClassHandsOverEachIndexThatItHoldsAndNothingElse) {
    const std::map<int, Case> cases = Cases();
    // Goes through the type ids and not through the table, so that a type without a case fails
    // instead of being passed over.
    for (int type = 0; type < kTypeCount; ++type) {
        // Puts the class name into each failure message, as one loop serves all the types.
        SCOPED_TRACE(SCObject::ClassNameOf(type));
        ASSERT_TRUE(cases.contains(type));
        const Case& c = cases.at(type);
        std::unique_ptr<SCObject> object = c.make();
        ASSERT_EQ(object->GetTypeId(), type);
        Seen expected = c.expected;
        // Every object but a group names its group; the default group counts as none.
        if (type != TypeId::Group && object->groupId == 0) {
            // A group of 9 makes the field a real reference. The visit must report it once, and
            // the write turns it into 1009.
            object->groupId = 9;
            expected.emplace_back(TypeId::Group, 9);
        }
        Seen seen;
        ForEachReference(*object, [&](const ObjectReference& reference) {
            // The visit also hands over fields that name nothing. A visitor has to ask IsSet
            // before it uses the index.
            if (!reference.IsSet())
                return;
            // Recorded before the write, since the reference works on the field itself: afterwards
            // Index would give 1003 for a 3.
            seen.emplace_back(reference.TypeId(), reference.Index());
            reference.Set(reference.Index() + 1000);
        });
        // The order of the visit is left open here, but a missing, extra or repeated reference
        // fails.
        EXPECT_THAT(seen, testing::UnorderedElementsAreArray(expected));
        if (c.checkMoved)
            c.checkMoved(*object);
        if (type != TypeId::Group) {
            EXPECT_EQ(object->groupId, 1009);
        }
    }
}

TEST(References, NoneStaysNoneAndANewIndexKeepsOnlyRealFlags) {
    SCTriangle triangle;
    triangle.material = kNoMaterial;
    SCBuilding building;
    building.wallMaterials = {kNoMaterial};
    // These copies are used after the visits and still write into the two objects, so triangle and
    // building have to outlive them.
    std::vector<ObjectReference> materials;
    for (SCObject* object : std::initializer_list<SCObject*>{&triangle, &building})
        ForEachReference(*object, [&](const ObjectReference& reference) {
            if (reference.TypeId() == TypeId::Material)
                materials.push_back(reference);
        });
    // One comes from the triangle and four from the building: its three single materials and the
    // one in the list. The triangle is visited first, so it has index 0, and the list's entry is
    // the last, index 4.
    ASSERT_EQ(materials.size(), 5u);
    EXPECT_FALSE(materials[0].IsSet());
    // Naming a material where there was none sets no flag bits.
    materials[0].Set(4);
    EXPECT_EQ(triangle.material, 4);
    // This overwrites both kinds, the triangle's material that was set to 4 and those of the
    // building that were none.
    for (const ObjectReference& reference : materials)
        reference.Set(2);
    EXPECT_THAT(building.wallMaterials, testing::ElementsAre(2));
    // Raw takes the stored value as it is, so that Restore can put it back after SetNone has
    // written kNoMaterial over it.
    const uint32_t raw = materials[4].Raw();
    materials[4].SetNone();
    EXPECT_EQ(building.wallMaterials[0], kNoMaterial);
    materials[4].Restore(raw);
    EXPECT_EQ(building.wallMaterials[0], 2);
}

} // namespace
} // namespace ZanLib
