#pragma once

#include <QIcon>

namespace ZanLib {

/// The picture of a section or record in the settings editor's tree: 24 by 24, drawn in code so that it stays sharp
/// at any scale. 0, the picture of a key, is empty.
[[nodiscard]] QIcon SettingsImage(int index);

} // namespace ZanLib
