/*
 * Builds the network from the events of an XML parser. The start of an element decides what the
 * next text means, and its end stores that text as a property of the current feature or, for
 * coordinates, turns it into nodes and lanes. Lanes take the properties read up to that moment, so
 * properties have to precede the geometry in a feature. What depends on other lanes, namely giving
 * way and neighbours, waits for `TakeNetwork`, after the whole document is read.
 */
#include "Sc/Physics/Traffic/TrafficNetwork.h"

#include "DataStruct/StringBase.h"
#include "General/MessageBox.h"
#include "Sc/Physics/Traffic/XmlEvents.h"

#include <map>
#include <numeric>
#include <utility>

namespace ZanLib {
namespace {

/// Points closer than this are one node.
constexpr double kSnapDistance = 1;
constexpr double kDefaultKilometresPerHour = 100;

/// The properties that have been read of a feature so far.
struct Feature {
    std::string laneId;
    int laneNumber = TrafficLane::kNone;
    int group = TrafficLane::kNone;
    double kilometresPerHour = kDefaultKilometresPerHour;
    // Below 1 there is no regular feed. A feature with a lane id still gets one, with an interval
    // of 0.
    int vehiclesPerDay = -1;
    bool unprivileged = false;
    TrafficFeed::Weights weights{};
};

/// "Sedan:3, Truck:1". An unknown kind counts as the first.
TrafficFeed::Weights ParseCarTypes(String text) {
    constexpr std::array<std::string_view, TrafficFeed::kVariants.size()> kNames{"Truck", "Bus", "Van", "Sedan", "SW"};
    TrafficFeed::Weights weights{};
    text.Replace(",", " ");
    for (const String& piece : text.Split(" ")) {
        const size_t colon = piece.View().find(':');
        // Skips pieces without a colon or without a kind before it.
        if (colon == 0 || colon == std::string_view::npos)
            continue;
        const auto kind = std::ranges::find(kNames, piece.View().substr(0, colon));
        weights[kind != kNames.end() ? kind - kNames.begin() : 0] = String(piece.View().substr(colon + 1)).ToDouble();
    }
    return weights;
}

// Weights of 1, 0, 0, 3, 0 add up to 1, 1, 1, 4, 4 and become 0.25, 0.25, 0.25, 1, 1. A total near
// zero is not divided by, so a feature without car types keeps zeros.
TrafficFeed::Weights Thresholds(TrafficFeed::Weights weights) {
    std::partial_sum(weights.begin(), weights.end(), weights.begin());
    if (const double total = weights.back(); total >= 1e-8) {
        for (double& sum : weights)
            sum /= total;
    }
    return weights;
}

/// "x y z x y z" or "x,y,z x,y,z". Points that cannot lie on the earth are left out.
std::vector<BVector> ParsePoints(const String& text) {
    constexpr double kFarthest = 1e9;
    std::vector<BVector> points;
    const auto add = [&points](const String* numbers) {
        // The comparison is also false for NaN. `NodeAt` needs finite coordinates of moderate
        // size, because it converts them to whole cell numbers.
        if (const BVector point(numbers[0].ToDouble(), numbers[1].ToDouble(), numbers[2].ToDouble());
            point.Length() < kFarthest)
            points.push_back(point);
    };

    const Array<String> tokens = text.Split(" ");
    // The first token decides the form: without a comma in it, the numbers are taken in threes,
    // and one or two left over at the end are dropped.
    if (!tokens.IsEmpty() && tokens.First().Find(",") < 0) {
        for (size_t i = 0; i + 3 <= tokens.Amount(); i += 3)
            add(&tokens[i]);
        return points;
    }
    for (const String& token : tokens) {
        if (const Array<String> numbers = token.Split(","); numbers.Amount() == 3)
            add(numbers.begin());
    }
    return points;
}

class TrafficNetworkReader final : public XmlEvents {
public:
    /// Call once, after `Parse`.
    std::unique_ptr<TrafficNetwork> TakeNetwork() {
        // A lane gives way only where it meets another feature.
        for (TrafficLane* lane : m_unprivileged) {
            // Decided only now, because a later feature can still add lanes to the end node. A
            // lane that ends in a dead end or runs on only into its own feature does not give way.
            lane->yield = std::ranges::any_of(lane->end->outgoing, [lane](const TrafficLane* next) {
                return next->featureNumber != lane->featureNumber;
            });
        }
        m_network->LinkNeighbourLanes();
        return std::move(m_network);
    }

private:
    using Cell = std::pair<int64_t, int64_t>;

    // Elements that match none of the names leave the state alone, so wrappers between a property
    // or geometry and its text do no harm.
    void OnStart(std::string_view name, std::optional<std::string_view> firstAttribute) override {
        constexpr std::string_view kPropertyPrefix = "fme:";
        if (!m_inCollection) {
            // Nothing before the collection counts, its text included.
            DiscardText();
            m_inCollection = name == "dataFeatures" || name == "gml:FeatureCollection";
        } else if (name == "gml:featureMember") {
            DiscardText();
            m_feature = {};
            ++m_featureNumber;
            Expect({});
        } else if (name == "gml:coordinates" || name == "gml:posList") {
            m_inGeometry = true;
        } else if (name == "property" && firstAttribute) {
            Expect(*firstAttribute);
        } else if (name.starts_with(kPropertyPrefix)) {
            Expect(name.substr(kPropertyPrefix.size()));
        }
    }

    void OnEnd(std::string_view, const std::string& text) override {
        if (m_inGeometry)
            AddLanes(ParsePoints(text));
        else
            SetProperty(text);
        // Clears the expectation, so that the ends of the enclosing elements that follow store
        // nothing.
        Expect({});
    }

