/*
 * Measures how fast the viewer draws and opens a generated hilly terrain, and how much memory that
 * takes. The Ratio constants pair two callables, the measured figure first and the figure to
 * divide it by second. Measurements inside this process share one view on the default model, so a
 * grid, boards or houses put there by one are still there for the next until a model is opened
 * afresh. The camera is handed to the timing functions as a function, so that both sides of a
 * ratio look the same way. Comparisons with the peer start separate programs on files written
 * once.
 */
#include "Config/Settings.h"
#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/Child.h"
#include "Support/Inflate.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GL.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// The frame of a large terrain against the plainest way to draw the same triangles: one static, lit vertex buffer.

namespace ZanLib::Bench {
namespace {

// Two triangles per cell: 2 * 742 * 742 = 1,101,128. The number is even, so that halving it for
// the quarter model leaves no remainder.
constexpr std::uint32_t kCells = 742; ///< 1.1 million triangles.
constexpr double kCellSize = 2;
constexpr std::uint32_t kQuarterCells = kCells / 2; ///< 275,282 triangles over the same ground.
constexpr int kFrames = 6;

// A pure function of the position, between -10 and 10, so that the camera, boards and houses can
// be set on the ground without searching the model. Between grid points the triangles are flat and
// differ slightly from it.
double HillHeight(double x, double y) {
    return 10 * std::sin(x / 60.0) * std::cos(y / 80.0);
}

// Builds a square grid centred on the origin. The model must hold no points or materials yet,
// because the triangles refer to points by number from 0 and to the grass as material 0.
void MakeHills(SCFile& model, std::uint32_t cells = kCells) {
    // Fewer cells become larger ones, so the ground stays 1484 wide: 742 cells of 2, or 371 cells
    // of 4.
    const double cellSize = kCellSize * kCells / cells;
    model.EnsureDefaultGroup();
    SCMaterial& grass = model.Add<SCMaterial>();
    grass.name = String("grass");
    grass.diffuse = {90, 170, 80, 255};
    model.IncMaterialUseCount(0);
    const double half = cells * cellSize / 2;
    // A row of n cells has n + 1 points, hence the inclusive bounds. The triangles below count on
    // this order, row by row along x.
    for (std::uint32_t y = 0; y <= cells; ++y)
        for (std::uint32_t x = 0; x <= cells; ++x) {
            const double px = x * cellSize - half;
            const double py = y * cellSize - half;
            model.AddPoint({px, py, HillHeight(px, py)});
        }
    for (std::uint32_t y = 0; y < cells; ++y)
        for (std::uint32_t x = 0; x < cells; ++x) {
            // With 742 cells a row holds 743 points, so cell (0, 1) has its corner at 743, its
            // right neighbour at 744 and the point diagonally across at 743 + 744 = 1487.
            const std::uint32_t corner = y * (cells + 1) + x;
            // Both triangles share the diagonal and run counter-clockwise seen from above, so
            // their front sides face up.
            model.Add<SCTriangle>(corner, corner + 1, corner + cells + 2, 0);
            model.Add<SCTriangle>(corner, corner + cells + 2, corner + cells + 1, 0);
        }
    model.BuildPointTriangleLists();
    // The normals must be in the points before the model is used: the reference buffer and the
    // glTF file copy them from there.
    model.CalculateNormals();
    model.boundsValid = false;
}

/// The view of the hills, made once for the whole run.
View& TheView() {
    // The display is declared ahead of the view because the window needs one to open on. Being
    // static, both are set up on the first call and kept for later ones.
    static const Testing::VirtualDisplay display;
    static View* view = [] {
        // Size, fog and model are settled before StartUp, so that the view begins with them.
        Settings().SetInt("general.win_width", 1280);
        Settings().SetInt("general.win_height", 720);
        Settings().SetValue("rendering.fog_mode", "none");
        MakeHills(SCFile::Default());
        View::StartUp(ConfiguredGroundSquares());
        return theView;
    }();
    return *view;
}

// The direction is the position negated, so the camera looks straight at the origin from about
// 2126 away, with the ground reaching 742 to either side of it.
void LookFromAbove(View& view) {
    view.position = {0, -1600, 1400};
    view.direction = Point3d(0, 1600, -1400);
    // The angles are derived from the direction, so this has to follow any change to it.
    view.DirectionToAngles();
    view.followGround = FollowGround::Off;
    view.moving = false;
    view.standingStill = true;
    view.MarkAllChanged();
}

/// Walking through the middle of the hills, so that the cut-off distances apply.
void LookFromEyeHeight(View& view) {
    // HillHeight(0, 0) is 0, which puts the eye at 1.8. The direction drops 2 units in 100, just
    // below the horizontal.
    view.position = {0, 0, HillHeight(0, 0) + 1.8};
    view.direction = {0, 1, -0.02};
    view.DirectionToAngles();
    view.followGround = FollowGround::On;
    view.moving = true;
    view.standingStill = false;
    view.MarkAllChanged();
}

// Gives the mean time of one frame. The first redraw stays outside the timing, so that work done
// once after a change of camera or model is not spread over the frames.
double FrameSeconds(void (*look)(View&)) {
    View& view = TheView();
    look(view);
    view.Redraw();
    // OpenGL may return before the drawing is done. Waiting here keeps leftover work out of the
    // timing, and waiting after each frame below charges a frame with its own work.
    glFinish();
    return Seconds([&] {
               for (int frame = 0; frame < kFrames; ++frame) {
                   view.Redraw();
                   glFinish();
               }
           }) /
           kFrames;
}

/// The same triangles from one static buffer of positions and normals, with the same camera and light.
double ReferenceSeconds(void (*look)(View&)) {
    View& view = TheView();
    look(view);
    // Drawn for its side effects: the view brings its matrices and OpenGL state in line with the
    // new camera, and the draws below read both.
    view.Redraw();
    const SCFile& model = *view.map;
    static GLuint buffers[2] = {};
    static GLsizei indexCount = 0;
    // The buffers are filled on the first call and reused from then on. The large hills must be in
    // the view at that time, and later changes to the model do not reach the buffers.
    if (buffers[0] == 0) {
        std::vector<float> vertices;
        for (const SCPoint& point : model.Objects<SCPoint>())
            for (const double value : {point.x, point.y, point.z, point.normal.x, point.normal.y, point.normal.z})
                vertices.push_back(float(value));
        std::vector<GLuint> indices;
        for (const SCTriangle& triangle : model.Objects<SCTriangle>())
            for (const std::uint32_t index : triangle.Indices())
                indices.push_back(index);
        // Three indices per triangle, so 3,303,384 for the large hills.
        indexCount = GLsizei(indices.size());
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        // The matrices come from the first viewport, which the redraw above has brought up to
        // date.
        glLoadMatrixd(view.viewports.front().projectionMatrix.data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(view.viewports.front().modelviewMatrix.data());
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        // This binding has to come before the two pointer calls, since they attach to the buffer
        // bound at that moment and take their last argument as an offset into it.
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        // A vertex is six floats of 4 bytes, hence the stride of 24. The normal follows the three
        // floats of the position, hence its offset of 12.
        glVertexPointer(3, GL_FLOAT, 24, nullptr);
        glNormalPointer(GL_FLOAT, 24, reinterpret_cast<const void*>(12));
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        // Unbinding lets later code pass pointers to its own memory again; with a buffer still
        // bound they would be taken as offsets.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
    };
    // One untimed draw first, to match the untimed redraw in FrameSeconds.
    draw();
    return Seconds([&] {
               for (int frame = 0; frame < kFrames; ++frame)
                   draw();
           }) /
           kFrames;
}

/// The hills as a model file, packed as they are saved.
std::string PackedHills(std::uint32_t cells) {
    // Uses a model of its own, so the one in the view is left alone.
    SCFile model;
    MakeHills(model, cells);
    std::string bytes;
    ModelWriter out(bytes, true);
    model.Write(out);
    // The writer has to be finished before the bytes are used as a complete file.
    out.Finish();
    return bytes;
}

// The large hills are packed once and the same bytes serve every caller. The copy for
// SC_BENCH_WRITE_HILLS is therefore written once too, on the first call.
const std::string& HillsFile() {
    static const std::string packed = [] {
        std::string bytes = PackedHills(kCells);
        if (const char* path = std::getenv("SC_BENCH_WRITE_HILLS"))
            std::ofstream(path, std::ios::binary) << bytes;
        return bytes;
    }();
    return packed;
}

/// Opens the packed hills in the view, as a file opened from the menu is.
void OpenInView(View& view, const std::string& packed) {
    view.ClearModel();
    view.map->ReadBytes(packed);
    view.map->loaded = true;
    view.Update(UpdateFlag::GroundSquares | UpdateFlag::Textures);
}

/// From the packed file to the first picture of it, in the view that is open, as a file opened from the menu is.
/// The memory that this takes is only seen in a program of its own: SC_BENCH_WRITE_HILLS names a file into which
/// the run writes the hills, for the viewer to open.
double FirstPictureSeconds() {
    View& view = TheView();
    // Fetched ahead of the timing, so that making and packing the hills is not counted as opening
    // them.
    const std::string& packed = HillsFile();
    // The old model is cleared and an empty frame drawn before the clock starts, so the timing
    // begins from an empty view.
    view.ClearModel();
    view.Redraw();
    glFinish();
    // The steps of OpenInView are repeated here without its clearing. The time covers unpacking,
    // rebuilding the view's data and the first finished frame.
    return Seconds([&] {
        view.map->ReadBytes(packed);
        view.map->loaded = true;
        view.Update(UpdateFlag::GroundSquares | UpdateFlag::Textures);
        LookFromAbove(view);
        view.Redraw();
        glFinish();
    });
}

const Ratio kFirstPicture(
    "First picture of 1.1 million triangles / inflating their file", 10, [] { return FirstPictureSeconds(); },
    [] { return Seconds([] { PlainInflate(HillsFile()); }); });

const Ratio kAllInView(
    "Frame, 1.1 million triangles all in view / one vertex buffer", 0.9, [] { return FrameSeconds(LookFromAbove); },
    [] { return ReferenceSeconds(LookFromAbove); });

const Ratio kEyeHeight(
    "Frame, 1.1 million triangles from eye height / one vertex buffer", 0.5,
    [] { return FrameSeconds(LookFromEyeHeight); }, [] { return ReferenceSeconds(LookFromEyeHeight); });

/// A frame of everything in view, on the same ground with four times the triangles. The model in the view is the
/// large one again afterwards.
double FrameWithCells(std::uint32_t cells) {
    // Packed once and kept, so repeated measurements do not build the small hills again.
    static const std::string quarter = PackedHills(kQuarterCells);
    View& view = TheView();
    // Both choices are constant strings that live to the end of the program, so no copy of the
    // packed bytes is made. The opening is not timed; FrameSeconds starts its clock after a redraw
    // of its own.
    OpenInView(view, cells == kCells ? HillsFile() : quarter);
    return FrameSeconds(LookFromAbove);
}

// If the frame time grew in step with the triangles, this ratio would come out at about 4.
const Ratio kGrowth(
    "Frame all in view, 1.1 million triangles / 275,000 on the same ground", 2, [] { return FrameWithCells(kCells); },
    [] { return FrameWithCells(kQuarterCells); });

/// The hills on disk: as the viewer saves them, and as a binary glTF file of the same triangles, normals and colour
/// for the scene-graph peer.
struct HillFiles {
    // Must stay the first member: members are initialised in order of declaration, and both paths
    // below are built from the folder.
    Testing::TempFolder folder;
    std::string model = folder / "hills.sc";
    std::string peer = folder / "hills.glb";

    HillFiles() {
        std::ofstream(model, std::ios::binary) << HillsFile();
        // Built anew, not taken from the view, whose model other measurements replace or add to.
        SCFile hills;
        MakeHills(hills);
        WritePeerFile(hills);
    }

    // Writes a binary glTF file: a 12-byte header, a chunk of JSON that describes the layout, and
    // a chunk with the vertices followed by the indices. The data is collected first because the
    // JSON states its sizes and bounds.
    void WritePeerFile(const SCFile& hills) const {
        std::string data;
        // Appends a value as it lies in memory, so its type decides the number of bytes. glTF
        // wants little-endian numbers, which this gives on a little-endian machine.
        const auto put = [&data](const auto value) {
            data.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        // Starting from the infinities lets the first point set both bounds without a special
        // case.
        float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (const SCPoint& point : hills.Objects<SCPoint>()) {
            // The bounds are taken from the rounded floats that are stored, so they agree exactly
            // with the data in the file.
            const float position[3] = {float(point.x), float(point.y), float(point.z)};
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], position[axis]);
                high[axis] = std::max(high[axis], position[axis]);
                put(position[axis]);
            }
            // The cast to float matters: a double would append 8 bytes and break the 24-byte
            // vertex.
            for (const double value : {point.normal.x, point.normal.y, point.normal.z})
                put(float(value));
        }
        // Also the offset at which the indices start: 743 * 743 points of 24 bytes make
        // 13,249,176.
        const std::size_t vertexBytes = data.size();
        std::size_t indexCount = 0;
        for (const SCTriangle& triangle : hills.Objects<SCTriangle>())
            for (const std::uint32_t index : triangle.Indices()) {
                put(index);
                ++indexCount;
            }
        const std::size_t points = vertexBytes / 24;
        // snprintf cuts off what does not fit, so a longer description needs a larger array.
        char json[2048];
        // The arguments follow the order of the placeholders. Nine significant digits are enough
        // to read a float back unchanged, and the base colour is the grass: 90 / 255 is about
        // 0.35.
        std::snprintf(
            json, sizeof json,
            R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
            R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":0}]}],)"
            R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[0.35,0.67,0.31,1],"metallicFactor":0}}],)"
            R"("buffers":[{"byteLength":%zu}],"bufferViews":[)"
            R"({"buffer":0,"byteOffset":0,"byteLength":%zu,"byteStride":24,"target":34962},)"
            R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu,"target":34963}],"accessors":[)"
            R"({"bufferView":0,"byteOffset":0,"componentType":5126,"count":%zu,"type":"VEC3",)"
            R"("min":[%.9g,%.9g,%.9g],"max":[%.9g,%.9g,%.9g]},)"
            R"({"bufferView":0,"byteOffset":12,"componentType":5126,"count":%zu,"type":"VEC3"},)"
            R"({"bufferView":1,"byteOffset":0,"componentType":5125,"count":%zu,"type":"SCALAR"}]})",
            data.size(), vertexBytes, vertexBytes, data.size() - vertexBytes, points, low[0], low[1], low[2], high[0],
            high[1], high[2], points, indexCount);
        std::string text = json;
        // A chunk's length must be a multiple of 4, and JSON is filled up with spaces: 1001
        // characters become 1004. The binary chunk needs no filling, as it consists of 4-byte
        // values.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::ofstream out(peer, std::ios::binary);
        const auto write = [&out](const std::uint32_t value) {
            out.write(reinterpret_cast<const char*>(&value), sizeof value);
        };
        write(0x46546C67); // "glTF"
        write(2);
        // The total counts the file header of 12 bytes and a header of 8 bytes for each of the two
        // chunks.
        write(std::uint32_t(12 + 8 + text.size() + 8 + data.size()));
        // The length of a chunk comes before its type, and counts the padding but not the chunk's
        // own header.
        write(std::uint32_t(text.size()));
        write(0x4E4F534A); // "JSON"
        out << text;
        write(std::uint32_t(data.size()));
        write(0x004E4942); // "BIN"
        out << data;
    }
};

