/*
 * Takes the place of the installed failure presenter, turns what it is given into lines of text
 * joined by bars, and puts the earlier presenter back when destroyed.
 */
#pragma once

#include "Zan/Exceptions.h"
#include "Zan/FailurePresenter.h"

#include <string>
#include <vector>

namespace ZanLib::Testing {

/// While it lives, assertions and shown exceptions end up in `reports`.
class FailureRecorder : public FailurePresenter {
public:
    FailureRecorder() : m_previous(Install(this)) {}
    FailureRecorder(const FailureRecorder&) = delete;
    // Recorders that overlap must end in reverse order, or the later one reinstalls a presenter
    // that is gone.
    ~FailureRecorder() override { Install(m_previous); }

    bool PresentAssertion(const char* expression, const char* place, const char* note) override {
        reports.push_back(std::string(expression) + "|" + place + "|" + note);
        return false;
    }
    void PresentException(const ZanExpBase& exception) override {
        reports.push_back(exception.GetName() + ("|" + exception.DisplayText("Error")));
    }
    void PresentOutOfMemory(const ZanExpNoMem& exception) override {
        reports.push_back(std::string(exception.GetName()) + "|" + exception.message);
    }

    std::vector<std::string> reports;

private:
    FailurePresenter* m_previous;
};

} // namespace ZanLib::Testing
