#pragma once

#include "Sc/Areas/Area.h"
#include "Sc/Areas/ScenarioDashboard.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class Clock;
class SCFile;
template <class T, class Traits>
class QuadTree;
struct AreaTreeTraits;

/// Holds the areas of the area files and of the default scenario actions, and tells the registered handlers when the
/// observer's position enters, stays in or leaves them. Main thread only; no locks.
///
/// Areas keep their addresses until `Clear`, so the handlers and the dashboard may point at them.
class AreaManager {
public:
    enum class Event { EnterArea = 0, LeaveArea = 1, InsideArea = 2, PositionTested = 3 };

    /// Only the result of `LeaveArea` counts: false keeps the area inside.
    using Handler = std::function<bool(const std::string& name, const Point3d& position, Event event)>;

    /// `clock` must outlive the manager; null is the system's clock.
    explicit AreaManager(const Clock* clock = nullptr);
    ~AreaManager();
    AreaManager(const AreaManager&) = delete;
    AreaManager& operator=(const AreaManager&) = delete;

    /// The program's manager.
    [[nodiscard]] static AreaManager& Instance();

    void SetClock(const Clock* clock);
    /// The wrapping millisecond clock, never 0.
    [[nodiscard]] std::uint32_t Now() const;

    /// The model whose origin and materials the areas use; null is the current model, if any.
    void SetModel(SCFile* model) { m_model = model; }
    [[nodiscard]] SCFile* Model() const;

    /// Loads an image as a material of the model, for the dashboard. Set by the view; without it nothing is loaded.
    std::function<void(const std::string& image)> imageLoader;

    void Reload();
    /// Handlers stay registered.
    void Clear();
    void LoadAll();
    /// False when the file cannot be opened. A damaged record is reported and ends the file.
    bool LoadFile(const std::string& path);

    void SetPosition(const Point3d& position);
    void TestPosition();
    [[nodiscard]] const Point3d& Position() const { return m_position; }

    /// An empty key applies to every area. Handlers run in the order of registration.
    void Register(std::string_view key, Handler handler, Event event);

    /// The last area of that name, or null.
    [[nodiscard]] Area* FindArea(std::string_view name) const;

    void BuildQuadTree(bool rebuild, int depth = -1);

    /// The lower-case image names that the areas will show, sorted and without duplicates.
    [[nodiscard]] std::vector<std::string> DashboardImageNames() const;
    void PreloadDashboardImages();

    [[nodiscard]] const std::vector<std::unique_ptr<Area>>& Areas() const { return m_areas; }
    [[nodiscard]] const std::vector<Area*>& InsideAreas() const { return m_insideAreas; }

    /// Plain data that the view shows and the scenario triggers keep.
    ScenarioDashboard dashboard;

private:
    using Tree = QuadTree<Area, AreaTreeTraits>;

    void Add(std::unique_ptr<Area> area);
    void AddDefaultAreas();
    bool Call(const std::string& key, Event event, const std::string& name, bool stopOnRefusal);

    const Clock* m_clock = nullptr;
    SCFile* m_model = nullptr;
    std::unique_ptr<Tree> m_quadTree;
    std::vector<std::unique_ptr<Area>> m_areas;
    std::map<std::string, Area*, std::less<>> m_areasByName;
    Point3d m_position;
    std::array<std::map<std::string, std::vector<Handler>, std::less<>>, 4> m_handlers;
    std::vector<Area*> m_insideAreas;
    std::string m_currentFile;
};

} // namespace ZanLib
