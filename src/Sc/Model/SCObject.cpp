/*
 * Gives the model objects their shared default behaviour. The plan and space tests reduce an
 * object to the box from its virtual GetBounds, so a class that overrides only that gets coarse
 * but working answers. Group visibility is looked up in the model passed in, while information
 * records and group highlighting come from the current model, so asking about an object of another
 * model would match its indices against the wrong blocks.
 */
#include "Sc/Model/SCObject.h"

#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"
#include "Sc/Model/Seams/ObjectRenderer.h"

#include <cinttypes>

namespace ZanLib {
namespace {

/// Null when the object has no record of its own in the current model.
const SCInfo* InfoOf(const SCObject& object) {
    const SCFile* model = SCFile::Current();
    return model && object.GetInfoIndex() != 0 ? model->Find<SCInfo>(object.GetInfoIndex()) : nullptr;
}

} // namespace

bool SCObject::IsGroupShown(const SCFile& model) const {
    const SCGroup* group = model.Find<SCGroup>(groupId);
    return !group || group->IsShown();
}

bool SCObject::IntersectsBox2D(const BoundingBox& box, const SCFile& model) {
    return GetBounds(model).Intersects2D(box);
}

bool SCObject::IntersectsBox(const BoundingBox& box, const SCFile& model) {
    return GetBounds(model).Intersects(box);
}

Containment SCObject::ClassifyInArea(const PolyLine& area, const SCFile& model) {
    const BoundingBox box = GetBounds(model);
    // An unset box has no place in plan, so an object without geometry counts as outside every
    // area.
    return box.IsSet() ? area.ClassifyBox2D(box) : Containment::Outside;
}

String SCObject::GetDescription(const SCFile*) const {
    const std::string_view name = GetClassName();
    // Cutting only from the front keeps the terminating null that %s needs: "SCMesh" becomes
    // "Mesh".
    return String::Formatted("%s (0x%016" PRIXPTR ")", name.substr(name.starts_with("SC") ? 2 : 0).data(),
                             reinterpret_cast<uintptr_t>(this));
}

bool SCObject::HasInfo() const {
    const SCInfo* info = InfoOf(*this);
    return info && !(info->text.IsEmpty() && info->url.IsEmpty() && info->attributes.empty());
}

bool SCObject::HasInfoURL() const {
    const SCInfo* info = InfoOf(*this);
    return info && !info->url.IsEmpty();
}

void SCObject::ShowInfo(uint32_t flags) {
    // A new object takes the current source file, and this one outlives that record, so the
    // pointer is cleared.
    static const SCInfo kEmpty = [] {
        SCInfo empty;
        empty.sourceFile = nullptr;
        return empty;
    }();
    const SCInfo* info = SCFile::Default().Find<SCInfo>(GetInfoIndex());
    ModelObserver::Notify([&](ModelObserver& observer) { observer.OnShowInfo(*this, info ? *info : kEmpty, flags); });
}

bool SCObject::IsHighlighted(const ObjectRenderer& renderer) const {
    if (highlighted || renderer.IsMarked(*this))
        return true;
    // Group 0 is skipped, so highlighting the default group does not light up its objects.
    const SCGroup* group = groupId != 0 ? SCFile::Default().Find<SCGroup>(groupId) : nullptr;
    return group && group->IsHighlighted();
}

void SCObject::BeginHighlight(ObjectRenderer& renderer) const {
    if (IsHighlighted(renderer))
        renderer.BeginHighlight(*this);
}

// Highlighting is not tested again, so the renderer must accept an end whose begin was skipped.
void SCObject::EndHighlight(ObjectRenderer& renderer) const {
    renderer.EndHighlight();
}

} // namespace ZanLib
