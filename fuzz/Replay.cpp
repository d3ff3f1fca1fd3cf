// Feeds every file of a folder to a fuzz target, in builds without libFuzzer.

#include "Support/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return EXIT_FAILURE;
    }
    // Set before the first input runs, so that a target which keeps files there, as the sound
    // target does under TEMP, writes into this run's folder and not the user's.
    const ZanLib::Testing::TempFolder home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TEMP"})
        setenv(variable, home.Path().c_str(), 1);

    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::printf("%s\n", entry.path().c_str());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++replayed;
    }
    // An empty folder counts as a failure, so a run that tested nothing does not pass.
    return replayed > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
