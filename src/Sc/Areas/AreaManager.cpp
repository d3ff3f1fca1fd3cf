/*
 * Loads areas from files and settings, indexes them by name and in a quadtree, and turns each new
 * position into handler calls. LoadAll fills m_areas first and builds the tree last; the tree, the
 * name index and the inside list hold plain pointers to the areas that m_areas owns. SetPosition
 * runs TestPosition, which compares the areas found at the position with those of the previous
 * test and reports through Call. Areas added after the tree was built are found by position only
 * once BuildQuadTree has run again with `rebuild` set.
 */
#include "Sc/Areas/AreaManager.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/DebugLog.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "GeomStructs/QuadTree.h"
#include "Platform/Clock.h"
#include "Platform/File.h"
#include "Sc/Areas/TextPieces.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ZanLib {

struct AreaTreeTraits : QuadTreeDefaults {
    static BoundingBox Box(const Area& area) { return area.GetBoundingBox(); }
    static bool Meets(const Area& area, const BoundingBox& box) { return area.IntersectsBox2D(box); }
};

namespace {

constexpr double kDefaultExtent = 100000;
constexpr double kProbe = 0.001;
constexpr int kAreasPerLeaf = 14;

bool ByName(const Area* a, const Area* b) {
    return a->name < b->name;
}

// Compares addresses, so two areas of the same name stay distinct.
bool Holds(const std::vector<Area*>& areas, const Area* area) {
    return std::ranges::find(areas, area) != areas.end();
}

} // namespace

AreaManager::AreaManager(const Clock* clock) : m_clock(clock) {}
AreaManager::~AreaManager() = default;

AreaManager& AreaManager::Instance() {
    static AreaManager manager;
    return manager;
}

void AreaManager::SetClock(const Clock* clock) {
    m_clock = clock;
}

std::uint32_t AreaManager::Now() const {
    const Clock& clock = m_clock ? *m_clock : SystemClock();
    // The step through 64 bits makes the wrap well defined, since a double too large for 32 bits
    // may not be converted directly. At 4294967.296 seconds the value wraps to 0 and becomes 1,
    // because 0 in an area's time fields means "not started".
    const auto ms = static_cast<std::uint32_t>(static_cast<std::uint64_t>(clock.Seconds() * 1000.0));
    return ms == 0 ? 1 : ms;
}

SCFile* AreaManager::Model() const {
    return m_model ? m_model : SCFile::Current();
}

void AreaManager::Reload() {
    Clear();
    LoadAll();
}

// Everything that points at areas is emptied before the areas are destroyed. Areas that held the
// position get no LeaveArea call.
void AreaManager::Clear() {
    m_areasByName.clear();
    m_insideAreas.clear();
    m_quadTree.reset();
    dashboard.ClearStacks();
    m_areas.clear();
    m_areas.reserve(100);
}

void AreaManager::LoadAll() {
    for (const std::string& file : SplitAt(Settings().GetText("control.area_definition_files"), ",", false)) {
        DebugLogWrite("Loading area def file \"%s\"...\n", file.c_str());
        LoadFile(FindBesideModel(file));
    }
    dashboard.ClearStacks();
    // The default areas must exist before the image names are gathered and the tree is built, as
    // both go through m_areas.
    AddDefaultAreas();
    PreloadDashboardImages();
    BuildQuadTree(true, -1);
}

void AreaManager::AddDefaultAreas() {
    const auto items = SplitAt(Settings().GetText("dashboard.default_merivo_actions"), "|", false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto area = std::make_unique<Area>();
        area->name = "internal area default " + std::to_string(i);
        area->lastActionTime = Now();
        for (const std::string& pair : SplitAt(items[i], ";", false)) {
            const std::size_t blank = pair.find(' ');
            // Only the first blank separates: "Key a b" gives "Key" the value "a b", and "Key"
            // alone gets an empty value.
            area->attributes[pair.substr(0, blank)] = blank == std::string::npos ? "" : pair.substr(blank + 1);
        }
        const double e = kDefaultExtent;
        for (const Point3d& corner :
             {Point3d{-e, -e, 0}, Point3d{-e, e, 0}, Point3d{e, e, 0}, Point3d{e, -e, 0}, Point3d{-e, -e, 0}})
            area->Append(corner);
        area->InvalidateBoundingBox();
        area->UpdateBoundingBox();
        Add(std::move(area));
    }
}

void AreaManager::Add(std::unique_ptr<Area> area) {
    // The pointer is taken before the move empties `area`. It stays valid when the vector grows,
    // because the area itself does not move. A later area of the same name replaces the earlier
    // one in the index, but both stay in m_areas.
    m_areasByName[area->name] = area.get();
    m_areas.push_back(std::move(area));
}

bool AreaManager::LoadFile(const std::string& path) {
    m_currentFile = path;
    const FileHandle file = OpenForReading(path);
    if (!file)
        return false;
    SCFile* model = Model();
    const Point3d origin = model ? model->header.origin : Point3d{};
    for (;;) {
        auto area = std::make_unique<Area>();
        area->lastActionTime = Now();
        std::string error;
        // Areas read before a damaged record stay loaded, and the result is still true.
        if (!area->Read(file.get(), origin, error)) {
            if (!error.empty())
                ShowError(Tr("Error"), Tr("Error %s reading area \"%s\" from file \"%s\"."), error.c_str(),
                          area->name.c_str(), m_currentFile.c_str());
            break;
        }
        Add(std::move(area));
    }
    return true;
}

