#pragma once

#include "General/Prompts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZanLib {

/// While it lives, keeps back the plain notices (boxes with only OK) that are shown, so that a caller can put them
/// into one box of its own, or show them once there are windows; questions still go to the user. Main thread only;
/// it must not outlive the prompts that were installed when it was made. Prompts installed over it meanwhile stay
/// when it gives the earlier ones back.
class HeldNotices final : public Prompts {
public:
    HeldNotices();
    ~HeldNotices() override;
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

    BoxResult ShowMessage(const BoxRequest& request) override;
    bool AskForm(InputForm& form) override { return Previous().AskForm(form); }
    bool AskList(ListQuestion& question) override { return Previous().AskList(question); }
    bool AskFile(FileQuestion& question) override { return Previous().AskFile(question); }
    bool ShowAssertionReport(std::string_view report) override { return Previous().ShowAssertionReport(report); }
    BoxResult ShowCrashReport(std::string_view report) override { return Previous().ShowCrashReport(report); }

    /// Gives the prompts back, and shows what was kept back as it was asked for.
    void ShowAll();
    /// Gives the prompts back, and the texts kept back, each after an empty line.
    [[nodiscard]] std::string TakeTexts();

private:
    struct Notice {
        std::string title;
        std::string text;
        std::uint32_t flags;
    };

    void GiveBack();
    Prompts& Previous();

    Prompts* m_previous;
    bool m_holding = true;
    std::vector<Notice> m_notices;
};

} // namespace ZanLib
