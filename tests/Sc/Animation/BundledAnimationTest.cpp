#include "Config/Settings.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/File/ModelFileFixture.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

TEST(BundledAnimationTest, ReadsTheNamedFileFromTheBundleWithoutRedefinitions) {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    Testing::SmallModelFile file;
    file.compressed = true;
    const std::string animation = "PATH p\n0 0 0\n1 0 0\nEND PATH\nPATH p\n0 0 0\nEND PATH\n"
                                  "MOVEMENT m\nPATH=p\n0 0\n1 1\nEND MOVEMENT\nSTARTING\nOBJECT=x\nMOVEMENT=m\n"
                                  "END STARTING\n";
    WriteZip(folder / "town.zip", {{"town.sc", Testing::Gzip(file.Bytes())}, {"anim/Drive.ANI", animation}});
    SCFile model;
    ASSERT_TRUE(model.OpenModelBundle("file://" + folder / "town.zip"));
    ASSERT_TRUE(model.fromBundle);

    Settings().SetValue("control.animation_files", "drive.ani,missing.ani");
    std::unique_ptr<Animation> held;
    ASSERT_TRUE(LoadAnimationFiles(held, model, /*force*/ true));
    ASSERT_THAT(held->Paths(), SizeIs(1));
    EXPECT_EQ(held->Paths()[0].name, "p") << "no prefix for a bundle's file";
    EXPECT_THAT(held->Startings(), SizeIs(1));
    ASSERT_THAT(prompts.boxes, SizeIs(2));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("PATH \"p\" already defined on line"));
    EXPECT_THAT(prompts.boxes[1].text, HasSubstr("File does not exist"));
    Settings().SetValue("control.animation_files", "");
    LoadAnimationFiles(held, model, true);
}

} // namespace
} // namespace ZanLib
