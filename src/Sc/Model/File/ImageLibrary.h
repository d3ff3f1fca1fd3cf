#pragma once

// The image library keeps one current image and a start-up of its own; these are the ways in. Main thread only.

namespace ZanLib {

/// Starts the library and its utilities once. Loaded images are then turned bottom row first, as OpenGL takes them.
void StartImageLibrary();

/// One image of the library, current while it lives and deleted on every way out. Making one starts the library and
/// clears the errors that earlier calls left.
class BoundImage {
public:
    BoundImage();
    ~BoundImage();
    BoundImage(const BoundImage&) = delete;
    BoundImage& operator=(const BoundImage&) = delete;

private:
    unsigned m_name = 0;
};

} // namespace ZanLib
