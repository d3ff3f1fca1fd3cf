/*
 * Collects the objects that touch a border, sums their sizes by type and material, and writes the
 * same sums as display text and as table rows. CalculateQuantities finds candidates with the
 * model's quad trees, keeps each object once, and adds what Measure gives for it to a grid of
 * sums. The output is then written from that grid, a total for each type followed by its
 * materials. Both outputs take their figures from the same Amounts, so they differ only in layout
 * and in what they leave out.
 */
#include "ZanSC/Measure/Quantities.h"

#include "General/Translator.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace ZanLib {
namespace {

// Figures smaller than this are left out of the display text; the table writes them all to keep
// its columns.
constexpr double kSmallValue = 0.0001;

// The attribute lets the compiler check the arguments against the format: the format is parameter
// 2 and its values start at 3. One call adds at most 1023 characters.
[[gnu::format(printf, 2, 3)]] void Append(std::string& text, const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    text += buffer;
}

struct Amounts {
    int pieces = 0;
    double length = 0;
    double area = 0;
    double third = 0; ///< The 3D area of ground triangles, the floor area of other types.
    double volume = 0;

    void Add(const Amounts& other) {
        pieces += other.pieces;
        length += other.length;
        area += other.area;
        third += other.third;
        volume += other.volume;
    }
};

// The type must be the object's own type id, since it decides the cast. Types without a case here
// count as a piece with no sizes.
Amounts Measure(SCObject& object, int type, const SCFile& model) {
    Amounts amounts;
    amounts.pieces = 1;
    switch (type) {
    case TypeId::Triangle: {
        const Triangle3d corners = static_cast<SCTriangle&>(object).Corners(model);
        amounts.area = corners.Area2D();
        amounts.third = corners.Area3D();
        break;
    }
    case TypeId::Building: {
        const auto& building = static_cast<SCBuilding&>(object);
        amounts.area = building.GetArea(model);
        amounts.third = building.GetFloorage(model);
        amounts.volume = building.GetVolume(model);
        break;
    }
    case TypeId::Fence: amounts.length = static_cast<SCFence&>(object).GetLength(model); break;
    case TypeId::Pipe: amounts.length = static_cast<SCPipe&>(object).GetLength(model); break;
    default: break;
    }
    return amounts;
}

void AppendItems(std::string& display, const Amounts& amounts, bool triangles) {
    const std::pair<const char*, double> items[] = {{"Length", amounts.length},
                                                    {"Area", amounts.area},
                                                    {triangles ? "3D Area" : "Floorage", amounts.third},
                                                    {"Volume", amounts.volume}};
    for (const auto& [name, value] : items)
        if (std::abs(value) >= kSmallValue)
            Append(display, ", %s %2.2f", Tr(name), value);
}

// Writes the last five columns in the order of the table's headings; the caller has written type,
// material and pieces. The third amount goes to "3D Area" or "Floorage" and the other column gets
// 0: a ground area of 10 with a 3D area of 12.5 gives "; 0.00; 10.00; 12.50; 0.00; 0.00".
void AppendRow(std::string& table, const Amounts& amounts, bool triangles) {
    Append(table, "; %2.2f; %2.2f; %2.2f; %2.2f; %2.2f\n", amounts.length, amounts.area,
           triangles ? amounts.third : 0.0, triangles ? 0.0 : amounts.third, amounts.volume);
}

PolyLine BoundingRectangle(SCFile& model) {
    model.ComputeBounds();
    const BoundingBox box = model.GetBoundingBox();
    // The first corner is repeated at the end, which closes the rectangle.
    return PolyLine{Point3d(box.maxX, box.maxY, 0), Point3d(box.minX, box.maxY, 0), Point3d(box.minX, box.minY, 0),
                    Point3d(box.maxX, box.minY, 0), Point3d(box.maxX, box.maxY, 0)};
}

} // namespace

// "SCTexBoard" gives "Elements" and "SCPipe" gives "Pipes"; an ending in "s" or "h" takes "es".
std::string QuantityLabel(std::string_view className) {
    std::string label(className.starts_with("SC") ? className.substr(2) : className);
    if (label == "TexBoard")
        label = "Element";
    else if (label == "Triangle")
        label = "Surface";
    label += !label.empty() && (label.back() == 's' || label.back() == 'h') ? "es" : "s";
    return label;
}

