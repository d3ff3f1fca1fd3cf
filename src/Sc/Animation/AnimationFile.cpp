/*
 * Reads animation text into an Animation: PATHs are lines through space, MOVEMENTs say when an
 * object is where on a PATH, and STARTINGs set a model object going on a MOVEMENT. ReadStream goes
 * through the text once for each kind, in that order, because a MOVEMENT is linked to its PATH,
 * and a STARTING to its MOVEMENT, while the block is being read. Links are kept as indices into
 * the record vectors, found through name tables. Faults are gathered in m_messages with their
 * position, so a load can report several at once.
 */
#include "General/Files/PathText.h"
#include "General/Text/LineReader.h"
#include "General/Text/TagValues.h"
#include "General/Text/TaggedBlocks.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ZanLib {
namespace {

constexpr std::string_view kPathTag = "PATH";
constexpr std::string_view kMovementTag = "MOVEMENT";
constexpr std::string_view kStartingTag = "STARTING";

// Object names are stored and looked up in this form, which is what makes their case irrelevant.
// PATH and MOVEMENT names don't pass through here and must match exactly.
std::string Lower(std::string_view text) {
    return String(text).Lower().CStr();
}

// Prefix "a.txt" and name "p1" give "a.txt_p1"; an empty prefix leaves the name alone. A
// definition and the references to it must go through this with the same prefix, or the link isn't
// found.
String Prefixed(std::string_view prefix, std::string_view name) {
    return prefix.empty() ? String(name) : String(prefix) + "_" + name;
}

bool StartsWithNoCase(std::string_view line, std::string_view start) {
    // On a blank line find_first_not_of gives npos, on which substr would throw; the line's size
    // gives an empty rest instead.
    const size_t first = std::min(line.find_first_not_of(" \t"), line.size());
    return StartsWithAsciiNoCase(line.substr(first), start);
}

/// "r,g,b" from 0 to 1, as bytes.
bool ReadColour(std::string_view text, uint8_t (&colour)[3]) {
    double red = 0, green = 0, blue = 0;
    // The blank before each comma in the format lets spaces stand there, so "1 , 0.5 , 0" is read
    // as well as "1,0.5,0".
    if (std::sscanf(String(text).CStr(), "%lf ,%lf ,%lf", &red, &green, &blue) != 3)
        return false;
    // Clamping comes first, so that the cast can't leave the range of a byte. The fraction is cut
    // off, not rounded: 0.5 gives 127.
    const auto byte = [](double share) { return static_cast<uint8_t>(std::clamp(share, 0.0, 1.0) * 255); };
    colour[0] = byte(red);
    colour[1] = byte(green);
    colour[2] = byte(blue);
    return true;
}

enum class BlockLine { Row, End, Failed };

/// The next line of a PATH or MOVEMENT block, whose END line must stand exactly as written.
BlockLine NextBlockLine(IstreamWithLineNumberCache& reader, std::string_view tag, uint32_t blockStart,
                        FileIOErrors& errors, String& line) {
    // Running out of lines before the END tag is a fault, so the caller drops the unfinished
    // block.
    if (!ReadNextDataLine(reader, line)) {
        errors.AddAtCurrentPosition(reader, Tr("End of file when looking for END tag"));
        return BlockLine::Failed;
    }
    switch (MatchEndTag(line.View(), tag, reader, errors, blockStart)) {
    case EndTagMatch::End: return BlockLine::End;
    case EndTagMatch::Mismatch: return BlockLine::Failed;
    case EndTagMatch::Ordinary: break;
    }
    return BlockLine::Row;
}

/// Adds a named record, or replaces the one of its name when that is allowed; else says where that one stands.
template <class Record>
bool Store(std::vector<Record>& records, std::unordered_map<std::string, uint32_t>& names, Record record,
           bool allowRedefinition, const char* alreadyDefined, const IstreamWithLineNumberCache& reader,
           FileIOErrors& messages) {
    const std::string key(record.name.View());
    // The key is copied from the name before the record is moved into the vector.
    if (const auto known = names.find(key); known != names.end()) {
        if (!allowRedefinition) {
            messages.AddAtCurrentPosition(reader,
                                          String::Formatted(alreadyDefined, record.name.CStr(),
                                                            reader.LineNumber(records[known->second].blockPosition)));
            return false;
        }
        // The new record takes the old one's place and index, so whatever was linked to that index
        // now uses the new one.
        records[known->second] = std::move(record);
        return true;
    }
    // The size before push_back is the index that the record is about to get.
    names.emplace(key, static_cast<uint32_t>(records.size()));
    records.push_back(std::move(record));
    return true;
}

} // namespace

