#include "Sc/Import/ColoredPoints.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ZanLib::Bench {
namespace {

/// Inserts `count` small meshes, 10 m apart on a square grid, into a model whose shape tree already stands, as a
/// model that is open in the view has it: more content covers more ground.
double ImportMeshes(int count) {
    SCFile model;
    SetInsertTargetModel(&model);
    model.BuildObjectQuadTree(true);
    double seconds = CpuSeconds([&] {
        for (int i = 0; i < count; ++i) {
            const int side = int(std::sqrt(double(count)));
            double x = 10.0 * (i % side), y = 10.0 * (i / side);
            SCFileLib_Point vertices[3] = {{x, y, 0}, {x + 1, y, 0}, {x, y + 1, 1}};
            SCFileLib_IdxTriangle triangle{{0, 1, 2}, 0};
            SCFileLib_TriangleMesh mesh{3, vertices, nullptr, nullptr, 1, &triangle, nullptr, nullptr, 0};
            DoInsertTriangleMesh(&mesh, 0xFFFFFFFF, false);
        }
        // The first lookup after the import builds the tree once.
        benchmark::DoNotOptimize(model.LookupObjects(BoundingBox({0, 0, -1}, {10, 10, 1})).Amount());
    });
    SetInsertTargetModel(nullptr);
    return seconds;
}

// The smaller import lasts a few milliseconds, so more rounds keep the machine's other work out of the figure.
const Ratio kMeshes(
    "Import 40,000 meshes / 10,000 meshes", 6.0, [] { return ImportMeshes(40000); }, [] { return ImportMeshes(10000); },
    9);

/// A file of a million points in survey coordinates, some with a group or a colour.
const std::string& PointFile() {
    static Testing::TempFolder folder;
    static const std::string path = [] {
        std::string file = folder.Path() + "/points.txt";
        std::FILE* out = std::fopen(file.c_str(), "w");
        for (int i = 0; i < 1000000; ++i) {
            double x = 25496000 + (i % 1000) * 0.25, y = 6672000 + (i / 1000) * 0.25, z = 3 + (i % 7) * 0.125;
            if (i % 3 == 0)
                std::fprintf(out, "%.3f %.3f %.3f\n", x, y, z);
            else
                std::fprintf(out, "%.3f %.3f %.3f %d 0 0 0\n", x, y, z, i % 11);
        }
        std::fclose(out);
        return file;
    }();
    return path;
}

double ReadPoints() {
    const std::string& path = PointFile();
    return CpuSeconds([&] {
        auto cloud = ReadColoredPointFile(path, {25496000, 6672000, 0});
        benchmark::DoNotOptimize(cloud->points.data());
    });
}

/// The least that any reader does: each line read, and its three coordinates through `strtod`.
double BareStrtod() {
    const std::string& path = PointFile();
    return CpuSeconds([&] {
        std::FILE* in = std::fopen(path.c_str(), "r");
        char line[1024];
        double sum = 0;
        while (std::fgets(line, sizeof line, in)) {
            char* cursor = line;
            for (int i = 0; i < 3; ++i)
                sum += std::strtod(cursor, &cursor);
        }
        std::fclose(in);
        benchmark::DoNotOptimize(sum);
    });
}

const Ratio kPoints("Point file of a million lines / bare strtod pass", 2.0, ReadPoints, BareStrtod);

} // namespace
} // namespace ZanLib::Bench
