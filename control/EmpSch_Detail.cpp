/*
 * The control widget. Its Impl holds the private state and is also the ControlContext through
 * which ColumnLayout, RowStyler, RecordLoader, PopupTimeEditor, GridEditing, ContextMenu and the
 * output functions reach the grid, the menu, the host services and the properties. Host events go
 * out as the owner's Qt signals, and cancel flags and changed values come back by reference.
 * Setting Sql loads the grid through RecordLoader, asks again for the cell styles the host
 * requested and rebuilds the Cols model from the grid; UpdateCols writes the model back onto the
 * grid.
 */
#include "control/EmpSch_Detail.h"

#include <QMenu>
#include <QResizeEvent>

#include "control/ColumnLayout.h"
#include "control/ContextMenu.h"
#include "control/PopupTimeEditor.h"
#include "control/RecordLoader.h"
#include "control/RowStyler.h"
#include "control/StyleSettings.h"
#include "control/ClockInOutLog.h"
#include "output/TimesheetExport.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Error.h"
#include "timecard/ControlContext.h"
#include "timecard/GridEditing.h"
#include "timecard/RecordInsertion.h"

namespace esd {

namespace {
constexpr const char* ErrorSource = "EmpSch_Detail";
}  // namespace

// The control's private part, and the context its parts work through.
struct EmpSch_Detail::Impl final : ControlContext {
    // The initialisers run in declaration order: styler needs gridWidget and style, and loader
    // needs styler, so reordering the fields would hand them members not yet built.
    explicit Impl(EmpSch_Detail& owner)
        : owner(owner),
          gridWidget(new grid::DataGrid(&owner)),
          popupMenu(new QMenu(&owner)),
          styler(*gridWidget, style),
          loader(*gridWidget, styler),
          layout(*gridWidget),
          timeEditor(*this) {}

    QWidget& widget() override { return owner; }
    grid::DataGrid& grid() override { return *gridWidget; }
    std::shared_ptr<Cols> columns() const override { return columnModel; }
    QMenu& menu() override { return *popupMenu; }
    std::shared_ptr<data::Recordset> gridRecordset() const override {
        return loader.GridRecordset();
    }
    QString sql() const override { return sqlText; }
    void load(const QString& sql) override;
    // IGH() creates a helper on first use, so this never reads a missing helper.
    std::shared_ptr<GlobalServices> heldServices() const override { return owner.IGH()->GIC(); }
    std::int32_t pid() const override { return person; }
    Variant currentDate() const override { return day; }
    bool rightToDeleteRow() const override { return mayDeleteRows; }
    bool rightToAddRow() const override { return mayAddRows; }
    bool popupEditActive() const override { return popupEdit; }
    void setPopupEditActive(bool active) override { popupEdit = active; }
    RequestedValues requestedValues() const override;
    bool raiseBeforeEdit(std::int32_t col, RequestedValues& requested) override;
    bool raiseBeforeChange(std::int32_t col, RequestedValues& requested, Variant& oldValue,
                           Variant& newValue) override;
    void raiseAfterChange(std::int32_t col, RequestedValues& requested,
                          Variant& newValue) override;
    void raiseAddNewRecord(bool& insertBefore, std::int32_t& timId, std::int32_t& pid,
                           DateTime& dt, DateTime& inTim, DateTime& outTim, DateTime& rInTim,
                           std::int32_t& outReaIdx) override {
        // Every argument goes by reference, so values a slot changes come back to the caller.
        Q_EMIT owner.AddNewRecord(insertBefore, timId, pid, dt, inTim, outTim, rInTim, outReaIdx);
    }
    void raiseMouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y, bool& cancel,
                      bool& requery, Variant& bookmark) override {
        Q_EMIT owner.MouseUp(button, shift, x, y, cancel, requery, bookmark);
    }
    void raiseAfterChangeMade() override { Q_EMIT owner.AfterChangeMade(); }
    void raiseFetchMyXY(float& x, float& y) override { Q_EMIT owner.FetchMyXY(x, y); }
    void editTimeCell(std::int32_t column, std::int32_t initialKey) override {
        // The column number is narrowed to 16 bits for the editor.
        auto col = static_cast<std::int16_t>(column);
        timeEditor.EditTimeCell(col, initialKey);
    }

