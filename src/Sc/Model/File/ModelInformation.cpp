/*
 * Builds two text reports for display: a summary of the whole model and the details of one picked
 * object. The summary appends its sections in a fixed order, taking object counts from the model's
 * own lists and the polygon figures from the caller, because those depend on what the view draws.
 * Bounds and positions are kept relative to the header's origin, so both reports add the origin
 * where they show world coordinates. Material use is gathered per section and printed below that
 * section's counts.
 */
#include "Sc/Model/File/ModelInformation.h"

#include "DataStruct/Hash.h"
#include "General/DebugLog.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCMetadata.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"

#include <unordered_set>

namespace ZanLib {
namespace {

/// Lists, for each material that objects of a section use, its name and how many use it. Material 0 is left out.
class MaterialLines {
public:
    // The index is narrowed to 16 bits, so a negative one wraps to a high number: -1 is counted
    // under 65535. AppendTo then drops it unless the model has such a material.
    void Count(int32_t material) { ++m_counts[uint16_t(material)]; }

    // IsModelMaterial has to accept the index before At is called with it, so the order of the
    // tests matters. Lines come out in the hash's own order, not sorted by name or count.
    void AppendTo(String& text, const SCFile& model) const {
        for (const auto& [index, count] : m_counts)
            if (count > 0 && index > 0 && model.IsModelMaterial(index))
                text.AppendFormat("      %s: %i\n", model.At<SCMaterial>(index).name.CStr(), int(count));
    }

private:
    Hash<uint16_t, uint32_t> m_counts;
};

// Adds one per object, not per polygon: a building with ten walls raises its material's count by
// one. Meshes are counted per triangle instead, so they don't go through this function.
template <class T>
void CountMaterials(const SCFile& model, String& text) {
    // A fresh counter for each section keeps the uses of one kind of object out of the next kind's
    // lines.
    MaterialLines lines;
    for (const T& object : model.Objects<T>())
        lines.Count(object.GetMaterialIndex());
    lines.AppendTo(text, model);
}

} // namespace

String GetModelInformation(SCFile& model, const DrawnFigures& drawn) {
    String text(uint32_t(10240));
    text += Tr("Model information:\n");
    text.AppendFormat("   %s\n", SCSourceFileList::Default().modelName.CStr());
    for (const SCMetadata& record : model.Objects<SCMetadata>()) {
        // Either flag alone is enough to keep a record out of the summary.
        if (record.flags & (MetadataFlag::Private | MetadataFlag::Internal))
            continue;
        std::string_view value = record.value.View();
        // Only the first line of this value is shown: "7.1\nextra" becomes "7.1". Without a line
        // break, find gives npos and substr keeps the whole value.
        if (record.key.View() == "sc-modeler version")
            value = value.substr(0, value.find('\n'));
        // The lengths are passed along because a value cut by substr has no terminating zero at
        // its new end.
        text.AppendFormat("   %.*s: %.*s\n", int(record.key.Amount()), record.key.View().data(), int(value.size()),
                          value.data());
    }
    text.AppendFormat(Tr("   .SC file format version: %i\n"), int(model.header.version));
    // Has to run before boundsMin and boundsMax are read below, so that the extents match the
    // present objects.
    model.ComputeBounds();
    const Point3d& o = model.header.origin;
    text += Tr("\nModel extents:\n");
    // A minimum above the maximum means that the bounds enclose nothing, and no numbers are
    // printed. The x axis decides for all three.
    if (model.boundsMin.x > model.boundsMax.x) {
        text += Tr("   none\n");
    } else {
        // With an origin x of 500000 and a boundsMin.x of -20, the line starts at 499980.
        text.AppendFormat("   X: %f - %f\n", o.x + model.boundsMin.x, o.x + model.boundsMax.x);
        text.AppendFormat("   Y: %f - %f\n", o.y + model.boundsMin.y, o.y + model.boundsMax.y);
        text.AppendFormat("   Z: %f - %f\n", o.z + model.boundsMin.z, o.z + model.boundsMax.z);
    }

    // Neighbouring triangles share corners, and the set keeps each point index once: triangles (0,
    // 1, 2) and (1, 2, 3) give 4 points, not 6. Points that no triangle uses are not counted.
    std::unordered_set<uint32_t> points;
    for (const SCTriangle& triangle : model.Objects<SCTriangle>())
        points.insert({triangle.p0, triangle.p1, triangle.p2});
    text += Tr("\nSurface:\n");
    text.AppendFormat(Tr("   %i triangles\n"), int(model.Count<SCTriangle>()));
    text.AppendFormat(Tr("   %i points\n"), int(points.size()));
    text.AppendFormat(Tr("   %i LOD areas\n"), int(drawn.groundAreas));
    CountMaterials<SCTriangle>(model, text);

    text += Tr("\nTexBoards:\n");
    text.AppendFormat(Tr("   %i quads\n"), int(model.Count<SCTexBoard>()));
    CountMaterials<SCTexBoard>(model, text);

    text += Tr("\nBuildings:\n");
    text.AppendFormat(Tr("   %i buildings\n"), int(model.Count<SCBuilding>()));
    text.AppendFormat(Tr("   %i polygons\n"), int(drawn.buildingPolygons));
    CountMaterials<SCBuilding>(model, text);
    // The three sums run over every building; each building gets the model passed in to work out
    // its own figures.
    double area = 0, floorage = 0, volume = 0;
    for (const SCBuilding& building : model.Objects<SCBuilding>()) {
        area += building.GetArea(model);
        floorage += building.GetFloorage(model);
        volume += building.GetVolume(model);
    }
    text.AppendFormat("   %s: %2.1f\n", Tr("Buildings total area"), area);
    text.AppendFormat("   %s: %2.1f\n", Tr("Buildings total floorage"), floorage);
    text.AppendFormat("   %s: %2.1f\n", Tr("Buildings total volume"), volume);

    text += Tr("\nFences:\n");
    text.AppendFormat(Tr("   %i fences\n"), int(model.Count<SCFence>()));
    text.AppendFormat(Tr("   %i quads\n"), int(drawn.fenceQuads));
    CountMaterials<SCFence>(model, text);

    text += Tr("\nMeshes:\n");
    text.AppendFormat(Tr("   %i meshes\n"), int(model.Count<SCMesh>()));
    text.AppendFormat(Tr("   %i triangles\n"), int(drawn.meshTriangles));
    // Mesh triangles carry their own materials, so the numbers here are triangles. References are
    // left out of this tally, though the mesh count above includes them.
    MaterialLines meshMaterials;
    for (const SCMesh& mesh : model.Objects<SCMesh>())
        if (!mesh.IsReference())
            for (const MeshTriangle& triangle : mesh.triangles)
                meshMaterials.Count(triangle.material);
    meshMaterials.AppendTo(text, model);

    text += Tr("\nPipes:\n");
    text.AppendFormat(Tr("   %i pipes\n"), int(model.Count<SCPipe>()));
    text.AppendFormat(Tr("   %i polygons\n"), int(drawn.pipePolygons));
    CountMaterials<SCPipe>(model, text);

    text += Tr("\nTexts:\n");
    text.AppendFormat(Tr("   %i texts\n"), int(model.Count<SCText>()));
    text.AppendFormat(Tr("   %i polygons\n"), int(drawn.textPolygons));
    CountMaterials<SCText>(model, text);

    text += Tr("\nTotal:\n");
    text.AppendFormat(Tr("   %i polygons\n"), int(drawn.totalPolygons));
    return text;
}

String GetObjectInformation(const SCFile& model, const SCInfo* info, const SCObject& object, int32_t material,
                            const Point3d& camera, const Point3d& picked) {
    std::string name = Tr(object.GetClassName());
    // Drops each "SC" from the translated name, so "SCTexBoard" reads "TexBoard". The search
    // resumes at the same position, since the erased text has been replaced by what followed it.
    for (size_t at = name.find("SC"); at != std::string::npos; at = name.find("SC", at))
        name.erase(at, 2);
    String text{std::string_view(name)};
    if (info && info->layer.Amount() > 1)
        text += String(Tr(" from layer \"")) + info->layer + "\"";
    if (IsDeveloper()) {
        text += "\nObject unique id: " + object.GetDescription(&model);
        // The index is the object's place in the block of its type. The cast only serves the
        // parameter type of Find.
        const int index = model.blocks[object.GetTypeId()].Find(const_cast<SCObject*>(&object));
        text.AppendFormat("\nID: %d %d\n", index, object.GetTypeId());
        // A building is placed by its first footprint point; a fence, like the kinds not listed, by none.
        Point3d place;
        // Trees, boards and texts are located by their middle, so half the height is taken off to
        // give the foot: z 12 with height 4 shows 10. A mesh's position is used unchanged.
        if (const auto* building = object.As<SCBuilding>()) {
            if (const SCPoint* first =
                    building->footprint.empty() ? nullptr : model.Find<SCPoint>(building->footprint.front()))
                place = *first;
        } else if (const auto* tree = object.As<SCTree>())
            place = tree->position - Point3d(0, 0, tree->height / 2);
        else if (const auto* board = object.As<SCTexBoard>())
            place = board->position - Point3d(0, 0, board->height / 2);
        else if (const auto* label = object.As<SCText>())
            place = label->position - Point3d(0, 0, label->height / 2);
        else if (const auto* mesh = object.As<SCMesh>())
            place = mesh->position;
        // These coordinates stay relative to the origin, which is printed on its own after them;
        // the sum of the two is the world position.
        text.AppendFormat("\nLOC: %f,%f,%f\n", place.x, place.y, place.z);
        text.AppendFormat("\nORIGIN: %f,%f,%f\n", model.header.origin.x, model.header.origin.y, model.header.origin.z);
    }
    const int32_t index = material < 0 ? object.GetMaterialIndex() : material;
    const SCMaterial& used = model.GetModelMaterial(index);
    if (const auto* mesh = object.As<SCMesh>())
        text += String("\n") + Tr("block name: ") + mesh->name + "\n";
    text += String("\n") + Tr("Material: ") + used.name + "\n";
    text += String(Tr("Texture: ")) + used.fileName + "\n";
    text.AppendFormat("Material id: %d\n", int(index));
    // The group number is checked against the count before At uses it; an object whose number is
    // out of range simply gets no group line.
    if (model.Count<SCGroup>() > 0 && object.groupId < model.Count<SCGroup>()) {
        text += String(Tr("Group: ")) + model.At<SCGroup>(object.groupId).name;
        if (IsDeveloper())
            text.AppendFormat(" (groupId: %d )", int(object.groupId));
        text += "\n";
    }
    // Both points are relative to the same origin, so the distance needs no correction; only the
    // coordinates below do.
    text.AppendFormat("\n%s: %8.1f\n", Tr("Distance"), Distance(camera, picked));
    const Point3d world = picked + model.header.origin;
    text.AppendFormat("X: %3.3f\nY: %3.3f\nZ: %3.3f\n", world.x, world.y, world.z);
    text += object.GetInfoText(model);
    return text;
}

} // namespace ZanLib
