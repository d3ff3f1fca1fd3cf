#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A copy of this process, made while nothing can have gone wrong yet, that does for it what a signal handler may not:
// whatever needs the heap, the standard streams' locks or the network. Its heap and its locks are its own, so a fault
// that struck inside the allocator does not stop it. It serves one request at a time and ends with this process.
namespace ZanLib::ForkedHelper {

/// Runs in the copy, with a working heap. Gives the answer.
using Serve = std::string (*)(std::string_view request);

/// Makes the copy. Call it while only one thread runs. False if it could not be made. Again, it does nothing.
bool Start(Serve serve);

/// The copy's process id, or -1.
[[nodiscard]] int ProcessId();

/// Safe inside a signal handler. Sends `request`, waits at most `seconds` for the answer and puts as much of it as
/// fits into `answer`. Gives the answer's length there, or -1 when none came.
long Ask(const void* request, std::size_t size, char* answer, std::size_t capacity, int seconds);

} // namespace ZanLib::ForkedHelper
