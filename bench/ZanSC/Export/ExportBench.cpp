/*
 * Compares the export of a generated terrain with assimp's export of the same triangles, in two
 * ways. Ours calls the exporter inside this process on a model already in memory, while Theirs
 * starts assimp on an OBJ file that the same exporter wrote earlier. Batch and TheirBatch each run
 * a child process instead, so that starting up and reading the input count on both sides. Terrains
 * are built at their first use and kept for later rounds, outside the measured time.
 */
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/Child.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace ZanLib::Bench {
namespace {

constexpr uint32_t kCells = 742;        ///< 1.1 million triangles.
// Half the cells along each side, which gives a quarter of the triangles.
constexpr uint32_t kQuarterCells = 371; ///< 275,282 triangles.
constexpr double kCellSize = 2;

/// A terrain at survey coordinates.
std::unique_ptr<SCFile> MakeTerrain(uint32_t cells) {
    auto model = std::make_unique<SCFile>();
    model->header.origin = {25496000.125, 6672000.375, 10};
    SCMaterial& ground = model->Add<SCMaterial>();
    ground.name = "ground";
    ground.defaultWidth = 20;
    ground.defaultHeight = 20;
    // A grid of `cells` by `cells` needs one more point than cells each way. The points are added
    // row by row, and the corner numbers below count on this order.
    for (uint32_t y = 0; y <= cells; ++y)
        for (uint32_t x = 0; x <= cells; ++x)
            model->AddPoint({x * kCellSize, y * kCellSize, 10 * std::sin(x / 30.0) * std::cos(y / 40.0)});
    for (uint32_t y = 0; y < cells; ++y) {
        for (uint32_t x = 0; x < cells; ++x) {
            // Each row holds cells + 1 points. With 742 cells, the cell at x = 1, y = 1 starts at
            // point 744, and its other corners are 745, 1488 and 1487. Both triangles share the
            // diagonal from 744 to 1488.
            const uint32_t corner = y * (cells + 1) + x;
            model->Add<SCTriangle>(corner, corner + 1, corner + cells + 2, 0);
            model->Add<SCTriangle>(corner, corner + cells + 2, corner + cells + 1, 0);
        }
    }
    model->IncMaterialUseCount(0);
    return model;
}

/// The terrain, and the same triangles as an OBJ file for the outside exporter to start from.
struct Terrain {
    Testing::TempFolder folder;
    std::unique_ptr<SCFile> model;
    ExportContext context;
    std::string input;

    explicit Terrain(uint32_t cells) : model(MakeTerrain(cells)) {
        // The context holds a plain pointer, so the model must live as long as the context is
        // used; both belong to this object.
        context.model = model.get();
        // Runs last, since Export needs the folder, the model and the context. A failed export
        // leaves the name empty.
        input = Export("input.obj") ? folder / "input.obj" : std::string();
    }

    bool Export(const std::string& name) {
        // The output path goes through a global command, so each export must set it again, and two
        // exports cannot overlap.
        ExportCommand::Global().command = String(folder / name);
        return RunCommandLineExport(context).succeeded;
    }
};

// Any count other than `kQuarterCells` gives the full terrain, not one of that size.
Terrain& Shared(uint32_t cells = kCells) {
    if (cells == kQuarterCells) {
        static Terrain quarter(kQuarterCells);
        return quarter;
    }
    static Terrain terrain(kCells);
    return terrain;
}

/// The peak resident size of this process so far, in megabytes; children do not count.
double PeakMegabytes() {
    // Linux reports `ru_maxrss` in kilobytes. It is a high-water mark and never falls.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

double Ours(const char* name) {
    // Fetched before the clock starts, so that building the terrain on first use is not timed.
    Terrain& terrain = Shared();
    const double before = PeakMegabytes();
    const double seconds = Seconds([&] {
        if (!terrain.Export(name))
            std::abort();
    });
    // The second figure was taken before the export, so a difference between the two is what this
    // export added to the peak. An export that stays below an earlier peak shows none.
    std::fprintf(stderr, "%s: peak %.0f MB with the model, %.0f MB before the export\n", name, PeakMegabytes(), before);
    return seconds;
}

double Theirs(const char* name) {
    Terrain& terrain = Shared();
    // This goes through a shell, so the quotes keep each path in one word. The time includes
    // starting the shell and assimp and reading the OBJ file.
    const std::string command = "assimp export '" + terrain.input + "' '" + (terrain.folder / name) + "' >/dev/null";
    return Seconds([&] {
        if (std::system(command.c_str()) != 0)
            std::abort();
    });
}

const Ratio kObj(
    "batch export of 1.1 million triangles to OBJ / assimp export to OBJ", 0.5, [] { return Ours("ours.obj"); },
    [] { return Theirs("theirs.obj"); }, 2);
const Ratio kCollada(
    "batch export of 1.1 million triangles to Collada / assimp export to Collada", 0.5, [] { return Ours("ours.dae"); },
    [] { return Theirs("theirs.dae"); }, 2);
const Ratio kFbx(
    "batch export of 1.1 million triangles to FBX / assimp export to FBX", 1.0, [] { return Ours("ours.fbx"); },
    [] { return Theirs("theirs.fbx"); }, 2);

/// A whole batch run, as its user starts it: the viewer from the model file, the outside exporter from the same
/// triangles as OBJ.
ChildRun Batch(const char* name, uint32_t cells) {
    Terrain& terrain = Shared(cells);
    // The first call saves both terrains, whichever size it asks for, and later calls reuse the
    // files. Only the child is timed, so this does not count.
    static const bool saved = Shared(kCells).Export("terrain.sc") && Shared(kQuarterCells).Export("terrain.sc");
    if (!saved)
        std::abort();
    return RunChild({SC_VIEWER, terrain.folder / "terrain.sc", "/onlyExport=" + (terrain.folder / name)});
}

ChildRun TheirBatch(const char* name, uint32_t cells) {
    Terrain& terrain = Shared(cells);
    // The arguments go to the program as separate words without a shell, so the paths need no
    // quotes here.
    return RunChild({"assimp", "export", terrain.input, terrain.folder / name});
}

const Ratio kObjQuarter(
    "batch run exporting 275,000 triangles to OBJ / assimp export to OBJ", 0.5,
    [] { return Batch("batch.obj", kQuarterCells).seconds; },
    [] { return TheirBatch("theirs.obj", kQuarterCells).seconds; }, 2);
const Ratio kColladaQuarter(
    "batch run exporting 275,000 triangles to Collada / assimp export to Collada", 0.5,
    [] { return Batch("batch.dae", kQuarterCells).seconds; },
    [] { return TheirBatch("theirs.dae", kQuarterCells).seconds; }, 2);
// Compares memory, not time: 0.8 allows the viewer four fifths of assimp's peak. One round is run
// instead of two.
const Ratio kColladaPeak(
    "batch run exporting 1.1 million triangles to Collada, peak memory / assimp", 0.8,
    [] { return Batch("batch.dae", kCells).peakMegabytes; },
    [] { return TheirBatch("theirs.dae", kCells).peakMegabytes; }, 1);

} // namespace
} // namespace ZanLib::Bench
