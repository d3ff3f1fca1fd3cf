#include "Sc/Model/File/ImageLibrary.h"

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

} // namespace ZanLib
