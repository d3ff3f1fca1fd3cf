#include "Support/RemoteClient.h"
#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ZanLib::Testing {
namespace {

constexpr std::uint64_t kModelFileName = 106;
constexpr std::uint64_t kOpenModel = 107;
constexpr std::uint64_t kViewState = 126;

/// What the process holds at one moment: resident memory and its live OpenGL objects.
struct Holding {
    std::string when;
    long residentKiB = 0;
    long textures = -1;
    long lists = -1;
    long buffers = -1;

    [[nodiscard]] bool SameObjects(const Holding& other) const {
        return textures == other.textures && lists == other.lists && buffers == other.buffers;
    }
};

std::ostream& operator<<(std::ostream& out, const Holding& holding) {
    return out << holding.when << ": " << holding.residentKiB / 1024.0 << " MiB resident, " << holding.textures
               << " textures, " << holding.lists << " lists, " << holding.buffers << " buffers";
}

long NumberFromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// The sample opened and closed over and over, and driven through its traffic, while the process's memory and OpenGL
/// objects are sampled. By default a short run; SC_LONG_RUN_CYCLES and SC_LONG_RUN_SECONDS make it as long as wanted,
/// and SC_LONG_RUN_REPORT names a file that gets the table of samples.
class LongRunTest : public ViewerTest {
protected:
    LongRunTest() {
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        setenv("GL_OBJECT_COUNT_FILE", countFile.c_str(), 1);
        setenv("LD_PRELOAD", SC_GL_OBJECT_COUNT, 1);
    }
    ~LongRunTest() override {
        unsetenv("LD_PRELOAD");
        unsetenv("GL_OBJECT_COUNT_FILE");
        unsetenv("XDG_RUNTIME_DIR");
    }

    RemoteClient StartOnTheSample() {
        Start({SC_SAMPLE_SCENE});
        unsetenv("LD_PRELOAD"); // only the viewer carries the counter
        std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer->Id());
        EXPECT_TRUE(client) << viewer->Output();
        if (!client)
            throw std::runtime_error("the viewer has no socket");
        return std::move(*client);
    }

    /// Samples the viewer once its counter has written twice since now, so that the figures are settled.
    Holding Sample(const std::string& when) {
        for (int written = 0; written < 2;) {
            const auto before = std::filesystem::exists(countFile) ? std::filesystem::last_write_time(countFile)
                                                                   : std::filesystem::file_time_type{};
            Eventually(
                [&] {
                    return std::filesystem::exists(countFile) && std::filesystem::last_write_time(countFile) != before;
                },
                5);
            ++written;
        }
        Holding holding{when};
        std::istringstream counts(ReadFile(countFile));
        counts >> holding.textures >> holding.lists >> holding.buffers;
        std::istringstream status(ReadFile("/proc/" + std::to_string(viewer->Id()) + "/status"));
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                holding.residentKiB = std::stol(line.substr(6));
        samples.push_back(holding);
        std::cout << holding << std::endl;
        return holding;
    }

    static std::string FileName(RemoteClient& client) {
        const auto answer = client.Request(kModelFileName);
        if (!answer || answer->replies.size() != 1)
            return "?";
        std::string name(answer->replies[0].bytes.begin(), answer->replies[0].bytes.end());
        name.erase(name.find_last_not_of('\0') + 1);
        return name;
    }

    static std::uint32_t NavigationMode(RemoteClient& client) {
        const auto answer = client.Request(kViewState);
        return answer && answer->replies.size() == 1 ? answer->replies[0].At<std::uint32_t>(20) : 0xFFFFFFFF;
    }

    void WriteReport() const {
        if (const char* path = std::getenv("SC_LONG_RUN_REPORT"); path && *path) {
            std::ofstream report(path);
            for (const Holding& holding : samples)
                report << holding << '\n';
        }
    }

    std::string countFile = folder / "gl-objects";
    std::vector<Holding> samples;
};

TEST_F(LongRunTest, OpeningAndClosingTheSampleAndDrivingItLeaveMemoryAndObjectsFlat) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
#ifdef __SANITIZE_ADDRESS__
    // The address checker holds freed memory back and must come first among the loaded libraries, before the
    // counter: neither the memory nor the objects would be the program's own.
    GTEST_SKIP() << "memory is measured in the plain build";
#endif
    const long cycles = NumberFromEnvironment("SC_LONG_RUN_CYCLES", 5);
    const long seconds = NumberFromEnvironment("SC_LONG_RUN_SECONDS", 30);
    RemoteClient client = StartOnTheSample();
    Sample("opened");

    // Each cycle closes the model with File > New, which names the empty model "new", and opens the sample again
    // through the socket.
    std::vector<Holding> afterCycle;
    for (long cycle = 1; cycle <= cycles; ++cycle) {
        ClickTheView();
        Press("ctrl+n");
        ASSERT_TRUE(Eventually([&] { return FileName(client) == "new"; }, 30)) << "cycle " << cycle << ' ' << Log();
        const auto open = client.Request(kOpenModel, PayloadBuilder().Text(SC_SAMPLE_SCENE).Bytes());
        ASSERT_TRUE(open && open->result > 0) << "cycle " << cycle << ' ' << Log();
        ASSERT_EQ(FileName(client), SC_SAMPLE_SCENE);
        if (cycle == 1 || cycle % 5 == 0 || cycle == cycles)
            afterCycle.push_back(Sample("after " + std::to_string(cycle) + (cycle == 1 ? " cycle" : " cycles")));
    }

    // Driving: the car is set on a lane and driven among the traffic, set back on a lane now and then.
    ClickTheView();
    Press("alt+n");
    Press("c");
    Press("Return");
    ASSERT_TRUE(Eventually([&] { return NavigationMode(client) == 3; }, 10)) << Log();
    const auto started = std::chrono::steady_clock::now();
    const auto driven = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    std::vector<Holding> whileDriving;
    double nextSample = 10;
    while (driven() < seconds) {
        Press("F8");
        Hold("Up", std::min(15.0, std::max(1.0, seconds - driven())));
        if (driven() >= nextSample || driven() >= seconds) {
            whileDriving.push_back(Sample("after " + std::to_string(int(driven())) + " s of driving"));
            nextSample = driven() >= 60 ? driven() + 60 : driven() + 10;
        }
    }
    EXPECT_NE(Log().find("The car was set on lane"), std::string::npos) << Log();
    WriteReport();

    // Once the sample has been opened again, each further opening gives back what the one before it took.
    ASSERT_GE(afterCycle.size(), 2u);
    EXPECT_GT(afterCycle.front().textures + afterCycle.front().lists + afterCycle.front().buffers, 0)
        << "the counter saw no objects";
    for (const Holding& holding : afterCycle) {
        EXPECT_TRUE(holding.SameObjects(afterCycle.front())) << holding << " against " << afterCycle.front();
        EXPECT_LT(holding.residentKiB, afterCycle.front().residentKiB * 11 / 10)
            << holding << " against " << afterCycle.front();
    }
    ASSERT_GE(whileDriving.size(), 2u);
    for (const Holding& holding : whileDriving)
        EXPECT_LT(holding.residentKiB, whileDriving.front().residentKiB * 11 / 10)
            << holding << " against " << whileDriving.front();
    QuitAndExpectSuccess();
}

} // namespace
} // namespace ZanLib::Testing
