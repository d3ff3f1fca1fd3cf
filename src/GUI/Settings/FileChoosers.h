#pragma once

#include "Config/Config.h"

#include <optional>
#include <string>

class QWidget;

// The general choosers of the settings editor, and the file and folder dialogs that they and the editor open.

namespace ZanLib {

/// Asks through the installed prompts, so an unattended run gets no dialog. A name without an extension gets
/// `defaultExtension`, which has no dot. The path is the file system's bytes; nothing on Cancel.
std::optional<std::string> AskForFileName(bool save, std::string_view title, std::string_view filter,
                                          std::string_view startName, std::string_view defaultExtension = {});

/// Offers the folder `start`, or the working folder if it is empty. The chosen folder, or nothing on Cancel.
std::optional<std::string> AskForFolder(QWidget* parent, std::string_view title, std::string_view start);

/// An open-file dialog that starts at `value`; the full path chosen, or `value` on Cancel.
std::optional<String> ChooseFile(const String& value, void* parent, Config& store, Config::Base* record);

/// A pop-up menu of `values`, translated, at the pointer. A "---" entry is a separator, and a long list is split into
/// columns. Gives the chosen entry as it stands in the list, or `value` if the menu was closed without a choice.
String ChooseFromList(const Array<String>& values, const String& value, void* parent);

/// The folder dialog of the settings editor.
class FolderBrowser {
public:
    /// Empties the start folder of every browser.
    FolderBrowser();

    std::string title; ///< "Open", translated, if empty.
    std::string path;  ///< The chosen folder after `Browse`.
    static std::string& StartFolder();

    /// True if a folder was chosen.
    bool Browse(QWidget* owner);
};

} // namespace ZanLib