QuantityReport CalculateQuantities(SCFile& model, const PolyLine& border, const GroupIdSet& groups,
                                   const std::set<int>& types) {
    PolyLine polygon = border.Amount() < 3 ? BoundingRectangle(model) : border;
    // A border as drawn is open, and an open polygon contains nothing.
    polygon.Close();
    QuantityReport report;
    // The sign of the area depends on the direction in which the border was drawn, so it is
    // dropped.
    const double area = std::abs(polygon.Area2D());
    Append(report.display, "%s %2.2f\n\n", Tr("Area of selection"), area);
    Append(report.table, "%s;%2.2f\n\n", Tr("Area of selection"), area);
    for (const char* heading : {"Type", "Material", "Pieces", "Length", "Area", "3D Area", "Floorage"})
        Append(report.table, "%s; ", Tr(heading));
    Append(report.table, "%s\n", Tr("Volume"));

    model.BuildTriangleQuadTree(false);
    model.BuildObjectQuadTree(false);
    polygon.UpdateBoundingBox();
    const BoundingBox box = polygon.GetBoundingBox();
    std::vector<SCObject*> found;
    std::unordered_set<const SCObject*> seen;
    // An object can turn up in more than one lookup result, and seen keeps it from counting twice.
    // It is entered before the border test, so an object outside is not classified again either.
    // One that lies only partly inside is kept and later counts with its whole size, as Measure
    // knows nothing of the border.
    const auto take = [&](SCObject* object) {
        if (object && !object->hidden && seen.insert(object).second &&
            object->ClassifyInArea(polygon, model) != Containment::Outside)
            found.push_back(object);
    };
    model.SetLookupClient(&report);
    for (SCObject* object : model.LookupObjects(box))
        take(object);
    if (types.empty() || types.contains(TypeId::Triangle))
        for (SCTriangle* triangle : model.LookupTriangles(box))
            take(triangle);
    // The client was given the address of the local report, so it is taken back before that goes
    // out of scope.
    model.SetLookupClient(nullptr);

    // One row for each of the model's materials and a last one for the default material, which takes what names
    // none of them, such as a material that the view added for itself.
    const uint32_t materialCount = model.GetMaterialCount();
    const size_t rows = size_t(materialCount) + 1;
    // Indexed by type, then by material row. With 3 materials the rows 0 to 2 are theirs and row 3
    // is the default material's.
    std::vector<std::vector<Amounts>> sums(kTypeCount, std::vector<Amounts>(rows));
    for (SCObject* object : found) {
        const int type = object->GetTypeId();
        if ((!groups.empty() && !groups.contains(object->groupId)) || (!types.empty() && !types.contains(type)))
            continue;
        const int32_t material = object->GetMaterialIndex();
        const size_t row = model.IsModelMaterial(material) ? uint16_t(material) : materialCount;
        sums[size_t(type)][row].Add(Measure(*object, type, model));
    }

    for (int type = 0; type < kTypeCount; ++type) {
        Amounts total;
        for (const Amounts& row : sums[size_t(type)])
            total.Add(row);
        // A type without counted objects gets no lines at all.
        if (total.pieces <= 0)
            continue;
        const bool triangles = type == TypeId::Triangle;
        const std::string label = QuantityLabel(model.blocks[size_t(type)].GetTypeName(type));
        Append(report.display, "%s : %i %s", Tr(label.c_str()), total.pieces, Tr("pieces"));
        AppendItems(report.display, total, triangles);
        report.display += "\n";
        // The material field stays blank in a type's total row, while the material rows below
        // leave the type field blank instead.
        Append(report.table, "%s; ; %i", label.c_str(), total.pieces);
        AppendRow(report.table, total, triangles);
        for (size_t m = 0; m < rows; ++m) {
            const Amounts& row = sums[size_t(type)][m];
            if (row.pieces <= 0)
                continue;
            const std::string_view name =
                m < materialCount ? model.At<SCMaterial>(m).name.View() : model.defaultMaterial.name.View();
            // The name is a view with no promise of a closing zero, so its length is passed along
            // with it.
            Append(report.display, "      %s \"%.*s\" : %i pcs", Tr("Material"), int(name.size()), name.data(),
                   row.pieces);
            AppendItems(report.display, row, triangles);
            report.display += "\n";
            Append(report.table, "; %.*s; %i", int(name.size()), name.data(), row.pieces);
            AppendRow(report.table, row, triangles);
        }
        report.display += "\n";
    }
    return report;
}

} // namespace ZanLib
