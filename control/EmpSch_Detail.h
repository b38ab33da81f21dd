#pragma once
// EmpSch_Detail: the timecard-details control. A host screen places it, hands it its services
// (IGH), tells it the person (Pid), the day (CurrentDate), the user's rights and the SQL of the
// records to show (Sql), and listens to its seven events. It holds a data grid filling the whole
// control (IO_TDBG), a pop-up menu (MnuRightClick) and the column model (Columns). The grid and
// the menu are its child widgets; the parts that work on them reach them through the control's
// context (timecard/ControlContext.h), never through this interface.
//
// Members follow the control's interface order. Properties are a getter named as the property and
// a setter "set<Name>"; arguments the interface passes by reference but never writes are taken by
// value.
//
// Errors: a failing call reaches the host as an esd::Error (number, source, description); data
// failures are esd::data::DataError, also an esd::Error. Destruction never reports an error to
// the host; a change it cannot write is named to the user once the event loop runs again.
// What the user does in the control (keys, mouse, the grid's notifications) never lets an error
// out into the event loop: it is shown under the window's title (platform/ui/UserAction.h).
//
// Events are Qt signals whose arguments are references: the host's handler may change them and
// the control reads them back after the emit returns, so connect them directly (the default on
// the user-interface thread); a queued connection cannot deliver them. Event numbers:
// EmpSch_DetailEvent.h. In every event RequestedValue and RequestedValue2 have just been filled
// with the current row's values of the columns named by RequestedValueField and
// RequestedValueField2 ("" for an unnamed field; a column that cannot be read leaves its value as
// it was).
//
// Widths in Columns are twips (1,440 per inch; 15 per pixel at 96 dpi), see platform/ui/Twips.h.
//
// User-interface thread only; every call and event runs there, one at a time.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "columns/Col.h"
#include "columns/Cols.h"
#include "control/EmpSch_DetailEvent.h"
#include "host/IGlobalHelper.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

namespace esd {

class EmpSch_Detail : public QWidget {
    Q_OBJECT
    // The properties a form designer sets (designer/EmpSch_DetailPlugin.h); a .ui file names
    // them so.
    Q_PROPERTY(int RowStyleBaseOnCol READ RowStyleBaseOnCol WRITE setRowStyleBaseOnCol)
    Q_PROPERTY(int CellStyleBaseOnCol READ CellStyleBaseOnCol WRITE setCellStyleBaseOnCol)
    Q_PROPERTY(bool RightToDeleteRow READ RightToDeleteRow WRITE setRightToDeleteRow)
    Q_PROPERTY(bool RightToAddRow READ RightToAddRow WRITE setRightToAddRow)
    Q_PROPERTY(QString RequestedValueField READ RequestedValueField WRITE setRequestedValueField)
    Q_PROPERTY(
        QString RequestedValueField2 READ RequestedValueField2 WRITE setRequestedValueField2)

public:
    explicit EmpSch_Detail(QWidget* parent = nullptr);
    ~EmpSch_Detail() override;

    // --- the interface, in its order ---

    // The column model; plain reference slot (null until the first load creates one).
    std::shared_ptr<Cols> Columns() const;
    void setColumns(std::shared_ptr<Cols> columns);
    // A descriptor slot for the host; the control never reads it.
    std::shared_ptr<Col> Column() const;
    void setColumn(std::shared_ptr<Col> column);

    // Creates and keeps a helper on first read; every helper shares the same service slots.
    std::shared_ptr<IGlobalHelper> IGH();
    void setIGH(std::shared_ptr<IGlobalHelper> helper);

    // Accepted and not kept.
    void setLocationID(std::int32_t lNewValue);

    // True while the grid's current row holds an unwritten change or a pop-up editor is open.
    bool Editing() const;

    // The text of the last successful load, "" before the first.
    QString Sql() const;
    // Loads the grid with the rows of SqlString on the host's connection and rebuilds Columns
    // from the grid's columns. The text is run as given: the host composes it completely and
    // must not put outside text into it. Failure (bad SQL, no services: error 91) reaches the
    // caller; Sql keeps its previous text, Columns is not rebuilt and the grid shows no rows.
    void setSql(const QString& SqlString);

