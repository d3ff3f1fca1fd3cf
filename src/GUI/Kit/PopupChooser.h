#pragma once

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ZanLib {

/// A pop-up menu of `entries` at the pointer, each shown translated when `translate` is set; the entry equal to
/// `current` is checked. Gives the position of the entry chosen, or -1 when the menu was dismissed. Modal.
[[nodiscard]] int ChooseFromList(const std::vector<std::string>& entries, std::string_view current, QWidget* parent,
                                 bool translate = true);

} // namespace ZanLib