// Written on first use. Callers name a path from here as an argument, so the files are complete
// before the child process starts and its time does not include writing them.
const HillFiles& Files() {
    static const HillFiles files;
    return files;
}

/// The viewer opening a model in a window of 1280 x 720, until its view has started; it then ends, as a timed run
/// without a path to play does (and says so with its exit code).
ChildRun Viewer(const std::string& model) {
    // The model's path goes in right after the program's name, ahead of the switches. An empty
    // path adds no argument, which starts the viewer without a model.
    std::vector<std::string> arguments{SC_VIEWER,
                                       "/quiet",
                                       "/general.win_width=1280",
                                       "/general.win_height=720",
                                       "/rendering.fog_mode=none",
                                       "/benchmark:showdialog=no,exit=yes"};
    if (!model.empty())
        arguments.insert(arguments.begin() + 1, model);
    return RunChildAnyExit(arguments);
}

/// The peer opening the same triangles and saving its first picture of them, at 1280 x 720.
ChildRun Peer() {
    return RunChild(
        {"view3dscene", Files().peer, "--geometry", "1280x720", "--screenshot", "0", Files().folder / "peer.png"});
}

const Ratio kPeerFirstPicture(
    "File to started view of 1.1 million triangles / scene-graph peer's first picture", 0.8,
    [] { return Viewer(Files().model).seconds; }, [] { return Peer().seconds; });

