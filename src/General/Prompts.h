#pragma once

#include "General/InputBox.h"
#include "General/MessageBox.h"

namespace ZanLib {

/// A choice among the entries of a list.
struct ListQuestion {
    std::string title;
    std::vector<std::string> entries;
    std::vector<std::size_t> selected; ///< Positions in `entries`: first those to preselect, then those chosen.
    bool several = false;
};

/// Puts messages and questions before the user. The application installs one that opens dialogs; this base class
/// logs each and answers Cancel. Other code uses the functions of MessageBox.h and InputBox.h rather than this.
/// Calls may come from any thread and return when the user has answered.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual BoxResult ShowMessage(const BoxRequest& request);

    /// These give true after OK and leave the answer in their argument.
    virtual bool AskForm(InputForm& form);
    virtual bool AskList(ListQuestion& question);
    virtual bool AskFile(FileQuestion& question);

    /// Shows the report of a failed assertion. True if the user wants to break into the debugger.
    virtual bool ShowAssertionReport(std::string_view report);

    /// Shows the report of a crash. `Ok` quits the program, anything else tries to continue.
    virtual BoxResult ShowCrashReport(std::string_view report);

    /// The busy window that a dialog opened for long work: a new text, and a request to close. Nothing when none is
    /// open.
    virtual void SetBusyText(std::string_view /*text*/) {}
    virtual void CloseBusy() {}

    /// The installed prompts, or the logging ones if there are none or the run is unattended.
    [[nodiscard]] static Prompts& Current();

    /// `prompts` must live until it is replaced; null brings the default back. Gives what was installed before.
    static Prompts* Install(Prompts* prompts);
};

} // namespace ZanLib
