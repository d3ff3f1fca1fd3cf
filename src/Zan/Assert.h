#pragma once

namespace ZanLib {

/// Reports a failed assertion to the installed `FailurePresenter`. True asks the caller to break into the debugger.
[[gnu::cold]] bool AssertFailed(const char* expression, const char* place);

/// As `AssertFailed`, with a note that is cut to 8,191 characters.
[[gnu::cold, gnu::format(printf, 3, 4)]] bool AssertFailedF(const char* expression, const char* place,
                                                            const char* format, ...);

/// Stops in the debugger. Without one it does nothing.
[[gnu::cold]] void DebugBreak();

/// The text "file(line): In function() ".
class AssertionPlace {
public:
    [[gnu::cold]] AssertionPlace(const char* file, int line, const char* function);
    [[nodiscard]] const char* Text() const { return m_text; }

private:
    char m_text[256];
};

/// What `ZAN_ASSERT` does on failure. It is one call, so that an assertion costs its function no stack.
[[gnu::cold]] void FailAssertion(const char* expression, const char* file, int line, const char* function);

} // namespace ZanLib

/// Checks for a mistake of our own, never for bad input. It is on in every build, and **the code goes on after the
/// report**, so whatever follows must still be safe.
#define ZAN_ASSERT(...) ((__VA_ARGS__) ? void() : ::ZanLib::FailAssertion(#__VA_ARGS__, __FILE__, __LINE__, __func__))

/// As `ZAN_ASSERT`, with a printf-style note that is formatted only on failure.
#define ZAN_ASSERT_F(condition, ...)                                                                                   \
    ((condition) || !::ZanLib::AssertFailedF(                                                                          \
                        #condition, ::ZanLib::AssertionPlace(__FILE__, __LINE__, __func__).Text(), __VA_ARGS__)        \
         ? void()                                                                                                      \
         : ::ZanLib::DebugBreak())

/// Asserts the condition and gives its truth: `if (!ZAN_VERIFY(index < count)) return;`
#define ZAN_VERIFY(...)                                                                                                \
    ((__VA_ARGS__) ? true : (::ZanLib::FailAssertion(#__VA_ARGS__, __FILE__, __LINE__, __func__), false))
