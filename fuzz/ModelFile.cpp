#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/SCFile.h"

#include <cstdlib>

namespace {

std::string Written(ZanLib::SCFile& model) {
    std::string bytes;
    ZanLib::ModelWriter out(bytes, false);
    if (model.Write(out) == 0 || !out.Finish())
        return {};
    return bytes;
}

} // namespace

/// Whatever is read and prepared, a write either fails or gives a file that reads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::SCFile model;
    if (!model.ReadBytes({reinterpret_cast<const char*>(data), size}))
        return 0;
    const std::string bytes = Written(model);
    ZanLib::SCFile again;
    if (!bytes.empty() && !again.ReadBytes(bytes))
        std::abort();
    return 0;
}