// Lists the meshes of the model that are flagged as moving. The entries hold plain pointers to the
// meshes, so those must stay where they are while the Animation lives. If two names differ only in
// case, emplace keeps the first, and the second can't be found by name.
Animation::Animation(SCFile& model) : m_model(model) {
    for (SCMesh& mesh : model.Objects<SCMesh>()) {
        if (!(mesh.flags & MeshFlag::Moving))
            continue;
        m_objectNames.emplace(Lower(mesh.name), static_cast<uint32_t>(m_objects.size()));
        m_objects.push_back({mesh.name, &mesh});
    }
}

bool Animation::LoadFile(std::string_view fileName, std::vector<uint32_t>* created) {
    const std::string resolved = ResolvePath(fileName);
    if (!FileExists(resolved)) {
        // A file that is missing or can't be opened is told by its message, not by the result,
        // which is true. LoadAndStartFile therefore also checks whether any STARTING was created.
        m_messages.Add(Tr("File does not exist"));
        return true;
    }
    std::ifstream file(resolved, std::ios::binary);
    if (!file.good()) {
        m_messages.Add(Tr("Unable to open file"));
        return true;
    }
    // Each file's PATHs and MOVEMENTs are its own.
    const std::string_view name = fileName.substr(fileName.find_last_of("/\\") + 1);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // the prefix; "anim/walk.txt" gives "walk.txt". Redefinition is allowed so that loading the
    // same file again replaces its PATHs and MOVEMENTs, while its STARTINGs are added to those
    // already there.
    return ReadStream(file, /*allowRedefinition*/ true, created, name);
}

bool Animation::ReadStream(std::istream& stream, bool allowRedefinition, std::vector<uint32_t>* created,
                           std::string_view prefix) {
    IstreamWithLineNumberCache reader(stream);
    // Each pass runs until no further tag is found, which can leave the stream in its end or fail
    // state. The state has to be cleared first, since seekg does nothing on a failed stream.
    const auto rewind = [&stream] {
        stream.clear();
        stream.seekg(0);
    };
    rewind();
    // A false result ends the pass, be it for want of another block or for a block that was given
    // up.
    while (ReadPath(reader, allowRedefinition, prefix)) {
    }
    rewind();
    while (ReadMovement(reader, allowRedefinition, prefix)) {
    }
    rewind();
    while (ReadStarting(reader, created, prefix)) {
    }
    // This looks at the STARTINGs of the whole Animation, so a stream without any passes if an
    // earlier one brought some.
    if (m_startings.empty()) {
        m_messages.Add(Tr("No STARTINGs found"));
        return false;
    }
    return true;
}

// Reads the next PATH block: first its options, then its vertices. Nothing is stored until the END
// tag is reached and there is at least one vertex.
bool Animation::ReadPath(IstreamWithLineNumberCache& reader, bool allowRedefinition, std::string_view prefix) {
    String name;
    if (!FindTagLine(reader, kPathTag, &name))
        return false;
    Path path;
    path.name = Prefixed(prefix, name);
    // Kept for messages, which turn it into the line number of the block.
    path.blockPosition = reader.Position();

    ReadTagFlag(reader, "INTERPOLATE_Z", path.interpolateZ, m_messages);
    ReadTagFlag(reader, "ABSOLUTE_COORDS", path.absoluteCoordinates, m_messages);
    String highlight;
    if (ReadTagValue(reader, "HIGHLIGHT", highlight, false, m_messages) && !highlight.IsEmpty()) {
        if (highlight.Equals("yes", Case::Ignore)) {
            path.highlight = true;
            std::fill_n(path.highlightColour, 3, uint8_t{192});
        } else if (ReadColour(highlight.View(), path.highlightColour)) {
            path.highlight = true;
        } else if (!highlight.Equals("no", Case::Ignore)) {
            m_messages.AddAtCurrentPosition(reader,
                                            Tr("HIGHLIGHT for PATH expects three numbers (r,g,b)separated by comma"));
        }
    }

    // Absolute vertices are brought into the model's own coordinates: with the origin at x 1000, a
    // vertex at x 1010 is stored as 10. Other paths are shifted by zero.
    const Point3d shift = path.absoluteCoordinates ? m_model.header.origin : Point3d();
    for (String line;;) {
        const BlockLine kind = NextBlockLine(reader, kPathTag, path.blockPosition, m_messages, line);
        if (kind == BlockLine::Failed)
            return false;
        if (kind == BlockLine::End)
            break;
        // The options were read above, and their lines may stand among the vertices, so they are
        // passed over here.
        if (StartsWithNoCase(line.View(), "INTERPOLATE_Z") || StartsWithNoCase(line.View(), "ABSOLUTE_COORDS") ||
            StartsWithNoCase(line.View(), "HIGHLIGHT"))
            continue;
        Point3d vertex;
        // A line without three numbers is reported and left out; the rest of the path is still
        // read.
        if (std::sscanf(line.CStr(), "%lf %lf %lf", &vertex.x, &vertex.y, &vertex.z) != 3) {
            m_messages.AddAt(reader, Tr("Path expects three floating point numbers for each vertex"),
                             path.blockPosition);
            continue;
        }
        path.Append(vertex - shift);
    }
    if (path.IsEmpty()) {
        m_messages.AddAtCurrentPosition(reader, Tr("Path needs at least one vertex"));
        return false;
    }
    // This must come after the last Append, since PointAt measures its way along the path by these
    // lengths.
    path.CacheLengths();

    return Store(m_paths, m_pathNames, std::move(path), allowRedefinition, Tr("PATH \"%s\" already defined on line %i"),
                 reader, m_messages);
}