void AreaManager::BuildQuadTree(bool rebuild, int depth) {
    if (rebuild)
        m_quadTree.reset();
    if (m_quadTree)
        return;
    BoundingBox box;
    for (const auto& area : m_areas)
        box.Include(area->GetBoundingBox());
    if (depth < 0) {
        const double n = double(m_areas.size());
        // Each level divides a box into four, so the depth is the base-4 logarithm of the number
        // of leaves wanted, rounded down: 300 areas give log4(300 / 14) = 2.2 and so a depth of 2.
        depth = n < kAreasPerLeaf ? 0 : std::max(0, int(std::log(n / kAreasPerLeaf) / std::log(4.0)));
    }
    m_quadTree = std::make_unique<Tree>(box, depth, true);
    for (const auto& area : m_areas)
        m_quadTree->Insert(area.get());
}

void AreaManager::Register(std::string_view key, Handler handler, Event event) {
    m_handlers[std::size_t(event)][key.empty() ? std::string("*") : std::string(key)].push_back(std::move(handler));
}

Area* AreaManager::FindArea(std::string_view name) const {
    const auto found = m_areasByName.find(name);
    return found == m_areasByName.end() ? nullptr : found->second;
}

void AreaManager::SetPosition(const Point3d& position) {
    m_position = position;
    TestPosition();
}

bool AreaManager::Call(const std::string& key, Event event, const std::string& name, bool stopOnRefusal) {
    auto& table = m_handlers[std::size_t(event)];
    const auto found = table.find(key);
    if (found == table.end())
        return true;
    // A handler may register another, so the list is copied.
    const std::vector<Handler> handlers = found->second;
    // A copy, as a handler may change the position while the others of this call still have to
    // run.
    const Point3d position = m_position;
    for (const Handler& handler : handlers)
        if (!handler(name, position, event) && stopOnRefusal)
            return false;
    return true;
}

// Going from area A to area B calls InsideArea for A, EnterArea for B, LeaveArea for A, InsideArea
// for B and last PositionTested. Handlers must not call Clear or Reload from here, because the
// local lists hold pointers to the areas.
void AreaManager::TestPosition() {
    if (!m_quadTree)
        return;
    const Point3d probe(kProbe, kProbe, 0);
    BoundingBox place(m_position - probe, m_position + probe);
    Array<Area*> found;
    m_quadTree->Lookup(place, found);
    std::vector<Area*> current(found.begin(), found.end());
    std::ranges::stable_sort(current, ByName);

    std::vector<Area*> entered;
    for (Area* area : current)
        if (!Holds(m_insideAreas, area))
            entered.push_back(area);

    const std::vector<Area*> old = m_insideAreas;
    for (Area* area : old)
        Call(area->name, Event::InsideArea, area->name, false);

    const std::uint32_t now = Now();
    for (Area* area : entered) {
        area->lastActionTime = 0;
        area->enterTime = now;
        area->inside = true;
        Call(area->name, Event::EnterArea, area->name, false);
        Call("*", Event::EnterArea, area->name, false);
    }

    for (Area* area : old) {
        if (Holds(current, area))
            continue;
        area->enterTime = 0;
        area->inside = false;
        // A refusal puts the area back among the current ones, so it is not reported as entered
        // again, and the next test outside it asks once more. When a handler for the name refuses,
        // those for "*" are not asked.
        if (!Call(area->name, Event::LeaveArea, area->name, true) || !Call("*", Event::LeaveArea, area->name, true))
            current.push_back(area);
    }

    // Areas that were refused leave stand at the end, so the order by name has to be restored.
    std::ranges::stable_sort(current, ByName);
    m_insideAreas = current;
    for (Area* area : current) {
        Call(area->name, Event::InsideArea, area->name, false);
        Call("*", Event::InsideArea, area->name, false);
    }
    Call("*", Event::PositionTested, "", false);
}

std::vector<std::string> AreaManager::DashboardImageNames() const {
    std::vector<std::string> names;
    if (std::string image = ToLower(Settings().GetText("dashboard.image")); !image.empty())
        names.push_back(image);
    bool images = true;
    bool subImages = true;
    bool signs = true;
    for (const std::string& part : SplitAt(Settings().GetText("control.area_definition_disable_cache"), ",", false)) {
        const std::string kind = ToLower(part);
        if (kind == "all" || kind == "yes")
            images = subImages = signs = false;
        else if (kind == "image")
            images = false;
        else if (kind == "subimage")
            subImages = false;
        else if (kind == "sign")
            signs = false;
    }
    for (const auto& area : m_areas) {
        if (images && !area->GetAttribute("Action_image").empty())
            names.push_back(ToLower(area->GetAttribute("Action_image")));
        if (subImages) {
            // Empty pieces are kept so that positions count: "3 Lamp.png -" gives only "lamp.png".
            // An absent attribute gives one empty piece and so no name.
            const auto parts = SplitAt(area->GetAttribute("Action_subimage"), " ", true);
            if (parts.size() >= 2)
                names.push_back(ToLower(parts[1]));
            if (parts.size() >= 3 && parts[2] != "-")
                names.push_back(ToLower(parts[2]));
        }
        if (signs)
            for (const std::string& item : SplitAt(area->GetAttribute("Action_sign"), ";", false)) {
                const auto parts = SplitAt(item, " ", true);
                if (parts.size() >= 2)
                    names.push_back(parts[1]);
                if (parts.size() >= 3)
                    names.push_back(parts[2]);
            }
    }
    std::ranges::sort(names);
    // unique drops only equal neighbours, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase(names, std::string());
    return names;
}

void AreaManager::PreloadDashboardImages() {
    if (!imageLoader)
        return;
    for (const std::string& name : DashboardImageNames())
        imageLoader(name);
}

} // namespace ZanLib
