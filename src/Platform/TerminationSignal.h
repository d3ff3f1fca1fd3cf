#pragma once

namespace ZanLib {

/// A request to end the program by SIGTERM, turned into something an event loop can wait for, so that the program
/// ends as it does when the user quits, whatever window is open. Main thread only.
///
///     const int requests = WatchTerminationRequests();
///     loop.Watch(requests, Readiness::Readable, [] { TakeTerminationRequests(); Quit(); });

/// Installs the handler on the first call and gives a descriptor that becomes readable once SIGTERM has arrived; -1 if
/// none could be made, in which case the signal keeps its usual effect.
[[nodiscard]] int WatchTerminationRequests();

/// Takes the requests that have arrived, so that the descriptor waits for the next one. True if there was one.
bool TakeTerminationRequests();

} // namespace ZanLib
