/*
 * Saves the view's camera as a path file with a single point and reads such a camera back.
 * `GetLastSessionFileName` picks the place, beside the model or in the temporary folder, and an
 * empty name means that nothing is saved. The window placement and display switches travel in the
 * file's comment, which `ReadLastSessionCamera` does not look at.
 */
#include "ZanSC/View/Navigation/LastSession.h"

#include "Config/Settings.h"
#include "General/RunMode.h"
#include "Platform/Folders.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/Path.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"

#include <filesystem>
#include <unistd.h>

namespace ZanLib {

namespace {

constexpr std::string_view kSuffix = ".last.location";

/// A name for the temporary folder that no two models' paths share easily and that holds no folder separator.
std::string FlatName(std::string_view path) {
    // For example, "/m/a.sc" becomes "_m_a.sc". Different paths can still meet, as "a/b" and "a_b"
    // do.
    std::string name;
    for (const char c : path)
        name += (c == '/' || c == '\\' || c == ':') ? '_' : c;
    return name;
}

bool CanWriteBeside(const std::filesystem::path& file) {
    std::error_code error;
    // An existing file is judged by its own permission; a new one needs a writable folder, which
    // is the current one when the path names none.
    if (std::filesystem::exists(file, error))
        return access(file.c_str(), W_OK) == 0;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return access(folder.c_str(), W_OK) == 0;
}

} // namespace

std::string GetLastSessionFileName() {
    const std::string& model = RunMode::Current().modelPath;
    if (model.empty() || model == "new")
        return {};
    // A model path with "://" in it has no local folder to write beside, so it goes straight to
    // the temporary folder.
    const bool remote = model.find("://") != std::string::npos;
    const std::string beside = model + std::string(kSuffix);
    if (!remote && CanWriteBeside(beside))
        return beside;
    return (std::filesystem::path(GetTemporaryFolder()) / (FlatName(model) + std::string(kSuffix))).string();
}

std::optional<ZanSCConfiguration::LastCamera> ReadLastSessionCamera(std::string_view path) {
    Path session;
    // The test for no points also protects the index below, as `Amount() - 1` needs at least one
    // point.
    if (!session.Load(path, std::nullopt) || session.Amount() == 0)
        return std::nullopt;
    const CameraPose pose = session.PoseOf(session.Amount() - 1);
    return ZanSCConfiguration::LastCamera{pose.location, pose.direction};
}

// Written when the camera comes to rest and at the exit, never in every frame.
void View::SaveLastSessionViewpoint() {
    if (!Settings().IsFeatureEnabled("control.remember_last_session_viewpoint"))
        return;
    const std::string name = GetLastSessionFileName();
    if (name.empty())
        return;
    Path session(false);
    session.AddPoint(position, direction, 0);
    const WindowPlacement place = ViewHost::Current().GetWindowPlacement();
    // Each setting goes on a line of its own that starts with a semicolon, and the switches are
    // cast to int to match `%i`.
    session.comment = String::Formatted(
        "\n; window position = %i %i %i %i\n; wireframe %i\n; showTextures %i\n; showHorizon %i\n; showBlocks %i\n"
        "; showTexBoards %i\n; followGround %i\n; navigationMode %i\n; legacyScapelorNavigation %i\n",
        place.x, place.y, place.width, place.height, int(wireframe), int(showTextures), int(showHorizon),
        int(showBlocks), int(showTexBoards), int(followGround), int(navigationMode), int(alternativeNavigation));
    session.Write(name, std::nullopt);
}

} // namespace ZanLib
