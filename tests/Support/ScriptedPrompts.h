#pragma once

#include "General/DebugLog.h"
#include "General/Prompts.h"
#include "General/RunMode.h"

#include <gmock/gmock.h>

#include <deque>

namespace ZanLib::Testing {

/// Stands in for the user while it lives, and afterwards puts the run mode and the log back as they start.
struct ScriptedPrompts : Prompts {
    struct Box {
        std::string title;
        std::string text;
        std::uint32_t flags;
    };

    std::vector<Box> boxes;           ///< Those shown so far.
    BoxResult answer = BoxResult::Ok; ///< To every box.
    bool neverAgain = false;          ///< Ticks "Never show this message again".
    std::deque<std::string> typed;    ///< One text for each input field or file to come. Without, the user cancels.

    ScriptedPrompts() { Install(this); }
    ~ScriptedPrompts() override {
        Install(nullptr);
        RunMode::Current() = {};
        SetMessageLogFile("");
        g_DebugLog.CloseFile();
        g_DebugLog.mode = 0;
        g_DebugLog.timeStamps = false;
        StatusInfoProvider = nullptr;
    }

    BoxResult ShowMessage(const BoxRequest& request) override {
        boxes.push_back({std::string(request.title), std::string(request.text), request.flags});
        if (request.neverShowAgain)
            *request.neverShowAgain = neverAgain;
        return answer;
    }

    bool AskForm(InputForm& form) override {
        for (InputField& field : form.fields)
            if (!TypeInto(field.value))
                return false;
        return true;
    }

    bool AskFile(FileQuestion& question) override { return TypeInto(question.path); }
    void SetBusyText(std::string_view text) override { busy.emplace_back(text); }
    void CloseBusy() override { busy.emplace_back("closed"); }

    std::vector<std::string> busy; ///< The texts that the busy window was given, and "closed" for each close.

private:
    bool TypeInto(std::string& text) {
        if (typed.empty())
            return false;
        text = typed.front();
        typed.pop_front();
        return true;
    }
};

/// The same as a fixture.
struct PromptsTest : testing::Test, ScriptedPrompts {};

/// What `work` writes to standard output.
template <class Work>
std::string OutputOf(Work work) {
    testing::internal::CaptureStdout();
    work();
    return testing::internal::GetCapturedStdout();
}

} // namespace ZanLib::Testing
