#pragma once

// The image library keeps one current image and a start-up of its own; these are the ways in. Main thread only.

namespace ZanLib {

class SafeFileWriter;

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

/// Writes the bound image as the library's file type `type` into the open file of `writer`, so that its `Commit`
/// sees a full disk. False when the library fails or writes nothing; the caller then does not commit.
[[nodiscard]] bool WriteBoundImage(unsigned type, SafeFileWriter& writer);

} // namespace ZanLib
