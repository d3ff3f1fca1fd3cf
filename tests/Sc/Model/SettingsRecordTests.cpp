/*
 * Checks materials and groups as records of a settings store: colours as text, a round trip
 * through written sections, limits on wild values, and edits that count only after validation.
 * Store is a Config with one section for each of the two. The last test needs no store; it follows
 * a texture name through copies of a material with a fake uploader.
 */
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "Support/ScriptedPrompts.h"

#include <sstream>

namespace ZanLib {
namespace {

struct Store : Config {
    static constexpr int kMaterials = 0;
    static constexpr int kGroups = 1;

    // The sections have to exist before the first AddRecord. Named with its class, since a
    // constructor cannot reach an override further down.
    Store() { Store::CreateSections(); }
    String DefaultFileName() const override { return "store.ini"; }
    void Setup() override {}
    void CreateSections() override {
        // The order must match kMaterials and kGroups, which are used as section numbers.
        AddSection(std::make_unique<SCMaterial>());
        AddSection(std::make_unique<SCGroup>());
    }

    SCMaterial& AddMaterial(const char* name) {
        auto& material = static_cast<SCMaterial&>(AddRecord(kMaterials, std::make_unique<SCMaterial>()));
        material.name = name;
        return material;
    }

    // A failed load ends only this helper; the calling test goes on.
    void CopyThroughText(const Store& source) {
        std::ostringstream text;
        source.WriteSections(text);
        ASSERT_TRUE(LoadFromText(text.str(), false, false, "text"));
    }
};

TEST(Color, AFractionThatIsMissingOrOutOfRangeIsFull) {
    // 0.5 x 255 rounds to 128, 1.5 is held at 255, and the two parts left off are 255.
    EXPECT_EQ(ColorFromString("0.5,1.5"), (ColorBytes{128, 255, 255, 255}));
    EXPECT_EQ(ColorFromString(""), (ColorBytes{255, 255, 255, 255}));
    // An empty part between commas is 0, unlike parts left off at the end.
    EXPECT_EQ(ColorFromString("1,,1"), (ColorBytes{255, 0, 255, 255}));
    EXPECT_EQ(ColorToString({255, 0, 128, 0}, ','), "1.00,0.00,0.50");
    EXPECT_EQ(UIntToBytes(0x11223344, true), (ColorBytes{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(BytesToUInt(UIntToBytes(0xF1223344, false)), 0xF1223344);
}

TEST(SettingsRecords, MaterialsAndGroupsSurviveAFile) {
    Store store;
    SCMaterial& glass = store.AddMaterial("Glass");
    glass.description = "Clear\tand\nthin";
    glass.diffuse = {1, 2, 3, 4};
    glass.transparency = 200;
    glass.defaultWidth = 2.5;
    glass.reflective = true;
    EXPECT_EQ(SCGroup::GetGroupRecordId(store, "Roads/Lines"), 1);
    // The lookup ignores upper and lower case.
    SCGroup& lines = *SCGroup::FindGroupRecord(store, "roads/lines");
    lines.flags = GroupFlag::Highlighted;
    lines.highlightColor = {9, 8, 7, 6};

    Store copy;
    copy.CopyThroughText(store);
    const auto& material = static_cast<const SCMaterial&>(copy.Record(Store::kMaterials, 0));
    EXPECT_EQ(std::tie(material.name, material.description, material.diffuse, material.transparency),
              std::tie(glass.name, glass.description, glass.diffuse, glass.transparency));
    EXPECT_EQ(std::tuple(material.defaultWidth, material.defaultHeight, material.reflective),
              std::tuple(2.5, 1.0, true));
    // The summary ends at the first line break but keeps the tab.
    EXPECT_EQ(material.GetSummary(), "Clear\tand");

    EXPECT_EQ(SCGroup::GetGroupRecordId(copy, "Roads/Lines"), 1);
    const SCGroup& group = *SCGroup::FindGroupRecord(copy, "Roads/Lines");
    EXPECT_EQ(std::tie(group.flags, group.highlightColor), std::tie(lines.flags, lines.highlightColor));
}

TEST(SettingsRecords, AMaterialKeepsWildValuesInRange) {
    const SCMaterial material(Array<String>{"filename:" + std::string(300, 'x'), "transparency:1.5", "shininess:-1",
                                            "physics_friction:250", "physics_restitution:0.99995",
                                            "textureidx:2000000000"});
    EXPECT_EQ(material.fileName.Amount(), 255u);
    // 1.5 and -1 are held at the ends of 0 to 255, but a texture index that is too large becomes
    // -1.
    EXPECT_EQ(std::tuple(material.transparency, material.shininess, material.textureIndex), std::tuple(255, 0, -1));
    EXPECT_EQ(std::tuple(material.physicsFriction, material.physicsRestitution), std::tuple(100.0, 1.0));
}

TEST(SettingsRecords, AnEditOfAMaterialCountsOnceItIsAccepted) {
    Testing::ScriptedPrompts user;
    Store store;
    store.AddMaterial("Taken");
    SCMaterial& material = store.AddMaterial("Wall");
    EXPECT_TRUE(Config::Base::IsReadOnly(material.GetText("name")));
    material.shininess = 51;
    EXPECT_EQ(material.GetText("shininess"), "0.20");

    *material.GetValueByKey("transparency") = "2";
    // Both names are refused, the second because case does not count, and each refusal shows one
    // box.
    for (const char* name : {"", "TAKEN"}) {
        *material.GetValueByKey("name") = name;
        EXPECT_FALSE(material.Validate(store));
    }
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[1].text, "A material named \"TAKEN\" already exists.");
    // The "2" typed above is not applied while validation fails.
    EXPECT_EQ(material.transparency, 0);

    *material.GetValueByKey("name") = "wall";
    // A record's own name in another case is no clash. Now the "2" is applied and held at 255.
    EXPECT_TRUE(material.Validate(store));
    EXPECT_EQ(material.transparency, 255);
    EXPECT_EQ(material.Clone()->GetText("transparency"), "1.00");
}

TEST(MaterialTexture, OnlyItsOwnerDeletesIt) {
    struct : TextureUploader {
        void Release(uint32_t name) override { released.push_back(name); }
        // The width is the number of the read, so 1 later means a kept map and 2 a new read.
        AlphaMap ReadAlphaMap(uint32_t) override { return {++reads, 1, {}}; }
        std::vector<uint32_t> released;
        int reads = 0;
    } card;
    TextureUploader::Install(&card);
    SCMaterial owner;
    owner.texture = {.state = TextureState::Own, .name = 5};
    SCMaterial copy = owner;
    // Copying back must not cost the owner its ownership.
    owner.CopyFrom(copy, true);
    EXPECT_EQ(card.GetAlphaMap(5).width, 1);

    copy.FreeTexture();
    EXPECT_EQ(card.GetAlphaMap(5).width, 1);
    // Releases name 5 and drops the kept map, so the next request reads again.
    owner.FreeTexture();
    EXPECT_EQ(card.GetAlphaMap(5).width, 2);
    EXPECT_THAT(card.released, testing::ElementsAre(5));
    // The uploader was installed by address, so it is taken out before card goes out of scope.
    TextureUploader::Install(nullptr);
}

} // namespace
} // namespace ZanLib