    void Expect(std::string_view property) {
        m_property = property;
        m_inGeometry = false;
    }

    // Groups are numbered from 0 in the order in which their names first appear, and a name seen
    // before gets its old number back.
    void SetProperty(const String& value) {
        // Lane numbers count from 1 in the document and from 0 here, so "1" becomes 0. The clamp
        // keeps this subtraction, and the steps to neighbouring numbers, from overflowing.
        constexpr int kMostLanes = 1'000'000;
        const bool empty = value.IsEmpty();
        if (m_property == "Lane_id")
            m_feature.laneId = value.View();
        else if (m_property == "Speed")
            m_feature.kilometresPerHour =
                empty || !std::isfinite(value.ToDouble()) ? kDefaultKilometresPerHour : value.ToDouble();
        else if (m_property == "Traffic_feed")
            m_feature.vehiclesPerDay = value.ToInt();
        else if (m_property == "Car_types" && !empty)
            m_feature.weights = ParseCarTypes(value);
        else if (m_property == "Group")
            m_feature.group = empty ? TrafficLane::kNone
                                    : m_groups.try_emplace(value, static_cast<int>(m_groups.size())).first->second;
        else if (m_property == "Lane_no")
            m_feature.laneNumber = std::clamp(value.ToInt(), -kMostLanes, kMostLanes) - 1;
        else if (m_property == "Unprivileged")
            m_feature.unprivileged = value == "true";
    }

    void AddLanes(const std::vector<BVector>& points) {
        const size_t first = m_network->lanes.size();
        TrafficNode* previous = nullptr;
        for (const BVector& point : points) {
            TrafficNode* const node = &NodeAt(point);
            // Points that fall on the same node make no lane. Since nodes are at least 1 m apart,
            // no lane has a length of zero, by which drivers would divide.
            if (previous && previous != node)
                AddLane(*previous, *node);
            previous = node;
        }

        // Only the first lane of the geometry gets a feed, and only if a lane was added at all, as
        // `first` is otherwise no valid index.
        if (m_network->lanes.size() > first && (m_feature.vehiclesPerDay >= 1 || !m_feature.laneId.empty())) {
            m_network->feeds.push_back({&m_network->lanes[first], Thresholds(m_feature.weights)});
            m_network->feeds.back().SetFeedRate(m_feature.vehiclesPerDay);
        }
    }

    void AddLane(TrafficNode& start, TrafficNode& end) {
        // Nodes, feeds and `m_unprivileged` hold pointers to lanes. Appending to a deque leaves
        // its elements where they are, which a vector would not. A speed of 90 km/h becomes 25
        // m/s.
        TrafficLane& lane = m_network->lanes.emplace_back(TrafficLane{
            .start = &start,
            .end = &end,
            .id = m_feature.laneId,
            .featureNumber = m_featureNumber,
            .group = m_feature.group,
            .laneNumber = m_feature.laneNumber,
            .length = (end.position - start.position).Length(),
            .speedLimit = m_feature.kilometresPerHour / 3.6,
        });
        start.outgoing.push_back(&lane);
        end.incoming.push_back(&lane);
        if (m_feature.unprivileged)
            m_unprivileged.push_back(&lane);
    }

    /// The oldest node within reach of the point, or else a new one.
    TrafficNode& NodeAt(const BVector& point) {
        std::deque<TrafficNode>& nodes = m_network->nodes;
        // Cells are as wide as the snap distance, so a node within reach lies in this cell or one
        // of the eight around it. The point (2.3, 5.9) has cell (2, 5), and cells 1 to 3 by 4 to 6
        // are searched.
        const Cell home(std::floor(point.x / kSnapDistance), std::floor(point.y / kSnapDistance));

        // Doubles as the sign that nothing was found and as the index that a new node will get.
        size_t oldest = nodes.size();
        for (int64_t x = home.first - 1; x <= home.first + 1; ++x) {
            // Cells are ordered by x and then y, so the three cells of one column form a single
            // range.
            const auto end = m_nodesByCell.upper_bound({x, home.second + 1});
            for (auto entry = m_nodesByCell.lower_bound({x, home.second - 1}); entry != end; ++entry) {
                if ((nodes[entry->second].position - point).Length() < kSnapDistance)
                    oldest = std::min(oldest, entry->second);
            }
        }
        if (oldest == nodes.size()) {
            // Cells ignore height while the distance does not, so nodes above one another can
            // share a cell. Hence the multimap.
            m_nodesByCell.emplace(home, oldest);
            nodes.push_back({point});
        }
        return nodes[oldest];
    }

    std::unique_ptr<TrafficNetwork> m_network = std::make_unique<TrafficNetwork>();
    bool m_inCollection = false;
    bool m_inGeometry = false;
    std::string m_property;
    Feature m_feature;
    uint32_t m_featureNumber = 0;
    std::map<String, int> m_groups;
    std::multimap<Cell, size_t> m_nodesByCell;
    std::vector<TrafficLane*> m_unprivileged;
};

} // namespace

std::unique_ptr<TrafficNetwork> ReadTrafficNetwork(std::string_view document) {
    TrafficNetworkReader reader;
    // After an error, the lanes read so far are destroyed with the reader.
    if (const auto error = reader.Parse(document)) {
        TitledMessageBoxF("XML error", BoxStyle::IconError, "%s at line %lu\n", error->message, error->line);
        return nullptr;
    }
    return reader.TakeNetwork();
}

} // namespace ZanLib
