#include "Sc/Model/Seams/ModelObserver.h"

#include <algorithm>
#include <vector>

namespace ZanLib {
namespace {

std::vector<ModelObserver*>& Observers() {
    static std::vector<ModelObserver*> observers;
    return observers;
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
