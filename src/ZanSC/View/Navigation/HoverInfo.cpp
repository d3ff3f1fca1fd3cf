/*
 * Waits for the pointer to rest, then looks up what lies under it, highlights that object and
 * shows its text through the view host. Each move or button goes through `Cancel`, which drops the
 * timer, the text and the highlight together. The hovered object is kept in the view, and changes
 * made here go through `SetHovered`.
 */
#include "ZanSC/View/Navigation/HoverInfo.h"

#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"

namespace ZanLib {

namespace {

void MarkTypeDirty(View& view, const SCObject* object) {
    // Only types 0 to 31 have a bit in the mask: type 5 sets 0x20, while a null object sets none.
    const int type = object ? object->GetTypeId() : -1;
    if (type >= 0 && type < 32)
        view.dirtyObjectTypes |= 1u << type;
}

} // namespace

void HoverInfo::OnPointerMoved(int x, int y) {
    Cancel();
    m_timer = EventLoop::Current().StartTimer(kRestMilliseconds, EventLoop::Repeat::Once, [this, x, y] {
        // Dropping the handle inside its own callback is allowed.
        m_timer.reset();
        OnRest(x, y);
    });
}

bool HoverInfo::OnMouseButton(int /*button*/, bool /*pressed*/, int /*x*/, int /*y*/) {
    Cancel();
    return false;
}

void HoverInfo::Cancel() {
    m_timer.reset();
    if (m_shown) {
        m_shown = false;
        ViewHost::Current().ShowHoverText({});
    }
    // The highlight shows what the pointer rests on, as the text does.
    SetHovered(nullptr);
}

void HoverInfo::OnRest(int x, int y) {
    if (!m_view.initialized || m_view.mouseButtons != 0 || ViewHost::Current().IsBusy() ||
        (m_view.navigator && m_view.navigator->IsPicking()))
        return;
    Point3d point;
    SCObject* object = nullptr;
    int32_t material = kNoMaterial;
    const bool hit = m_view.OnHover(x, y, &point, &object, &material);
    SetHovered(hit && object && object->HasInfo() ? object : nullptr);
    if (!hit || !object || !m_view.map)
        return;
    const SCFile& model = *m_view.map;
    // An info index of 0 means that the object has no record; the text is then built with a null
    // `info`.
    const SCInfo* info = object->GetInfoIndex() ? model.Find<SCInfo>(object->GetInfoIndex()) : nullptr;
    const String text = GetObjectInformation(model, info, *object, material, m_view.position, point);
    if (text.View().empty())
        return;
    m_shown = true;
    ViewHost::Current().ShowHoverText(text.View());
}

void HoverInfo::SetHovered(SCObject* object) {
    // `Cancel` runs on every pointer move, so without this test each move would ask for a redraw.
    if (object == m_view.hoveredObject)
        return;
    MarkTypeDirty(m_view, m_view.hoveredObject);
    MarkTypeDirty(m_view, object);
    m_view.previousHoveredObject = m_view.hoveredObject;
    m_view.hoveredObject = object;
    m_view.PostRedisplay();
}

void HoverInfo::OnModelClosing() {
    // The objects are going: nothing of them is touched any more.
    m_view.ForgetHoveredObjects();
    // `Cancel` ends in `SetHovered`, which reads the type of the view's hovered object, so the
    // view has to forget that object first.
    Cancel();
}

} // namespace ZanLib
