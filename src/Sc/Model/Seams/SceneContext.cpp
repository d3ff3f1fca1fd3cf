/*
 * Keeps the one SceneContext, constant-initialized and so ready before any constructor runs.
 */
#include "Sc/Model/Seams/SceneContext.h"

namespace ZanLib {

SceneContext& SceneContext::Current() {
    static constinit SceneContext context;
    return context;
}

} // namespace ZanLib
