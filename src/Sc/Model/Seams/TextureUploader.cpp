/*
 * Hands out the installed uploader, or a default without a card, and caches alpha maps by texture
 * name.
 */
#include "Sc/Model/Seams/TextureUploader.h"

namespace ZanLib {
namespace {

TextureUploader* g_uploader = nullptr;

} // namespace

TextureUploader& TextureUploader::Current() {
    static TextureUploader withoutCard;
    return g_uploader ? *g_uploader : withoutCard;
}

void TextureUploader::Install(TextureUploader* uploader) {
    g_uploader = uploader;
}

void TextureUploader::DeleteTexture(uint32_t name) {
    if (name == 0)
        return;
    Release(name);
    // All maps go, not just this one, so references from GetAlphaMap end here.
    FreeAlphaMaps();
}

const AlphaMap& TextureUploader::GetAlphaMap(uint32_t name) {
    if (const auto found = m_alphaMaps.find(name); found != m_alphaMaps.end())
        return found->second;
    // Name 0 gets an empty map without a read.
    return m_alphaMaps[name] = name != 0 ? ReadAlphaMap(name) : AlphaMap();
}

} // namespace ZanLib
