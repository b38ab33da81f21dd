/*
 * The constructor begins the transaction, and m_open clears only after commit returns, so a commit
 * that throws leaves the rollback to the destructor.
 */
#include "platform/data/Transaction.h"

#include "platform/data/Connection.h"

namespace esd::data {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.begin();
}

Transaction::~Transaction() {
    if (m_open) {
        m_connection.rollback();
    }
}

void Transaction::commit() {
    if (!m_open) {
        return;
    }
    m_connection.commit();
    m_open = false;
}

}  // namespace esd::data
