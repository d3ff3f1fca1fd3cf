#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <string>

// What the program carries with it besides its code: the texts of its string table, its icons and its splash picture.
// The pictures are drawn here, so that they scale with the screen. Main thread only for the pictures.

namespace ZanLib {

namespace ResourceId {
inline constexpr int ProgramIcon = 147;    ///< The big icon of the main and log windows.
inline constexpr int SmallIcon = 156;      ///< The small icon of the same windows.
inline constexpr int AppTitle = 0xE000;    ///< String: the program's name as the user reads it.
inline constexpr int IdleMessage = 0xE001; ///< String: the status bar's text while nothing happens.
} // namespace ResourceId

/// The text of the string table entry `id`; empty after a log line if there is none. Any thread.
[[nodiscard]] std::string LoadStringResource(int id);

/// The icon `id` in every size it is drawn at, or a null icon.
[[nodiscard]] QIcon LoadIconResource(int id);

/// The program's emblem, the picture of its icons, as a square image of `size` pixels with a transparent corner.
/// Needs no application object, so that the build can draw the icon of the desktop entry.
[[nodiscard]] QImage EmblemImage(int size);

/// The picture of the splash window at `scale` device pixels to one pixel.
[[nodiscard]] QPixmap SplashPicture(double scale = 1);

} // namespace ZanLib
