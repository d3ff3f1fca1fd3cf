#pragma once

#include "General/Prompts.h"

namespace ZanLib {

/// Prompts that open the kit's dialogs over the active window. Calls from other threads wait for the main thread to
/// show the dialog. Install it once a `QApplication` exists; in an unattended run `Prompts::Current` bypasses it.
class DialogPrompts : public Prompts {
public:
    BoxResult ShowMessage(const BoxRequest& request) override;
    bool AskForm(InputForm& form) override;
    bool AskList(ListQuestion& question) override;
    bool AskFile(FileQuestion& question) override;
    bool ShowAssertionReport(std::string_view report) override;
    BoxResult ShowCrashReport(std::string_view report) override;
    void SetBusyText(std::string_view text) override;
    void CloseBusy() override;
};

} // namespace ZanLib
