#pragma once

// The glyph library, which turns a text into triangles. The program loads it by name when it first needs it.

#include <cstdint>

extern "C" {

/// Draws `text` in `font` (see `FaceSpecification`) and gives the number of triangles. `*triangles` receives nine
/// floats for each: x, y and z of three corners, counter-clockwise from outside. Any failure gives 0 and null.
///
/// The em is `fontSize` long; x runs right, y down from the top of the first line, and z from 0 to `depth`.
/// Line feeds separate lines. With bit 1 of `alignment` each line is centred on x = 0; with bit 2 it ends there.
__attribute__((visibility("default"))) int32_t GenerateTrianglesFromGlyph(const char* font, const char* text,
                                                                          float fontSize, float depth,
                                                                          int32_t alignment, float** triangles);

/// Takes back a buffer of `GenerateTrianglesFromGlyph`, or null.
__attribute__((visibility("default"))) void FreeGlyphTriangles(float* triangles);
}
