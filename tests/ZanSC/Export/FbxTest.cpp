/*
 * Exports the fixture's model to FBX and checks the axes, the precision of large coordinates, the
 * textures and the questions put to the user. After the path, the items give the writer, 0 for
 * binary and 1 for text, and whether to embed textures. The text form is searched for numbers
 * directly, while both forms are also read by an outside importer. The dialog test leaves its
 * answers in the current FBX settings, from which a later export takes them.
 */
#include "ExportFixture.h"
#include "Support/ScriptedPrompts.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/GeometryExport.h"
#include "ZanSC/Export/Writers.h"

#include <charconv>
#include <cmath>

namespace ZanLib::Testing {
namespace {

class Fbx : public ExportFixture {
protected:
    // A fatal check ends only the function it stands in, so after a failed export the calling test
    // still runs on.
    void Export(std::initializer_list<std::string> items) {
        Array<String> list;
        for (const std::string& item : items)
            list.Append(String(item));
        String error;
        ASSERT_TRUE(ExportWithParameters(list, context, &error)) << error.View();
    }

    /// The first three numbers after `label` (searched from `from`), read back exactly.
    static std::vector<double> Numbers(const std::string& text, const std::string& label, size_t from = 0) {
        const size_t list = text.find(label, from);
        std::vector<double> values(3);
        const char* at = text.data() + list + label.size();
        for (double& value : values) {
            // from_chars does not skip leading blanks, so the loop below must move on to the first
            // character of the next number. It reads doubles exactly and ignores the locale, which
            // the equality checks rely on.
            at = std::from_chars(at, text.data() + text.size(), value).ptr;
            while (*at == ',' || *at == ' ')
                ++at;
        }
        return values;
    }

