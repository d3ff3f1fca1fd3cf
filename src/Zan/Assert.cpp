/*
 * Reports a failed check through the current presenter and, if that one answers true, stops in the
 * debugger. `FailAssertion` does both steps, while `AssertFailedF` returns the answer and leaves
 * the break to its caller.
 */
#include "Zan/Assert.h"

#include "Zan/BoundedText.h"
#include "Zan/Debugger.h"
#include "Zan/FailurePresenter.h"

#include <csignal>

namespace ZanLib {

bool AssertFailed(const char* expression, const char* place) {
    return FailurePresenter::Current().PresentAssertion(expression, place, "");
}

bool AssertFailedF(const char* expression, const char* place, const char* format, ...) {
    char note[8192];
    va_list arguments;
    va_start(arguments, format);
    SafeVsnprintf(note, sizeof note, format, arguments);
    va_end(arguments);
    return FailurePresenter::Current().PresentAssertion(expression, place, note);
}

// SIGTRAP ends a process by default when no debugger takes it, hence the question first.
void DebugBreak() {
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

AssertionPlace::AssertionPlace(const char* file, int line, const char* function) {
    SafeSnprintf(m_text, sizeof m_text, "%s(%d): In %s() ", file, line, function);
}

void FailAssertion(const char* expression, const char* file, int line, const char* function) {
    // The temporary place lives until the condition is evaluated, so its text outlasts the report.
    if (AssertFailed(expression, AssertionPlace(file, line, function).Text()))
        DebugBreak();
}

} // namespace ZanLib
