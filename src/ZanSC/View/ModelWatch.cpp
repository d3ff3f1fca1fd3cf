#include "ZanSC/View/ModelWatch.h"

#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

void View::PublishScene() const {
    SceneContext& scene = SceneContext::Current();
    scene.hasView = true;
    scene.windowCreated = windowCreated;
    scene.enabledGroups =
        currentViewport && !currentViewport->groupFlags.empty() ? &currentViewport->groupFlags : nullptr;
    scene.showBlocks = showBlocks;
    scene.showTexBoards = showTexBoards;
    scene.globalTransparency = globalTransparency;
    scene.position = position;
    scene.direction = direction;
    scene.groundHeight = groundHeight;
    scene.groundTexture = groundTexture;
}

void View::UseFirstViewport() {
    if (viewports.empty())
        return;
    currentViewport = &viewports.front();
    PublishScene();
}

void ModelWatch::OnCameraChanged() {
    m_view.PublishScene();
}

void ModelWatch::OnObjectAdded(SCObject& object) {
    // The object's own list is compiled when it is first drawn; the lists that gather its type and the boards must
    // take it in. An import adds thousands, so all wait for the next frame.
    m_view.texBoardsChanged = true;
    // Only objects of a real type are ever added.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    m_view.dirtyObjectTypes |= 1u << object.GetTypeId();
    m_view.PostRedisplay();
}

void ModelWatch::OnObjectRemoving(SCObject& object) {
    m_view.ForgetObject(&object);
}

void ModelWatch::OnModelClearing(SCFile& model) {
    MakeViewContextCurrent();
    m_view.selectedObjects.Clear();
    m_view.ForgetHoveredObjects();
    m_view.Notify(&ViewFeature::OnModelClosing);
    m_view.lods.Reset();
    if (m_view.modelPass)
        m_view.modelPass->meshBuffers.Release();
    // The model does not free its textures when it goes, and a new material may come at the old one's address.
    for (SCMaterial& material : model.Objects<SCMaterial>())
        material.FreeTexture();
    m_view.materials->lastApplied = nullptr;
    m_view.transparency->Reset();
    m_view.MarkAllChanged();
}

void ModelWatch::OnModelReplaced(SCFile&) {
    MakeViewContextCurrent();
    m_view.lods.Reset();
    m_view.MarkAllChanged();
}

void ModelWatch::OnRedrawNeeded() {
    m_view.Update(UpdateFlag::Geometry | UpdateFlag::KeepCamera);
}

void ModelWatch::OnShowInfo(SCObject& object, const SCInfo& info, std::uint32_t) {
    ViewHost::Current().ShowObjectInfo(object, info);
}

} // namespace ZanLib
