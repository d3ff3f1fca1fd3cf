#pragma once

namespace ZanLib {

/// The keys that have no character, as `View::OnKeyboard` takes them with its `special` flag.
namespace SpecialKey {
enum : int {
    F1 = 1, // F2 to F12 follow on.
    F11 = 11,
    Left = 100,
    Up = 101,
    Right = 102,
    Down = 103,
    PageUp = 104,
    PageDown = 105,
    Home = 106,
    End = 107,
    Insert = 108,
};
}

/// Characters with a meaning of their own.
namespace KeyChar {
enum : int { Tab = 9, Enter = 13, Escape = 27, Space = 32 };
}

} // namespace ZanLib
