#pragma once

#include <vector>

namespace ZanLib {

class SCObject;

/// Objects of the model, each once.
class ObjectSet {
public:
    /// False if it was there already.
    bool Add(SCObject* object);
    /// False if it was not there.
    bool Remove(const SCObject* object);
    void Clear();

    /// A binary search, fit to be called for each object that is drawn.
    [[nodiscard]] bool Contains(const SCObject* object) const;
    [[nodiscard]] bool IsEmpty() const { return m_inOrder.empty(); }

    /// In the order of adding.
    [[nodiscard]] const std::vector<SCObject*>& Objects() const { return m_inOrder; }

private:
    std::vector<SCObject*> m_inOrder;
    std::vector<const SCObject*> m_byAddress;
};

/// What the object information tool marks: with `MarkRecords`, every object that has an information record is drawn
/// highlighted, so that the user sees what there is to click.
enum class InfoMode { Off = 0, MarkRecords = 2 };

/// The objects that are drawn highlighted. None is owned; the view forgets those that leave the model.
struct Selection {
    ObjectSet selectedObjects;
    /// While off, the selected objects are drawn as they are, and an object marked otherwise is highlighted only in
    /// the colour of its group.
    bool highlightSelection = true;
    SCObject* hoveredObject = nullptr;
    SCObject* previousHoveredObject = nullptr;
    InfoMode infoMode = InfoMode::Off;
    /// The object whose pop-up menu is open.
    const SCObject* menuObject = nullptr;

    void ForgetHoveredObjects() {
        hoveredObject = previousHoveredObject = nullptr;
        menuObject = nullptr;
    }
    void ForgetObject(const SCObject* object);
};

} // namespace ZanLib