// Reads the next MOVEMENT block into parallel vectors, one entry per row in each. The block is
// dropped if its PATH is unknown or fewer than two rows are good.
bool Animation::ReadMovement(IstreamWithLineNumberCache& reader, bool allowRedefinition, std::string_view prefix) {
    String name;
    if (!FindTagLine(reader, kMovementTag, &name))
        return false;
    Movement movement;
    movement.name = Prefixed(prefix, name);
    movement.blockPosition = reader.Position();

    String pathName;
    if (!ReadTagValue(reader, "PATH", pathName, /*mandatory*/ true, m_messages))
        return false;
    movement.pathName = Prefixed(prefix, pathName);
    // The PATH pass is over by now, so a PATH may stand after the MOVEMENT that uses it.
    const std::optional<uint32_t> path = LinkPath(movement.pathName, reader);
    if (!path)
        return false;
    movement.path = *path;

    for (String line;;) {
        const BlockLine kind = NextBlockLine(reader, kMovementTag, movement.blockPosition, m_messages, line);
        if (kind == BlockLine::Failed)
            return false;
        if (kind == BlockLine::End)
            break;
        if (StartsWithNoCase(line.View(), "PATH"))
            continue;
        double time = 0;
        // Place is read as text because it is either a number or the word HIDE. The format's limit
        // of 15 leaves room for the closing zero.
        char place[16] = {};
        Point3d rotation;
        Point3d scale(1, 1, 1);
        // Only time and place are required. sscanf leaves the values it doesn't reach untouched,
        // so "5 0.5 90" means time 5, place 0.5, a first angle of 90, no other rotation and a
        // scale of 1.
        if (std::sscanf(line.CStr(), "%lf %15s %lf %lf %lf %lf %lf %lf", &time, place, &rotation.x, &rotation.y,
                        &rotation.z, &scale.x, &scale.y, &scale.z) < 2) {
            m_messages.AddAt(reader, Tr("Movement expects at least two floating point numbers for each vertex"),
                             movement.blockPosition);
            continue;
        }
        // Times must rise strictly, because InterpolateMovement searches them as a sorted list and
        // divides by the gap between neighbours. The negated test turns away NaN too.
        if (!movement.times.empty() && !(time > movement.times.back())) {
            m_messages.AddAtCurrentPosition(reader, Tr("Time values must increase monotonously"));
            continue;
        }
        const bool hidden = EqualsAsciiNoCase(place, "HIDE");
        // All five vectors must grow together, since one row index is used for all of them. A HIDE
        // row gets place 0 merely to fill its slot.
        movement.times.push_back(time);
        movement.places.push_back(hidden ? 0 : std::strtod(place, nullptr));
        movement.visible.push_back(!hidden);
        movement.rotations.push_back(rotation);
        movement.scales.push_back(scale);
    }
    // It takes two rows to have a stretch to interpolate over.
    if (movement.times.size() < 2) {
        m_messages.AddAtCurrentPosition(reader, Tr("Movement needs at least two time values"));
        return false;
    }

    return Store(m_movements, m_movementNames, std::move(movement), allowRedefinition,
                 Tr("MOVEMENT \"%s\" already defined on line %i"), reader, m_messages);
}

