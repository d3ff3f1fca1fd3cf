#pragma once

#include "Sc/Paths/MarkerConfiguration.h"
#include "Sc/Paths/Path.h"

#include <functional>
#include <string_view>
#include <vector>

namespace ZanLib {

/// A field or a value while the marker configuration is edited.
struct MarkerEntry {
    bool added = false;   ///< Made in this edit.
    bool removed = false; ///< Kept, hidden, until the edit is applied.
    MarkerColour colour = 0;
    String oldName; ///< As the configuration had it; empty when added.
    String name;
};

/// An edit of a folder's marker configuration, which renames and removals carry into the viewpoint files.
struct MarkerEdit {
    struct Field {
        MarkerEntry entry;
        std::vector<MarkerEntry> values;
    };

    [[nodiscard]] static MarkerEdit From(const MarkerConfiguration& configuration);

    /// The fields and values that are not removed.
    [[nodiscard]] MarkerConfiguration Result() const;
    /// Removals, and renames of what was there before.
    [[nodiscard]] int CountChanges() const;
    /// Renames and removes the path's fields and values as the edit does. True if anything changed.
    bool ChangePath(Path& path) const;
    /// The first name or value that the file could not hold, or nothing.
    [[nodiscard]] std::optional<String> FindInvalidText() const;

    std::vector<Field> fields;
};

/// What to do after a file of the folder failed to load or save.
enum class FileFailure { Retry, Skip, Stop };

/// Carries the edit into every viewpoint file of `folder`, then writes the configuration. `onFailure` is asked
/// about a file that fails, and about the configuration file (where Skip counts as Stop). False once stopped, with
/// the configuration file as it was.
bool ApplyMarkerEdit(std::string_view folder, const MarkerEdit& edit,
                     const std::function<FileFailure(const String& file, bool saving)>& onFailure);

} // namespace ZanLib
