/*
 * Owns the recordsets behind the grid and the two reason lists. loadGrid first lets the database
 * and connection settle, then closes the styler's and the grid's old recordsets, and finally opens
 * the new recordset (static cursor, optimistic locking) and binds it to the grid. openReasonLists
 * replaces the in and out lists from ReasonCatalogue. The destructor closes all three, and an
 * unsaved grid change is reported deferred.
 */
#include "control/RecordLoader.h"

#include <QCoreApplication>

#include "timecard/RowCommit.h"
#include "control/RowStyler.h"
#include "host/GlobalServices.h"
#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reasons/ReasonCatalogue.h"

namespace esd {

namespace {

constexpr std::int32_t IdleReleaseReadLocks = 1;
constexpr std::int32_t IdleRefreshCache = 8;

// Replacing a recordset must not fail because the old one could not close cleanly: whatever it
// held is being thrown away.
void closeAndRelease(std::shared_ptr<data::Recordset>& recordset) noexcept {
    if (recordset) {
        recordset->closeNoThrow();
        recordset.reset();
    }
}

}  // namespace

RecordLoader::RecordLoader(grid::DataGrid& grid, RowStyler& styler)
    : m_grid(grid), m_styler(styler) {}

RecordLoader::~RecordLoader() {
    closeAndRelease(m_inReasons);
    closeAndRelease(m_outReasons);
    // Deferred, because destruction never reports to the host; the unsaved change is named to the
    // user later.
    closeGridRecordset(m_gridRecordset, UnsavedNotice::Deferred);
}

void RecordLoader::loadGrid(GlobalServices& services, const std::string& sql) {
    const auto database = services.Database();
    // Each idle call is followed by a run of pending messages.
    database->idle(IdleReleaseReadLocks);
    QCoreApplication::processEvents();
    database->idle(IdleRefreshCache);
    QCoreApplication::processEvents();

    const auto connection = services.Connection();
    services.RefreshConnection(connection);
    QCoreApplication::processEvents();

    // The styler's recordset is released before the grid's recordset is closed.
    m_styler.releaseStyleRecordset();
    closeGridRecordset(m_gridRecordset);

    try {
        m_gridRecordset = connection->openRecordset(sql, data::CursorType::Static,
                                                    data::LockType::Optimistic,
                                                    data::adCmdUnspecified);
    } catch (...) {
        // On a failed open the grid is detached and shows no rows, and the error reaches setSql's
        // caller.
        m_grid.setDataSource(nullptr);
        throw;
    }
    m_grid.setDataSource(m_gridRecordset);
}

void RecordLoader::openReasonLists(GlobalServices& services) {
    closeAndRelease(m_inReasons);
    closeAndRelease(m_outReasons);
    ReasonCatalogue catalogue(services);
    m_inReasons = catalogue.openInReasons();
    // If this throws, the in list has already been replaced.
    m_outReasons = catalogue.openOutReasons();
}

}  // namespace esd
