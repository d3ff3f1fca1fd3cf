/*
 * Turns simple questions into form, list and file requests, hands them to Prompts::Current() and
 * copies the answers back. Text questions go through InputBoxN, and the fields are read back by
 * the position at which they were added. ListDialog splits a written choice into parts, preselects
 * the entries they name and joins the answer again in the same notation.
 */
#include "General/InputBox.h"

#include "General/Prompts.h"
#include "Zan/CaseFolding.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// Wraps an entry that holds a comma.
constexpr char kQuote = 29;

// Character 29 toggles quoting and is dropped, so a comma between two of them stays in its part.
// Empty parts are removed: "a,,b" gives two parts, and an empty choice gives none.
std::vector<std::string> SplitChoice(std::string_view choice) {
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (const char character : choice) {
        if (character == kQuote)
            quoted = !quoted;
        else if (character == ',' && !quoted)
            parts.emplace_back();
        else
            parts.back() += character;
    }
    std::erase(parts, "");
    return parts;
}

std::string JoinChoice(ListQuestion& answered) {
    // Sorting gives the result the order of the entries, whatever the order of picking.
    std::ranges::sort(answered.selected);
    std::string choice;
    for (const char* separator = ""; const size_t index : answered.selected) {
        const std::string& entry = answered.entries.at(index);
        choice += separator + (entry.find(',') == entry.npos ? entry : kQuote + entry + kQuote);
        separator = ",";
    }
    return choice;
}

void MakeUpperCase(std::string& text) {
    std::ranges::transform(text, text.begin(), FoldUpper);
}

} // namespace

bool InputBoxN(InputForm& form) {
    return Prompts::Current().AskForm(form);
}

bool InputBox(std::string_view title, std::string_view prompt, std::string& value, bool multiLine) {
    InputForm form{.title = std::string(title)};
    form.fields.push_back({std::string(prompt), value, multiLine ? InputField::kSeveralLines : InputField::kOneLine});
    const bool accepted = InputBoxN(form);
    value = form.fields[0].value;
    return accepted;
}

bool InputBox2(std::string_view title, std::string_view okCaption, std::string_view firstLabel, std::string& first,
               std::string_view secondLabel, std::string& second, bool secondIsSecret) {
    InputForm form{std::string(title), std::string(okCaption)};
    form.fields.push_back({std::string(firstLabel), first});
    form.fields.push_back({.label = std::string(secondLabel), .value = second, .secret = secondIsSecret});
    const bool accepted = InputBoxN(form);
    first = form.fields[0].value;
    second = form.fields[1].value;
    return accepted;
}

std::string ListDialog(std::string_view current, std::string_view title, std::vector<std::string> entries,
                       bool upperCase, bool several) {
    ListQuestion question{std::string(title), std::move(entries), {}, several};
    std::string choice(current);
    // Upper-casing both sides lets the exact comparison below match. After Cancel this same copy
    // is returned, so it is then in upper case too.
    if (upperCase) {
        std::ranges::for_each(question.entries, MakeUpperCase);
        MakeUpperCase(choice);
    }
    for (const std::string& part : SplitChoice(choice)) {
        // A part "red:2" selects the entry "red"; without a colon the whole part is compared.
        // Parts that match no entry are passed over.
        const auto entry = std::ranges::find(question.entries, part.substr(0, part.find(':')));
        if (entry != question.entries.end())
            question.selected.push_back(static_cast<size_t>(entry - question.entries.begin()));
    }
    return Prompts::Current().AskList(question) ? JoinChoice(question) : choice;
}

std::string AskForFile(const FileQuestion& question) {
    FileQuestion answered = question;
    if (!Prompts::Current().AskFile(answered))
        return {};
    return WithDefaultExtension(std::move(answered.path), question.defaultExtension);
}

std::string WithDefaultExtension(std::string path, std::string_view extension) {
    // Searching behind the last slash keeps a dot in a folder name from counting: "/a.b/plan" with
    // "txt" becomes "/a.b/plan.txt". Without a slash, npos + 1 wraps to 0, the start of the path.
    const size_t name = path.find_last_of('/') + 1;
    if (!extension.empty() && !path.empty() && path.find('.', name) == std::string::npos)
        path += "." + std::string(extension);
    return path;
}

} // namespace ZanLib
