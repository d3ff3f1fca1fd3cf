#pragma once

#include <cstdint>
#include <functional>

namespace ZanLib {

class SCFile;
class SCInfo;
class SCObject;

/// Hears, for as long as it lives, what happens to the current model. Whoever keeps pointers to its objects or data
/// that belongs with it, such as a selection, clashes or areas, is one. Main thread only.
class ModelObserver {
public:
    ModelObserver();
    virtual ~ModelObserver();
    ModelObserver(const ModelObserver&) = delete;
    ModelObserver& operator=(const ModelObserver&) = delete;

    /// Calls `event` with each observer, the oldest first. Observers may come and go meanwhile.
    static void Notify(const std::function<void(ModelObserver&)>& event);

    /// A single object has been put into the model. Loading and merging tell `OnModelReplaced` instead.
    virtual void OnObjectAdded(SCObject&) {}
    /// The object is about to be deleted.
    virtual void OnObjectRemoving(SCObject&) {}

    /// All objects are about to go.
    virtual void OnModelClearing(SCFile&) {}
    /// A file has been loaded or merged into the model.
    virtual void OnModelReplaced(SCFile&) {}

    /// Only the look of objects has changed.
    virtual void OnRedrawNeeded() {}

    /// The user has asked about the object.
    virtual void OnShowInfo(SCObject&, const SCInfo&, uint32_t /*flags*/) {}
};

} // namespace ZanLib
