#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace ZanLib {

/// The root of our exceptions. They own no memory, so one can be thrown when there is none left. Throw them by value
/// and catch them by reference; the line and the file default to those of the `throw`.
class ZanExpBase : public std::exception {
public:
    static constexpr size_t kMessageSize = 2048;

    /// `text` is cut to fit. `sourceFile` must be a static string.
    explicit ZanExpBase(const char* text = "", int sourceLine = __builtin_LINE(),
                        const char* sourceFile = __builtin_FILE());

    /// The caption of the message box.
    [[nodiscard]] virtual const char* GetName() const;

    /// Whether the user is told the line and the file.
    [[nodiscard]] virtual bool ShowsLocation() const { return true; }

    /// Tells the user, through the installed `FailurePresenter`.
    virtual void ShowMessage() const;

    /// The text of the message box. `errorWord` is "Error" in the user's language.
    [[nodiscard]] std::string DisplayText(const char* errorWord) const;

    [[nodiscard]] const char* what() const noexcept override { return message; }

    char message[kMessageSize];
    int line;
    const char* file;
};

/// An error inside the program.
class ZanExpInternal : public ZanExpBase {
public:
    using ZanExpBase::ZanExpBase;
};

/// An index range outside an array.
class ZanExpRange : public ZanExpInternal {
public:
    using ZanExpInternal::ZanExpInternal;
};

/// An allocation that failed.
class ZanExpNoMem : public ZanExpInternal {
public:
    static constexpr const char* kAdvice = "It's recommended to upgrade your PC with more memory";

    /// Builds the message for the user round `information`.
    explicit ZanExpNoMem(const char* information = "", int sourceLine = __builtin_LINE(),
                         const char* sourceFile = __builtin_FILE());

    [[nodiscard]] const char* GetName() const override;
    void ShowMessage() const override;
};

/// A fault that the processor or the system raised. Whoever makes one also writes the crash report. It alone travels
/// as a pointer, which the handler deletes, so that a handler for `ZanExpBase&` does not swallow a crash.
class ZanExpWinSeException : public ZanExpInternal {
public:
    /// The code of an exception that nobody handled.
    static constexpr uint32_t kUnhandledCode = 1000;

    ZanExpWinSeException(uint32_t faultCode, const void* faultState)
        : ZanExpInternal(""), code(faultCode), exceptionPointers(faultState) {}
    ZanExpWinSeException(const ZanExpWinSeException&) = delete;

    uint32_t code;
    const void* exceptionPointers; ///< The system's record of the fault; valid only while that is being handled.
};

/// An error that the user caused.
class ZanExpUser : public ZanExpBase {
public:
    using ZanExpBase::ZanExpBase;
};

/// The user cancelled a long operation.
class ZanExpActionCancelled : public ZanExpUser {
public:
    explicit ZanExpActionCancelled(const char* text = "User cancelled the action.", int sourceLine = __builtin_LINE(),
                                   const char* sourceFile = __builtin_FILE())
        : ZanExpUser(text, sourceLine, sourceFile) {}

    [[nodiscard]] const char* GetName() const override;
    [[nodiscard]] bool ShowsLocation() const override { return false; }
};

} // namespace ZanLib