    // Lays the grid columns out from Columns; see ColumnLayout.h.
    void UpdateCols();

    QString RequestedValueField() const;
    void setRequestedValueField(const QString& New_RequestedValueField);
    QString RequestedValueField2() const;
    void setRequestedValueField2(const QString& New_RequestedValueField);

    std::int32_t CellStyleBaseOnCol() const;
    void setCellStyleBaseOnCol(std::int32_t TGColumnNumber);
    // Stores, and switches the grid's row style callbacks on for 0 or more, off for negative.
    std::int32_t RowStyleBaseOnCol() const;
    void setRowStyleBaseOnCol(std::int32_t TGColumnNumber);

    // Records the colour pair (24-bit, red in the lowest byte) of one reason index; the tables
    // grow with copies of index 0. A negative Index fails with error 9 and changes nothing.
    void ReasonColorArray(std::int16_t Index, std::int32_t ForeClr, std::int32_t BackClr);

    // Reopens the two reason lists; unless CreateRecordSetOnly, lays the columns out again.
    void RefreshRecord(bool CreateRecordSetOnly = false);

    // Always 0. Setting asks the grid to call back for the style of every cell of grid column
    // TGColumnNumber (0-based), now and after every Sql (a load whose grid lacks that column
    // leaves it out). Before the first Sql the request is only kept; on a loaded grid a number
    // that is not a column fails with the grid's error 9 and is not kept, as is a negative one.
    std::int32_t CellStyleFetch() const;
    void setCellStyleFetch(std::int32_t TGColumnNumber);

    bool RightToDeleteRow() const;
    void setRightToDeleteRow(bool Rights);
    bool RightToAddRow() const;
    void setRightToAddRow(bool Rights);

    std::int32_t Pid() const;
    void setPid(std::int32_t PatientID);

    Variant CurrentDate() const;
    void setCurrentDate(const Variant& Currnet_Date);

    // Always ""; setting discards the value.
    QString LoginName() const;
    void setLoginName(const QString& pLoginName);

    // Asks the user for a date range and order and previews the clock in/out log of those days on
    // the named printer (control/ClockInOutLog.h); the names come back holding the printer used.
    void PrintTG(QString& DeviceName, QString& DriverName, QString& PortName);

    // Writes the timesheet of the days StartDate to EndDate (every person with records at the
    // current office, each day's worked hours, the period total) to FileName, as PDF or CSV by
    // its extension; see output/TimesheetExport.h for what counts and for the errors.
    void ExportTimesheet(DateTime StartDate, DateTime EndDate, const QString& FileName);

    // What the context menu's "Insert &Before" / "Insert &After" do, for a host that offers them
    // elsewhere (a keyboard shortcut): lets the user insert a missed clock-in/clock-out pair
    // before or after record TimID, inside the free time beside it, and hands it to the host
    // (AddNewRecord); see timecard/RecordInsertion.h. Database failures reach the caller.
    void InsertRecord(bool InsertBefore, std::int32_t TimID);

Q_SIGNALS:
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& x, float& y, bool& Cancel,
                 bool& Requery, esd::Variant& Bookmark);
    void BeforeChange(std::int32_t& Col, esd::Variant& RequestedValue,
                      esd::Variant& RequestedValue2, esd::Variant& OldValue22,
                      esd::Variant& NewValue, bool& Cancel);
    void BeforeEdit(std::int32_t& Col, esd::Variant& RequestedValue,
                    esd::Variant& RequestedValue2, bool& Cancel);
    void AfterChange(std::int32_t& Col, esd::Variant& RequestedValue,
                     esd::Variant& RequestedValue2, esd::Variant& NewValue);
    void AfterChangeMade();
    void FetchMyXY(float& x, float& y);
    void AddNewRecord(bool& InsertBefore, std::int32_t& TimID, std::int32_t& Pid,
                      esd::DateTime& Dt, esd::DateTime& InTim, esd::DateTime& OutTim,
                      esd::DateTime& RInTim, std::int32_t& OutReaIdx);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace esd
