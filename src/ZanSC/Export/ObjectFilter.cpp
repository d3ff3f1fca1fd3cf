/*
 * Answers whether something belongs in an export: AcceptObjectType for a whole type, AcceptObject
 * for one object, AcceptTriangle for a single triangle. The first two settle support types at once
 * by includeSupportObjects, so neither the hidden flag, the groups nor the area can drop them. The
 * model is kept as a pointer and must outlive the filter.
 */
#include "ZanSC/Export/ObjectFilter.h"

#include "GeomStructs/Surface.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>

namespace ZanLib {

namespace {

bool Holds(const Array<uint32_t>& values, uint32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

ObjectFilter::ObjectFilter(const SCFile* model, bool includeSupportObjects, const Array<uint32_t>& groups,
                           const Array<uint32_t>& types, const PolyLine& area)
    : model(model), groups(groups), types(types), area(area), includeSupportObjects(includeSupportObjects) {
    // The tests of place take a ring whose last point repeats the first.
    if (this->area.Amount() >= 3 && !(this->area[0] == this->area.Last()))
        this->area.Append(Point3d(this->area[0]));
}

bool ObjectFilter::IsSupportType(int typeId) {
    switch (typeId) {
    case TypeId::Point:
    case TypeId::Material:
    case TypeId::Texture:
    case TypeId::Info:
    case TypeId::Metadata:
    case TypeId::Group:
    case TypeId::Attribute:
    case TypeId::AttributeType: return true;
    default: return false;
    }
}

bool ObjectFilter::AcceptObjectType(int typeId) const {
    if (IsSupportType(typeId))
        return includeSupportObjects;
    // IsTypeId has to come before the lookup, since typeId indexes the model's blocks directly.
    if (selectsNothing || !IsTypeId(typeId) || model->blocks[typeId].Amount() == 0)
        return false;
    return types.IsEmpty() || Holds(types, uint32_t(typeId));
}

bool ObjectFilter::AcceptObject(SCObject& object) const {
    if (IsSupportType(object.GetTypeId()))
        return includeSupportObjects;
    if (selectsNothing || object.hidden || (visibleOnly && !object.IsVisible(*model)))
        return false;
    if (!groups.IsEmpty() && !Holds(groups, object.groupId))
        return false;
    if (area.IsEmpty())
        return true;
    // Only the box is compared, so an object whose box reaches into the area is taken even if its
    // own shape stays outside.
    const BoundingBox box = object.GetBounds(*model);
    return area.ClassifyBox2D(box) != Containment::Outside;
}

bool ObjectFilter::AcceptTriangle(const Triangle& triangle, const Surface& surface) const {
    if (area.IsEmpty())
        return true;
    return triangle.ClassifyByPolygon(area, surface, true) != Containment::Outside;
}

} // namespace ZanLib
