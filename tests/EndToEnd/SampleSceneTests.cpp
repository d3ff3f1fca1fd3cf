#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ZanLib {
namespace {

// A plain material shows its ambient colour on the faces that the light misses, and is drawn with it as its flat
// texture, so the sample's vehicles, pipes and markings must not keep the grey default there.
TEST(SampleScene, PlainMaterialsShowTheirOwnColourOutOfTheLight) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Testing::ScriptedPrompts prompts;
    SCFile model;
    ASSERT_TRUE(model.Read(SC_SAMPLE_SCENE));
    int plain = 0;
    for (uint32_t i = 0; i < model.GetMaterialCount(); ++i) {
        const SCMaterial& material = model.GetMaterial(static_cast<int>(i));
        if (!material.fileName.IsEmpty())
            continue;
        ++plain;
        EXPECT_EQ(material.ambient, material.color) << material.name.CStr();
    }
    EXPECT_GT(plain, 10);
}

} // namespace
} // namespace ZanLib
