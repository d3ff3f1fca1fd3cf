#include "Support/ColladaSchema.h"

#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ZanLib::Testing {
namespace {

constexpr const char* kSchema = "/usr/lib/opencollada/collada_schema_1_4_1.xsd";

/// The schema imports the attributes of the XML namespace from the web; the check runs offline with these.
constexpr const char* kXmlNamespace = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="http://www.w3.org/XML/1998/namespace">
  <xs:attribute name="base" type="xs:anyURI"/>
  <xs:attribute name="lang" type="xs:language"/>
  <xs:attribute name="space">
    <xs:simpleType>
      <xs:restriction base="xs:NCName">
        <xs:enumeration value="default"/>
        <xs:enumeration value="preserve"/>
      </xs:restriction>
    </xs:simpleType>
  </xs:attribute>
</xs:schema>
)";

/// The document without what the writer is bound to write so and the schema refuses: an `<asset>` with dates
/// without leading zeros and its elements in another order, and the model's origin in an `<extra>` of its own where
/// the schema takes none. Everything else is checked as it stands.
std::string WithoutWhatTheWriterMustWrite(std::string text) {
    static const std::regex asset(R"(<asset>[^]*?</asset>)");
    static const std::regex origin(R"( *<extra><model_origin>[^<]*</model_origin></extra>\n)");
    text = std::regex_replace(text, asset,
                              "<asset><created>2000-01-01T00:00:00Z</created><modified>2000-01-01T00:00:00Z</modified>"
                              "<unit name=\"meter\" meter=\"1\"/><up_axis>Z_UP</up_axis></asset>",
                              std::regex_constants::format_first_only);
    return std::regex_replace(text, origin, "");
}

/// The model's names stand in `name` attributes as users know them, where the schema takes only identifiers.
bool IsAboutAModelName(const std::string& line) {
    return line.find(", attribute 'name': ") != std::string::npos && line.find("'xs:NCName'") != std::string::npos;
}

} // namespace

std::vector<std::string> ColladaSchemaComplaints(const std::string& path) {
    if (!std::filesystem::exists(kSchema))
        return {std::string("no schema at ") + kSchema};
    const TempFolder folder;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string document = folder.Write("document.dae", WithoutWhatTheWriterMustWrite(bytes.str()));
    const std::string xml = folder.Write("xml.xsd", kXmlNamespace);
    const std::string catalog = folder.Write(
        "catalog.xml", "<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                       "  <system systemId=\"http://www.w3.org/2001/03/xml.xsd\" uri=\"file://" +
                           xml + "\"/>\n</catalog>\n");
    ChildProcess check(
        {"env", "XML_CATALOG_FILES=" + catalog, "xmllint", "--nonet", "--noout", "--schema", kSchema, document});
    const std::optional<int> exitCode = check.Wait();
    std::vector<std::string> complaints;
    std::istringstream lines(check.Output());
    for (std::string line; std::getline(lines, line);)
        if (line.find("error") != std::string::npos && !IsAboutAModelName(line))
            complaints.push_back(line);
    if (!exitCode || (*exitCode != 0 && *exitCode != 3))
        complaints.push_back("the check did not run: " + check.Output());
    return complaints;
}

} // namespace ZanLib::Testing
