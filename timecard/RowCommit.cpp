#include "timecard/RowCommit.h"

#include <QCoreApplication>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"

namespace esd {

namespace {

constexpr const char* KeyField = "TimID";

void showFailure(const QString& text) {
    ui::ModalSeam::current().messageBox(text, QString::fromUtf8(ScheduleDetailsTitle), ui::vbOKOnly,
                                        ui::vbExclamation);
}

// Drops the refused change, shows the stored rows again on the same record, and tells the user.
void recoverFromConflict(ControlContext& context, data::Recordset& rows) {
    grid::DataGrid& grid = context.grid();
    const std::int32_t keyField = rows.fieldIndex(KeyField);
    Variant key = Variant::Null;
    if (keyField >= 0 && rows.currentRow() >= 0) {
        key = rows.value(keyField);
    }
    const std::int32_t shownRow = grid.currentRow();
    rows.cancelUpdate();
    rows.requery();

    std::int32_t target = std::min(shownRow, grid.rowCount() - 1);
    if (!key.isNull()) {
        for (std::int32_t row = 0; row < rows.recordCount(); ++row) {
            if (rows.valueAt(row, keyField) == key) {
                target = row;
                break;
            }
        }
    }
    if (target >= 0) {
        grid.setCurrentRow(target);
    }

    const QString record =
        key.isNull()
            ? QStringLiteral("The time record")
            : QStringLiteral("Time record %1").arg(QString::fromStdString(vb::toText(key)));
    showFailure(record + QStringLiteral(" was changed or deleted on another workstation since it "
                                        "was shown. Your change was not saved; the stored values "
                                        "are shown again."));
}

}  // namespace

void commitGridRow(ControlContext& context) {
    const auto rows = context.gridRecordset();
    if (!rows) {
        return;
    }
    try {
        rows->moveNext();
    } catch (const data::ConflictError&) {
        recoverFromConflict(context, *rows);
        return;
    } catch (const data::RecordsetError&) {
        return;  // no row to leave (at the end): nothing was pending, nothing to move back
    } catch (const data::DataError& failure) {
        // The engine refused the row: say so rather than let the change vanish unnoticed.
        rows->cancelUpdate();
        context.grid().refresh();
        showFailure(QString::fromStdString(failure.description()));
        return;
    } catch (const std::exception&) {
        return;  // ignored; the recordset did not move, so it must not move back
    }
    QCoreApplication::processEvents();
    try {
        rows->movePrevious();
    } catch (const std::exception&) {
        // Ignored: the row was written when it was left.
    }
}

void retryFailedGridWrite(ControlContext& context, const QString& description) {
    const auto rows = context.gridRecordset();
    QString failure = description;
    if (rows && rows->isOpen() && rows->isRowChanged()) {
        try {
            rows->update();
            return;
        } catch (const data::ConflictError&) {
            recoverFromConflict(context, *rows);
            return;
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    showFailure(failure);
}

}  // namespace esd
