/*
 * Loads traffic devices from XML, takes their states from outside, and tells drivers whether a
 * device stops them. Lanes refer to devices by index into m_devices, so loading appends and leaves
 * existing entries where they are. States are set by id, with a slot number as a shortcut past the
 * search. The lane queries then read the state that was last set.
 */
#include "Sc/Physics/Traffic/TrafficDevices.h"

#include "DataStruct/StringBase.h"
#include "General/MessageBox.h"
#include "Platform/File.h"
#include "Sc/Physics/Traffic/TrafficNetwork.h"
#include "Sc/Physics/Traffic/XmlEvents.h"
#include "Sc/Physics/Vectors.h"

#include <map>

namespace ZanLib {
namespace {

constexpr const char* kTitle = "Error";
constexpr const char* kPositionKey = "X1_Y1_Z1";
constexpr size_t kLongestPathShown = 512;

/// A feature's values, by the names of their elements without prefix.
using Record = std::map<std::string, String>;

// Each feature member opens a new record, and elements that end after it store their text there.
// Elements ahead of the first member are dropped, and a repeated name keeps the last text.
struct RecordReader final : XmlEvents {
    void OnStart(std::string_view name, std::optional<std::string_view>) override {
        if (name == "gml:featureMember")
            records.emplace_back();
    }
    void OnEnd(std::string_view name, const std::string& text) override {
        // "a:DeviceId" becomes "DeviceId". Without a colon find returns npos, and adding 1 wraps
        // to 0, which keeps the whole name.
        if (!records.empty())
            records.back()[std::string(name.substr(name.find(':') + 1))] = text;
    }

    std::vector<Record> records;
};

// A bar anywhere in the text makes it the separator, and commas then stay inside the pieces.
Array<String> SplitList(const String& text) {
    return text.Split(text.Find("|") >= 0 ? "|" : ",");
}

// Takes the record as non-const because operator[] inserts an empty value for an element that is
// absent.
TrafficDevice ToDevice(Record& record) {
    TrafficDevice device{
        .id = record["DeviceId"].CStr(),
        .type = record["DeviceType"].CStr(),
        .targetDistanceAfter = static_cast<float>(record["TargetDistanceAfter"].ToDouble()),
        .targetDistanceBefore = static_cast<float>(record["TargetDistanceBefore"].ToDouble()),
        .targetGroup = record["TargetGroup"].CStr(),
    };
    const Array<String> coordinates = SplitList(record[kPositionKey]);
    // Extra coordinates are ignored, and an axis without one keeps its default.
    for (uint32_t axis = 0; axis < std::min(coordinates.Amount(), 3u); ++axis)
        device.position[static_cast<int>(axis)] = coordinates[axis].ToDouble();
    for (const String& lane : SplitList(record["TargetLanes"]))
        device.targetLanes.push_back(lane.ToInt());
    return device;
}

} // namespace

TrafficDeviceManager& TrafficDeviceManager::Get() {
    static TrafficDeviceManager manager;
    return manager;
}

void TrafficDeviceManager::Load(std::string_view path) {
    if (const std::optional<std::string> document = ReadBinaryFile(path))
        LoadDocument(*document);
    else
        TitledMessageBoxF(kTitle, BoxStyle::Ok, "Failed to find device Xml file %s",
                          String(path.substr(0, kLongestPathShown)).CStr());
}

void TrafficDeviceManager::LoadDocument(std::string_view document) {
    RecordReader reader;
    // After the message, the records gathered so far still go through the loop below.
    if (const auto error = reader.Parse(document))
        TitledMessageBoxF(kTitle, BoxStyle::Ok, "Faild to read Xml: %s at line %lu", error->message, error->line);

    for (Record& record : reader.records) {
        // Must be asked before ToDevice, whose lookup would create the key. The first record
        // without a position ends the loading, while devices added before it stay.
        if (!record.contains(kPositionKey)) {
            TitledMessageBox("Incorrect device file. Missing X1_Y1_Z1 values.", kTitle);
            return;
        }
        m_devices.push_back(ToDevice(record));
    }
}

void TrafficDeviceManager::SetDeviceState(std::string_view id, int slot, int state, int value) {
    if (m_devices.empty() || slot < 0)
        return;
    // Grows but never shrinks; slot 4 needs five entries. New entries are 0 and so point at the
    // first device, which exists because an empty list has returned above.
    m_devicesBySlot.resize(std::max(m_devicesBySlot.size(), static_cast<size_t>(slot) + 1));

    size_t& index = m_devicesBySlot[slot];
    // The slot is a guess that the id confirms. If slot 3 is first used for device 7, entry 0 does
    // not match, the search finds 7 and stores it, and later calls hit at once. An unknown id
    // changes no device.
    if (m_devices[index].id != id) {
        const auto found = std::ranges::find(m_devices, id, &TrafficDevice::id);
        if (found == m_devices.end())
            return;
        index = static_cast<size_t>(found - m_devices.begin());
    }
    m_devices[index].state = state;
    m_devices[index].value = value;
}

void TrafficDeviceManager::SetDeviceStates(std::string_view table) {
    String text(table);
    text.Replace("\r", "");
    for (const String& line : text.Split("\n")) {
        // The columns are id, slot, state and value. Empty fields are kept so that later columns
        // do not shift, and lines with fewer than four are skipped.
        const Array<String> fields = line.Split("\t", EmptyPieces::Keep);
        if (fields.Amount() >= 4)
            SetDeviceState(fields[0].CStr(), fields[1].ToInt(), fields[2].ToInt(), fields[3].ToInt());
    }
}

double TrafficDeviceManager::StopDistance(const TrafficLane& lane, const BVector& position, double gap) const {
    for (const int index : lane.devices) {
        // The distance is a straight line in plan, not along the lane. A gap of 50 with stopping
        // devices at 42 and 30 becomes 30.
        if (const TrafficDevice& device = m_devices.at(index); device.state == TrafficDevice::kStop)
            gap = std::min(gap, InPlan(device.position - position).Length());
    }
    return gap;
}

bool TrafficDeviceManager::LaneChangeDemanded(const TrafficLane& lane) const {
    // Differs from LaneOpen for a lane without devices, which is open but demands nothing.
    return !lane.devices.empty() && LaneOpen(lane);
}

bool TrafficDeviceManager::LaneOpen(const TrafficLane& lane) const {
    // The first device in the lane's list decides for the lane. An index outside m_devices makes
    // at() throw.
    return lane.devices.empty() || m_devices.at(lane.devices.front()).state != TrafficDevice::kStop;
}

} // namespace ZanLib
