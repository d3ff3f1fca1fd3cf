// Reads an animation file for a model with one moving mesh, and plays it for a while.

#include "Sc/Animation/Animation.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"

#include <sstream>

// Input that the reader turns down ends the run early; what it accepts is also played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::SCFile model;
    model.header.origin = {1000, 2000, 0};
    ZanLib::SCMesh& car = model.Add<ZanLib::SCMesh>();
    car.flags = ZanLib::MeshFlag::Moving | ZanLib::MeshFlag::HasName;
    car.name = "car";
    ZanLib::Animation animation(model);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (!animation.ReadStream(in, false))
        return 0;
    ZanLib::Animation::Frame frame;
    // The ground is a plane that rises with x, so a height depends on the place: 10 at x = 1000.
    frame.groundHeight = [](const ZanLib::Point3d& at) { return std::optional<double>(at.x * 0.01); };
    for (int step = 0; step < 40; ++step) {
        // Time runs from 0 to 19.5 in halves, and the last value reached also serves the status
        // text.
        frame.now = step * 0.5;
        if (!animation.Step(frame))
            break;
        (void)animation.Shown();
    }
    (void)animation.GetStatusText(frame.now);
    return 0;
}
