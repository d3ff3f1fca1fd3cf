/*
 * Times packing the same set of files with ZipWriter and with the zip program, both at level 9.
 * The files are generated once and written to a temporary folder before either clock starts.
 */
#include "Support/Ratio.h"
#include "Support/TempFolder.h"
#include "ZanSC/Package/ZipWriter.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace ZanLib::Bench {
namespace {

/// A package's mix: images that hardly compress, a model of repetitive records, and settings text.
struct PackageFiles {
    Testing::TempFolder folder;
    std::vector<std::string> names;

    PackageFiles() {
        std::mt19937 random(7);
        // Each byte is random with a chance of `noise` in 256, and otherwise follows a pattern
        // that repeats every 427 bytes. So 256 gives pure noise, and 40 leaves about 84% to the
        // pattern.
        const auto bytes = [&](size_t size, int noise) {
            std::string data(size, '\0');
            for (size_t i = 0; i < size; ++i)
                data[i] = char(random() % 256 < unsigned(noise) ? random() : (i * 31 / 7) % 61);
            return data;
        };
        for (int i = 0; i < 24; ++i)
            Add("Files/Textures/image" + std::to_string(i) + ".jpg", bytes(400000, 256));
        for (int i = 0; i < 4; ++i)
            Add("Files/model" + std::to_string(i) + ".sc", bytes(3000000, 40));
        std::string text;
        // The 97 setting names recur while the values keep counting, so the text is repetitive but
        // no line occurs twice.
        for (int i = 0; i < 20000; ++i)
            text += "control.setting_" + std::to_string(i % 97) + "=" + std::to_string(i) + "\r\n";
        Add("Files/sc-viewer.ini", text);
    }

    void Add(const std::string& name, const std::string& data) {
        folder.Write(name, data);
        names.push_back(name);
    }
};

PackageFiles& Files() {
    static PackageFiles files;
    return files;
}

double Ours() {
    PackageFiles& files = Files();
    const std::string archive = files.folder / "ours.zip";
    return Seconds([&] {
        ZipWriter writer(archive);
        std::string error;
        for (const std::string& name : files.names)
            writer.AddFile(files.folder / name, name, 9, error);
        // Part of the measured work, as the archive is not finished until it is committed.
        if (!writer.Commit())
            std::abort();
    });
}

double Theirs() {
    PackageFiles& files = Files();
    const std::string archive = files.folder / "theirs.zip";
    // zip updates an archive that exists, so one left by an earlier round would change the work
    // measured.
    std::filesystem::remove(archive);
    // Changing the folder first keeps the entry names relative, as they are in `names`. The
    // wildcards stand outside the quotes for the shell to expand.
    const std::string command = "cd '" + files.folder.Path() + "' && zip -q -9 -X theirs.zip Files/sc-viewer.ini " +
                                "Files/model*.sc Files/Textures/*.jpg";
    return Seconds([&] {
        if (std::system(command.c_str()) != 0)
            std::abort();
    });
}

const Ratio kZipPackage("ZIP package / zip at level 9", 1.5, Ours, Theirs);

} // namespace
} // namespace ZanLib::Bench
