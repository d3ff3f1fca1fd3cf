#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/Inflate.h"
#include "Support/Ratio.h"

#include <malloc.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ZanLib::Bench {
namespace {

constexpr uint32_t kCells = 742; ///< 1.1 million triangles.

/// The gzip bytes of a terrain, made once.
const std::string& TerrainFile() {
    static const std::string packed = [] {
        SCFile model;
        for (uint32_t y = 0; y <= kCells; ++y)
            for (uint32_t x = 0; x <= kCells; ++x)
                model.AddPoint({x * 2.0, y * 2.0, 10 * std::sin(x / 30.0) * std::cos(y / 40.0)});
        for (uint32_t y = 0; y < kCells; ++y)
            for (uint32_t x = 0; x < kCells; ++x) {
                const uint32_t corner = y * (kCells + 1) + x;
                model.Add<SCTriangle>(corner, corner + 1, corner + kCells + 2, 0);
                model.Add<SCTriangle>(corner, corner + kCells + 2, corner + kCells + 1, 0);
            }
        std::string bytes;
        ModelWriter out(bytes, true);
        model.Write(out);
        out.Finish();
        return bytes;
    }();
    return packed;
}

std::string Inflate(const std::string& packed) {
    std::unique_ptr<ModelReader> in = ModelReader::FromMemory(packed);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const uint64_t before = in->Position();
        if (in->Bytes(chunk, sizeof chunk)) {
            bytes.append(chunk, sizeof chunk);
            continue;
        }
        // The last, short piece: take it byte by byte.
        std::unique_ptr<ModelReader> rest = ModelReader::FromMemory(packed);
        rest->Skip(before);
        char c = 0;
        while (rest->Bytes(&c, 1))
            bytes.push_back(c);
        return bytes;
    }
}

void PlainDeflate(const std::string& bytes) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(1 << 20);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        result = deflate(&z, Z_FINISH);
        benchmark::DoNotOptimize(out.data());
    }
    deflateEnd(&z);
}

const Ratio kRead(
    "Reading and preparing 1.1 million triangles / inflating their file", 7.0,
    [] {
        const std::string& packed = TerrainFile();
        SCFile model; // its deletion is not counted
        return CpuSeconds([&] {
            model.ReadBytes(packed);
            benchmark::DoNotOptimize(model.Count<SCTriangle>());
        });
    },
    [] { return CpuSeconds([] { PlainInflate(TerrainFile()); }); });

/// A field of "/proc/self/status" in megabytes.
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::strtod(line.c_str() + field.size(), nullptr) / 1024;
    return NAN;
}

/// How far the memory that the process holds rises above its present size while `work` runs.
double PeakRise(const std::function<void()>& work) {
    // Memory that is free but still held would be used again without showing.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from the present size
    const double before = StatusMegabytes("VmRSS:");
    work();
    return StatusMegabytes("VmHWM:") - before;
}

const Ratio kReadMemory(
    "Megabytes to read and prepare 1.1 million triangles / 1 MB", 250.0,
    [] {
        const std::string& packed = TerrainFile();
        return PeakRise([&] {
            SCFile model;
            model.ReadBytes(packed);
            benchmark::DoNotOptimize(model.Count<SCTriangle>());
        });
    },
    [] { return 1.0; }, 1);

/// The model is read once; each round writes it.
SCFile& ReadTerrain() {
    static SCFile* model = [] {
        auto* read = new SCFile;
        read->ReadBytes(TerrainFile());
        return read;
    }();
    return *model;
}

const Ratio kWrite(
    "Writing 1.1 million triangles / deflating the same bytes", 1.5,
    [] {
        SCFile& model = ReadTerrain();
        return CpuSeconds([&] {
            std::string bytes;
            ModelWriter out(bytes, true);
            model.Write(out);
            out.Finish();
        });
    },
    [] {
        static const std::string bytes = Inflate(TerrainFile());
        return CpuSeconds([] { PlainDeflate(bytes); });
    });

/// The ground's tree is the largest part of preparing a read terrain; it gets less than half of the read's budget.
const Ratio kTriangleTree(
    "Building the tree of 1.1 million ground triangles / inflating their file", 3.0,
    [] {
        SCFile& model = ReadTerrain();
        return CpuSeconds([&] { model.BuildTriangleQuadTree(true); });
    },
    [] { return CpuSeconds([] { PlainInflate(TerrainFile()); }); });

/// With SC_BENCH_MODEL naming a model file, reads it once and says what it holds and how long that took.
[[maybe_unused]] const bool kNamedModel = [] {
    const char* path = std::getenv("SC_BENCH_MODEL");
    if (!path)
        return false;
    SCFile model;
    bool ok = false;
    const double seconds = Seconds([&] { ok = model.Read(path); });
    std::printf("%s: %s in %.3f s, %u points, %u triangles, %u materials, %u groups\n", path, ok ? "read" : "FAILED",
                seconds, model.Count<SCPoint>(), model.Count<SCTriangle>(), model.GetMaterialCount(),
                model.Count<SCGroup>());
    return ok;
}();

} // namespace
} // namespace ZanLib::Bench
