#pragma once

#include <string>
#include <vector>

namespace ZanLib::Testing {

/// What a check against the published Collada 1.4.1 schema finds wrong in the document at `path`, one line each,
/// or the reason why the check could not run. What the writer is bound to write so is left out: the dates' form and
/// the order in `<asset>`, the model origin's `<extra>`, and the model's own names in `name` attributes.
[[nodiscard]] std::vector<std::string> ColladaSchemaComplaints(const std::string& path);

} // namespace ZanLib::Testing
