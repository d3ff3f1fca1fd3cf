// Decodes the bytes of a texture file as the view's one loader does, with and without the shrink setting: what the
// header check lets through must decode within the sizes it promised.

#include "QuietDefaults.h"

#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/File/TextureHeader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::Fuzzing::UseQuietDefaults();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool shrink : {false, true})
        if (const auto image = ZanLib::DecodeTextureImage(bytes, shrink)) {
            const uint64_t pixels = uint64_t(image->width) * image->height;
            if (pixels == 0 || pixels > ZanLib::kLargestTexturePixels ||
                image->pixels.size() != pixels * image->bytesPerPixel)
                std::abort();
        }
    return 0;
}
