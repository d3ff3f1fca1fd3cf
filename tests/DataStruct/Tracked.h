#pragma once

#include "Zan/Exceptions.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {

/// An element that counts its instances and can run out of memory. It is large enough to be sorted by address.
struct Tracked {
    Tracked() : Tracked(0) {
        if (constructionsLeft-- == 0)
            throw ZanExpNoMem();
    }
    Tracked(int value) : key(value) { ++alive; }
    Tracked(const Tracked& other) : Tracked(other.key) {}
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --alive; }
    bool operator==(const Tracked&) const = default;

    static int Compare(const Tracked* a, const Tracked* b) { return a->key - b->key; }

    int key;
    int filler[4] = {};

    static inline int alive = 0;
    /// So many default constructions succeed before one throws. Negative: none throws.
    static inline int constructionsLeft = -1;
};

/// Fails a test that leaks an element or destroys one twice.
class TrackedTest : public testing::Test {
protected:
    void TearDown() override {
        Tracked::constructionsLeft = -1;
        EXPECT_EQ(std::exchange(Tracked::alive, 0), 0);
    }
};

} // namespace ZanLib::Testing
