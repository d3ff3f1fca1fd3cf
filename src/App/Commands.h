#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ZanLib {

/// The menus of the main window, in their order.
enum class MenuName { File, View, Navigation, Viewpoints, Tools, Help, None };

/// Whether a command shows a check mark, and which.
enum class Check { None, Off, On };

/// One entry of a submenu whose entries follow the program's state, such as the styles that lie in the styles folder.
struct Choice {
    std::string text;    ///< Shown as it stands, untranslated.
    bool isName = false; ///< The text is a file or folder name, the file system's own bytes.
    Check check = Check::Off;
};

/// One thing the user can ask for. The menus, the toolbar, the keys and the help page of keys are all made from the
/// one table of them, so a menu item and its key always call the same function.
struct Command {
    int id; ///< Also the `objectName` of its menu item, as "command<id>".
    MenuName menu;
    const char* text;             ///< English; translated when shown. "&" marks the menu's access key.
    const char* key;              ///< In Qt's portable form, or null.
    void (*action)();             ///< Null for a submenu of choices.
    bool (*enabled)() = nullptr;  ///< Null: always, even while the model is out of reach.
    Check (*checked)() = nullptr; ///< Null: no check mark.
    bool toolbar = false;
    bool separatorBefore = false;
    /// A submenu: its entries as they are now, made each time it opens, and what choosing one of them does, with its
    /// place among them.
    std::vector<Choice> (*choices)() = nullptr;
    void (*choose)(std::size_t index, const Choice& choice) = nullptr;
};

/// All commands, in the order of their menus.
[[nodiscard]] std::span<const Command> Commands();

/// Whether the command can be chosen now. While the model is out of reach, as when a click in the view is awaited
/// for a viewpoint's marker, every command that asks whether it is enabled needs the model and is greyed.
[[nodiscard]] bool IsEnabled(const Command& command, bool modelInReach);

/// The help page of keys, as HTML.
[[nodiscard]] std::string KeysHelpPage();

} // namespace ZanLib
