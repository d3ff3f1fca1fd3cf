#pragma once

#include "Sc/Model/References.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ZanLib {

class SCFile;

/// While it lives, the model's objects name their materials as a file that leaves out the view's own materials
/// (`SCFile::AddViewMaterial`) has them: the materials after those move down, and a reference to one of them becomes
/// none. The destructor puts every reference back. Nothing may add or remove objects meanwhile.
class ViewMaterialsLeftOut {
public:
    explicit ViewMaterialsLeftOut(SCFile& model);
    ~ViewMaterialsLeftOut();
    ViewMaterialsLeftOut(const ViewMaterialsLeftOut&) = delete;
    ViewMaterialsLeftOut& operator=(const ViewMaterialsLeftOut&) = delete;

private:
    std::vector<std::pair<ObjectReference, uint32_t>> m_saved;
};

} // namespace ZanLib
