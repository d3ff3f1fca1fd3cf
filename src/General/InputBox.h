#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Questions for code that has no window. In an unattended run each is logged and counts as cancelled.

namespace ZanLib {

/// A labelled text field of an `InputForm`.
struct InputField {
    static constexpr int kOneLine = 14;
    static constexpr int kSeveralLines = 70;

    std::string label;
    std::string value;
    int height = kOneLine; ///< In dialog units. A higher field takes several lines; 0 leaves only label and button.
    bool secret = false;   ///< The characters are hidden.
    std::string buttonCaption;
    std::function<std::string(const std::string&)> onButton; ///< If set, a button that gives the field a new text.
    int group = 0; ///< Neighbours with the same number other than 0 share a frame.
};

/// A check box of an `InputForm`.
struct InputCheck {
    std::string caption;
    bool checked = false;
    std::function<void()> onClick; ///< Called before `checked` changes.
    int group = 0;
};

/// A dialog of text fields followed by check boxes.
struct InputForm {
    std::string title;
    std::string okCaption; ///< Empty: the usual one.
    std::vector<InputField> fields;
    std::vector<InputCheck> checks;
    std::vector<std::string> groupCaptions; ///< In the order in which the groups begin.
};

/// A question for the name of a file.
struct FileQuestion {
    enum class Purpose { Open, Save };

    Purpose purpose = Purpose::Open;
    std::string title;            ///< Empty: the usual one.
    std::string path;             ///< What is offered at first.
    std::string filter;           ///< Pairs of description and patterns, as in "Text (*.txt)|*.txt||".
    std::string defaultExtension; ///< Without its dot: what a name chosen without an extension gets.
};

/// True after OK. The form holds what was typed and ticked, also after Cancel.
bool InputBoxN(InputForm& form);

/// Asks for one text. `value` holds what was typed, also after Cancel.
bool InputBox(std::string_view title, std::string_view prompt, std::string& value, bool multiLine = false);

/// Asks for two texts, such as a user name and a password.
bool InputBox2(std::string_view title, std::string_view okCaption, std::string_view firstLabel, std::string& first,
               std::string_view secondLabel, std::string& second, bool secondIsSecret);

/// Lets the user pick from `entries`. A choice is written as its entries joined by ",", each that holds a comma
/// wrapped in character 29. In `current`, only the text before a ":" names the entry. Cancel gives `current`.
[[nodiscard]] std::string ListDialog(std::string_view current, std::string_view title, std::vector<std::string> entries,
                                     bool upperCase, bool several);

/// The chosen path, with the default extension when its name has none; empty after Cancel.
[[nodiscard]] std::string AskForFile(const FileQuestion& question);

/// `path` with "." and `extension` added when its file name has no extension and `extension` is not empty.
[[nodiscard]] std::string WithDefaultExtension(std::string path, std::string_view extension);

} // namespace ZanLib
