/*
 * Makes a view's ground anew with a given number of squares, or refills the squares it has, and
 * marks the boards as changed, since either may move the ground.
 */
#include "ZanSC/View/Render/Ground/LODs.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

void View::CreateGroundSquares(int count) {
    MakeViewContextCurrent();
    lods.Reset();
    lods.Create(*this, std::max(count, 1));
    groundChanged = texBoardsChanged = true;
}

void View::RebuildGroundBuffers() {
    if (!lods)
        return CreateGroundSquares(ConfiguredGroundSquares());
    MakeViewContextCurrent();
    if (windowCreated)
        lods->BuildVertexBuffer(true);
    texBoardsChanged = true;
}

} // namespace ZanLib
