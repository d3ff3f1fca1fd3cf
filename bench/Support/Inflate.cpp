/*
 * Decompresses a gzip buffer held in memory into one reused 1 MB block, overwriting it on each
 * pass, so that the memory needed does not grow with the unpacked size.
 */
#include "Support/Inflate.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace ZanLib::Bench {

void PlainInflate(const std::string& packed) {
    z_stream z{};
    // 31 is the largest window, 15, plus 16 to expect a gzip header.
    inflateInit2(&z, 31);
    std::vector<std::uint8_t> out(1 << 20);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        result = inflate(&z, Z_NO_FLUSH);
        benchmark::DoNotOptimize(out.data());
    }
    inflateEnd(&z);
}

} // namespace ZanLib::Bench
