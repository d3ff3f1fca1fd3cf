#pragma once

namespace ZanLib {

class SCFile;

/// The model whose materials the host table's functions give plug-ins; null for none.
void SetPluginHostModel(SCFile* model);

} // namespace ZanLib
