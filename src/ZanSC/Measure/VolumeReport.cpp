/*
 * Measures the volume between two model surfaces and turns the figures into report text.
 * CalculateTinVolume builds the surfaces from group names, or the second as a level plane over the
 * first, runs VolumeBetween on them and gathers the figures in one ResultTable. When the dig area
 * is wanted, CalculateDigArea measures copies of the surfaces again and needs the table of the
 * first run. ExpandTags fills a template from such a table and the two names; the caller takes
 * that last step itself.
 */
#include "ZanSC/Measure/VolumeReport.h"

#include "DataStruct/StringBase.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/Measure/MeshSurface.h"
#include "ZanSC/Measure/SurfaceVolume.h"

#include <cstdio>
#include <optional>

namespace ZanLib {
namespace {

// Stays empty when no name matches a group; CalculateTinVolume reports that as a surface without
// triangles.
Surface SurfaceOfGroups(const SCFile& model, std::string_view names) {
    Surface surface;
    bool matched = false;
    const GroupIdSet groups = SurfaceGroupsByNames(model, SplitNames(names), matched);
    if (matched)
        MakeSurfaceFromMesh(model, surface, groups);
    return surface;
}

/// A level plane over the box of `surface`, or nothing over an empty one.
Surface LevelPlaneOver(const Surface& surface, double height) {
    Surface plane;
    if (surface.IsEmpty() || surface.triangles.IsEmpty())
        return plane;
    const Point3d low = surface.GetExtents().Min();
    const Point3d high = surface.GetExtents().Max();
    // The corners run round the box: 0 low-low, 1 low-high, 2 high-high, 3 high-low. The two
    // triangles share the diagonal 1-3 and turn the same way, so together they cover the box once.
    plane.Append(Point3d(low.x, low.y, height));
    plane.Append(Point3d(low.x, high.y, height));
    plane.Append(Point3d(high.x, high.y, height));
    plane.Append(Point3d(high.x, low.y, height));
    plane.AddTriangle(0, 1, 3, 0);
    plane.AddTriangle(1, 2, 3, 0);
    return plane;
}

void ShowOutline(const Surface& surface, uint32_t colour) {
    PolyArray outline = surface.Outline();
    for (const PolyLine* polyline : outline)
        AddMeasureLines(polyline->GetLines(), colour, false);
}

} // namespace

// Takes the surfaces by value and copies the border, as VolumeBetween shifts and splits what it is
// given.
double CalculateDigArea(Surface upper, Surface lower, double depth, const ResultTable& main, const PolyLine* border,
                        double& volume) {
    // What still lies above `lower` after this shift was more than `depth` above it before, so
    // taking it from the main figures leaves the shallow part.
    upper.Translate(Point3d(0, 0, -depth));
    std::optional<PolyLine> borderCopy;
    if (border)
        borderCopy = *border;
    ResultTable lowered;
    VolumeBetween(upper, lowered, lower, borderCopy ? &*borderCopy : nullptr);
    const double area = main.Get("TIN1UA_LAL") - lowered.Get("TIN1UA_LAL");
    // The lowered volume lacks a slab of `depth` over the deep area, which is added back before
    // subtracting. Take a wedge 1 wide and 30 long, growing from 0 to 3 thick, and a depth of 1:
    // the main volume is 45 and the lowered one 20 over an area of 20, so the area is 30 - 20 = 10
    // and the volume 45 - (1 * 20 + 20) = 5.
    volume = (main.Get("TIN1UVO_LAL") - main.Get("TIN2UVO_LBL")) -
             (depth * lowered.Get("TIN1UA_LAL") + (lowered.Get("TIN1UVO_LAL") - lowered.Get("TIN2UVO_LBL")));
    return area;
}

TinVolumeResult CalculateTinVolume(const SCFile& model, const TinVolumeRequest& request, const PolyLine& border) {
    TinVolumeResult result;
    Progress& progress = Progress::Main();
    progress.AddProgress(0.1);
    std::optional<Surface> upper;
    std::optional<Surface> lower;
    {
        char text[256];
        std::snprintf(text, sizeof text, "%s...", Tr("Calculating"));
        progress.SetText(text);
        ProgressJob job(12, "Get Surfaces");
        upper = SurfaceOfGroups(model, request.upperNames);
        // The plane takes its extent from `upper`, which must be built first; an empty one gives
        // an empty plane and so both errors. A world height of 12.5 with the origin at 10 becomes
        // 2.5 here.
        lower = request.levelPlane ? LevelPlaneOver(*upper, request.planeHeight - model.header.origin.z)
                                   : SurfaceOfGroups(model, request.lowerNames);
        ShowOutline(*upper, MeasureColour::kRed);
        ShowOutline(*lower, MeasureColour::kGreen);
    }
    if (upper->IsEmpty() || upper->triangles.IsEmpty())
        result.errors.emplace_back(Tr("Surface 1 contains no triangles"));
    if (lower->IsEmpty() || lower->triangles.IsEmpty())
        result.errors.emplace_back(Tr("Surface 2 contains no triangles"));

    std::optional<Surface> upperCopy;
    std::optional<Surface> lowerCopy;
    // These copies must be made before VolumeBetween alters the surfaces.
    if (request.digArea) {
        upperCopy = *upper;
        lowerCopy = *lower;
    }
    PolyLine usedBorder = border;
    {
        ProgressJob job(74, "VolumeBetween()");
        VolumeBetween(*upper, result.table, *lower, usedBorder.IsEmpty() ? nullptr : &usedBorder);
    }
    double digArea = 0;
    double digVolume = 0;
    {
        // The job stands outside the test, so 12, 74 and 14 add up to 100 with or without a dig
        // area.
        ProgressJob job(14, "CalculateDigArea()");
        if (request.digArea)
            digArea = CalculateDigArea(std::move(*upperCopy), std::move(*lowerCopy), request.digDepth, result.table,
                                       border.IsEmpty() ? nullptr : &border, digVolume);
    }
    // Set even when no dig area was asked for, so that the tags of the default template turn into
    // zeros instead of staying in the text.
    result.table.Set("DIGDEPTHAREA", digArea);
    result.table.Set("DIGDEPTHVOLUME", digVolume);
    result.table.Set("DODIGAREA", request.digArea ? 1.0 : 0.0);

    result.upperName = request.upperNames;
    if (request.levelPlane) {
        char name[64];
        std::snprintf(name, sizeof name, "Z = %3.2f", request.planeHeight);
        result.lowerName = name;
    } else {
        result.lowerName = request.lowerNames;
    }
    return result;
}

std::string_view DefaultVolumeTemplate() {
    return "Volume between two surfaces\n"
           "\n"
           "Surface 1 (existing terrain): #TIN_ULNAME#\n"
           "Surface 2 (new terrain):      #TIN_LLNAME#\n"
           "\n"
           "Dig:                 #DIG%.3f# m3\n"
           "Fill:                #FILL%.3f# m3\n"
           "Fill minus dig:      #VOL_DIF%.3f# m3\n"
           "\n"
           "Surface 1: #TIN1_NRPNTS%.0f# points, #TIN1_NRTRIS%.0f# triangles (#TIN1_NRTRIS_A%.0f# after splitting)\n"
           "  Plan area #TIN1AREA2D%.3f# m2, surface area #TIN1AREA3D%.3f# m2, volume #TIN1VOL%.3f# m3\n"
           "Surface 2: #TIN2_NRPNTS%.0f# points, #TIN2_NRTRIS%.0f# triangles (#TIN2_NRTRIS_A%.0f# after splitting)\n"
           "  Plan area #TIN2AREA2D%.3f# m2, surface area #TIN2AREA3D%.3f# m2, volume #TIN2VOL%.3f# m3\n"
           "\n"
           "Dig area:            #DIGDEPTHAREA%.3f# m2\n"
           "Dig volume:          #DIGDEPTHVOLUME%.3f# m3\n";
}

std::string ExpandTags(std::string_view text, const ResultTable& table, std::string_view upperName,
                       std::string_view lowerName) {
    String result(text.empty() ? DefaultVolumeTemplate() : text);
    // The tag is handed over without its closing "#", since a format such as "%.3f" may stand
    // between the two.
    for (const auto& [key, value] : table.Values())
        result.ReplaceTag("#" + key, '#', value);
    // The names go in after the figures, so a group name that looks like the tag of a figure is
    // left as it is.
    result.ReplaceTag("#TIN_ULNAME", '#', upperName);
    result.ReplaceTag("#TIN_LLNAME", '#', lowerName);
    return std::string(std::string_view(result));
}

} // namespace ZanLib