const Ratio kPeerMemory(
    "Peak memory, 1.1 million triangles / scene-graph peer", 1.2, [] { return Viewer(Files().model).peakMegabytes; },
    [] { return Peer().peakMegabytes; }, 1);

// Dividing by a constant 1 makes the ratio the plain number of megabytes.
const Ratio kEmptyMemory(
    "Peak memory with an empty model, in MB / 1 MB", 78, [] { return Viewer("").peakMegabytes; }, [] { return 1.0; },
    1);

/// 50,000 boards among the hills, as trees are.
double FrameWithBoards() {
    // The static makes the boards go in on the first call alone; later calls just take the frame
    // time.
    static const bool added = [] {
        SCFile& model = SCFile::Default();
        SCMaterial& leaves = model.Add<SCMaterial>();
        leaves.name = String("leaves");
        leaves.diffuse = {30, 120, 40, 255};
        // The material just added is the last one, whatever the model held before.
        const auto material = int32_t(model.Count<SCMaterial>() - 1);
        const double half = kCells * kCellSize / 2;
        for (int i = 0; i < 50000; ++i) {
            SCTexBoard& board = model.Add<SCTexBoard>();
            // Multiples of two different steps, wrapped at the ground's width of 1484, scatter the
            // boards the same way in every run. Board 300 has x = 2193 - 1484 - 742 = -33 and y =
            // 4131 - 2968 - 742 = 421.
            const double x = std::fmod(i * 7.31, 2 * half) - half;
            const double y = std::fmod(i * 13.77, 2 * half) - half;
            board.position = {x, y, HillHeight(x, y)};
            board.width = 4;
            board.height = 6;
            board.material = material;
            board.flags = BoardFlag::Crossed;
        }
        theView->Update(UpdateFlag::Model);
        return true;
    }();
    (void)added;
    return FrameSeconds(LookFromEyeHeight);
}

