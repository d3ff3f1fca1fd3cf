#pragma once

class QMenu;
class QWidget;

// Bringing windows that were built with English texts into the current language. The texts that a window shows now
// are looked up, so this works from English only. What the user types into fields is left alone.

namespace ZanLib {

/// Translates the titles, captions and menus of `window` and everything below it. Null does nothing.
void TranslateWindow(QWidget* window);

/// Translates every item of `menu` and its submenus. Null does nothing.
void TranslateMenu(QMenu* menu);

} // namespace ZanLib
