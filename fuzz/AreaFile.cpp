// Reads an area file and walks an observer through the areas that it holds.

#include "General/DebugLog.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Model/SCFile.h"
#include "Support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZanLib::Testing::TempFolder folder;
    ZanLib::g_DebugLog.mode = 0;
    ZanLib::SCFile model;
    model.header.origin = {1000, 2000, 0};
    ZanLib::AreaManager areas;
    areas.SetModel(&model);
    int events = 0;
    // The answer alternates, false for the first event and true for the second, so both replies to
    // the manager occur.
    areas.Register(
        {}, [&](const std::string&, const ZanLib::Point3d&, ZanLib::AreaManager::Event) { return ++events % 2 == 0; },
        ZanLib::AreaManager::Event::LeaveArea);
    if (!areas.LoadFile(folder.Write("areas.dat", {reinterpret_cast<const char*>(data), size})))
        return 0;
    areas.BuildQuadTree(true);
    // At most four points of an area are visited, which bounds the time that an area with a great
    // many points can take.
    for (const auto& area : areas.Areas())
        for (size_t i = 0; i < area->Amount() && i < 4; ++i)
            areas.SetPosition((*area)[i]);
    // Ends with a jump far from the model's origin.
    areas.SetPosition({-1e6, -1e6, 0});
    (void)areas.DashboardImageNames();
    return 0;
}
