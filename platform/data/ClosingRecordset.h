#pragma once
// Owns a recordset for one operation and closes it when the operation ends, also when a step in
// between throws, so that no recordset outlives the call that opened it.
//
// Meant for read-only recordsets: a failure of the close itself is dropped, because a read-only
// recordset has nothing to write back and an exception must not leave a destructor.
#include <memory>

#include "platform/data/Recordset.h"

namespace esd::data {

class ClosingRecordset {
public:
    explicit ClosingRecordset(std::shared_ptr<Recordset> records)
        : m_records(std::move(records)) {}
    ~ClosingRecordset() { m_records->closeNoThrow(); }
    ClosingRecordset(const ClosingRecordset&) = delete;
    ClosingRecordset& operator=(const ClosingRecordset&) = delete;

    Recordset* operator->() const { return m_records.get(); }
    Recordset& operator*() const { return *m_records; }

private:
    std::shared_ptr<Recordset> m_records;
};

}  // namespace esd::data
