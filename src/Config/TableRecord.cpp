/*
 * Builds records from a section's table alone.
 */
#include "Config/TableRecord.h"

namespace ZanLib {

TableRecord::TableRecord(const SectionTable& table) : Base(table.helpPage), m_table(table) {
    DefineKeys(table.keys);
}

std::unique_ptr<Config::Base> TableRecord::CreateFromFields(const Array<String>& fields) const {
    auto record = std::make_unique<TableRecord>(m_table);
    // The new record already holds the table's defaults, so fields absent from the line keep them.
    record->ReadFields(fields, true);
    return record;
}

std::unique_ptr<Config::Base> TableRecord::Clone() const {
    auto record = std::make_unique<TableRecord>(m_table);
    DoCopy(*record);
    return record;
}

} // namespace ZanLib
