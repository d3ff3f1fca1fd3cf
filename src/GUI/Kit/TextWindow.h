#pragma once

#include <string_view>

class QWidget;

namespace ZanLib {

/// How `ShowTextWindow` sets its text.
enum class TextLayout {
    Rich,  ///< Marked up, such as a table of keys.
    Table, ///< Plain lines whose columns line up in a fixed-width font.
};

/// Shows a text that may be longer or wider than a message box can take, in a modal window that scrolls, fits the
/// screen and stands centred over `over`, with a Close button. Main thread only.
void ShowTextWindow(std::string_view title, std::string_view text, TextLayout layout, QWidget* over,
                    std::string_view objectName = {});

} // namespace ZanLib
