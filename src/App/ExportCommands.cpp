/*
 * Exports the view's model, either as a VRML document in one go or through a geometry dialog that
 * stays open across picks in the view. The VRML command asks for the path and the options, gathers
 * camera, light and ground squares into a scene, writes it, and then copies the textures. The
 * geometry command returns at once; its dialog and the context that the dialog refers to are kept
 * in static variables, and picked lines reach the dialog through callbacks. Neither export starts
 * without a ready view.
 */
#include "App/ExportCommands.h"

#include "App/PackageCommands.h"
#include "Config/Settings.h"
#include "GUI/Tools/ExportGeometryDialog.h"
#include "GUI/Tools/VrmlOutputDialog.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Zan/Exceptions.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/Vrml.h"
#include "ZanSC/Package/ViewerPackage.h"
#include "ZanSC/View/Render/Ground/LODs.h"
#include "ZanSC/View/View.h"

#include <QApplication>
#include <QPointer>

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <numbers>
#include <unordered_map>

namespace ZanLib {

namespace {

/// Has the user draw a line in the view and gives its points in model coordinates, or none after a cancel.
void PickLine(std::function<void(std::vector<Point3d>)> done) {
    // `done` is called here too, with no points, so that a caller that waits for the answer gets
    // one.
    if (!View::IsReady())
        return done({});
    // Line points are relative to the model's origin: with an origin of (1000, 2000, 0) the point
    // (5, 5, 1) becomes (1005, 2005, 1). The origin is copied, so the callback does not need the
    // model later.
    const Point3d origin = theView->map->header.origin;
    theView->StartPick(1, [origin, done = std::move(done)](const PolyLine& line, bool cancelled) {
        std::vector<Point3d> points;
        if (!cancelled)
            for (uint32_t i = 0; i < line.Amount(); ++i)
                points.push_back(line[i] + origin);
        done(points);
    });
}

/// The view's ground squares as indices into the model's triangle block, or squares of 100 m without them.
std::vector<std::vector<VrmlGroundSquare>> GroundSquaresOf(const View& view, const SCFile& model) {
    if (!view.lods)
        return MakeGroundSquares(model, 100);
    // The squares hold the triangles themselves; the document names them by their places in the block.
    const auto triangles = model.Objects<SCTriangle>();
    // Maps each triangle's address to its index, so that the many lookups below need no search
    // through the block. The addresses hold only while the block stays where it is.
    std::unordered_map<const SCTriangle*, uint32_t> places;
    places.reserve(triangles.size());
    for (uint32_t i = 0; i < triangles.size(); ++i)
        places.emplace(&triangles[i], i);
    const int side = view.lods->SquaresPerSide();
    // Indexed by row first and then by column, whereas `Square` takes the column first.
    std::vector<std::vector<VrmlGroundSquare>> rows(side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            VrmlGroundSquare square;
            for (const auto& group : view.lods->Square(column, row).groups) {
                // Added for an empty group too, so that the place in `trianglesByGroup` stays the
                // group's place in the square. Triangles that are not in the block are left out.
                std::vector<uint32_t>& indices = square.trianglesByGroup.emplace_back();
                for (const SCTriangle* triangle : group)
                    if (const auto place = places.find(triangle); place != places.end())
                        indices.push_back(place->second);
            }
            rows[row].push_back(std::move(square));
        }
    return rows;
}

VrmlScene SceneOf(const View& view, const SCFile& model) {
    VrmlScene scene;
    scene.cameraPosition = view.position;
    scene.viewDirection = view.direction;
    const double upright = view.GetFieldOfView(view.currentViewport);
    if (upright > 0 && upright < std::numbers::pi && view.width > 0 && view.height > 0) {
        // VRML's field of view applies to the smaller side of the window. An upright angle of 60
        // degrees at 800 x 600 gives about 75 across, so 60 is kept; at 600 x 800 it gives about
        // 47, which is taken. Angles or sizes out of range leave the scene's default.
        const double across = 2 * std::atan(std::tan(upright / 2) * view.width / view.height);
        scene.fieldOfView = std::min(upright, across);
    }
    scene.lightPosition = view.lightPosition;
    const auto rgb = [](const Rgba& colour) { return std::array<float, 3>{colour[0], colour[1], colour[2]}; };
    scene.globalAmbient = rgb(view.globalAmbient);
    scene.lightAmbient = rgb(view.ambient);
    scene.lightDiffuse = rgb(view.diffuse);
    scene.groundRows = GroundSquaresOf(view, model);
    return scene;
}

/// Where the texture copies of a VRML document go, so that its relative URLs find them.
std::string VrmlTextureFolder(const std::string& documentPath, const std::string& urlPrefix) {
    // "/out/site.wrl" with the prefix "tex/" gives "/out/tex/". An absolute prefix replaces the
    // document's folder altogether.
    const std::filesystem::path folder = std::filesystem::path(documentPath).parent_path();
    return (folder / urlPrefix).lexically_normal().string();
}

} // namespace

void ExportVrmlCommand() {
    if (!View::IsReady())
        return;
    FileQuestion question;
    question.purpose = FileQuestion::Purpose::Save;
    question.title = Tr("Export VRML");
    question.filter = Tr("VRML 97 (*.wrl)|*.wrl|Compressed VRML 97 (*.wrz)|*.wrz||");
    std::string path = AskForFile(question);
    if (path.empty())
        return;
    // "site" becomes "site.wrl", while "site.wrz" keeps its ending and with it the choice of
    // compression.
    if (std::filesystem::path(path).extension().empty())
        path += ".wrl";

    VrmlOutputDialog dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    VrmlOutputOptions& options = dialog.Options();
    SCFile& model = *theView->map;
    String error;
    bool written = false;
    {
        // Ends with this block, so the progress display is over before the message box or the
        // copying of textures below.
        const ProgressScope progress;
        try {
            written = ExportVrmlToFile(model, path, SceneOf(*theView, model), options, &error);
        } catch (const ZanExpBase& exception) {
            // These exceptions show their own message, so the command ends here without a second
            // box.
            exception.ShowMessage();
            return;
        } catch (const std::exception& exception) {
            // `written` is still false, so this text reaches the message box below.
            error = String(exception.what());
        }
    }
    if (!written) {
        // An empty reason means that the user cancelled.
        if (!error.IsEmpty())
            TitledMessageBox(error.View(), Tr("Export VRML"), BoxStyle::Ok | BoxStyle::IconError);
        return;
    }
    // Reached only once the document has been written; a failed or cancelled export copies no
    // textures.
    if (options.copyTextures)
        CopyVrmlTextures(CurrentPackageSources(false), VrmlTextureFolder(path, options.textureUrlPrefix), true,
                         options.textureExtension);
}

void ExportGeometryCommand() {
    // One dialog at a time; while it is hidden for a pick the command cancels the pick, which brings it back.
    static QPointer<ExportGeometryDialog> s_dialog;
    // The dialog gets a reference to this and outlives the command, so the context must not be a
    // local. It is replaced only when no dialog is left.
    static std::unique_ptr<ExportContext> s_context;
    if (s_dialog) {
        // If a pick was ended, its callback answers the dialog; with no pick to end, the dialog is
        // simply shown again.
        if (!s_dialog->isVisible() && View::IsReady() && theView->FinishPick())
            return;
        s_dialog->show();
        s_dialog->raise();
        return;
    }
    if (!View::IsReady())
        return;
    s_context = std::make_unique<ExportContext>(
        MakeExportContext(*theView->map, Settings(), RunMode::Current().modelPath, "sc-viewer"));
    s_context->useFirstViewport = [] {
        if (View::IsReady())
            theView->UseFirstViewport();
    };
    ExportGeometryPicks picks;
    picks.pickArea = PickLine;
    // The view picks lines only: the origin is the first point of one.
    picks.pickPoint = PickLine;
    s_dialog = new ExportGeometryDialog(*s_context, std::move(picks), QApplication::activeWindow());
    // Closing deletes the dialog and so empties `s_dialog`, and the next command starts afresh.
    // Hiding it for a pick does not delete it.
    s_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Must come before `show`. With `show` instead of `exec` the command returns, and the dialog
    // can hide for a pick and come back.
    s_dialog->setModal(true);
    s_dialog->show();
}

} // namespace ZanLib
