/*
 * Exports a small model through the export driver to an XML file and checks the text read back
 * from disk. A test changes the model or the context first, because the export reads both when it
 * is called, and then searches the result for whole lines or fragments.
 */
#include "ExportFixture.h"
#include "ZanSC/Export/ExportDriver.h"

namespace ZanLib::Testing {
namespace {

class LandXml : public ExportFixture {
protected:
    std::string Export(std::vector<std::string> extra = {}) {
        Array<String> items;
        items.Append(String(folder / "a.XML"));
        for (const std::string& item : extra)
            items.Append(String(item));
        String error;
        // A failure is reported with its error text, but the function goes on and returns whatever
        // the file holds.
        EXPECT_TRUE(ExportWithParameters(items, context, &error)) << error.View();
        return folder.Read("a.XML");
    }
};

TEST_F(LandXml, WritesWorldPointsNorthingFirstAndFacesInCrLfLines) {
    const std::string text = Export();
    std::string error;
    EXPECT_TRUE(IsWellFormedXml(text, &error)) << error;
    // The two positions agree when a carriage return stands just before the first line feed; a
    // bare line feed earlier would be found first.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(text.find("\n", text.find("\r\n") + 2), text.find("\r\n", text.find("\r\n") + 2) + 1);
    // The origin 5000, 7000 plus the point's 10, 20 gives 5010 east and 7020 north. Ids count from
    // 1, the model's indices from 0.
    EXPECT_TRUE(HasLine(text, "\t\t\t\t\t<P id=\"1\">7020.000000 5010.000000 1.000000</P>"));
    EXPECT_TRUE(HasLine(text, "\t\t\t\t\t<P id=\"3\">7021.000000 5010.000000 3.000000</P>"));
    EXPECT_TRUE(HasLine(text, "\t\t\t\t\t<F>1 2 3</F>"));
    EXPECT_NE(text.find("elevMin=\"1.000000\" elevMax=\"3.000000\""), std::string::npos);
    EXPECT_NE(text.find("label=\"infraCoding1\""), std::string::npos);
    EXPECT_TRUE(HasLine(text,
                        "\t<Application name=\"Kestrubal Scapelor Viewer\" manufacturer=\"Quelder\" version=\"7.1\" "
                        "manufacturerURL=\"\">"));
    for (const std::string& line : Lines(text))
        EXPECT_TRUE(line.find('\r') == std::string::npos) << line;
}

TEST_F(LandXml, TurnsAClockwiseTriangleUpwards) {
    model.At<SCTriangle>(0).p1 = 2;
    model.At<SCTriangle>(0).p2 = 1;
    EXPECT_TRUE(HasLine(Export(), "\t\t\t\t\t<F>3 2 1</F>"));
}

TEST_F(LandXml, LeavesOutATriangleThatNamesAMissingPoint) {
    // Index 99 lies past the last point, so this triangle is dropped while the export still
    // succeeds.
    model.Add<SCTriangle>(0u, 1u, 99u, 0);
    const std::string text = Export();
    EXPECT_TRUE(HasLine(text, "\t\t\t\t\t<F>1 2 3</F>"));
    EXPECT_EQ(text.find("<P id=\"4\">"), std::string::npos);
}

TEST_F(LandXml, TheNationalVariantHasItsRootAndCodingOnOneLine) {
    const std::string text = Export({"1"});
    EXPECT_TRUE(IsWellFormedXml(text));
    EXPECT_NE(text.find("\">\t<Units>\r\n"), std::string::npos);
    EXPECT_NE(text.find("label=\"infraCoding\" value"), std::string::npos);
    EXPECT_EQ(text.find("infraCoding1"), std::string::npos);
}

TEST_F(LandXml, EscapesTheUserAndTheProjectPath) {
    context.modelPath = "roads & <bridges>/\"A\".sc";
    const std::string text = Export();
    std::string error;
    EXPECT_TRUE(IsWellFormedXml(text, &error)) << error;
    EXPECT_NE(text.find("<Project name=\"roads &amp; &lt;bridges&gt;/&quot;A&quot;.sc\">"), std::string::npos);
}

TEST_F(LandXml, SurveyCoordinatesKeepTheirMillimetres) {
    // A 32-bit float has steps of 2 at this size, so the fractions survive only if the sum is done
    // in double: 25496000.125 + 10 = 25496010.125.
    model.header.origin = {25496000.125, 6672000.375, 10};
    EXPECT_TRUE(HasLine(Export(), "\t\t\t\t\t<P id=\"1\">6672020.375000 25496010.125000 11.000000</P>"));
}

} // namespace
} // namespace ZanLib::Testing
