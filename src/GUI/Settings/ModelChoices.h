#pragma once

#include <string>
#include <vector>

namespace ZanLib {

class SCFile;

/// The model that the view shows, or null without a view.
[[nodiscard]] const SCFile* LoadedModel();

/// The names of the model's materials, in its order.
[[nodiscard]] std::vector<std::string> MaterialNames(const SCFile& model);

} // namespace ZanLib
