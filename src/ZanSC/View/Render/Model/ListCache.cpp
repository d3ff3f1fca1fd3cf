/*
 * Ties a display list to its shape through `drawCache`, and deletes the list with the cache.
 */
#include "ZanSC/View/Render/Model/ListCache.h"

#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

namespace ZanLib {

ListCache::~ListCache() {
    // Deleting a list needs a context, so it is skipped once the window is gone.
    if (list != 0 && theView && theView->windowCreated)
        glDeleteLists(list, 1);
}

// A draw cache of another type is replaced by a new ListCache.
ListCache& ListCache::Of(SCShape& shape) {
    if (auto* cache = dynamic_cast<ListCache*>(shape.drawCache.get()))
        return *cache;
    auto cache = std::make_unique<ListCache>();
    ListCache& result = *cache;
    shape.drawCache = std::move(cache);
    return result;
}

const ListCache* ListCache::Find(const SCShape& shape) {
    return dynamic_cast<const ListCache*>(shape.drawCache.get());
}

} // namespace ZanLib
