// Imports the old text format, then saves the model that it made: the save either fails or gives a file that loads.

#include "QuietDefaults.h"

#include "Sc/Model/File/ModelFile.h"
#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/SCFile.h"
#include "Support/TempFolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZanLib::Testing::TempFolder folder;
    ZanLib::Fuzzing::UseQuietDefaults();
    ZanLib::SCFile model;
    if (!ZanLib::ImportLegacyTextModel(model, folder.Write("old.nff", {reinterpret_cast<const char*>(data), size})))
        return 0;
    std::string bytes;
    ZanLib::ModelWriter out(bytes, false);
    if (model.Write(out) == 0 || !out.Finish())
        return 0;
    ZanLib::SCFile again;
    if (!again.ReadBytes(bytes))
        std::abort();
    return 0;
}
