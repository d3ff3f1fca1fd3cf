/*
 * Keeps one process-wide pointer to the installed presenter and falls back to a default that
 * writes to standard error.
 */
#include "Zan/FailurePresenter.h"

#include "Zan/Exceptions.h"

#include <atomic>
#include <cstdio>

namespace ZanLib {
namespace {

std::atomic<FailurePresenter*> g_installed;

} // namespace

bool FailurePresenter::PresentAssertion(const char* expression, const char* place, const char* note) {
    std::fprintf(stderr, "Assertion:\n\"%s\" failed in %s\n%s%s", expression, place, note, *note ? "\n" : "");
    return false;
}

void FailurePresenter::PresentException(const ZanExpBase& exception) {
    std::fprintf(stderr, "%s:%s", exception.GetName(), exception.DisplayText("Error").c_str());
}

void FailurePresenter::PresentOutOfMemory(const ZanExpNoMem& exception) {
    // Prints the message buffer directly, without the string that `DisplayText` would build.
    std::fprintf(stderr, "%s:\n%s\n", exception.GetName(), exception.message);
}

FailurePresenter& FailurePresenter::Current() {
    static FailurePresenter standardError;
    // Read once, so that an `Install` on another thread cannot turn it null between test and use.
    FailurePresenter* installed = g_installed;
    return installed ? *installed : standardError;
}

FailurePresenter* FailurePresenter::Install(FailurePresenter* presenter) {
    // Swapping in one step gives the caller exactly the presenter it replaced, ready to be put
    // back.
    return g_installed.exchange(presenter);
}

} // namespace ZanLib
