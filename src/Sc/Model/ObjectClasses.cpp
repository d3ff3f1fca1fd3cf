/*
 * Creates objects from their type ids and names their classes, by way of a table indexed by type
 * id. The table is filled at compile time, with one `Register` call for each class, and
 * `CreateObject` and `ClassNameOf` check the id before they read it. A new class needs its own
 * call in `RegisterClasses`, or its entry keeps null pointers.
 */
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

namespace ZanLib {
namespace {

// `create` must be set for each id that `IsTypeId` accepts, since `CreateObject` calls it without
// a test.
struct ObjectClass {
    const char* name = nullptr;
    std::unique_ptr<SCObject> (*create)() = nullptr;
};

using ObjectClasses = std::array<ObjectClass, kTypeCount>;

template <class T>
constexpr void Register(ObjectClasses& classes, const char* name) {
    // The lambda captures nothing, so it converts to a plain function pointer, which a constant
    // table can hold.
    classes[T::kTypeId] = {name, []() -> std::unique_ptr<SCObject> { return std::make_unique<T>(); }};
}

constexpr ObjectClasses RegisterClasses() {
    ObjectClasses classes;
    Register<SCPoint>(classes, "SCPoint");
    Register<SCTriangle>(classes, "SCTriangle");
    // The name need not be that of the C++ class.
    Register<SCMaterial>(classes, "material");
    Register<SCBuilding>(classes, "SCBuilding");
    Register<SCTexture>(classes, "SCTexture");
    Register<SCForest>(classes, "SCForest");
    Register<SCTree>(classes, "SCTree");
    Register<SCTexBoard>(classes, "SCTexBoard");
    Register<SCFence>(classes, "SCFence");
    Register<SCPipe>(classes, "SCPipe");
    Register<SCMesh>(classes, "SCMesh");
    Register<SCText>(classes, "SCText");
    Register<SCInfo>(classes, "SCInfo");
    Register<SCMetadata>(classes, "SCMetadata");
    Register<SCGroup>(classes, "SCGroup");
    Register<SCUpdateOperation>(classes, "SCUpdateOperation");
    Register<SCAttribute>(classes, "SCAttribute");
    Register<SCAttributeType>(classes, "SCAttributeType");
    return classes;
}

constexpr ObjectClasses kClasses = RegisterClasses();

} // namespace

// An id out of range gives null here, but the name "SCObject" from `ClassNameOf`.
std::unique_ptr<SCObject> SCObject::CreateObject(int typeId) {
    return IsTypeId(typeId) ? kClasses[typeId].create() : nullptr;
}

const char* SCObject::ClassNameOf(int typeId) {
    return IsTypeId(typeId) ? kClasses[typeId].name : "SCObject";
}

} // namespace ZanLib
