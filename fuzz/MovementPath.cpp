// Reads a movement path; one that reads is saved and loaded again with as many points.

#include "Sc/Paths/Path.h"
#include "Support/TempFolder.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZanLib::Testing::TempFolder folder;
    const ZanLib::Point3d origin(1000, 2000, 10);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ZanLib::Path path;
    if (!path.Read(in, origin) || path.Amount() == 0)
        return 0;
    (void)path.GetPoseAt(0.5);
    const std::string file = folder / "path.pth";
    if (!path.Write(file, origin))
        return 0;
    ZanLib::Path again;
    if (!again.Load(file, origin) || again.Amount() != path.Amount())
        std::abort();
    return 0;
}
