#include "Audio/SoundEffects.h"
#include "Config/FolderLists.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/SourceFiles.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GpuProfile.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

View* theView = nullptr;

namespace {

/// After the model is cleared the camera stays within this share of the horizon's distance.
constexpr double kWithinEmptyHorizon = 0.9;

/// The switches that concern the view. They act on the default model, which the view shows.
void ReadViewArguments(const Array<String>& arguments) {
    for (const String& argument : arguments) {
        if (argument.Equals("/whole_model_visible", Case::Ignore)) {
            for (SCGroup& group : SCFile::Default().Objects<SCGroup>())
                group.SetVisible(true);
        } else if (const std::optional<std::string> folders = TextureFoldersOfSwitch(argument.View())) {
            Settings().SetValue("paths.textures", *folders);
            Settings().RebuildSearchPaths();
            DebugLogWrite("Added texture path: '%s'\n", folders->c_str());
        }
    }
}

/// Once a run, before the window: on failure the user may choose never to hear of it again.
void ApplyGraphicsProfile() {
    std::vector<std::string_view> arguments;
    for (const String& argument : Settings().programArguments)
        arguments.push_back(argument.View());
    std::string error;
    if (!ApplyGpuProfile(nullptr, error, arguments))
        MessageBoxOnce(BoxStyle::IconExclamation, GetRegistryBase(),
                       "SaveCurrentProgramSettingsToUseHighPerformanceVideoCard", Tr("Error"), "%s%s", Tr("Error: "),
                       error.c_str());
}

void Start(View& view) {
    view.Notify(&ViewFeature::OnStarted);
    ViewHost::Current().RebuildMenus();
    ViewHost::Current().EnableModelCommands();
    view.frameStatistics->Reset();
}

} // namespace

View::View(bool startGL, int groundSquares, Callback afterInit) : map(&SCFile::Default()) {
    theView = this;
    PublishScene();
    CreateMembers();
    ApplyToViewer(Settings(), false);
    if (startGL && !IsBatchMode())
        InitGL(afterInit);
    CreateGroundSquares(std::max(groundSquares, 1));

    Progress::Main().SetTotalProgress(75);
    ApplyToViewer(Settings(), false);
    Progress::Main().SetTotalProgress(100);
    Progress::Main().Hide();

    ViewHost::Current().RefreshMenuState();
    PushViewpointHistory();
    MarkAllChanged();
    initialized = true;
    if (fullScreen)
        Update(UpdateFlag::FullScreen);
}

View::~View() {
    initialized = false;
    MakeViewContextCurrent();
    SCSourceFileList::Default().Clear();
    SCFile::DestroyDefault();
    map = nullptr;
    if (windowCreated)
        ViewHost::Current().UndockRenderWindow();
    while (!m_ownedFeatures.empty())
        m_ownedFeatures.pop_back();
    SceneContext::Current() = {};
}

void DestroyView() {
    if (!View::IsReady())
        return;
    // Members still reach the view and its window through `theView` while they are destroyed.
    delete theView;
    theView = nullptr;
}

bool View::IsReady() {
    return theView && theView->initialized;
}

View* View::Create(bool startGL, Callback afterInit, std::string_view commandLine) {
    if (!theView) {
        auto* view = new View(startGL, ConfiguredGroundSquares(), afterInit);
        ReadViewArguments(String(commandLine).Split(" ", EmptyPieces::Drop, '"'));
        Start(*view);
        ViewHost::Current().PlaySettingsPath();
    }
    theView->ReplaceModel();
    DebugLogWrite("Created view: %zx %u\n", reinterpret_cast<std::size_t>(theView->map),
                  theView->map->Count<SCGroup>());
    return theView;
}

void View::StartUp(int groundSquares, Callback afterInit) {
    static bool profileApplied = false;
    if (!std::exchange(profileApplied, true))
        ApplyGraphicsProfile();
    // The model is loaded by now, and the window loads its textures.
    if (!theView)
        ReadViewArguments(Settings().programArguments);
    View& view = theView ? *theView : *new View(true, groundSquares, afterInit);
    Start(view);
    view.Update();
    ViewHost::Current().FinishStart();
}

void View::ClearModel() {
    SCSourceFileList::Default().Clear();
    ReplaceModel();
    Update(UpdateFlag::Textures);
    // The empty model's horizon may be far nearer than the old one's; from beyond it the sky would be seen from
    // outside.
    RefreshCameraPosition(kWithinEmptyHorizon);
}

void View::ReplaceModel() {
    SCFile::DestroyDefault();
    map = &SCFile::Default();
    map->EnsureDefaultGroup();
    groundTexture = skyTexture = -1;
    dirtyObjectTypes = 0;
    RebuildGroundSquares();
}

void View::RebuildGroundSquares() {
    MakeViewContextCurrent();
    CreateGroundSquares(ConfiguredGroundSquares());
    Update(UpdateFlag::KeepCamera | UpdateFlag::Model);
}

void View::RestartSoundEffects(bool readConfigurationAgain) {
    if (!soundEffects)
        soundEffects.Create();
    soundEffects->SetModelOrigin(map->header.origin);
    soundEffects->Init(true, readConfigurationAgain);
    // Outside the car the engine would sound until the next frame stops it.
    if (IsDriving())
        soundEffects->StartEngine();
}

SoundEffects* View::AudibleSound() const {
    return enableSound ? soundEffects.Get() : nullptr;
}

int View::FindMaterialByName(const SCFile& model, std::string_view name) {
    const std::int32_t index = model.FindMaterialByName(name);
    return index == kNoMaterial ? -1 : index;
}

} // namespace ZanLib
