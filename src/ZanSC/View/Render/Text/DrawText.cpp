/*
 * Draws and measures single lines of pixel text with bitmap fonts from the view's cache, so that
 * drawing and measuring agree for the same face and size. Without a font, drawing does nothing and
 * the measures are zero.
 */
#include "ZanSC/View/Render/Text/DrawText.h"

#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

namespace {

/// Null without a window, or when the system has no font.
GLFont* BitmapFont(std::string_view face, int size) {
    if (!theView || !theView->windowCreated)
        return nullptr;
    return theView->fonts->Get(face, 0, 0, GlyphType::Bitmap, size);
}

} // namespace

void DrawTextWithFont(std::string_view face, std::string_view text, int size) {
    if (GLFont* font = BitmapFont(face, size)) {
        // Must come before drawing, which leaves out the bytes that have no list yet.
        font->PrepareGlyphs(text);
        font->DrawString(text);
    }
}

int GetTextWidthWithFont(std::string_view face, std::string_view text, int size) {
    const GLFont* font = BitmapFont(face, size);
    return font ? font->PixelWidth(text) : 0;
}

PixelExtent GetTextExtentWithFont(std::string_view face, std::string_view text, int size) {
    const GLFont* font = BitmapFont(face, size);
    return font ? PixelExtent{font->PixelWidth(text), font->PixelHeight()} : PixelExtent{};
}

} // namespace ZanLib
