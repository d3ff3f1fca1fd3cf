#pragma once

#include <string>
#include <string_view>

// Handing a report on. Nothing is sent unless the deployment names a bug-report host.

namespace ZanLib {

/// Posts the three texts. True if the server acknowledges them.
[[nodiscard]] bool PostBugReport(std::string_view message, std::string_view email, std::string_view description);

/// The "Send report" button: asks for an address and a description, posts them with `report` and says how that went.
void SendBugReport(std::string_view report);

/// Posts "`title`: `text`" without asking, and logs how that went.
void SendBugReportSilently(std::string_view title, std::string_view text, std::string_view description);

/// The same, but gives the line for the log.
[[nodiscard]] std::string PostSilentBugReport(std::string_view title, std::string_view text,
                                              std::string_view description);

/// The "Save to file" button: asks for a file and writes `report` into it.
void SaveReportToFile(std::string_view report);

} // namespace ZanLib
