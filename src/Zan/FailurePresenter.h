#pragma once

namespace ZanLib {

class ZanExpBase;
class ZanExpNoMem;

/// Shows failed assertions and exceptions. This class is also the default: it writes to standard error and lets the
/// program go on. A presenter is called on whichever thread failed.
class FailurePresenter {
public:
    virtual ~FailurePresenter() = default;

    /// `note` may be empty but is never null. Gives whether the user asks to break into the debugger.
    virtual bool PresentAssertion(const char* expression, const char* place, const char* note);

    virtual void PresentException(const ZanExpBase& exception);

    /// Memory may still be short when this is called.
    virtual void PresentOutOfMemory(const ZanExpNoMem& exception);

    [[nodiscard]] static FailurePresenter& Current();

    /// `presenter` must live until it is replaced; null restores the default. Gives what was installed before.
    static FailurePresenter* Install(FailurePresenter* presenter);
};

} // namespace ZanLib