    /// The text form's first vertex where the model node puts it, turned from y-up back to z-up.
    static std::vector<double> Placed(const std::string& text) {
        // The search starts at the vertex list because "a: " is also how other arrays in the file
        // begin.
        const std::vector<double> point = Numbers(text, "a: ", text.find("Vertices:"));
        const std::vector<double> node = Numbers(text, "\"Lcl Translation\", \"Lcl Translation\", \"\", \"A\", ");
        // The sum stays in y-up axes: the site point (5010, 7020, 1) is returned as (5010, 1,
        // -7020).
        return {point[0] + node[0], point[1] + node[1], point[2] + node[2]};
    }
};

TEST_F(Fbx, TheTextFormTurnsZUpIntoYUpAndKeepsSurveyMillimetres) {
    Export({folder / "a.fbx", "1", "no"});
    std::string text = folder.Read("a.fbx");
    EXPECT_EQ(text.rfind("; FBX 7.4.0 project file", 0), 0u);
    EXPECT_EQ(Placed(text), (std::vector<double>{5010, 1, -7020}));

    // The fractions are an eighth and three eighths, which binary numbers hold exactly, so the
    // sums can be compared for equality: 6672000.375 + 20 gives 6672020.375, negated on the z
    // axis.
    model.header.origin = {25496000.125, 6672000.375, 10};
    Export({folder / "a.fbx", "1", "no"});
    text = folder.Read("a.fbx");
    EXPECT_EQ(Placed(text), (std::vector<double>{25496010.125, 11, -6672020.375}));
    // Readers in single precision take the node's place exactly, and the points near it.
    for (const double value : Numbers(text, "\"Lcl Translation\", \"Lcl Translation\", \"\", \"A\", "))
        EXPECT_EQ(double(float(value)), value);
    // Below 1024 single precision has steps finer than a tenth of a millimetre, whereas at 25
    // million they are 2 metres. Hence the split between a far node and near points.
    for (const double value : Numbers(text, "a: ", text.find("Vertices:")))
        EXPECT_LT(std::fabs(value), 1024);
    EXPECT_TRUE(folder.Read("a_textures").empty());
}

TEST_F(Fbx, AnOutsideReaderOpensBothFormsWithTheirTextures) {
    AddRoadTexture();
    AddTriangle({20, 20, 0}, {21, 20, 0}, {20, 21, 5}, kNoMaterial);
    struct Case {
        std::string format;
        std::string embed;
        bool embedded;
    };
    // An empty third item means that textures are embedded, as the first case shows.
    for (const Case& c :
         {Case{"0", "", true}, Case{"1", "no", false}, Case{"0", "no", false}, Case{"1", "yes", true}}) {
        const std::string path = folder / ("site" + c.format + c.embed + ".fbx");
        Export({path, c.format, c.embed});
        const std::string bytes = folder.Read("site" + c.format + c.embed + ".fbx");
        EXPECT_EQ(bytes.rfind("Kaydara FBX Binary", 0) == 0, c.format == "0");
        const ImportedScene scene = Import(path);
        // ExpectSample reports failures from a shared header, so the trace is needed to tell which
        // case failed.
        SCOPED_TRACE(c.format + c.embed);
        // Site y from 7020 to 7021 turns into z from -7021 to -7020, so the low and high ends
        // change places. Height becomes y, from 0 to 5.
        ExpectSample(scene, {5010, 0, -7021}, {5021, 5, -7020});
        ASSERT_EQ(scene.textures.size(), 1u) << c.format << c.embed;
        if (c.embedded) {
            EXPECT_EQ(scene.embeddedTextures, 1u) << c.format << c.embed;
        } else {
            // Textures that are not embedded go to a folder named after the file, such as
            // "site1no_textures", and keep the case of their names.
            EXPECT_NE(scene.textures[0].find("_textures/Road.JPG"), std::string::npos) << scene.textures[0];
            EXPECT_FALSE(folder.Read("site" + c.format + c.embed + "_textures/Road.JPG").empty());
        }
    }
}

/// Chooses the text writer and answers every box with `answer`.
struct ChoosingPrompts : ScriptedPrompts {
    bool AskList(ListQuestion& question) override {
        // The entries are recorded before the early return, so they are known even when the list
        // is closed without a choice.
        entries = question.entries;
        if (choice < 0)
            return false;
        question.selected.push_back(size_t(choice));
        return true;
    }
    std::vector<std::string> entries;
    int choice = 0;
};

TEST_F(Fbx, TheDialogAsksForTheWriterAndTheEmbeddingOnlyWhenAsked) {
    ChoosingPrompts prompts;
    prompts.answer = BoxResult::Yes;
    // With false nobody is asked: the settings become binary without embedding, although a box
    // would have been answered with Yes.
    AskFbxExportOptions(false);
    EXPECT_EQ(CurrentFbxSettings().writerFormat, 0);
    EXPECT_FALSE(CurrentFbxSettings().embedTextures);
    EXPECT_TRUE(prompts.boxes.empty());
    prompts.choice = 1;
    AskFbxExportOptions(true);
    EXPECT_EQ(prompts.entries, (std::vector<std::string>{"FBX binary (*.fbx)", "FBX ascii (*.fbx)"}));
    EXPECT_EQ(CurrentFbxSettings().writerFormat, 1);
    EXPECT_TRUE(CurrentFbxSettings().embedTextures);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "Embed textures into FBX file ?");

    // A list closed without a choice still asks for the embedding, and the export then takes the text writer.
    prompts.choice = -1;
    prompts.answer = BoxResult::No;
    AskFbxExportOptions(true);
    EXPECT_EQ(CurrentFbxSettings().writerFormat, -1);
    EXPECT_FALSE(CurrentFbxSettings().embedTextures);
    EXPECT_EQ(prompts.boxes.size(), 2u);
    // The request names no writer, so the -1 left in the settings by the closed list is what the
    // export has to cope with.
    GeometryExportRequest request;
    request.format = "FBX";
    request.path = folder / "a.fbx";
    Point3d origin;
    String error;
    ASSERT_TRUE(RunGeometryExport(request, origin, context, &error)) << error.View();
    EXPECT_EQ(folder.Read("a.fbx").rfind("; FBX 7.4.0 project file", 0), 0u);
}

} // namespace
} // namespace ZanLib::Testing
