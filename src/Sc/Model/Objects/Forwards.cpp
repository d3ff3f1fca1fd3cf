// The operations that higher rooms carry out for the objects.

#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/Seams/ObjectRenderer.h"
#include "Sc/Model/Seams/VrmlWriter.h"

namespace ZanLib {

// Drawing goes through `ObjectRenderer`, so the objects need no knowledge of how it is done. The
// class of the object picks the function, and the renderer's result is passed back unchanged. The
// other `Draw` functions work the same way, so a new kind of object needs its own function in the
// renderer.
uint32_t SCPoint::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawPoint(*this, model);
}

uint32_t SCTriangle::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawTriangle(*this, model);
}

uint32_t SCBuilding::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawBuilding(*this, model);
}

uint32_t SCForest::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawForest(*this, model);
}

uint32_t SCTree::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawTree(*this, model);
}

uint32_t SCTexBoard::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawTexBoard(*this, model);
}

uint32_t SCFence::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawFence(*this, model);
}

uint32_t SCPipe::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawPipe(*this, model);
}

uint32_t SCText::Draw(SCFile& model, ObjectRenderer& renderer) {
    return renderer.DrawText(*this, model);
}

// Unlike `Draw`, this hands over no model and reports nothing back, so the renderer has to manage
// with the object alone and whatever it holds itself.
void SCTriangle::DrawOnTop(ObjectRenderer& renderer) {
    renderer.DrawTriangleOnTop(*this);
}

void SCTexBoard::DrawOnTop(ObjectRenderer& renderer) {
    renderer.DrawTexBoardOnTop(*this);
}

// Export follows the pattern of `Draw`, with `VrmlWriter` in the renderer's place. `index` is
// handed on without being looked at here, so its meaning is a matter between the caller and the
// writer, and the writer's result goes back to the caller as it is.
uint32_t SCMaterial::WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) {
    return writer.WriteMaterial(*this, model, index);
}

uint32_t SCBuilding::WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) {
    return writer.WriteBuilding(*this, model, index);
}

uint32_t SCTexBoard::WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) {
    return writer.WriteTexBoard(*this, model, index);
}

uint32_t SCFence::WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) {
    return writer.WriteFence(*this, model, index);
}

uint32_t SCPipe::WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) {
    return writer.WritePipe(*this, model, index);
}

uint32_t SCMesh::WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) {
    return writer.WriteMesh(*this, model, index);
}

} // namespace ZanLib