const Ratio kBoards(
    "Frame with 50,000 boards from eye height / without", 100, [] { return FrameWithBoards(); },
    [] { return FrameSeconds(LookFromEyeHeight); });

/// 10,000 houses among the hills and the boards, shown or hidden.
double FrameWithBuildings(bool shown) {
    static const bool added = [] {
        SCFile& model = SCFile::Default();
        SCMaterial& walls = model.Add<SCMaterial>();
        walls.name = String("walls");
        walls.diffuse = {200, 180, 150, 255};
        const auto material = int32_t(model.Count<SCMaterial>() - 1);
        // The margin of 10 keeps whole houses on the ground: a corner lies below 732, and 8 more
        // still stays under 742.
        const double half = kCells * kCellSize / 2 - 10;
        for (int i = 0; i < 10000; ++i) {
            const double x = std::fmod(i * 11.13, 2 * half) - half;
            const double y = std::fmod(i * 5.71, 2 * half) - half;
            // The height at one corner serves all four, so the footprint is level even on a slope.
            const double z = HillHeight(x, y);
            SCBuilding& building = model.Add<SCBuilding>();
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {8.0, 0.0}, {8.0, 6.0}, {0.0, 6.0}})
                building.footprint.push_back(model.AddPoint({x + dx, y + dy, z}));
            building.flags = BuildingFlag::Absolute;
            building.height = 7;
            building.baseHeight = 0;
            building.wallMaterial = building.roofMaterial = building.baseMaterial = material;
            // The roof is two flat triangles over the footprint, at the same 7 above the base as
            // the building's height; change both together.
            const double top = z + 7;
            building.roofPoints = {{x, y, top}, {x + 8, y, top},     {x + 8, y + 6, top},
                                   {x, y, top}, {x + 8, y + 6, top}, {x, y + 6, top}};
        }
        return true;
    }();
    (void)added;
    // Both sides of the ratio keep the same objects in the model and differ in this flag, which
    // the view takes up with the update below.
    for (SCBuilding& building : SCFile::Default().Objects<SCBuilding>())
        building.hidden = !shown;
    theView->Update(UpdateFlag::Model);
    return FrameSeconds(LookFromEyeHeight);
}

