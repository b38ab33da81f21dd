#pragma once
// A scope guard for one transaction on a connection: begun on construction, committed by
// commit(), rolled back by the destructor otherwise. The destructor never throws.
//
// On SQLite the transaction begins with BEGIN IMMEDIATE: it takes the database's write lock at
// once (waiting up to the busy timeout, then BusyError), so no other connection can write between
// a read inside the transaction and a write that depends on it. The time clock's check for an
// open record before clocking in relies on this. On PostgreSQL it is a plain BEGIN (read
// committed); callers that need the same guarantee there take a lock of their own.
#include <memory>

namespace esd::data {

class Connection;

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

}  // namespace esd::data
