#include "Sc/Model/File/ImageLibrary.h"

#include "Platform/SafeFileWriter.h"

#include <IL/il.h>
#include <IL/ilu.h>

namespace ZanLib {

void StartImageLibrary() {
    static const bool started = [] {
        ilInit();
        iluInit();
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        return true;
    }();
    (void)started;
}

BoundImage::BoundImage() {
    StartImageLibrary();
    ilGenImages(1, &m_name);
    ilBindImage(m_name);
    while (ilGetError() != IL_NO_ERROR) {
    }
}

BoundImage::~BoundImage() {
    ilDeleteImages(1, &m_name);
}

bool WriteBoundImage(unsigned type, SafeFileWriter& writer) {
    // By name the library would open a file of its own and never tell that its writes or its close failed.
    std::FILE* file = writer.Handle();
    return file && ilSaveF(ILenum(type), file) != 0 && std::fflush(file) == 0 && std::ftell(file) > 0;
}

} // namespace ZanLib