const Ratio kBuildings(
    "Frame with 10,000 buildings and the boards from eye height / without the buildings", 100,
    [] { return FrameWithBuildings(true); }, [] { return FrameWithBuildings(false); });

/// The compass, the head-up display and a clip plane with its handle over the hills, or none of them. The plane lies
/// below the hills, so that it cuts nothing away and the frames draw the same triangles.
double FrameWithOverlays(bool shown) {
    View& view = TheView();
    // The setting is changed before the dashboard is initialised again, so that the new value is
    // in place by then.
    Settings().SetBool("dashboard.hud_enabled", shown);
    view.showCompass = shown;
    view.viewports.front().showCompass = shown;
    view.dashboard->Init(true);
    // The hills go no lower than -10, so a plane at -100 clears them. The empty text stands for no
    // planes.
    view.clipPlanes->LoadFromText(shown ? "enabled=yes;origin=0,0,-100;rotation=0,0,0|" : "");
    return FrameSeconds(LookFromAbove);
}

const Ratio kOverlays(
    "Frame with compass, head-up display and a clip plane from above / without", 1.25,
    [] { return FrameWithOverlays(true); }, [] { return FrameWithOverlays(false); });

// Reports when the program ends, as the object below is destroyed then. The figure is the highest
// of the whole run and leaves out child processes; Linux gives it in kilobytes, hence the division
// by 1024.
struct PeakMemory {
    ~PeakMemory() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("Peak resident memory: %.0f MB\n", usage.ru_maxrss / 1024.0);
    }
} peakMemory;

} // namespace
} // namespace ZanLib::Bench
