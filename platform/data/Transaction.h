#pragma once
// A scope guard for one transaction on a connection: begun on construction, committed by
// commit(), rolled back by the destructor otherwise. The destructor never throws.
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
