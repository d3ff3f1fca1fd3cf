// Opens a zip archive as a model bundle: every member is read, and the model, its settings and a texture are looked
// up as the viewer does when it opens one.

#include "QuietDefaults.h"

#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/SCFile.h"
#include "Support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZanLib::Testing::TempFolder folder;
    ZanLib::Fuzzing::UseQuietDefaults();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto bundle = ZanLib::ModelBundle::FromBytes(std::string(bytes), "fuzz", error))
        for (uint64_t i = 0; i < bundle->MemberCount(); ++i)
            (void)bundle->Read(i, error);

    ZanLib::SCFile model;
    if (model.OpenModelBundle(folder.Write("bundle.zip", bytes))) {
        (void)model.LoadTextureFromBundle("asphalt.tga");
        model.CloseModelBundle();
    }
    return 0;
}
