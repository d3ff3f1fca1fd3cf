#pragma once

#include <string>
#include <string_view>

// The program's help: HTML pages in the folder "help" beside the program, opened in the user's browser.

namespace ZanLib {

/// The page that leads to all the others.
inline constexpr std::string_view kContentsPage = "Contents.htm";

/// The page's full path, or empty when it is not there.
[[nodiscard]] std::string FindHelpFile(std::string_view page);

/// The page's address, at the anchor if one is given; anchors may hold blanks. Empty when the page is not there.
[[nodiscard]] std::string HelpAddress(std::string_view page, std::string_view anchor = {});

/// Opens the page in the browser. False, after telling the user, when it is not there.
bool OpenHelpPage(std::string_view page, std::string_view anchor = {});

} // namespace ZanLib
