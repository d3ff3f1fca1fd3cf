// What a model needs after its blocks are read, before anyone draws or queries it.

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Sc/Model/File/ModelFile.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/References.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {
namespace {

/// Names the first object of the type whose indices do not fit; such objects give no geometry.
void ReportBadIndices(const char* what, uint32_t bad, uint32_t first) {
    if (bad > 0)
        DebugLogWrite("Warning: %u %s name points or meshes that the model lacks, the first at index %u\n", bad, what,
                      first);
}

template <class T, class F>
void CheckEach(const SCFile& model, const char* what, F&& fits) {
    uint32_t bad = 0;
    uint32_t first = 0;
    uint32_t index = 0;
    for (T& object : model.Objects<T>()) {
        if (!fits(object) && bad++ == 0)
            first = index;
        ++index;
    }
    ReportBadIndices(what, bad, first);
}

/// Whether every point and mesh that the object names is in the model.
bool NamesWhatIsThere(const SCFile& model, SCObject& object) {
    const uint32_t points = model.Count<SCPoint>();
    const uint32_t meshes = model.Count<SCMesh>();
    bool there = true;
    ForEachReference(object, [&](const ObjectReference& reference) {
        if (reference.TypeId() == TypeId::Point)
            there = there && reference.Index() < points;
        else if (reference.TypeId() == TypeId::Mesh)
            there = there && reference.Index() < meshes;
    });
    return there;
}

/// The readers check the ground's triangles; the shapes are checked here, before anything measures them.
void CheckIndices(const SCFile& model) {
    const auto there = [&](auto& object) { return NamesWhatIsThere(model, object); };
    CheckEach<SCBuilding>(model, "buildings", there);
    CheckEach<SCFence>(model, "fences", there);
    CheckEach<SCPipe>(model, "pipes", there);
    CheckEach<SCForest>(model, "forests", there);
    CheckEach<SCMesh>(model, "meshes", [&](SCMesh& mesh) {
        if (mesh.IsReference())
            return !mesh.triangles.empty() && there(mesh);
        // The corners of a mesh that is no reference are its own points.
        const uint64_t corners = 3 * uint64_t(mesh.points.size());
        for (const MeshTriangle& triangle : mesh.triangles)
            for (uint32_t corner : triangle.corners)
                if (corner >= corners || corner % 3 != 0)
                    return false;
        return true;
    });
}

} // namespace

void PrepareModel(SCFile& model) {
    Progress::Main().SetText(Tr("Preparing model..."));
    PumpMessages();
    model.Prepare();
}

void FinishGroups(SCFile& model) {
    model.EnsureDefaultGroup();
    model.RebuildGroupIndex();
    // The tree from the names first: it starts afresh, and the lists that the names carried are then added to it.
    model.BuildGroupTree();
    DecodeSubgroupLists(model);
    model.loaded = true;
}

void FinishModelRead(SCFile& model) {
    CheckIndices(model);
    model.boundsValid = false;
    model.ComputeBounds();
    const double threshold = Settings().GetDouble("optimization.surface_simplify_threshold");
    if (threshold > 0.01)
        model.SimplifySurface(threshold, Settings().GetDouble("optimization.surface_simplify_z_correction"));
    // Without the simplification the lists would be built here twice over, to the same result.
    model.BuildPointTriangleLists();
    // Only a split point changes the lists: it moves a triangle's corner to a new point.
    const uint32_t points = model.Count<SCPoint>();
    model.CalculateNormals();
    if (model.Count<SCPoint>() != points)
        model.BuildPointTriangleLists();
    PrepareModel(model);
    FinishGroups(model);
}

} // namespace ZanLib
