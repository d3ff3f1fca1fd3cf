/*
 * Runs an Xvfb server, and openbox if asked, as child processes, with DISPLAY naming the server.
 * The constructor waits until each one proves ready: the server by printing its number, the
 * manager by a property of the root window.
 */
#include "Support/VirtualDisplay.h"

#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace ZanLib::Testing {
namespace {

/// The server prints the number of the free display that it took, alone on a line, once it accepts clients.
std::string AwaitDisplayName(const ChildProcess& server) {
    // The closing line break is required: without it, a half-read 12 could pass for display 1.
    const std::regex numberLine("(^|\n)([0-9]+)\n");
    std::string output;
    std::smatch match;
    // The match points into `output`, which must therefore outlive the search.
    if (!Eventually([&] { return std::regex_search(output = server.Output(), match, numberLine); }))
        throw std::runtime_error("Xvfb did not start: " + output);
    return ":" + match.str(2);
}

bool HasWindowManager() {
    ChildProcess query({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
    query.Wait();
    return query.Output().find("window id") != std::string::npos;
}

} // namespace

VirtualDisplay::VirtualDisplay(WindowManager manager)
    : m_server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"}) {
    setenv("DISPLAY", AwaitDisplayName(m_server).c_str(), 1);
    if (manager == WindowManager::Openbox) {
        m_manager.emplace(std::vector<std::string>{"openbox"});
        if (!Eventually(HasWindowManager))
            throw std::runtime_error("openbox did not start: " + m_manager->Output());
    }
}

VirtualDisplay::~VirtualDisplay() {
    // This runs before the members go, so the name is withdrawn while the server still exists.
    unsetenv("DISPLAY");
}

} // namespace ZanLib::Testing
