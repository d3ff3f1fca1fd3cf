/*
 * Keeps a set of object pointers in two lists, one in order of adding and one sorted by address,
 * which must change together.
 */
#include "ZanSC/View/State/Selection.h"

#include <algorithm>

namespace ZanLib {

bool ObjectSet::Add(SCObject* object) {
    const auto place = std::ranges::lower_bound(m_byAddress, object);
    if (place != m_byAddress.end() && *place == object)
        return false;
    // Inserting at the lower bound keeps the list sorted, as the binary search in `Contains`
    // needs.
    m_byAddress.insert(place, object);
    m_inOrder.push_back(object);
    return true;
}

bool ObjectSet::Remove(const SCObject* object) {
    if (!Contains(object))
        return false;
    std::erase(m_byAddress, object);
    std::erase(m_inOrder, object);
    return true;
}

void ObjectSet::Clear() {
    m_inOrder.clear();
    m_byAddress.clear();
}

bool ObjectSet::Contains(const SCObject* object) const {
    return std::ranges::binary_search(m_byAddress, object);
}

void Selection::ForgetObject(const SCObject* object) {
    selectedObjects.Remove(object);
    // A match on either pointer clears both, and `menuObject` too, whichever object it names.
    if (hoveredObject == object || previousHoveredObject == object)
        ForgetHoveredObjects();
    if (menuObject == object)
        menuObject = nullptr;
}

} // namespace ZanLib