    // One RequestedValue: "" for an unnamed field; a column that cannot be read leaves it as it was.
    void fillRequested(const QString& field, Variant& output) const;

    EmpSch_Detail& owner;
    grid::DataGrid* gridWidget;  // owned by the control as its child widget
    QMenu* popupMenu;      // likewise
    StyleSettings style;
    RowStyler styler;
    RecordLoader loader;
    ColumnLayout layout;
    PopupTimeEditor timeEditor;
    // Made once the control is complete, and gone before the grid: no handler runs while the
    // control is being torn down.
    std::unique_ptr<GridEditing> editing;
    std::unique_ptr<ContextMenu> contextMenu;

    std::shared_ptr<Cols> columnModel;
    std::shared_ptr<Col> column;
    std::shared_ptr<IGlobalHelper> igh;
    QString sqlText;
    // The grid column whose current value goes out with BeforeEdit, BeforeChange and AfterChange;
    // RequestedValueField2 fills the second value.
    QString requestedValueField;
    QString requestedValueField2;
    bool popupEdit = false;
    bool mayDeleteRows = false;
    bool mayAddRows = false;
    // 0 stands for no person: the menu then offers no clocking and no insertion.
    std::int32_t person = 0;
    // Null until the host sets a day; without a date the clock and insert entries stay disabled.
    Variant day = Variant::Null;

    // A fresh load lays the grid's columns out anew; the cells the host asked styles for are
    // asked for again, in the columns this load has.
    void applyCellStyleFetch() {
        for (const std::int32_t column : style.cellStyleFetchColumns) {
            // Requested columns beyond this load's count are skipped here but stay in the set for
            // later loads.
            if (column < gridWidget->columnCount()) {
                gridWidget->column(column).setFetchStyle(grid::fetchStyleEveryCell);
            }
        }
    }
};

EmpSch_Detail::EmpSch_Detail(QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(*this)) {
    // Row styles are not fetched until RowStyleBaseOnCol is set to 0 or more.
    m_impl->gridWidget->setFetchRowStyle(false);
    m_impl->gridWidget->setStyleCallbacks(&m_impl->styler);
    // The grid fills the control; resizeEvent keeps it that way.
    m_impl->gridWidget->setGeometry(rect());
    // What a screen reader announces on entering the control and its table.
    setAccessibleName(QStringLiteral("Timecard details"));
    m_impl->gridWidget->setTableName(QStringLiteral("Clock in and out records"));
    // Built only after the grid's set-up above; the menu comes after the editing, in that order.
    m_impl->editing = std::make_unique<GridEditing>(*m_impl);
    m_impl->contextMenu = std::make_unique<ContextMenu>(*m_impl);
}

EmpSch_Detail::~EmpSch_Detail() {
    // The one place where release failures are dropped: a host releasing the control must never
    // see an error from it.
    try {
        // The grid's style callbacks are detached before the styler's recordset is released, so
        // the grid cannot call the styler on released data.
        m_impl->gridWidget->setStyleCallbacks(nullptr);
        m_impl->styler.releaseStyleRecordset();
        m_impl->columnModel.reset();
        m_impl->column.reset();
        m_impl->igh.reset();
    } catch (...) {
        // Ignored on purpose, see above.
    }
}

std::shared_ptr<Cols> EmpSch_Detail::Columns() const { return m_impl->columnModel; }
void EmpSch_Detail::setColumns(std::shared_ptr<Cols> columns) {
    m_impl->columnModel = std::move(columns);
}

std::shared_ptr<Col> EmpSch_Detail::Column() const { return m_impl->column; }
void EmpSch_Detail::setColumn(std::shared_ptr<Col> column) { m_impl->column = std::move(column); }

std::shared_ptr<IGlobalHelper> EmpSch_Detail::IGH() {
    // Created on first use; setIGH can replace it, also with a null pointer, which the next call
    // refills.
    if (!m_impl->igh) {
        m_impl->igh = std::make_shared<IGlobalHelper>();
    }
    return m_impl->igh;
}

