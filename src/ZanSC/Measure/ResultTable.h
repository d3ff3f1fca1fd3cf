#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ZanLib {

/// Named figures of a measurement, which report templates refer to by key. A missing key reads as 0.
class ResultTable {
public:
    void Set(std::string_view key, double value) { m_values[std::string(key)] = value; }
    [[nodiscard]] double Get(std::string_view key) const {
        const auto found = m_values.find(std::string(key));
        return found == m_values.end() ? 0.0 : found->second;
    }
    [[nodiscard]] bool Has(std::string_view key) const { return m_values.contains(std::string(key)); }
    [[nodiscard]] const std::map<std::string, double>& Values() const { return m_values; }

private:
    std::map<std::string, double> m_values;
};

} // namespace ZanLib
