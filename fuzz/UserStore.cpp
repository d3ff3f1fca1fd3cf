// Reads the text of the per-user store as its file would hold it: whatever is taken must be written back so that it
// reads the same again.

#include "Platform/KeyTree.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto tree = ZanLib::KeyTree::FromText({reinterpret_cast<const char*>(data), size});
    if (!tree)
        return 0;
    const std::string text = tree->ToText();
    const auto again = ZanLib::KeyTree::FromText(text);
    if (!again || again->ToText() != text)
        std::abort();
    return 0;
}
