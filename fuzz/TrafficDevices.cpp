/*
 * Loads the input as a device document, then sets a device's state regardless.
 */
#include "Sc/Physics/Traffic/TrafficDevices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::TrafficDeviceManager devices;
    devices.LoadDocument({reinterpret_cast<const char*>(data), size});
    devices.SetDeviceState("a", 1, 0, 0);
    return 0;
}
