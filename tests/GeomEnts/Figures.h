/*
 * Compares points and builds test figures for the geometry tests. The comparisons end in
 * ExpectPoints, which allows a difference of 1e-6 and names the index that fails. The random
 * figures draw from the caller's Random, so the order of the draws decides their shape.
 */
#pragma once

#include "GeomEnts/PolyLine.h"
#include "Zan/Random.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ZanLib {

inline void PrintTo(const Point3d& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
}

inline void ExpectPoints(std::span<const Point3d> actual, std::initializer_list<Point3d> expected) {
    // A wrong amount leaves this function before the loop could read past the shorter list; the
    // calling test runs on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(IsSamePoint(actual[i], expected.begin()[i], 1e-6))
            << "point " << i << " is " << testing::PrintToString(actual[i]);
}

inline void ExpectPoint(const Point3d& actual, const Point3d& expected) {
    ExpectPoints({&actual, 1}, {expected});
}

/// In either direction.
inline void ExpectSegment(const Line& actual, const Point3d& a, const Point3d& b) {
    const bool forwards = IsSamePoint(actual.GetStart(), a);
    ExpectPoint(actual.GetStart(), forwards ? a : b);
    ExpectPoint(actual.GetEnd(), forwards ? b : a);
}

/// Closed and counter-clockwise.
inline PolyLine Rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

inline Point3d RandomPoint(Random& random, double size) {
    return {random.Between(0, size), random.Between(0, size), random.Between(0, size)};
}

/// A closed, jagged polygon round the origin that keeps 5 to 20 from it.
inline PolyLine RandomStar(Random& random, int corners) {
    PolyLine star;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners;
        // Evenly rising angles with positive lengths keep the ring counter-clockwise and free of
        // self-crossings from three corners on.
        star.Append(Point3d(std::cos(angle), std::sin(angle)) * random.Between(5, 20));
    }
    star.Close();
    return star;
}

} // namespace ZanLib