void EmpSch_Detail::setIGH(std::shared_ptr<IGlobalHelper> helper) {
    m_impl->igh = std::move(helper);
}

// The value is ignored.
void EmpSch_Detail::setLocationID(std::int32_t) {}

bool EmpSch_Detail::Editing() const {
    // True while the grid holds an unsaved change or the pop-up time editor is open.
    return m_impl->gridWidget->dataChanged() || m_impl->popupEdit;
}

QString EmpSch_Detail::Sql() const { return m_impl->sqlText; }

// Loads at once. A failed load throws before the stored text changes, so Sql() keeps the last
// query that loaded.
void EmpSch_Detail::setSql(const QString& SqlString) { m_impl->load(SqlString); }

void EmpSch_Detail::UpdateCols() {
    // A reason list that is not yet open is opened through RefreshRecord(false), which itself
    // calls UpdateCols and so lays the columns out once more, nested inside this call.
    m_impl->layout.apply(m_impl->columnModel.get(), [this](bool inReason) {
        const auto& opened = inReason ? m_impl->loader.InReasonRecordset()
                                      : m_impl->loader.ReasonTypeRecordset();
        if (!opened) {
            RefreshRecord(false);
        }
        return inReason ? m_impl->loader.InReasonRecordset()
                        : m_impl->loader.ReasonTypeRecordset();
    });
    // Reached only when the layout succeeded; a failing layout leaves the pop-up flag as it was.
    m_impl->popupEdit = false;
}

QString EmpSch_Detail::RequestedValueField() const { return m_impl->requestedValueField; }
void EmpSch_Detail::setRequestedValueField(const QString& New_RequestedValueField) {
    m_impl->requestedValueField = New_RequestedValueField;
}

QString EmpSch_Detail::RequestedValueField2() const { return m_impl->requestedValueField2; }
void EmpSch_Detail::setRequestedValueField2(const QString& New_RequestedValueField) {
    m_impl->requestedValueField2 = New_RequestedValueField;
}

std::int32_t EmpSch_Detail::CellStyleBaseOnCol() const { return m_impl->style.cellStyleBaseOnCol; }
void EmpSch_Detail::setCellStyleBaseOnCol(std::int32_t TGColumnNumber) {
    m_impl->style.cellStyleBaseOnCol = TGColumnNumber;
}

std::int32_t EmpSch_Detail::RowStyleBaseOnCol() const { return m_impl->style.rowStyleBaseOnCol; }
void EmpSch_Detail::setRowStyleBaseOnCol(std::int32_t TGColumnNumber) {
    m_impl->style.rowStyleBaseOnCol = TGColumnNumber;
    // A negative number also turns row-style fetching off.
    m_impl->gridWidget->setFetchRowStyle(TGColumnNumber >= 0);
}

void EmpSch_Detail::ReasonColorArray(std::int16_t Index, std::int32_t ForeClr,
                                     std::int32_t BackClr) {
    m_impl->style.colors.set(Index, ForeClr, BackClr);
}

void EmpSch_Detail::RefreshRecord(bool CreateRecordSetOnly) {
    // Reason lists are opened first, so a following UpdateCols finds them open.
    m_impl->loader.openReasonLists(*m_impl->services(ErrorSource));
    if (!CreateRecordSetOnly) {
        UpdateCols();
    }
}

// Always 0; the requests are kept in the style settings instead.
std::int32_t EmpSch_Detail::CellStyleFetch() const { return 0; }
void EmpSch_Detail::setCellStyleFetch(std::int32_t TGColumnNumber) {
    // Before the first load the grid has no columns to check the number against: the request is
    // kept for the loads to come. A loaded grid refuses a number that is not one of its columns.
    if (TGColumnNumber < 0 || m_impl->gridWidget->dataSource()) {
        m_impl->gridWidget->column(TGColumnNumber).setFetchStyle(grid::fetchStyleEveryCell);
    }
    // Stored only once the grid call above has returned, so a number the grid refuses is not kept.
    m_impl->style.cellStyleFetchColumns.insert(TGColumnNumber);
}

