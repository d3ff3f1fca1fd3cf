/*
 * Turns loose segments into polylines and manages the polylines that the array owns through raw
 * pointers. `Assembler` works on its own copy of the lines: its constructor marks the usable ones
 * and sorts their end points by grid cell, then `AppendChainsTo` begins a chain at each line still
 * unused and lets it grow at both ends. The flag on a line and the position of the line taken last
 * are the state that links these steps. Copying, inserting and clearing must hand each polyline to
 * exactly one owner.
 */
#include "GeomEnts/PolyArray.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace ZanLib {
namespace {

/// Chains loose segments. Where several continue a chain it takes the first after the one taken last, going round the
/// list. A grid of the end points finds them without a scan.
class Assembler {
public:
    Assembler(const Array<Line>& lines, bool matchZ, double tolerance)
        : m_lines(lines), m_matchZ(matchZ), m_tolerance(std::max(tolerance, 0.0)) {
        m_lines.Normalize(false, true, false);
        for (uint32_t i = 0; i < m_lines.Amount(); ++i) {
            Line& line = m_lines[i];
            // A line whose ends coincide counts as used from the start, so it can neither begin
            // nor continue a chain.
            line.SetFlag(!IsSamePoint(line.GetStart(), line.GetEnd()));
            // A NaN has no place in a sorted order and would upset the binary search in
            // `TakeLineAt`, so such ends stay out of the grid.
            for (const Point3d& end : {line.GetStart(), line.GetEnd()})
                if (std::isfinite(end.x) && std::isfinite(end.y))
                    m_ends.push_back({{CellOf(end.x), CellOf(end.y)}, i});
        }
        std::ranges::sort(m_ends, {}, &End::cell);
    }

    void AppendChainsTo(PolyArray& result) {
        for (uint32_t i = 0; i < m_lines.Amount(); ++i)
            if (m_lines[i].GetFlag())
                result.Add(ChainFrom(i));
    }

private:
    using Cell = std::pair<double, double>;

    struct End {
        Cell cell;
        uint32_t line;
    };

    /// Cells are so large that all matches of a point lie in the cells of its tolerance square's corners.
    [[nodiscard]] double CellOf(double coordinate) const {
        // A tolerance of 5 gives cells 20 wide. A point at x = 19 is then looked up at 14 and 24,
        // in cells 0 and 1. `kFineTolerance` keeps the divisor above zero when the tolerance is 0.
        return std::floor(coordinate / std::max(4 * m_tolerance, kFineTolerance));
    }

    [[nodiscard]] bool Matches(const Point3d& a, const Point3d& b) const {
        return m_matchZ ? IsSamePoint(a, b, m_tolerance) : IsSamePoint2D(a, b, m_tolerance);
    }

    PolyLine ChainFrom(uint32_t first) {
        m_lastTaken = first;
        m_lines[first].SetFlag(false);
        std::deque<Point3d> chain{m_lines[first].GetStart(), m_lines[first].GetEnd()};
        const auto isOpen = [&] { return !IsSamePoint(chain.front(), chain.back()); };
        // The back grows until nothing fits, then the front. Once both ends coincide the chain is
        // complete, and other lines at that point are left for later chains.
        for (std::optional<Point3d> next; isOpen() && (next = TakeLineAt(chain.back()));)
            chain.push_back(*next);
        for (std::optional<Point3d> next; isOpen() && (next = TakeLineAt(chain.front()));)
            chain.push_front(*next);

        PolyLine polyline;
        for (const Point3d& point : chain)
            polyline.Append(point);
        return polyline;
    }

    /// Uses up the next line that ends at `point` and gives its other end.
    std::optional<Point3d> TakeLineAt(const Point3d& point) {
        const auto stepsTo = [&](uint32_t line) { return (line + m_lines.Amount() - m_lastTaken) % m_lines.Amount(); };
        std::optional<uint32_t> best;
        for (const double x : {point.x - m_tolerance, point.x + m_tolerance})
            for (const double y : {point.y - m_tolerance, point.y + m_tolerance})
                for (const End& end : std::ranges::equal_range(m_ends, Cell(CellOf(x), CellOf(y)), {}, &End::cell))
                    if (Continues(m_lines[end.line], point) && (!best || stepsTo(end.line) < stepsTo(*best)))
                        best = end.line;
        if (!best)
            return std::nullopt;

        m_lastTaken = *best;
        Line& line = m_lines[*best];
        line.SetFlag(false);
        return Matches(line.GetStart(), point) ? line.GetEnd() : line.GetStart();
    }

    [[nodiscard]] bool Continues(const Line& line, const Point3d& point) const {
        return line.GetFlag() && (Matches(line.GetStart(), point) || Matches(line.GetEnd(), point));
    }

    LineArray m_lines; ///< Those with the flag set are still to be used.
    bool m_matchZ;
    double m_tolerance;
    std::vector<End> m_ends;
    uint32_t m_lastTaken = 0;
};

} // namespace

PolyArray::PolyArray(const Array<Line>& lines, bool matchZ, double tolerance) : PolyArray() {
    Assembler(lines, matchZ, tolerance).AppendChainsTo(*this);
}

PolyArray::PolyArray(const PolyArray& source) : PolyArray(source.Amount()) {
    InsertCopies(source);
}

// The parameter is already a separate array when `Clear` deletes the old entries, so assigning an
// array to itself works.
PolyArray& PolyArray::operator=(PolyArray source) {
    Clear();
    Array::operator=(std::move(source));
    return *this;
}

PolyArray::~PolyArray() {
    PolyArray::Clear();
}

void PolyArray::Clear() {
    for (PolyLine* polyline : *this)
        delete polyline;
    Array::Clear();
}

void PolyArray::Add(PolyLine polyline) {
    // Until `Append` has returned, the smart pointer still owns the polyline and frees it if an
    // exception is thrown.
    auto entry = std::make_unique<PolyLine>(std::move(polyline));
    Append(entry.get());
    static_cast<void>(entry.release()); // The array owns it now.
}

void PolyArray::InsertCopies(const PolyArray& other, int index) {
    // The loop runs over a copy of the pointer list, so `other` may be this very array. Null
    // entries are skipped, which can make a copy shorter than its source.
    for (const PolyLine* polyline : Array<PolyLine*>(other)) {
        if (!polyline)
            continue;
        auto copy = std::make_unique<PolyLine>(*polyline);
        InsertAt(index < 0 ? -1 : index + 1, copy.get());
        static_cast<void>(copy.release()); // The array owns it now.
    }
}

void PolyArray::SetExtraPoint(const Point3d& point) {
    for (PolyLine* polyline : *this)
        polyline->extraPoint = point;
}

Array<Line> PolyArray::GetLines() const {
    Array<Line> lines;
    for (const PolyLine* polyline : *this)
        lines.InsertArray(polyline->GetLines());
    return lines;
}

} // namespace ZanLib
