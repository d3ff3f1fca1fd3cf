#include "Sc/Model/Objects/SCTree.h"

namespace ZanLib {

int32_t SCTree::GetMaterialIndex() const {
    switch (material) {
    case 1: return 0;
    case 3:
    case 8: return 3;
    case 12: return 12;
    default: return 1;
    }
}

} // namespace ZanLib