bool EmpSch_Detail::RightToDeleteRow() const { return m_impl->mayDeleteRows; }
void EmpSch_Detail::setRightToDeleteRow(bool Rights) { m_impl->mayDeleteRows = Rights; }

bool EmpSch_Detail::RightToAddRow() const { return m_impl->mayAddRows; }
void EmpSch_Detail::setRightToAddRow(bool Rights) { m_impl->mayAddRows = Rights; }

std::int32_t EmpSch_Detail::Pid() const { return m_impl->person; }
void EmpSch_Detail::setPid(std::int32_t PatientID) { m_impl->person = PatientID; }

Variant EmpSch_Detail::CurrentDate() const { return m_impl->day; }
void EmpSch_Detail::setCurrentDate(const Variant& Currnet_Date) { m_impl->day = Currnet_Date; }

// Always empty; the setter ignores its value.
QString EmpSch_Detail::LoginName() const { return QString(); }
void EmpSch_Detail::setLoginName(const QString&) {}

void EmpSch_Detail::PrintTG(QString& DeviceName, QString& DriverName, QString& PortName) {
    // The Impl is the context the log reads the Sql, rows and printer settings through.
    output::PrintClockInOutLog(*m_impl, DeviceName, DriverName, PortName);
}

void EmpSch_Detail::ExportTimesheet(DateTime StartDate, DateTime EndDate,
                                    const QString& FileName) {
    // Goes through IGH(), which creates a helper when none is set.
    output::ExportTimesheet(IGH()->GIC(), StartDate, EndDate, FileName);
}

void EmpSch_Detail::InsertRecord(bool InsertBefore, std::int32_t TimID) {
    RecordInsertion(*m_impl).InsertRecord(InsertBefore, TimID);
}

void EmpSch_Detail::resizeEvent(QResizeEvent* event) {
    m_impl->gridWidget->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

// --- the context --------------------------------------------------------------------------------

void EmpSch_Detail::Impl::load(const QString& sql) {
    // The load comes first: if it fails, the Sql text and the column model stay as they were.
    loader.loadGrid(*services(ErrorSource), sql.toStdString());
    applyCellStyleFetch();
    sqlText = sql;
    // Created on the first load and reused afterwards, so a Cols object the host holds stays
    // current.
    if (!columnModel) {
        columnModel = std::make_shared<Cols>();
    }
    layout.describeGrid(*columnModel);
}

void EmpSch_Detail::Impl::fillRequested(const QString& field, Variant& output) const {
    // An unnamed field gives an empty string rather than leaving the output untouched.
    if (field.isEmpty()) {
        output = Variant("");
        return;
    }
    try {
        output = gridWidget->column(field).value();
    } catch (const Error&) {
        // No such column or no current row: the output keeps what it held.
    }
}

RequestedValues EmpSch_Detail::Impl::requestedValues() const {
    // Built fresh for each event from the current row.
    RequestedValues requested;
    fillRequested(requestedValueField, requested.value);
    fillRequested(requestedValueField2, requested.value2);
    return requested;
}

bool EmpSch_Detail::Impl::raiseBeforeEdit(std::int32_t col, RequestedValues& requested) {
    // Starts false: with no slot connected, or no slot that sets it, nothing is cancelled.
    bool cancel = false;
    Q_EMIT owner.BeforeEdit(col, requested.value, requested.value2, cancel);
    return cancel;
}

bool EmpSch_Detail::Impl::raiseBeforeChange(std::int32_t col, RequestedValues& requested,
                                            Variant& oldValue, Variant& newValue) {
    bool cancel = false;
    // oldValue and newValue go by reference, so a slot can change the value that is about to be
    // written.
    Q_EMIT owner.BeforeChange(col, requested.value, requested.value2, oldValue, newValue, cancel);
    return cancel;
}

void EmpSch_Detail::Impl::raiseAfterChange(std::int32_t col, RequestedValues& requested,
                                           Variant& newValue) {
    Q_EMIT owner.AfterChange(col, requested.value, requested.value2, newValue);
}

}  // namespace esd
