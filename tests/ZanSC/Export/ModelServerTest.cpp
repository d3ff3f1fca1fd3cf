#include "ZanSC/Export/ModelServer.h"
#include "ExportFixture.h"
#include "General/RunMode.h"
#include "Support/HttpServer.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ObjectFilter.h"

namespace ZanLib::Testing {
namespace {

class ModelServer : public ExportFixture {
protected:
    ModelServer() : m_wasBatch(RunMode::Current().batch) {
        RunMode::Current().batch = true;
        Array<uint32_t> none;
        const ObjectFilter filter(&model, false, none, none, PolyLine());
        EXPECT_TRUE(PrepareGeometry("obj", surface, filter, nullptr, nullptr));
    }
    ~ModelServer() override { RunMode::Current().batch = m_wasBatch; }

    Surface surface;

private:
    bool m_wasBatch;
};

TEST_F(ModelServer, PostsTheObjMtlAndTexturesWithTheAccount) {
    AddRoadTexture();
    HttpServer server(HttpReply{200, "QR123\nmore", ""});
    PrepareModelServerExport("anna", "secret", String(server.Url("/quelder/default/convert_model")), false);
    EXPECT_TRUE(objExportSilent);
    String error;
    EXPECT_EQ(SendObjToModelServer(surface, "site", {100, 50, 0}, context, &error), 1) << error.View();
    const std::vector<HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    for (const char* part :
         {"name=\"user\"", "anna", "name=\"namelabel\"", "site", "name=\"sc_x_offset\"", "100.000000", "name=\"obj\"",
          "site.obj.gz", "name=\"mtl\"", "name=\"tex\"", "map_Kd Road.JPG"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
}

TEST_F(ModelServer, ARefusedConversionFails) {
    HttpServer server(HttpReply{200, "ERROR: no model", ""});
    PrepareModelServerExport("anna", "secret", String(server.Url("/convert_model")), false);
    String error;
    EXPECT_EQ(SendObjToModelServer(surface, "site", {}, context, &error), 0);
    EXPECT_FALSE(error.IsEmpty());
}

TEST_F(ModelServer, TheDefaultAddressComesFromTheDeploymentAndFollowsTheStoredOne) {
    EXPECT_EQ(GetWebServiceUrl("https://example.org/x/convert_model"), "https://example.org/x/convert_model");
    setenv("SC_WEB_SERVICE_URL", "https://models.example.org/", 1);
    EXPECT_EQ(GetWebServiceUrl(""), "https://models.example.org/quelder/default/convert_model");
    unsetenv("SC_WEB_SERVICE_URL");
}

} // namespace
} // namespace ZanLib::Testing
