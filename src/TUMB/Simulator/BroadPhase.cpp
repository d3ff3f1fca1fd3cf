/*
 * Finds pairs of objects whose bounding boxes touch, by sweep and prune. An object has a begin and
 * an end item in each of three axis lists, and the items name it by its index in m_Objects. A
 * rebuild sorts the lists in full and sweeps the z list once; after that, InsertionSort2 looks
 * again only at pairs whose items pass each other. The pairs are kept on the objects, in
 * m_Overlaps and m_OverlappedBy, where collision, stacking and wake-up read them.
 */
#include "TUMB/Simulator.h"

namespace {

/// Sorts by insertion, taking values within `tolerance` to be in order, and reports each item that another passes.
template <class OnPass>
void SortByInsertion(TUMB_Simulator::SweepList& list, double tolerance, OnPass onPass) {
    TUMB_SweepItem* const items = list.begin();
    for (int i = 1; i < list.GetSize(); ++i) {
        const TUMB_SweepItem moving = items[i];
        // Only a predecessor beyond this key is passed: with a tolerance of 0.001, an item at
        // 1.000 stays behind one at 1.0005 but moves in front of one at 1.002.
        const double key = moving.m_dValue + tolerance;
        for (int slot = i; slot > 0 && items[slot - 1].m_dValue > key; --slot) {
            onPass(moving, items[slot - 1]);
            std::swap(items[slot], items[slot - 1]);
        }
    }
}

} // namespace

bool TUMB_Simulator::Box::Touches(const Box& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
}

TUMB_Simulator::Box TUMB_Simulator::BoxOf(int index) const {
    Box box;
    m_Objects[index]->GetBoundingBox(box.min, box.max);
    return box;
}

void TUMB_Simulator::AddObjectToSweepLists(TUMB_Object*, int index) {
    for (SweepList* list : SweepLists()) {
        list->Add({0, index, true});
        list->Add({0, index, false});
    }
}

void TUMB_Simulator::ReconstructSweepLists() {
    for (SweepList* list : SweepLists())
        list->ClearListWithoutDelete();
    for (int i = 0; i < m_Objects.GetSize(); ++i) {
        // Old entries have to go first, since the sweep in PrepareCollisionDetection does not
        // visit pairs that are apart in z.
        ForgetOverlaps(*m_Objects[i]);
        AddObjectToSweepLists(m_Objects[i], i);
    }
    PrepareCollisionDetection();
}

void TUMB_Simulator::PrepareCollisionDetection() {
    // The order is fixed: sorting needs current values, and the overlap sweep needs both the boxes
    // stored here and a sorted z list.
    UpdateSweepValues();
    for (SweepList* list : SweepLists())
        FastQuickSort(*list);
    InitializeObjectOverlapStatus();
    for (TUMB_Object* object : m_Objects)
        object->m_dStackMass = object->GetMass();
}

void TUMB_Simulator::UpdateSweepValues() {
    // An object may have gone without the lists being rebuilt; its items then get an empty box.
    m_boxes.assign(std::max(m_Objects.GetSize(), m_SweepZ.GetSize() / 2), Box{});
    for (int i = 0; i < m_Objects.GetSize(); ++i)
        m_boxes[i] = BoxOf(i);

    const auto update = [this](SweepList& list, double BVector::*axis) {
        for (TUMB_SweepItem& item : list) {
            const Box& box = m_boxes[item.m_nObject];
            item.m_dValue = (item.m_bBegin ? box.min : box.max).*axis;
        }
    };
    update(m_SweepX, &BVector::x);
    update(m_SweepY, &BVector::y);
    update(m_SweepZ, &BVector::z);
}

void TUMB_Simulator::InitializeObjectOverlapStatus() {
    // On level ground all objects overlap in z, so a pair whose boxes are apart has to be cheap.
    const bool nothingToForget = std::all_of(m_Objects.begin(), m_Objects.end(), [](const TUMB_Object* object) {
        return object->m_Overlaps.GetSize() == 0;
    });
    // Holds the objects whose begin has been met but not their end, so a new one is compared only
    // with those.
    TUMB_List<int> open(m_Objects.GetSize(), false, 1);
    for (const TUMB_SweepItem& item : m_SweepZ) {
        const int index = item.m_nObject;
        if (!item.m_bBegin) {
            open.Remove(index);
            continue;
        }
        const Box box = m_boxes[index];
        for (const int other : open) {
            const bool overlap = box.Touches(m_boxes[other]);
            if ((overlap || !nothingToForget) && (m_Objects[index]->IsDynamic() || m_Objects[other]->IsDynamic()))
                SetOverlap(index, other, overlap);
        }
        open.Add(index);
    }
}

