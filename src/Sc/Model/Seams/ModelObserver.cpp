#include "Sc/Model/Seams/ModelObserver.h"

#include <algorithm>
#include <vector>

namespace ZanLib {
namespace {

// Never destroyed: an observer that lives until the program's exit, such as the vehicle engine, still leaves the list
// after every other static has gone.
std::vector<ModelObserver*>& Observers() {
    static auto* observers = new std::vector<ModelObserver*>;
    return *observers;
}

} // namespace

ModelObserver::ModelObserver() {
    Observers().push_back(this);
}

ModelObserver::~ModelObserver() {
    std::erase(Observers(), this);
}

void ModelObserver::Notify(const std::function<void(ModelObserver&)>& event) {
    for (ModelObserver* observer : std::vector(Observers()))
        if (std::ranges::find(Observers(), observer) != Observers().end())
            event(*observer);
}

} // namespace ZanLib
