#include "timecard/RowCommit.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DroppedErrors.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"

namespace esd {

namespace {

constexpr const char* KeyField = "TimID";

int showMessage(const QString& text, int buttons, int defaultButton = 0) {
    return ui::ModalSeam::current().messageBox(text, QString::fromUtf8(ScheduleDetailsTitle),
                                               buttons, ui::vbExclamation, defaultButton);
}

void showFailure(const QString& text) {
    showMessage(text, ui::vbOKOnly);
}

// Shows `text` once the application's event loop runs again, outside whatever is unwinding now.
void tellLater(const QString& text) {
    qWarning("%s", qUtf8Printable(text));
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
        ui::guardUserAction(nullptr, [&text] { showFailure(text); });
    });
}

Variant currentKey(data::Recordset& rows) {
    const std::int32_t keyField = rows.fieldIndex(KeyField);
    if (keyField >= 0 && rows.currentRow() >= 0) {
        return rows.value(keyField);
    }
    return Variant::Null;
}

// "Time record 12", or "The time record" when the row has no key to name it by.
QString recordName(const Variant& key) {
    return key.isNull()
               ? QStringLiteral("The time record")
               : QStringLiteral("Time record %1").arg(QString::fromStdString(vb::toText(key)));
}

// Drops the refused change, shows the stored rows again on the same record, and tells the user.
void recoverFromConflict(ControlContext& context, data::Recordset& rows) {
    grid::DataGrid& grid = context.grid();
    const Variant key = currentKey(rows);
    const std::int32_t keyField = rows.fieldIndex(KeyField);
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
    showFailure(recordName(key) + QStringLiteral(" was changed or deleted on another workstation "
                                                 "since it was shown. Your change was not saved; "
                                                 "the stored values are shown again."));
}

// The database could not take the row now (unreachable, or busy with another workstation's
// save); trying again later can succeed, so the change must survive.
bool isPassing(const data::DataError& failure) {
    return dynamic_cast<const data::ConnectionError*>(&failure) != nullptr ||
           dynamic_cast<const data::BusyError*>(&failure) != nullptr;
}

QString keptChangeText(const data::DataError& failure, const Variant& key) {
    QString record = recordName(key);
    record[0] = record[0].toLower();
    const QString what =
        dynamic_cast<const data::BusyError*>(&failure) != nullptr
            ? QStringLiteral("Another workstation is saving to the practice database, so your "
                             "change to %1 could not be saved yet.")
            : QStringLiteral("The practice database could not be reached, so your change to %1 "
                             "was not saved.");
    return what.arg(record) +
           QStringLiteral(" Your change is kept: choose Retry to save it now, or Cancel to keep it "
                          "and save it when you leave the row.\n\n") +
           QString::fromStdString(failure.description());
}

// Tells the user the change is kept and writes it while they ask to retry. Whatever the answer,
// the change stays pending until it is written (the next move writes it) or the user undoes it.
void offerRetry(ControlContext& context, data::Recordset& rows, const data::DataError& first) {
    QString text = keptChangeText(first, currentKey(rows));
    while (showMessage(text, ui::vbRetryCancel, ui::vbDefaultButton2) == ui::vbRetry) {
        try {
            rows.update();
            context.grid().refresh();
            return;
        } catch (const data::ConflictError&) {
            recoverFromConflict(context, rows);
            return;
        } catch (const data::DataError& failure) {
            if (!isPassing(failure)) {
                showFailure(QString::fromStdString(failure.description()));
                return;
            }
            text = keptChangeText(failure, currentKey(rows));
        }
    }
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
        if (isPassing(failure)) {
            offerRetry(context, *rows, failure);
            return;
        }
        // The engine refused the row: say so rather than let the change vanish unnoticed.
        rows->cancelUpdate();
        context.grid().refresh();
        showFailure(QString::fromStdString(failure.description()));
        return;
    }
    QCoreApplication::processEvents();
    // The row was written when it was left: not getting back to it loses nothing.
    ui::droppingErrors("moving back to the committed row", [&] { rows->movePrevious(); });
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
        } catch (const data::DataError& error) {
            if (isPassing(error)) {
                offerRetry(context, *rows, error);
                return;
            }
            failure = QString::fromStdString(error.description());
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    showFailure(failure);
}

void closeGridRecordset(std::shared_ptr<data::Recordset>& recordset,
                        UnsavedNotice notice) noexcept {
    if (!recordset) {
        return;
    }
    try {
        QString unsaved;
        try {
            recordset->close();
        } catch (const data::DataError& failure) {
            unsaved = recordName(currentKey(*recordset)) +
                      QStringLiteral("'s change was not saved: ") +
                      QString::fromStdString(failure.description());
            recordset->cancelUpdate();
            recordset->closeNoThrow();
        }
        if (!unsaved.isEmpty()) {
            if (notice == UnsavedNotice::Now) {
                showFailure(unsaved);
            } else {
                tellLater(unsaved);
            }
        }
    } catch (...) {
        // Nothing more can be done for a recordset that is being let go.
    }
    recordset.reset();
}

}  // namespace esd
