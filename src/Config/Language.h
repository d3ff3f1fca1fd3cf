#pragma once

#include <functional>
#include <string_view>

// The language of the user interface, as the setting "language.language" names it. Main thread only.

namespace ZanLib {

/// Switches the translations. An empty name and "English" need no catalogue; any other language without one gives a
/// message and false.
bool SetLanguage(std::string_view name);

/// Keeps the current language as the value "Language" in the per-user store. False if that cannot be written.
bool RememberLanguage();

/// `listener` runs after each switch, to translate the windows that are open. It may be empty.
void SetLanguageListener(std::function<void()> listener);

} // namespace ZanLib
