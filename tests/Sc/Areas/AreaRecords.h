/*
 * Turns area descriptions written in a test into the binary form that the area loader reads, so
 * that tests can also cut or damage it at a chosen byte. Tests compute offsets from the field
 * order in Bytes(), so the two must change together.
 */
#pragma once

#include "GeomEnts/Point3d.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ZanLib::Testing {

/// Builds the bytes of area files: little-endian records of UTF-16 texts, a bounding box and points.
struct AreaRecord {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Point3d> points;

    /// A closed square in world coordinates.
    static std::vector<Point3d> Square(double x0, double y0, double x1, double y1) {
        return {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    }

    // Writes the name, the counted attributes, the 32-bit point count, the box and then the
    // points.
    [[nodiscard]] std::string Bytes() const {
        std::string out;
        const auto u16 = [&](std::uint16_t v) {
            out.push_back(char(v & 0xff));
            out.push_back(char(v >> 8));
        };
        const auto text = [&](const std::string& t) {
            // The length counts characters, not bytes, and has to fit in 16 bits.
            u16(std::uint16_t(t.size()));
            // Going through unsigned char keeps a byte such as 0xE9 from being sign-extended to
            // 0xFFE9.
            for (char c : t)
                u16(static_cast<unsigned char>(c));
        };
        const auto real = [&](double d) {
            // Shifting the copied bits gives the same byte order on any host.
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof d);
            for (int i = 0; i < 8; ++i)
                out.push_back(char(bits >> (8 * i)));
        };
        text(name);
        u16(std::uint16_t(attributes.size()));
        for (const auto& [key, value] : attributes) {
            text(key);
            text(value);
        }
        const std::uint32_t count = std::uint32_t(points.size());
        for (int i = 0; i < 4; ++i)
            out.push_back(char(count >> (8 * i)));
        // Starts inside out, so the first point sets both ends of each axis.
        double box[6] = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
        for (const Point3d& p : points) {
            box[0] = std::min(box[0], p.x), box[1] = std::max(box[1], p.x);
            box[2] = std::min(box[2], p.y), box[3] = std::max(box[3], p.y);
            box[4] = std::min(box[4], p.z), box[5] = std::max(box[5], p.z);
        }
        for (double b : box)
            real(b);
        for (const Point3d& p : points) {
            real(p.x);
            real(p.y);
            real(p.z);
        }
        return out;
    }
};

} // namespace ZanLib::Testing
