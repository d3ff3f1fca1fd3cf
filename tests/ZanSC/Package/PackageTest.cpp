/*
 * Runs ViewerPackage against a small model and program folder on disk and compares what ends up in
 * the target folder, inside the archive and in the recorded message boxes. A typical test adjusts
 * the model, the files or the options, takes the sources, starts the run and then looks at the
 * results. The scripted answer must be set before the run, because boxes are answered while it is
 * going on. Sources are built from the fixture's members at the time of the call, so a changed
 * model path has to be set first. Image library settings are shared by the whole process, so tests
 * that change them have to be careful with what they leave behind.
 */
#include "PackageFixture.h"

#include "Sc/Model/File/ModelBundle.h"

#include <fstream>
#include <sys/stat.h>

namespace ZanLib::Testing {
namespace {

using Entries = std::vector<std::string>;

// Compares whole entry names, folders included and with case respected, so "asphalt.jpg" does not
// match "Textures/roads/asphalt.jpg".
bool Contains(const Entries& entries, std::string_view name) {
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

// Masks off the file type and returns the permission bits alone. A file that cannot be examined
// gives 0, so a missing file fails a comparison with 0755.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST_F(PackageFixture, AZipPackageHoldsTheModelItsSettingsAndTexturesAndLeavesOnlyTheArchive) {
    ViewerPackage package(Options(PackageMode::TexturesModelSettings, Packaging::Zip), Sources());
    ASSERT_TRUE(package.Run()) << package.Report();
    const Entries entries = ArchiveEntries(folder / "out/modelexport.zip");
    // Without the viewer in the package the model keeps its blanks and brackets. The runs with the
    // viewer below expect "my_road__2_.sc" instead.
    for (const char* name : {"Files/my road (2).sc", "Files/sc-viewer.ini", "Files/Textures/roads/asphalt.jpg"})
        EXPECT_TRUE(Contains(entries, name)) << name;
    // Comparing the whole set also proves that the loose files under "Files" were removed once
    // they were in the archive. Folders are not listed, so an empty one would not show here.
    EXPECT_EQ(FilesBelow(folder / "out"), std::set<std::string>{"modelexport.zip"});
    EXPECT_NE(package.Report().find("1 textures"), std::string::npos) << package.Report();

    std::string error;
    auto archive = ModelBundle::Open(folder / "out/modelexport.zip", "", error);
    ASSERT_TRUE(archive) << error;
    // The result has to be tested before it is dereferenced. It holds the entry's index, and 0 is
    // a valid one.
    const auto ini = archive->Find([](std::string_view name) { return name == "Files/sc-viewer.ini"; });
    ASSERT_TRUE(ini);
    const auto text = archive->Read(*ini, error);
    ASSERT_TRUE(text) << error;
    // The packed settings name their folders relative to the package, not by the temporary path
    // that the sources give. The sounds folder is named even though the list of sound files is
    // empty.
    EXPECT_NE(text->find("./Textures"), std::string::npos);
    EXPECT_NE(text->find("./sounds"), std::string::npos);
}

TEST_F(PackageFixture, PlainFilesWithTheViewerStartByTheirScript) {
    PackageOptions options = Options(PackageMode::TexturesModelViewerSettings, Packaging::PlainFiles);
    // Pruning drops the folders inside a texture's name and converting changes its ending, so
    // "roads/asphalt.jpg" arrives as "Files/Textures/asphalt.png".
    options.pruneFolders = true;
    options.convertTextures = true;
    options.convertExtension = "png";
    ViewerPackage package(options, Sources());
    ASSERT_TRUE(package.Run()) << package.Report();
    const std::set<std::string> files = FilesBelow(folder / "out");
    for (const char* name : {"Start.sh", "Files/sc-viewer", "Files/my_road__2_.sc", "Files/Textures/asphalt.png",
                             "Files/libTUMB.so", "Files/help/index.htm", "Files/sc-viewer.ini"})
        EXPECT_TRUE(files.contains(name)) << name;
    // These end in ".so" just as libTUMB.so does, which is packed above, so the ending alone does
    // not decide whether a library goes along.
    for (const char* name : {"Files/plugins/import.so", "Files/sc1-menu01.so"})
        EXPECT_FALSE(files.contains(name)) << name;
    // The whole script is compared. It finds its own folder through readlink, so it works from any
    // current directory, and the quotes keep a path with blanks in one piece. The model's name has
    // each blank and bracket turned into an underscore: "my road (2)" becomes "my_road__2_".
    EXPECT_EQ(folder.Read("out/Start.sh"), "#!/bin/sh\nd=$(dirname \"$(readlink -f \"$0\")\")\n"
                                           "exec \"$d/Files/sc-viewer\" \"$d/Files/my_road__2_.sc\"\n");
    // Both files must be executable, or the start script could not be run or could not start the
    // viewer. The match is exact, so 0644 or 0700 fails.
    EXPECT_EQ(ModeOf(folder / "out/Start.sh"), 0755u);
    EXPECT_EQ(ModeOf(folder / "out/Files/sc-viewer"), 0755u);
    ilBindImage(0);
    // A PNG file begins with one non-text byte followed by the letters PNG, so this shows that the
    // contents were converted and not merely the name.
    EXPECT_EQ(folder.Read("out/Files/Textures/asphalt.png").substr(1, 3), "PNG");
}

TEST_F(PackageFixture, AWebBundleOpensWithItsPasswordAndCarriesNoProgram) {
    // A texture whose name only looks like a library's, and a library with a version.
    WriteImage(folder / "tex/roads/road.so.v2.png");
    // Together the two names rule out simple tests for a library: "road.so.v2.png" contains ".so."
    // but must be packed, while "libextra.so.1.2" does not end in ".so" and must still stay out.
    SCMaterial& marked = model.Add<SCMaterial>();
    marked.name = "marked";
    marked.fileName = "roads/road.so.v2.png";
    folder.Write("bin/libextra.so.1.2", "library");
    ViewerPackage package(Options(PackageMode::TexturesModelViewerSettings, Packaging::WebBundle), Sources());
    ASSERT_TRUE(package.Run()) << package.Report();
    const Entries entries = ArchiveEntries(folder / "out/webbundle.scz");
    ASSERT_FALSE(entries.empty());
    // The order counts here: the settings have to be the first entry. A web bundle is also flat,
    // so its names have no "Files/" in front.
    EXPECT_EQ(entries.front(), "sc-viewer.ini");
    EXPECT_TRUE(Contains(entries, "Textures/roads/asphalt.jpg"));
    EXPECT_TRUE(Contains(entries, "my_road__2_.sc"));
    EXPECT_TRUE(Contains(entries, "Textures/roads/road.so.v2.png"));
    // The versioned library is looked for by name because the test for the ending ".so" would let
    // it through. A ".so" in the middle of a name is not forbidden, as the marked texture has one.
    for (const std::string& entry : entries)
        EXPECT_TRUE(entry != "sc-viewer" && !entry.ends_with(".so") && !entry.starts_with("help/") &&
                    entry.find("libextra") == std::string::npos)
            << entry;
    // The template's "<%SC OBJECT%>" has been replaced by the bundle's name, and the page and its
    // images stand beside the bundle, not inside it.
    EXPECT_NE(folder.Read("out/index.html").find("href=\"webbundle.scz\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "out/images/logo.png"));

    std::string error;
    // A wrong password may be noticed on opening or on the first read, and either is accepted.
    // When opening fails, the second half is not evaluated.
    EXPECT_FALSE(ModelBundle::Open(folder / "out/webbundle.scz", "wrong", error) &&
                 ModelBundle::Open(folder / "out/webbundle.scz", "wrong", error)->Read(0, error));
    auto bundle = ModelBundle::Open(folder / "out/webbundle.scz", "bundle secret", error);
    ASSERT_TRUE(bundle) << error;
    const auto texture = bundle->Find([](std::string_view name) { return name == "Textures/roads/asphalt.jpg"; });
    ASSERT_TRUE(texture);
    const auto bytes = bundle->Read(*texture, error);
    ASSERT_TRUE(bytes) << error;
    // No conversion was asked for, so the texture must come out of the encrypted bundle byte for
    // byte as it went in.
    EXPECT_EQ(*bytes, folder.Read("tex/roads/asphalt.jpg"));
    const auto marking = bundle->Find([](std::string_view name) { return name == "Textures/roads/road.so.v2.png"; });
    ASSERT_TRUE(marking);
    EXPECT_EQ(bundle->Read(*marking, error), folder.Read("tex/roads/road.so.v2.png"));
}

TEST_F(PackageFixture, AProgramFolderThatCannotBeMadeFailsThePackageAndSaysWhich) {
    // The file lies two folders deep, so the package has to create "Files/Libraries/roads" before
    // it can copy it.
    folder.Write("bin/Libraries/roads/kerb.dat", "library part");
    // The folder cannot be made where a file stands in its way.
    folder.Write("out/Files/Libraries", "a file");
    // Yes lets the run go on past the question about a target folder that is not empty, so that it
    // reaches the folder it cannot make.
    prompts.answer = BoxResult::Yes;
    EXPECT_FALSE(
        ViewerPackage(Options(PackageMode::TexturesModelViewerSettings, Packaging::PlainFiles), Sources()).Run());
    // Other boxes may come before or after the one that matters, so the whole record is searched
    // for the folder's path.
    EXPECT_TRUE(std::any_of(prompts.boxes.begin(), prompts.boxes.end(), [](const auto& box) {
        return box.text.find("Files/Libraries/roads") != std::string::npos;
    }));
    EXPECT_FALSE(std::filesystem::exists(folder / "out/Start.sh")) << "no start script for a program with holes";
}

TEST_F(PackageFixture, CancellingTheCopyOfTheHelpOrTheCatalogueFailsThePackage) {
    folder.Write("bin/locale/de/lc_messages/de.mo", "catalogue");
    // A folder where a copy should go makes it fail; the box offers Cancel.
    for (const char* blocked : {"out/Files/help/index.htm", "out/Files/locale/de/lc_messages/de.mo"}) {
        // The blocking folder of the previous round has to go, or the second round would fail at
        // the help page again and never show what the catalogue does.
        std::filesystem::remove_all(folder / "out");
        std::filesystem::create_directories(folder / blocked);
        prompts.boxes.clear();
        // The answer is meant for the box about the failed copy. RunExport is used because Run
        // first asks about a folder that is not empty, and Cancel would answer that question too.
        prompts.answer = BoxResult::Cancel;
        PackageSources sources = Sources();
        // The catalogue lies under the language's name, "locale/de", so the language has to be set
        // for its copy to be tried.
        sources.language = "de";
        EXPECT_FALSE(ViewerPackage(Options(PackageMode::TexturesModelViewerSettings, Packaging::PlainFiles), sources)
                         .RunExport())
            << blocked;
        // Stops the test here if there was no box, since taking the last element of an empty list
        // is undefined.
        ASSERT_FALSE(prompts.boxes.empty());
        EXPECT_NE(prompts.boxes.back().text.find(blocked), std::string::npos) << prompts.boxes.back().text;
        EXPECT_FALSE(std::filesystem::exists(folder / "out/Start.sh")) << blocked;
    }
    // Without a catalogue or help pages there is nothing to miss.
    std::filesystem::remove_all(folder / "out");
    std::filesystem::remove_all(folder / "bin/help");
    std::filesystem::remove_all(folder / "bin/locale");
    std::filesystem::create_directories(folder / "out");
    // Replaces the Cancel left over from the loop, so that the last run is judged by the absent
    // files and not by an old answer.
    prompts.answer = BoxResult::Ok;
    EXPECT_TRUE(
        ViewerPackage(Options(PackageMode::TexturesModelViewerSettings, Packaging::PlainFiles), Sources()).RunExport());
    EXPECT_TRUE(std::filesystem::exists(folder / "out/Start.sh"));
}

TEST_F(PackageFixture, AFailedAddKeepsTheLooseFilesAndLeavesNoArchive) {
    ViewerPackage package(Options(PackageMode::TexturesModelSettings, Packaging::PlainFiles), Sources());
    ASSERT_TRUE(package.Run());
    // The run has already noted this texture as part of the package, so taking the file away makes
    // adding it to the archive fail.
    std::filesystem::remove(folder / "out/Files/Textures/roads/asphalt.jpg");
    EXPECT_FALSE(package.MakePackage(false, "modelexport.zip"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out/modelexport.zip"));
    // Loose files may be removed only after the archive is complete. After a failed add they are
    // the sole copy of the package, so they have to stay.
    EXPECT_TRUE(std::filesystem::exists(folder / "out/Files/my road (2).sc"));
    EXPECT_TRUE(std::filesystem::exists(folder / "out/Files/sc-viewer.ini"));
    EXPECT_NE(prompts.boxes.back().text.find("Unable to add"), std::string::npos);
}

TEST_F(PackageFixture, AnArchiveNamedLikeAFileOfThePackageIsRefused) {
    ViewerPackage package(Options(PackageMode::TexturesModelSettings, Packaging::PlainFiles), Sources());
    ASSERT_TRUE(package.Run());
    // The archive would be written over a file that is to be packed into it, so the settings would
    // be lost before they could be read.
    EXPECT_FALSE(package.MakePackage(false, "Files/sc-viewer.ini"));
    // Reading the contents, and not just checking that the file exists, shows that it was not
    // emptied by an attempt to open it for writing.
    EXPECT_NE(folder.Read("out/Files/sc-viewer.ini").find("./Textures"), std::string::npos);
    EXPECT_NE(prompts.boxes.back().text.find("for writing"), std::string::npos);
}

TEST_F(PackageFixture, AModelThatCannotBeCopiedFailsTheRunAndNothingIsDeleted) {
    // The flat layout in the model's own folder would copy the model onto itself.
    PackageOptions options = Options(PackageMode::TexturesModelSettings, Packaging::WebBundle);
    options.targetFolder = folder / "site";
    // Yes agrees to whatever the run asks, so it is the run itself and not a declined question
    // that has to keep the model from harm.
    prompts.answer = BoxResult::Yes;
    ViewerPackage package(options, Sources());
    EXPECT_FALSE(package.Run());
    // A copy of a file onto itself can leave it empty, so the contents are compared.
    EXPECT_EQ(folder.Read("site/my road (2).sc"), "model bytes");
    EXPECT_FALSE(std::filesystem::exists(folder / "site/webbundle.scz"));
}

TEST_F(PackageFixture, ConvertingATextureOntoItselfIsRefused) {
    PackageOptions options = Options(PackageMode::TexturesOnly, Packaging::PlainFiles);
    options.startMode = PackageMode::TexturesOnly;
    // With textures only, names go straight below the target folder. "tex" plus
    // "roads/asphalt.jpg" is then the source file itself, and converting jpg to jpg does not
    // change the name.
    options.targetFolder = folder / "tex";
    options.convertTextures = true;
    options.convertExtension = "jpg";
    prompts.answer = BoxResult::Yes;
    const std::string before = folder.Read("tex/roads/asphalt.jpg");
    ViewerPackage package(options, Sources());
    package.Run();
    EXPECT_EQ(folder.Read("tex/roads/asphalt.jpg"), before);
    // Nothing was written for the refused texture, so it must not be counted among the files that
    // the package made.
    EXPECT_TRUE(package.CopiedFiles().empty());
}

TEST_F(PackageFixture, CancellingACopyFailsTheRunAndAMissingTextureIsSkipped) {
    SCMaterial& missing = model.Add<SCMaterial>();
    missing.fileName = "gone.jpg";
    // The model now has three materials but two different texture names, "roads/asphalt.jpg" and
    // "gone.jpg", the second of which has no file.
    model.Add<SCMaterial>().fileName = "roads/asphalt.jpg";
    {
        ViewerPackage package(Options(PackageMode::TexturesOnly, Packaging::PlainFiles), Sources());
        ASSERT_TRUE(package.Run());
        EXPECT_NE(package.Report().find("2 textures"), std::string::npos) << package.Report();
    }
    // Clears the first run's output, so that the folder made next can take the place of the
    // texture's copy.
    std::filesystem::remove_all(folder / "out");
    // A folder where the texture should go makes its copy fail.
    std::filesystem::create_directories(folder / "out/Files/Textures/roads/asphalt.jpg");
    prompts.answer = BoxResult::Cancel;
    ViewerPackage package(Options(PackageMode::TexturesModelSettings, Packaging::PlainFiles), Sources());
    EXPECT_FALSE(package.RunExport());
    // Cancelling at the texture ends the whole export, so the model is not copied after it.
    EXPECT_FALSE(std::filesystem::exists(folder / "out/Files/my road (2).sc"));
    EXPECT_NE(prompts.boxes.back().text.find("failed to write destination file"), std::string::npos);
}

TEST(PackageText, PathsModesAndFormats) {
    // The literal stands for a\\b//c/ with two backslashes. Runs of either separator become one
    // slash, and a slash at the end is kept.
    EXPECT_EQ(ViewerPackage::CleanPath("a\\\\b//c/"), "a/b/c/");
    // A double slash at the start marks a network path and must survive, while the later one is
    // reduced to a single slash.
    EXPECT_EQ(ViewerPackage::CleanPath("//server/x//y"), "//server/x/y");
    // Walks the five modes, 0 to 4, and checks that the name of each leads back to the same mode,
    // since the mode is stored and read again between runs.
    for (uint32_t mode = 0; mode <= 4; ++mode)
        EXPECT_EQ(PackageModeFromName(PackageModeName(PackageMode(mode))), PackageMode(mode));
    EXPECT_EQ(PackageModeName(PackageMode::TexturesModelSettings), std::string("EMTexturesModelIni"));
    // The start of a valid name is not enough. An unknown name gives no value instead of some
    // default mode.
    EXPECT_FALSE(PackageModeFromName("EMTextures"));
    std::vector<std::string> extensions;
    for (const TextureFormat& format : TextureFormats())
        extensions.push_back(format.extension);
    EXPECT_EQ(extensions, (std::vector<std::string>{"jpg", "bmp", "png", "rgb", "tga", "tif", "pcx"}));
    const std::vector<std::string> labels = PackageModeLabels();
    // There are four labels for five modes, so a label's index cannot be assumed to cover every
    // mode. The size is checked before one is read by index.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1], "Textures, 64-bit sc-viewer, the model and sc-viewer.ini");
}

// Needs a file system that respects case, since otherwise the second write would replace the first
// file. The files hold plain text, which is enough because nothing is converted.
TEST_F(PackageFixture, NamesThatDifferOnlyInCaseStayTwoEntries) {
    SCMaterial& upper = model.Add<SCMaterial>();
    upper.fileName = "A.png";
    model.Add<SCMaterial>().fileName = "a.png";
    folder.Write("tex/A.png", "upper");
    folder.Write("tex/a.png", "lower");
    ViewerPackage package(Options(PackageMode::TexturesOnly, Packaging::Zip), Sources());
    ASSERT_TRUE(package.Run());
    const Entries entries = ArchiveEntries(folder / "out/modelexport.zip");
    EXPECT_TRUE(Contains(entries, "A.png"));
    EXPECT_TRUE(Contains(entries, "a.png"));
}

} // namespace
} // namespace ZanLib::Testing

namespace ZanLib::Testing {
namespace {

TEST_F(PackageFixture, AModelFromABundleIsPackedByZipButNotIntoAWebBundle) {
    // Must come before Sources(), which takes over the path as it stands at that moment.
    modelPath = folder.Write("site/town.scz", "bundle bytes");
    ViewerPackage zip(Options(PackageMode::TexturesModelSettings, Packaging::Zip), Sources());
    ASSERT_TRUE(zip.Run());
    const std::vector<std::string> entries = ArchiveEntries(folder / "out/modelexport.zip");
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Files/town.scz"), entries.end());

    std::filesystem::remove_all(folder / "out");
    std::filesystem::create_directories(folder / "out");
    ViewerPackage bundle(Options(PackageMode::TexturesModelSettings, Packaging::WebBundle), Sources());
    EXPECT_FALSE(bundle.Run());
    EXPECT_FALSE(std::filesystem::exists(folder / "out/webbundle.scz"));
    // The run fails, but the model had already been copied into the flat layout, and this loose
    // copy stays.
    EXPECT_EQ(folder.Read("out/town.scz"), "bundle bytes");
}

} // namespace
} // namespace ZanLib::Testing

namespace ZanLib::Testing {
namespace {

TEST_F(PackageFixture, TheVrmlTextureRunCopiesTexturesAloneByTheirStoredNames) {
    // Stores a mode that differs from a textures-only run, so that the check below can tell
    // whether the VRML run overwrote the remembered one.
    StorePackageMode(PackageMode::TexturesModelViewerSettings);
    // The file on disk is "asphalt.jpg", so it has to be found without regard to case, while the
    // copy takes its name from the material.
    model.At<SCMaterial>(0).fileName = "roads/ASPHALT.JPG";
    // The images that the viewer lays over the model belong in a package, not beside a document.
    WriteImage(folder / "tex/Windscreen_Drop.tga");
    WriteImage(folder / "tex/dashboard.png");
    ASSERT_TRUE(CopyVrmlTextures(Sources(), folder / "out/textures", true, "png"));
    // "roads/ASPHALT.JPG" becomes "ASPHALT.png": the folder is dropped, the stem keeps its stored
    // capitals and the ending is the one passed in.
    EXPECT_EQ(FilesBelow(folder / "out"), std::set<std::string>{"textures/ASPHALT.png"});
    EXPECT_EQ(LoadPackageMode(), PackageMode::TexturesModelViewerSettings);

    PackageOptions options = Options(PackageMode::TexturesOnly, Packaging::PlainFiles);
    options.targetFolder = folder / "pack";
    ViewerPackage package(options, Sources());
    ASSERT_TRUE(package.Run());
    const std::set<std::string> packed = FilesBelow(folder / "pack");
    // No material names this image, so its presence shows that the package run adds it by itself.
    EXPECT_TRUE(std::any_of(packed.begin(), packed.end(), [](const std::string& file) {
        return file.find("Windscreen_Drop") != std::string::npos;
    })) << "a package keeps them";
}

} // namespace
} // namespace ZanLib::Testing

namespace ZanLib::Testing {
namespace {

TEST_F(PackageFixture, FilesThatWereThereBeforeAreNotDeletedAfterPacking) {
    // The run writes its own settings to this path and packs them, but it must not remove the file
    // afterwards because it was there before.
    folder.Write("out/Files/sc-viewer.ini", "mine");
    folder.Write("out/notes.txt", "notes");
    prompts.answer = BoxResult::Yes;
    ViewerPackage package(Options(PackageMode::TexturesModelSettings, Packaging::Zip), Sources());
    ASSERT_TRUE(package.Run());
    EXPECT_EQ(FilesBelow(folder / "out"),
              (std::set<std::string>{"Files/sc-viewer.ini", "modelexport.zip", "notes.txt"}));
    // The question is the first box, so the user is asked before anything is put into the folder.
    EXPECT_NE(prompts.boxes.front().text.find("exists and it's not empty"), std::string::npos);
}

/// The top row's first pixel of an image file, read top row first whatever the library's own setting.
std::vector<int> TopAndBottomOf(const std::string& path) {
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    // Makes the library turn the rows while loading. Formats may store the bottom row first, and
    // without this the first bytes could come from either edge.
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    std::vector<int> colours;
    // After the conversion a pixel is three bytes in the order red, green, blue, whatever the file
    // held. If loading or converting fails, the result stays empty and matches no expectation.
    if (ilLoadImage(path.c_str()) && ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE)) {
        const ILubyte* data = ilGetData();
        const int width = ilGetInteger(IL_IMAGE_WIDTH);
        const int height = ilGetInteger(IL_IMAGE_HEIGHT);
        // Points to the first pixel of the bottom row. For a picture of 2 by 4 that is 3 * 2 * 3 =
        // 18 bytes from the start.
        const ILubyte* last = data + std::size_t(3 * width * (height - 1));
        // Keeps red and blue of the top row's first pixel, the same of the bottom row's, then the
        // size. Red above blue in 2 by 4 gives 250, 0, 0, 250, 2, 4.
        colours = {data[0], data[2], last[0], last[2], width, height};
    }
    // The origin is a setting of the library and not of the image, so upper left must not stay in
    // force for later conversions.
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilDeleteImages(1, &image);
    return colours;
}

TEST_F(PackageFixture, AConvertedTextureKeepsItsTopRowOnTop) {
    // Red above blue, written top row first.
    unsigned char pixels[2 * 4 * 3] = {};
    // Pixels 0 to 3 are the two upper rows and get red at offset 0. Pixels 4 to 7 are the lower
    // rows and get blue at offset 2, so pixel 5 sets byte 17.
    for (int i = 0; i < 8; ++i)
        pixels[3 * i + (i < 4 ? 0 : 2)] = 250;
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilTexImage(2, 4, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, pixels);
    // Tells the library that the first row given is the top one. It has to follow ilTexImage,
    // which sets up the image, and come before saving, or the file would be upside down.
    ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    ilEnable(IL_FILE_OVERWRITE);
    ASSERT_TRUE(ilSaveImage((folder / "tex/roads/sign.png").c_str()));
    ilDeleteImages(1, &image);
    // Checks the source picture first, so that a failure further down points to the conversion.
    ASSERT_EQ(TopAndBottomOf(folder / "tex/roads/sign.png"), (std::vector<int>{250, 0, 0, 250, 2, 4}));
    model.Add<SCMaterial>().fileName = "roads/sign.png";

    // The formats differ in the row order they usually store, top first for png and bottom first
    // for bmp, so a missing or doubled flip shows in at least one of them.
    for (const char* extension : {"png", "bmp", "tga"})
        for (const bool scale : {false, true}) {
            SCOPED_TRACE(std::string(extension) + (scale ? " scaled" : ""));
            PackageOptions options = Options(PackageMode::TexturesOnly, Packaging::PlainFiles);
            options.startMode = PackageMode::TexturesOnly;
            // Gives each of the six rounds its own folder, such as "conv-png-s", so no run finds
            // files of an earlier one.
            options.targetFolder = folder / (std::string("conv-") + extension + (scale ? "-s" : ""));
            options.convertTextures = true;
            options.convertExtension = extension;
            options.scaleTextures = scale;
            // The size is set in the unscaled rounds too, where it must have no effect and the
            // picture stays 2 by 4.
            options.scaleWidth = 4;
            options.scaleHeight = 8;
            ViewerPackage package(options, Sources());
            ASSERT_TRUE(package.Run()) << package.Report();
            const std::vector<int> colours = TopAndBottomOf(options.targetFolder + "/roads/sign." + extension);
            // The sampled corners lie well inside an area of one colour, so exact values can be
            // expected even after scaling to 4 by 8.
            EXPECT_EQ(colours, (std::vector<int>{250, 0, 0, 250, scale ? 4 : 2, scale ? 8 : 4}));
        }
}

} // namespace
} // namespace ZanLib::Testing