// Measures both boxes afresh on all axes, since a pass on one axis alone does not tell whether a
// pair has met or parted.
void TUMB_Simulator::UpdateObjectOverlapStatus(int first, int second) {
    // The two ends of a flat box can lie in either order, and pass each other when it grows.
    if (first != second)
        SetOverlap(first, second, BoxOf(first).Touches(BoxOf(second)));
}

// Files a pair under one owner: the object with the lower index lists the other in m_Overlaps, and
// the higher one points back in m_OverlappedBy. For 5 and 2, object 2 owns the pair whatever the
// argument order.
void TUMB_Simulator::SetOverlap(int first, int second, bool overlap) {
    TUMB_Object* const lower = m_Objects[std::min(first, second)];
    TUMB_Object* const higher = m_Objects[std::max(first, second)];
    if (overlap) {
        lower->m_Overlaps.AddUnique({higher});
        higher->m_OverlappedBy.AddUnique(lower);
    } else {
        lower->m_Overlaps.Remove({higher});
        higher->m_OverlappedBy.Remove(lower);
    }
}

void TUMB_Simulator::ForgetOverlaps(TUMB_Object& object) {
    object.m_Overlaps.ClearListWithoutDelete();
    object.m_OverlappedBy.ClearListWithoutDelete();
}

bool TUMB_Simulator::ObjectsOverlap(TUMB_Object* a, TUMB_Object* b) const {
    BVector centerA, centerB;
    double radiusA = 0, radiusB = 0;
    a->GetBoundingSphere(centerA, radiusA);
    b->GetBoundingSphere(centerB, radiusB);
    return (centerB - centerA).Length2() < (radiusA + radiusB) * (radiusA + radiusB);
}

void TUMB_Simulator::InsertionSort(SweepList& list) {
    SortByInsertion(list, 0, [](const TUMB_SweepItem&, const TUMB_SweepItem&) {});
}

void TUMB_Simulator::InsertionSort2(SweepList& list) {
    constexpr double kTolerance = 0.001;
    SortByInsertion(list, kTolerance, [this](const TUMB_SweepItem& moving, const TUMB_SweepItem& passed) {
        UpdateObjectOverlapStatus(moving.m_nObject, passed.m_nObject);
    });
}

// QuickSort leaves spans of up to five items unsorted, and the insertion pass puts those right
// with few moves.
void TUMB_Simulator::FastQuickSort(SweepList& list) {
    QuickSort(list, 0, list.GetSize() - 1);
    InsertionSort(list);
}

// The order of equal items decides the order of the pairs and so of the impulses. No library sort would keep it.
void TUMB_Simulator::QuickSort(SweepList& list, int low, int high) {
    constexpr int kLongestUnsortedSpan = 4;
    if (high - low <= kLongestUnsortedSpan)
        return;

    const auto value = [&list](int index) { return list[index].m_dValue; };
    const int middle = (low + high) / 2;
    // Puts three samples in order: 5, 3, 1 becomes 3, 5, 1, then 1, 5, 3, then 1, 3, 5. The median
    // ends up in the middle.
    for (const auto& [first, second] : {std::pair(low, middle), {low, high}, {middle, high}}) {
        if (value(first) > value(second))
            QSswap(list, first, second);
    }

    // The pivot waits at high - 1. There it stops the upward scan, as the value at low stops the
    // downward one, so neither needs a bounds check.
    QSswap(list, middle, high - 1);
    const double pivot = value(high - 1);
    int up = low;
    int down = high - 1;
    while (true) {
        do
            ++up;
        while (value(up) < pivot);
        do
            --down;
        while (value(down) > pivot);
        if (down < up)
            break;
        QSswap(list, up, down);
    }
    QSswap(list, up, high - 1);

    QuickSort(list, low, down);
    QuickSort(list, up + 1, high);
}

void TUMB_Simulator::QSswap(SweepList& list, int first, int second) {
    std::swap(list[first], list[second]);
}
