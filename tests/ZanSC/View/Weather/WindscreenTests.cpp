/*
 * Follows the drops and trickles on the windscreen from their images to the drawn picture. The
 * images become materials appended to the loaded model, so the tests check that they are made
 * again when the model is replaced, that they stay out of a saved file, and that a failed load is
 * reported once or not at all. Most tests go through the view's own RainFall and draw frames; the
 * last one drives a separate Windscreen by hand, update by update.
 */
#include "Sc/Model/File/ModelFileFixture.h"
#include "Sc/Model/File/ZipWriter.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Weather/RainFall.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {
namespace {

/// An uncompressed Targa of one opaque colour.
std::string PlainTarga(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The header of a Targa file has 18 bytes, and fields left at zero mean no identifier, no
    // colour map and no offset.
    std::string bytes(18, '\0');
    // Type 2 is uncompressed true colour.
    bytes[2] = 2;
    // These are the low bytes of width and height; the high bytes stay zero, which gives 4 by 4
    // pixels.
    bytes[12] = bytes[14] = 4;
    bytes[16] = 32;
    // Eight of the 32 bits of a pixel are alpha.
    bytes[17] = 8;
    // One round for each of the 4 x 4 pixels, whose bytes are stored in the order blue, green,
    // red, alpha.
    for (int i = 0; i < 16; ++i)
        bytes += {char(b), char(g), char(r), char(255)};
    return bytes;
}

int CountBoxes(const ScriptedPrompts& prompts, std::string_view part) {
    // Boxes are counted, not occurrences, so a text that holds the part twice still counts once.
    int count = 0;
    for (const ScriptedPrompts::Box& box : prompts.boxes)
        count += box.text.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// Large drops that come at once, so that a small window shows them within a few frames.
struct WindscreenTest : ViewTest {
    WindscreenTest() {
        Settings().SetValue("weather.windscreen_drops_fadein_time", "0");
        Settings().SetValue("weather.windscreen_trickles_fadein_time", "0");
        Settings().SetValue("weather.windscreen_drop_min_size", "0.03");
        Settings().SetValue("weather.windscreen_drop_max_size", "0.3");
    }

    // Call this before opening the view. The two colours keep drops and trickles apart in a
    // picture, and the search paths are rebuilt last so that they take in the new folder.
    void WithImages() {
        Settings().SetValue("paths.textures", m_folder.Path());
        m_folder.Write("Windscreen_Drop.tga", PlainTarga(255, 0, 0));
        m_folder.Write("Windscreen_Trickle.tga", PlainTarga(0, 255, 0));
        Settings().RebuildSearchPaths();
    }

    // The view must already have its precipitation, as the pointer is not checked.
    static Windscreen& Glass(View& view) { return view.precipitation->GetWindscreen(); }

    TempFolder m_folder;
};

/// Where the red drop image lies over the blue background, or over itself.
int RedPixels(const Picture& picture) {
    // Blue background fails the comparison with blue, and a green trickle fails the limit on
    // green. The margin of 5 leaves out greys whose channels differ only slightly.
    int count = 0;
    for (const Pixel& pixel : picture.pixels)
        count += pixel.red > pixel.blue + 5 && pixel.green < 80 ? 1 : 0;
    return count;
}

TEST_F(WindscreenTest, DropsGrowOnTheGlassInRainAndNotInSnow) {
    WithImages();
    ScriptedPrompts prompts;
    View& view = Open();
    Look({0, -10, 2}, {0, -20, 2});
    Set("weather.rain_mode", "Rain");
    Picture picture;
    for (int i = 0; i < 4; ++i)
        picture = Frame();
    // No message box means that both images were found.
    EXPECT_TRUE(prompts.boxes.empty());
    const Windscreen& glass = Glass(view);
    EXPECT_GT(glass.glassWidth, 0);
    EXPECT_FLOAT_EQ(glass.dropDensity, 1);
    // An index of -1 stands for no material, so this has to hold before the index is used below.
    ASSERT_GE(glass.dropMaterial, 0);
    EXPECT_EQ(view.map->GetMaterial(glass.dropMaterial).name, String("waterdrop"));
    EXPECT_EQ(view.map->GetMaterial(glass.trickleMaterial).name, String("watertrickle"));
    const int drops = RedPixels(picture);
    EXPECT_GT(drops, picture.width * picture.height / 20) << "the drops cover part of the window";
    EXPECT_LT(drops, picture.width * picture.height) << "but not all";

    // Snow turns off drops and trickles, whereas the mode none below makes the whole windscreen
    // inactive.
    Set("weather.rain_mode", "Snow");
    EXPECT_FALSE(Glass(view).dropsOn);
    EXPECT_FALSE(Glass(view).tricklesOn);
    Frame();
    EXPECT_EQ(RedPixels(Frame()), 0);
    Set("weather.rain_mode", "none");
    EXPECT_FALSE(Glass(view).active);
}

TEST_F(WindscreenTest, AReplacedModelGetsMaterialsOfItsOwn) {
    WithImages();
    View& view = Open();
    Look({0, -10, 2}, {0, -20, 2});
    Set("weather.rain_mode", "Rain");
    Frame();
    ASSERT_GE(Glass(view).dropMaterial, 0);
    view.ClearModel();
    // The indices point into the model's list of materials. Kept after the model is cleared, they
    // would name missing or foreign entries, so they return to -1 until the next frame appends the
    // materials again.
    EXPECT_EQ(Glass(view).dropMaterial, -1);
    EXPECT_EQ(Glass(view).trickleMaterial, -1);
    Frame();
    ASSERT_GE(Glass(view).dropMaterial, 0);
    const SCMaterial& drop = view.map->GetMaterial(Glass(view).dropMaterial);
    EXPECT_EQ(drop.name, String("waterdrop"));
    // OpenGL never gives the name 0 to a texture, so another value shows that one was created.
    EXPECT_NE(drop.texture.name, 0u);
    EXPECT_EQ(view.map->GetMaterial(Glass(view).trickleMaterial).name, String("watertrickle"));
}

TEST_F(WindscreenTest, ASavedModelHoldsOnlyItsOwnMaterialsAfterTheDashboardAndTheRainHadTheirs) {
    WithImages();
    Set("dashboard.enabled", "yes");
    for (const char* name : {"asphalt", "grass"})
        Model().Add<SCMaterial>().name = String(name);
    // The names are taken before the view opens and adds materials to the same model.
    const std::vector<std::string> own = MaterialNames(Model());
    View& view = Open();
    Look({0, -10, 2}, {0, -20, 2});
    view.dashboard->Init(true);
    Set("weather.rain_mode", "Rain");
    Frame();
    // The dashboard brings 21 materials and the windscreen 2. Without this check the test could
    // pass merely because there was nothing to leave out of the file.
    ASSERT_EQ(Model().GetMaterialCount(), own.size() + 21 + 2);
    const std::string path = m_folder.Path() + "/saved.sc";
    ASSERT_GT(Model().Write(path), 0u);

    // Opened again in the view, which appends its materials anew, and saved again.
    view.ClearModel();
    ASSERT_TRUE(Model().Read(path));
    EXPECT_EQ(MaterialNames(Model()), own);
    view.dashboard->Init(true);
    Frame();
    ASSERT_EQ(Model().GetMaterialCount(), own.size() + 21 + 2);
    ASSERT_GT(Model().Write(path), 0u);
    // A separate model without a view shows what the file itself holds.
    SCFile reopened;
    ASSERT_TRUE(reopened.Read(path));
    EXPECT_EQ(MaterialNames(reopened), own);
}

TEST_F(WindscreenTest, AFullTextureReloadOfABundleLoadsTheWindscreenImagesQuietly) {
    // Outside a bundle the windscreen waits for the rain.
    {
        // The block ends these prompts before the second set is made below.
        ScriptedPrompts prompts;
        View& view = Open();
        view.LoadTextures(true, nullptr, true, true);
        EXPECT_EQ(Glass(view).dropMaterial, -1) << "nothing before the rain";
        view.ClearModel();
    }

    const std::string path = m_folder.Path() + "/town.zip";
    SmallModelFile file;
    file.compressed = true;
    // The images lie only in the archive, since WithImages is not called, so a texture further
    // down proves that they were loaded from the bundle. The model is compressed by itself before
    // it goes into the archive.
    WriteZip(path, {{"town.sc", Gzip(file.Bytes())},
                    {"Windscreen_Drop.tga", PlainTarga(255, 0, 0)},
                    {"Windscreen_Trickle.tga", PlainTarga(0, 255, 0)}});
    ScriptedPrompts prompts;
    ASSERT_TRUE(Model().OpenModelBundle("file://" + path));
    View& view = Open();
    view.LoadTextures(true, nullptr, true, true);
    const Windscreen& glass = Glass(view);
    ASSERT_GE(glass.dropMaterial, 0);
    ASSERT_GE(glass.trickleMaterial, 0);
    EXPECT_NE(view.map->GetMaterial(glass.dropMaterial).texture.name, 0u);
    EXPECT_NE(view.map->GetMaterial(glass.trickleMaterial).texture.name, 0u);
    // Only texts with this word count, so boxes about other things do not disturb the test.
    EXPECT_EQ(CountBoxes(prompts, "water"), 0);

    // Without the images in the bundle the reload says nothing.
    view.ClearModel();
    WriteZip(path, {{"town.sc", Gzip(file.Bytes())}});
    ASSERT_TRUE(Model().OpenModelBundle("file://" + path));
    view.LoadTextures(true, nullptr, true, true);
    // The material exists even though its image could not be found.
    EXPECT_GE(Glass(view).dropMaterial, 0);
    EXPECT_EQ(CountBoxes(prompts, "water"), 0);
}

TEST_F(WindscreenTest, AMissingImageIsReportedOnceAndTheRainGoesOn) {
    Settings().SetValue("weather.windscreen_drop_texture", "no_such_drop.tga");
    Settings().SetValue("weather.windscreen_trickle_texture", "no_such_trickle.tga");
    ScriptedPrompts prompts;
    View& view = Open();
    Look({0, -10, 2}, {0, -20, 2});
    Set("weather.rain_mode", "Rain");
    for (int i = 0; i < 4; ++i)
        Frame();
    // Four frames were drawn, so one box shows that a failed load is not tried and reported again
    // with each frame.
    EXPECT_EQ(CountBoxes(prompts, "Unable to load the water drop image \"no_such_drop.tga\""), 1);
    EXPECT_EQ(CountBoxes(prompts, "Unable to load the water trickle image \"no_such_trickle.tga\""), 1);
    EXPECT_FALSE(Glass(view).LoadTextures(true, true));
    EXPECT_EQ(CountBoxes(prompts, "water"), 2) << "a quiet load says nothing";
}

TEST_F(WindscreenTest, DropsBurstAfterAboutASecondIntoTricklesWhileSlotsAreFree) {
    // These replace the large sizes of the fixture. The maximum is ten times the minimum, which
    // gives a drop room to grow until it bursts.
    Settings().SetValue("weather.windscreen_drop_min_size", "0.0015");
    Settings().SetValue("weather.windscreen_drop_max_size", "0.015");
    View& view = OpenWithoutWindow();
    Windscreen glass(view);
    // No window supplies a size here, so it is set by hand.
    glass.glassWidth = 2;
    glass.glassHeight = 1;

    // A negative amount, as early in a fade-in, brings no drop and starts no trickle.
    glass.dropRate = -0.07f;
    glass.trickleDensity = -0.5f;
    Windscreen::Drop& drop = glass.drops.front();
    for (int i = 0; i < 20; ++i)
        drop.Update(glass);
    EXPECT_FALSE(drop.active);
    glass.trickles.front().x = 1;
    EXPECT_FALSE(glass.trickles.front().Start(glass, true));
    EXPECT_FALSE(glass.trickles.front().active);

    // Below ten frames a second it grows as at ten: from 0.1 to 0.2 of the minimum to the maximum in 0.9 to 1.05 s.
    glass.dropRate = 2;
    glass.trickleDensity = 1;
    int updates = 0;
    // The drop is inactive until its first update, so the condition must come after it. The limit
    // of 100 ends the loop if the drop never bursts.
    do {
        drop.Update(glass);
        ++updates;
    } while (drop.active && updates < 100);
    // Each update counts as a tenth of a second: 0.9 s takes 9 updates, and 1.05 s takes 10.5 and
    // so ends with the 11th.
    EXPECT_GE(updates, 9);
    EXPECT_LE(updates, 11);
    const Windscreen::Trickle& trickle = glass.trickles.front();
    EXPECT_TRUE(trickle.active);
    // The trickle begins where the drop burst, and the first free slot moves on from 0 to 1.
    EXPECT_FLOAT_EQ(trickle.x, drop.x);
    EXPECT_FLOAT_EQ(trickle.z, drop.z);
    EXPECT_EQ(glass.firstFreeTrickle, 1);

    // With every trickle running, a burst drop starts none.
    for (Windscreen::Trickle& each : glass.trickles)
        each.active = true;
    glass.firstFreeTrickle = 0;
    glass.dropRate = 0;
    drop.Update(glass);
    EXPECT_EQ(glass.firstFreeTrickle, 0);

    // A maximum of at most twice the minimum never bursts.
    glass.dropMaxSize = 2 * glass.dropMinSize;
    glass.dropRate = 2;
    // The last slot has not been updated yet, so this drop starts afresh under the new maximum.
    // The 200 updates stand for 20 seconds, far more than the drop above needed.
    Windscreen::Drop& small = glass.drops.back();
    for (int i = 0; i < 200; ++i)
        small.Update(glass);
    EXPECT_TRUE(small.active);
    EXPECT_LE(small.growth, 1);
}

} // namespace
} // namespace ZanLib::Testing