// Reads the next STARTING block. An unknown object is only reported, whereas a missing OBJECT or
// MOVEMENT entry, an unknown MOVEMENT or a missing END tag drops the block.
bool Animation::ReadStarting(IstreamWithLineNumberCache& reader, std::vector<uint32_t>* created,
                             std::string_view prefix) {
    if (!FindTagLine(reader, kStartingTag))
        return false;
    Starting starting;
    starting.blockPosition = reader.Position();

    if (!ReadTagValue(reader, "OBJECT", starting.objectName, /*mandatory*/ true, m_messages))
        return false;
    // This gives a usable index even for an unknown name, so the STARTING is kept, with an object
    // that has no mesh.
    starting.object = LinkObject(starting.objectName, reader);
    ReadTagValue(reader, "SOUND", starting.soundName, false, m_messages);

    String movementName;
    if (!ReadTagValue(reader, "MOVEMENT", movementName, /*mandatory*/ true, m_messages))
        return false;
    starting.movementName = Prefixed(prefix, movementName);
    const std::optional<uint32_t> movement = LinkMovement(starting.movementName, reader);
    if (!movement)
        return false;
    starting.movement = *movement;

    if (String loop; ReadTagValue(reader, "LOOP", loop, false, m_messages) && !loop.IsEmpty()) {
        // The count is of repeats after the first pass: "3" plays four times. "yes" becomes -1,
        // which never ends, and lower numbers are raised to -1. Text that isn't a number gives 0
        // from strtol, hence a single pass.
        if (loop.Equals("yes", Case::Ignore))
            starting.loopCount = -1;
        else if (!loop.Equals("no", Case::Ignore))
            starting.loopCount = std::max(-1, static_cast<int32_t>(std::strtol(loop.CStr(), nullptr, 10)));
    }
    ReadTagFlag(reader, "INTERPOLATE_TILT", starting.interpolateTilt, m_messages);
    ReadTagFlag(reader, "INTERPOLATE_HEADING", starting.interpolateHeading, m_messages);
    ReadTagFlag(reader, "INTERPOLATE_HEADINGZ", starting.interpolateHeadingZ, m_messages);
    ReadTagFlag(reader, "HIGHLIGHT", starting.highlight, m_messages);
    ReadTagNumber(reader, "STARTTIME", starting.startTime, m_messages);
    if (String scale; ReadTagValue(reader, "TIMESCALE", scale, false, m_messages) && !scale.IsEmpty()) {
        starting.timeScale = scale.ToDouble();
        if (!(starting.timeScale >= 0.0001))
            m_messages.AddAtCurrentPosition(reader, Tr("TIMESCALE expects value > 0"));
    }
    ReadTagNumber(reader, "CUTOFFDIST", starting.cutoffDistance, m_messages);
    if (String tint; ReadTagValue(reader, "TINTCOLOR", tint, false, m_messages)) {
        if (ReadColour(tint.View(), starting.tintColour))
            starting.tint = true;
        else
            m_messages.AddAtCurrentPosition(reader, Tr("TINTCOLOR expects three numbers separated by comma"));
    }

    if (!SkipToEndTag(reader, kStartingTag, m_messages, starting.blockPosition))
        return false;
    // The caller gets indices, not pointers, because a growing m_startings may move its elements.
    if (created)
        created->push_back(static_cast<uint32_t>(m_startings.size()));
    m_startings.push_back(std::move(starting));
    return true;
}

// An unknown name is reported and gives no index, on which the caller gives up its block.
std::optional<uint32_t> Animation::LinkPath(std::string_view name, IstreamWithLineNumberCache& reader) {
    if (const auto found = m_pathNames.find(std::string(name)); found != m_pathNames.end())
        return found->second;
    m_messages.AddAtCurrentPosition(reader, String::Formatted(Tr("PATH \"%s\" not defined"), String(name).CStr()));
    return std::nullopt;
}

std::optional<uint32_t> Animation::LinkMovement(std::string_view name, IstreamWithLineNumberCache& reader) {
    if (const auto found = m_movementNames.find(std::string(name)); found != m_movementNames.end())
        return found->second;
    m_messages.AddAtCurrentPosition(reader, String::Formatted(Tr("MOVEMENT \"%s\" not defined"), String(name).CStr()));
    return std::nullopt;
}

/// The object of that name in any letter case; a placeholder, reported, for a name that the model lacks.
uint32_t Animation::LinkObject(std::string_view name, IstreamWithLineNumberCache& reader) {
    auto found = m_objectNames.find(Lower(name));
    if (found == m_objectNames.end()) {
        m_messages.AddAtCurrentPosition(reader,
                                        String::Formatted(Tr("OBJECT \"%s\" not defined"), String(name).CStr()));
        // The placeholder is entered under the name too, so a second STARTING for it finds this
        // entry and adds no other.
        found = m_objectNames.emplace(Lower(name), static_cast<uint32_t>(m_objects.size())).first;
        m_objects.push_back({String(name), nullptr});
    }
    // Taken only now, since the push_back above may have moved the objects.
    Object& object = m_objects[found->second];
    if (!object.mesh) {
        m_messages.AddAtCurrentPosition(
            reader, String::Formatted(Tr("objectName \"%s\" not found in the .SC model"), String(name).CStr()));
    } else {
        // A reference mesh keeps the number of the mesh it shows in the first corner of its first
        // triangle. That mesh is marked as moving as well, if it is found.
        object.mesh->moving = true;
        if (object.mesh->IsReference() && !object.mesh->triangles.empty())
            if (SCMesh* shown = m_model.Find<SCMesh>(object.mesh->triangles[0].corners[0]))
                shown->moving = true;
    }
    return found->second;
}

} // namespace ZanLib
