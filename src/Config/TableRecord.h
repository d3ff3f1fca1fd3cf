#pragma once

#include "Config/ConfigBase.h"

namespace ZanLib {

/// A record that is nothing more than its section's table. Keys that a line of a file leaves out keep their defaults.
class TableRecord : public Config::Base {
public:
    /// A record with the defaults. `table` must outlive it.
    explicit TableRecord(const SectionTable& table);

    [[nodiscard]] std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const override;
    [[nodiscard]] std::unique_ptr<Base> Clone() const override;

    [[nodiscard]] const char* GetName() const override { return m_table.name; }
    [[nodiscard]] const char* GetDisplayName() const override { return m_table.displayName; }
    [[nodiscard]] const char* GetHeader() const override { return m_table.header; }
    [[nodiscard]] int GetImageIndex() const override { return m_table.imageIndex; }
    [[nodiscard]] bool IsSingleRecord() const override { return m_table.singleRecord; }

    [[nodiscard]] const SectionTable& Table() const { return m_table; }

private:
    const SectionTable& m_table;
};

} // namespace ZanLib
