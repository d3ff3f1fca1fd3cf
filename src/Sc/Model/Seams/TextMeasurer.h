#pragma once

#include <optional>
#include <string_view>

namespace ZanLib {

/// The size of a line of 3D text, in units of the text's own width and height.
struct TextExtent {
    double width = 0;
    double height = 0;
};

/// Measures the lines of 3D texts, for their bounds and for collision. The default asks the installed fonts and needs
/// no window. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    [[nodiscard]] static TextMeasurer& Current();
    /// Not owned. Null brings the default back.
    static void Install(TextMeasurer* measurer);

    /// Nothing when there is no font to be had.
    [[nodiscard]] virtual std::optional<TextExtent> GetRelativeExtent(std::string_view font, std::string_view line);
};

} // namespace ZanLib
