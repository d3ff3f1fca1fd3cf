#pragma once

#include "Config/ZanSCConfiguration.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/Package/ViewerPackage.h"

#include <IL/il.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ZanLib::Testing {

/// The entry names of an archive in their order, read with `password` where they are encrypted.
inline std::vector<std::string> ArchiveEntries(const std::string& path) {
    std::vector<std::string> names;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.emplace_back(zip_get_name(archive, zip_uint64_t(i), 0));
    zip_close(archive);
    return names;
}

/// The files below a folder, relative to it.
inline std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

/// Writes a small image in the format that the name's extension says.
inline void WriteImage(const std::string& path) {
    static bool started = [] {
        ilInit();
        return true;
    }();
    (void)started;
    const unsigned char pixels[] = {200, 10, 10, 10, 200, 10, 10, 10, 200, 250, 250, 250};
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilTexImage(2, 2, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, const_cast<unsigned char*>(pixels));
    ilEnable(IL_FILE_OVERWRITE);
    ilSaveImage(path.c_str());
    ilDeleteImages(1, &image);
}

/// The model "my road (2).sc", whose one material names "roads/asphalt.jpg" below the texture folder, and a
/// program folder with the program, a library, a plug-in and its help.
class PackageFixture : public ::testing::Test {
protected:
    PackageFixture() : settings(ZanSCConfiguration::DefaultsOnly{}) {
        // The run remembers its mode in the per-user store, which must be the test's own.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        modelPath = folder.Write("site/my road (2).sc", "model bytes");
        std::filesystem::create_directories(folder / "tex/roads");
        WriteImage(folder / "tex/roads/asphalt.jpg");
        SCMaterial& material = model.Add<SCMaterial>();
        material.name = "asphalt";
        material.fileName = "roads/asphalt.jpg";
        folder.Write("bin/sc-viewer", "#!/bin/sh\n");
        folder.Write("bin/libTUMB.so", "library");
        folder.Write("bin/plugins/import.so", "plug-in");
        folder.Write("bin/sc1-menu01.so", "menu");
        folder.Write("bin/help/index.htm", "<html></html>");
        folder.Write("bin/WebTemplate/English/index.html", "<a href=\"<%SC OBJECT%>\">model</a>\n");
        folder.Write("bin/WebTemplate/English/images/logo.png", "png");
        std::filesystem::create_directories(folder / "out");
        prompts.answer = BoxResult::Ok;
    }

    PackageSources Sources() {
        PackageSources sources;
        sources.model = &model;
        sources.modelPath = modelPath;
        sources.textureFolders = {String(folder / "tex")};
        sources.settings = &settings;
        sources.soundFiles = std::vector<String>();
        sources.executablePath = folder / "bin/sc-viewer";
        sources.programFolder = folder / "bin";
        sources.bundlePassword = "bundle secret";
        return sources;
    }

    PackageOptions Options(PackageMode mode, Packaging packaging) {
        PackageOptions options;
        options.mode = mode;
        options.packaging = packaging;
        options.targetFolder = folder / "out";
        return options;
    }

    ScriptedPrompts prompts;
    TempFolder folder;
    std::string modelPath;
    SCFile model;
    ZanSCConfiguration settings;
};

} // namespace ZanLib::Testing
