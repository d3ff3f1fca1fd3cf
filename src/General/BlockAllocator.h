#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZanLib {

/// Divides a range of positions into blocks, each in a state of the caller's choosing, and numbers the positions
/// of one state without gaps. Not for two threads at once, even for reading.
class BlockAllocator {
public:
    struct Block {
        int64_t size = 0;
        int64_t position = 0;
        char state = 0;

        [[nodiscard]] int64_t End() const { return position + size; }
        bool operator==(const Block&) const = default;
    };

    /// The state that the trace calls "Freeing"; every other one is "Allocating".
    static constexpr char kFree = 'f';

    /// Gives `size` positions from `position` on the state. An empty range changes nothing.
    void SetRange(char state, int64_t position, int64_t size);

    /// How many positions are in `state`.
    [[nodiscard]] int64_t TotalOf(char state) const;
    /// How many positions in `state` lie before `position`; `TotalOf(state)` when it is not in that state itself.
    [[nodiscard]] int64_t CompactPosition(int64_t position, char state) const;

    /// Sorted by position, without overlaps; neighbours that touch differ in state.
    [[nodiscard]] const std::vector<Block>& Blocks() const { return m_blocks; }

    /// Writes every `SetRange` to the task log.
    void SetTrace(bool trace) { m_trace = trace; }

private:
    [[nodiscard]] bool Holds(const Block& range) const;
    size_t SplitInsert(const Block& block);
    size_t SplitAt(int64_t position);
    void JoinWithNext(size_t index);
    [[nodiscard]] size_t FirstEndingAfter(int64_t position) const;
    [[nodiscard]] int64_t TotalBefore(size_t index, char state) const;

    std::vector<Block> m_blocks;
    bool m_trace = false;

    /// For the state last asked about, the total before each block, as far as it is known.
    mutable std::vector<int64_t> m_runningTotals;
    mutable char m_totalsState = 0;
};

} // namespace ZanLib
