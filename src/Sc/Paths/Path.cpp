/*
 * Holds a camera path in memory and answers for its poses, group states and fields. The locations
 * sit in the base PolyLine, while directions and times lie in two arrays beside it under the same
 * index, so adding and clearing must touch the three together. GetPoseAt blends between
 * neighbouring points by time. Group states are copied from a model and later put back by group
 * name.
 */
#include "Sc/Paths/Path.h"

#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/ViewpointNames.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace ZanLib {

void Path::Clear() {
    PolyLine::Clear();
    m_directions.Clear();
    m_times.Clear();
    relative = true;
    origin = {};
}

uint32_t Path::AddPoint(Point3d location, Point3d direction, double time) {
    m_directions.Append(direction);
    m_times.Append(time);
    InvalidateBoundingBox();
    return Append(location);
}

// Finds the first inner point later than the target time, or else the last point, and blends
// towards it from the one before. With times 10, 12 and 16, a fraction of 0.5 aims at 3 seconds
// after the start, which gives the last point and a share of 1 - (6 - 3) / 4 = 0.25.
CameraPose Path::GetPoseAt(double fraction) const {
    if (Amount() == 1 || fraction < 0)
        return PoseOf(0);
    // Written as a negation so that a fraction that is not a number also gives the last point.
    if (!(fraction <= 1))
        return PoseOf(Amount() - 1);

    const double target = GetDuration() * fraction;
    const auto sinceStart = [this](double time) { return time - m_times.First(); };
    const auto next = static_cast<size_t>(
        std::ranges::upper_bound(m_times.begin() + 1, m_times.end() - 1, target, {}, sinceStart) - m_times.begin());

    const double span = m_times[next] - m_times[next - 1];
    // Two points with the same time would divide by zero, so the later one is taken whole.
    const double share = span == 0 ? 1 : std::clamp(1 - (sinceStart(m_times[next]) - target) / span, 0.0, 1.0);
    const auto blend = [share](const Point3d& from, const Point3d& to) { return from * (1 - share) + to * share; };
    return {blend((*this)[next - 1], (*this)[next]), blend(m_directions[next - 1], m_directions[next])};
}

void Path::CaptureGroupStates(const SCFile& model) {
    ClearGroupStates();
    for (bool first = true; const SCGroup& group : model.Objects<SCGroup>()) {
        if (!std::exchange(first, false))
            groupStates.Append({group.name, group.IsVisible(), group.IsHighlighted()});
    }
}

bool Path::ApplyGroupStates(SCFile& model) const {
    if (groupStates.IsEmpty())
        return false;

    std::unordered_map<std::string_view, const GroupState*> byName;
    for (const GroupState& state : groupStates)
        byName.emplace(state.name, &state);
    // Drops the last part of the name until a stored one is met: with only "a" stored, "a/b/c"
    // becomes "a/b" and then "a".
    const auto nearestStored = [&byName](std::string_view name) {
        while (!byName.contains(name) && name.find('/') != std::string_view::npos)
            name = name.substr(0, name.rfind('/'));
        return byName.contains(name) ? *byName.at(name) : GroupState();
    };

    for (bool first = true; SCGroup & group : model.Objects<SCGroup>()) {
        if (std::exchange(first, false))
            continue;
        const GroupState state = nearestStored(group.name);
        group.SetVisible(state.visible);
        group.SetHighlighted(state.highlighted);
    }
    return true;
}

const Path::GroupState* Path::GetGroupState(std::string_view name) const {
    const GroupState* const found =
        std::ranges::find(groupStates, name, [](const GroupState& state) { return state.name.View(); });
    return found != groupStates.end() ? found : nullptr;
}

String Path::GetField(std::string_view name) const {
    for (const MarkerField& field : fields) {
        if (field.name == name)
            return field.value;
    }
    return {};
}

const MarkerField* FindField(const Array<MarkerField>& fields, std::string_view name) {
    const MarkerField* found = nullptr;
    // Runs to the end without a break, which is what makes the last of several matches win.
    for (const MarkerField& field : fields)
        if (EqualsNoCase(field.name.View(), name))
            found = &field;
    return found;
}

MarkerField* FindField(Array<MarkerField>& fields, std::string_view name) {
    // Without as_const this overload would call itself without end. The cast only undoes that
    // added const.
    return const_cast<MarkerField*>(FindField(std::as_const(fields), name));
}

String FieldValue(const Array<MarkerField>& fields, std::string_view name) {
    const MarkerField* field = FindField(fields, name);
    return field ? field->value : String();
}

void Path::SetField(std::string_view name, std::string_view value) {
    // An existing field keeps its own spelling of the name; only its value changes.
    if (MarkerField* field = FindField(fields, name))
        field->value = value;
    else
        fields.Append({name, value});
}

void Path::StoreClipPlanes(std::string_view text) {
    if (!text.empty())
        SetField(kClipPlanesField, text);
}

} // namespace ZanLib
