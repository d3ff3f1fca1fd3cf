// Reads a lane network and lets traffic run on it.

#include "Sc/Physics/Traffic/Traffic.h"
#include "Support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZanLib::Testing::TempFolder folder;
    // Declared before the traffic and so destroyed after it, because the traffic is handed this
    // car by reference.
    ZanLib::BCar driven;
    ZanLib::BTraffic traffic;
    traffic.Init(folder.Write("lanes.gml", {reinterpret_cast<const char*>(data), size}));
    traffic.AddCar(driven, ZanLib::BTraffic::Role::Driven);
    // Twenty coarse steps of 1, then a fine one with the flag reversed.
    for (int second = 0; second < 20; ++second)
        traffic.Update(1, false);
    traffic.Update(0.02, true);
    return 0;
}
