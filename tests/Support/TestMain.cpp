#include "Support/TempFolder.h"
#include "Zan/FailurePresenter.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace {

/// Points everything that the code under test may write to into `root`, and cuts it off from the user's desktop.
void IsolateFromUser(const ZanLib::Testing::TempFolder& root) {
    namespace fs = std::filesystem;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TEMP"}) {
        const std::string folder = root / variable;
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        setenv(variable, folder.c_str(), 1);
    }
    setenv("TMPDIR", getenv("TEMP"), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("no_proxy", "*", 1);
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "SC_BUNDLE_PASSWORD",
                                 "SC_REMOTE_API_ADDRESS", "SC_BUG_REPORT_HOST", "SC_WEB_SERVICE_URL"})
        unsetenv(variable);
}

/// The program goes on after a failed assertion, but a test that does not expect one must not pass.
class FailingPresenter : public ZanLib::FailurePresenter {
public:
    bool PresentAssertion(const char* expression, const char* place, const char* note) override {
        ADD_FAILURE() << "Assertion failed: " << expression << '\n' << place << '\n' << note;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    const ZanLib::Testing::TempFolder root;
    IsolateFromUser(root);
    FailingPresenter presenter;
    ZanLib::FailurePresenter::Install(&presenter);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
