#include "control/RowDeletion.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>
#include <vector>

#include "host/GlobalServices.h"
#include "platform/data/ClosingRecordset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"
#include "timecard/StatementText.h"
#include "timecard/TimeRecordStore.h"

namespace esd {

namespace {

constexpr const char* DeleteTitle = "Delete";
constexpr const char* ErrorSource = "EmpSch_Detail.DeleteSelectedRows";

}  // namespace

RowDeletion::RowDeletion(ControlContext& context) : m_context(context) {}

QString RowDeletion::question(std::int32_t selectedRows) {
    QString text = QStringLiteral("Are you sure you want to delete the ");
    if (selectedRows >= 2) {
        text += QString::number(selectedRows) + QStringLiteral(" selected rows?");
    } else {
        text += QStringLiteral(" selected row?");
    }
    return text + QStringLiteral(
                      "\r\n\r\nDeleting selected row will result in removal of all "
                      "subsequent check in times for this employee.");
}

void RowDeletion::DeleteSelectedRows() {
    const auto gridRows = m_context.gridRecordset();
    const Variant currentDate = m_context.currentDate();
    if (!gridRows || !gridRows->isOpen() || gridRows->isEmpty() || !vb::isDate(currentDate)) {
        return;
    }
    grid::SelectedBookmarks& selected = m_context.grid().selectedBookmarks();
    ui::ModalSeam& seam = ui::ModalSeam::current();
    const QString title = QString::fromUtf8(DeleteTitle);
    if (selected.isEmpty()) {
        seam.messageBox(QStringLiteral("Please select a row first."), title, ui::vbOKOnly,
                        ui::vbInformation);
        return;
    }
    if (seam.messageBox(question(selected.count()), title, ui::vbYesNo, ui::vbCritical,
                        ui::vbDefaultButton2) != ui::vbYes) {
        return;
    }

    // The rows the user confirmed. The walk lets messages run, and a click or a host's handler
    // may change the selection then: a row selected only then was never confirmed, and one
    // deselected before its turn is no longer asked for.
    std::vector<Variant> confirmed;
    std::int32_t firstRow = -1;
    for (std::int32_t i = 0; i < selected.count(); ++i) {
        confirmed.push_back(selected.item(i));
        const std::int32_t row = gridRows->rowOfBookmark(selected.item(i));
        if (row >= 0 && (firstRow < 0 || row < firstRow)) {
            firstRow = row;
        }
    }

    const DateTime day = vb::toDate(currentDate);
    bool deletedAny = false;
    QStringList notDeleted;
    {
        data::ClosingRecordset walk(gridRows->clone(data::LockType::ReadOnly));
        for (const Variant& bookmark : confirmed) {
            if (!selected.contains(bookmark)) {
                continue;
            }
            deletedAny = deleteSelectedRow(*walk, bookmark, day, notDeleted) || deletedAny;
            // Deselected only once done: the last row's repaint then comes with the requery's
            // instead of in a message step of its own.
            selected.remove(bookmark);
        }
    }

    std::exception_ptr requeryFailure;
    try {
        gridRows->requery();
        // Left on the grid's first row, a clerk deleting from the bottom up would have the next
        // Delete take the whole day; the row above the first deleted one, the record reopened
        // when the rows were the day's last, becomes current. In a grid of several people or days
        // the row below might be another's first record.
        grid::DataGrid& grid = m_context.grid();
        if (deletedAny && firstRow > 0 && grid.rowCount() > 0) {
            grid.setCurrentRow(std::min(firstRow - 1, grid.rowCount() - 1));
        }
    } catch (...) {
        requeryFailure = std::current_exception();
    }
    if (!notDeleted.isEmpty()) {
        seam.messageBox(QStringLiteral("These rows could not be deleted:\r\n\r\n") +
                            notDeleted.join(QStringLiteral("\r\n")),
                        title, ui::vbOKOnly, ui::vbExclamation);
    }
    if (deletedAny) {
        m_context.raiseAfterChangeMade();
    }
    if (requeryFailure) {
        std::rethrow_exception(requeryFailure);
    }
}

bool RowDeletion::deleteSelectedRow(data::Recordset& walk, const Variant& bookmark, DateTime day,
                                    QStringList& notDeleted) {
    const QString label = rowLabel(bookmark);
    std::int32_t timId = 0;
    try {
        walk.setBookmark(bookmark);
        QCoreApplication::processEvents();
        timId = vb::toLong(walk.value("TimID"));
    } catch (const Error&) {
        return false;  // no record behind this row: nothing to delete
    }
    try {
        const std::int32_t pid = vb::toLong(walk.value("PID"));
        return deleteRow(timId, pid, day);
    } catch (const Error& failure) {
        notDeleted << label + QStringLiteral(": ") + QString::fromStdString(failure.description());
        return false;
    }
}

bool RowDeletion::deleteRow(std::int32_t timId, std::int32_t pid, DateTime day) {
    GlobalServices& services = *m_context.services(ErrorSource);
    const auto connection = services.Connection();
    data::Transaction transaction(*connection);
    TimeRecordStore store(services, TimeRecordStore::StepFailures::Propagate);
    const bool found = store.DeleteSubsequentRecords(timId, -1, false, true);
    if (found) {
        connection->execute("DELETE * from TimTable where TimID=" + statement::decimal(timId) +
                            ";");
    }
    store.DeleteSingleTypedRecord(pid, day);
    transaction.commit();
    return found;
}

QString RowDeletion::rowLabel(const Variant& bookmark) const {
    const grid::DataGrid& grid = m_context.grid();
    const std::int32_t row = m_context.gridRecordset()->rowOfBookmark(bookmark);
    QStringList cells;
    for (std::int32_t column = 0; row >= 0 && column < grid.columnCount(); ++column) {
        if (grid.column(column).isVisible() && grid.column(column).width() > 0) {
            const QString text =
                grid.model().data(grid.model().index(row, column)).toString().trimmed();
            if (!text.isEmpty()) {
                cells << text;
            }
        }
    }
    return cells.isEmpty() ? QStringLiteral("The selected row") : cells.join(QStringLiteral(" "));
}

}  // namespace esd
