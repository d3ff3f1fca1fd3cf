/*
 * Keeps a sorted list of blocks and changes it by cutting at both ends of the new range, replacing
 * what lies between and joining neighbours of equal state again. Lookups search by block end, and
 * `TotalBefore` adds up sizes only as far as a question needs, keeping the sums for the next one.
 * A change to the list must therefore drop the sums from the changed place on.
 */
#include "General/BlockAllocator.h"

#include "General/DebugLog.h"

#include <algorithm>

namespace ZanLib {
namespace {

void Trace(const BlockAllocator::Block& range) {
    if (g_TaskLog.mode == 0)
        g_TaskLog.mode = LogMode::Debugger;
    g_TaskLog.PrintLine("- %s from pos %lld, by size %lld",
                        range.state == BlockAllocator::kFree ? "Freeing" : "Allocating",
                        static_cast<long long>(range.position), static_cast<long long>(range.size));
}

} // namespace

void BlockAllocator::SetRange(char state, int64_t position, int64_t size) {
    const Block range{size, position, state};
    if (m_trace)
        Trace(range);
    // Marking what is marked already is the common case, and must not move the blocks behind it.
    if (size <= 0 || Holds(range))
        return;

    const size_t index = SplitInsert(range);
    // The next block is joined first: joining the previous one first would shift `index`.
    JoinWithNext(index);
    if (index > 0)
        JoinWithNext(index - 1);
    // Entry `index` counts the block before it, which may just have grown, so only the entries
    // before it stay valid.
    m_runningTotals.resize(std::min(m_runningTotals.size(), index));
}

int64_t BlockAllocator::TotalOf(char state) const {
    return TotalBefore(m_blocks.size(), state);
}

// With state 'a' at 0 to 10 and 20 to 30, position 25 gives 10 + 25 - 20 = 15.
int64_t BlockAllocator::CompactPosition(int64_t position, char state) const {
    if (!Holds({1, position, state}))
        return TotalOf(state);
    const size_t index = FirstEndingAfter(position);
    return TotalBefore(index, state) + position - m_blocks[index].position;
}

/// Whether the whole range is in its state already.
bool BlockAllocator::Holds(const Block& range) const {
    const size_t index = FirstEndingAfter(range.position);
    if (index == m_blocks.size())
        return false;
    const Block& block = m_blocks[index];
    return block.state == range.state && block.position <= range.position && block.End() >= range.End();
}

/// Puts `block` in the place of whatever it overlaps and gives its index.
size_t BlockAllocator::SplitInsert(const Block& block) {
    const size_t first = SplitAt(block.position);
    const size_t last = SplitAt(block.End());
    m_blocks.insert(m_blocks.erase(m_blocks.begin() + first, m_blocks.begin() + last), block);
    return first;
}

/// Cuts the block that straddles `position` in two, and gives the index of the first block from there on.
size_t BlockAllocator::SplitAt(int64_t position) {
    const size_t index = FirstEndingAfter(position);
    if (index == m_blocks.size() || m_blocks[index].position >= position)
        return index;
    Block& head = m_blocks[index];
    // A block from 0 to 10 cut at 4 keeps size 4 and gets a tail of size 6 at 4.
    const Block tail{head.End() - position, position, head.state};
    head.size -= tail.size;
    m_blocks.insert(m_blocks.begin() + index + 1, tail);
    return index + 1;
}

void BlockAllocator::JoinWithNext(size_t index) {
    if (index + 1 == m_blocks.size())
        return;
    Block& block = m_blocks[index];
    const Block& next = m_blocks[index + 1];
    if (block.End() == next.position && block.state == next.state) {
        block.size += next.size;
        m_blocks.erase(m_blocks.begin() + index + 1);
    }
}

size_t BlockAllocator::FirstEndingAfter(int64_t position) const {
    // Ends are exclusive and ascend with the blocks, so position 10 skips a block from 0 to 10.
    return std::ranges::upper_bound(m_blocks, position, {}, &Block::End) - m_blocks.begin();
}

int64_t BlockAllocator::TotalBefore(size_t index, char state) const {
    // The sums serve one state at a time, so asking for two states in turn starts them anew on
    // each switch.
    if (state != m_totalsState || m_runningTotals.empty()) {
        m_totalsState = state;
        m_runningTotals.assign(1, 0);
    }
    while (m_runningTotals.size() <= index) {
        const Block& block = m_blocks[m_runningTotals.size() - 1];
        m_runningTotals.push_back(m_runningTotals.back() + (block.state == state ? block.size : 0));
    }
    return m_runningTotals[index];
}

} // namespace ZanLib
