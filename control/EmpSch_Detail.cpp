#include "control/EmpSch_Detail.h"

#include <QMenu>
#include <QResizeEvent>

#include "control/ColumnLayout.h"
#include "control/PopupTimeEditor.h"
#include "control/RowDeletion.h"
#include "control/RecordLoader.h"
#include "control/RowStyler.h"
#include "control/StyleSettings.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Error.h"
#include "timecard/ContextMenu.h"
#include "timecard/GridEditing.h"
#include "timecard/RecordInsertion.h"

namespace esd {

namespace {
constexpr const char* ErrorSource = "EmpSch_Detail";
constexpr std::int32_t ObjectDoesNotSupportThisAction = 445;
}  // namespace

struct EmpSch_Detail::Impl {
    explicit Impl(EmpSch_Detail& owner)
        : grid(new grid::DataGrid(&owner)),
          menu(new QMenu(&owner)),
          styler(*grid, style),
          loader(*grid, styler),
          layout(*grid),
          timeEditor(owner) {}

    grid::DataGrid* grid;  // owned by the control as its child widget
    QMenu* menu;           // likewise
    StyleSettings style;
    RowStyler styler;
    RecordLoader loader;
    ColumnLayout layout;
    PopupTimeEditor timeEditor;
    // Made once the control is complete, and gone before the grid: no handler runs while the
    // control is being torn down.
    std::unique_ptr<GridEditing> editing;
    std::unique_ptr<ContextMenu> contextMenu;

    std::shared_ptr<Cols> columns;
    std::shared_ptr<Col> column;
    std::shared_ptr<IGlobalHelper> igh;
    QString sql;
    QString requestedValueField;
    QString requestedValueField2;
    bool popupEditActive = false;
    bool rightToDeleteRow = false;
    bool rightToAddRow = false;
    std::int32_t pid = 0;
    Variant currentDate = Variant::Null;

    // A fresh load lays the grid's columns out anew; the cells the host asked styles for are
    // asked for again, in the columns this load has.
    void applyCellStyleFetch() {
        for (const std::int32_t column : style.cellStyleFetchColumns) {
            if (column < grid->columnCount()) {
                grid->column(column).setFetchStyle(grid::fetchStyleEveryCell);
            }
        }
    }
};

EmpSch_Detail::EmpSch_Detail(QWidget* parent)
    : QWidget(parent), m_impl(std::make_unique<Impl>(*this)) {
    m_impl->grid->setFetchRowStyle(false);
    m_impl->grid->setStyleCallbacks(&m_impl->styler);
    m_impl->grid->setGeometry(rect());
    m_impl->editing = std::make_unique<GridEditing>(*this, m_impl->timeEditor);
    m_impl->contextMenu = std::make_unique<ContextMenu>(*this);
}

EmpSch_Detail::~EmpSch_Detail() {
    // The one place where release failures are dropped: a host releasing the control must never
    // see an error from it.
    try {
        m_impl->grid->setStyleCallbacks(nullptr);
        m_impl->styler.releaseStyleRecordset();
        m_impl->columns.reset();
        m_impl->column.reset();
        m_impl->igh.reset();
    } catch (...) {
        // Ignored on purpose, see above.
    }
}

std::shared_ptr<Cols> EmpSch_Detail::Columns() const { return m_impl->columns; }
void EmpSch_Detail::setColumns(std::shared_ptr<Cols> columns) {
    m_impl->columns = std::move(columns);
}

std::shared_ptr<Col> EmpSch_Detail::Column() const { return m_impl->column; }
void EmpSch_Detail::setColumn(std::shared_ptr<Col> column) { m_impl->column = std::move(column); }

std::shared_ptr<IGlobalHelper> EmpSch_Detail::IGH() {
    if (!m_impl->igh) {
        m_impl->igh = std::make_shared<IGlobalHelper>();
    }
    return m_impl->igh;
}

void EmpSch_Detail::setIGH(std::shared_ptr<IGlobalHelper> helper) {
    m_impl->igh = std::move(helper);
}

void EmpSch_Detail::setLocationID(std::int32_t) {}

bool EmpSch_Detail::Editing() const {
    return m_impl->grid->dataChanged() || m_impl->popupEditActive;
}

QString EmpSch_Detail::Sql() const { return m_impl->sql; }

void EmpSch_Detail::setSql(const QString& SqlString) {
    m_impl->loader.loadGrid(services(), SqlString.toStdString());
    m_impl->applyCellStyleFetch();
    m_impl->sql = SqlString;
    if (!m_impl->columns) {
        m_impl->columns = std::make_shared<Cols>();
    }
    m_impl->layout.describeGrid(*m_impl->columns);
}

void EmpSch_Detail::UpdateCols() {
    m_impl->layout.apply(m_impl->columns.get(), [this](bool inReason) {
        const auto& opened = inReason ? m_impl->loader.InReasonRecordset()
                                      : m_impl->loader.ReasonTypeRecordset();
        if (!opened) {
            RefreshRecord(false);
        }
        return inReason ? m_impl->loader.InReasonRecordset()
                        : m_impl->loader.ReasonTypeRecordset();
    });
    m_impl->popupEditActive = false;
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
    m_impl->grid->setFetchRowStyle(TGColumnNumber >= 0);
}

void EmpSch_Detail::ReasonColorArray(std::int16_t Index, std::int32_t ForeClr,
                                     std::int32_t BackClr) {
    m_impl->style.colors.set(Index, ForeClr, BackClr);
}

void EmpSch_Detail::RefreshRecord(bool CreateRecordSetOnly) {
    m_impl->loader.openReasonLists(services());
    if (!CreateRecordSetOnly) {
        UpdateCols();
    }
}

std::int32_t EmpSch_Detail::CellStyleFetch() const { return 0; }
void EmpSch_Detail::setCellStyleFetch(std::int32_t TGColumnNumber) {
    // Before the first load the grid has no columns to check the number against: the request is
    // kept for the loads to come. A loaded grid refuses a number that is not one of its columns.
    if (TGColumnNumber < 0 || m_impl->grid->dataSource()) {
        m_impl->grid->column(TGColumnNumber).setFetchStyle(grid::fetchStyleEveryCell);
    }
    m_impl->style.cellStyleFetchColumns.insert(TGColumnNumber);
}

bool EmpSch_Detail::RightToDeleteRow() const { return m_impl->rightToDeleteRow; }
void EmpSch_Detail::setRightToDeleteRow(bool Rights) { m_impl->rightToDeleteRow = Rights; }

bool EmpSch_Detail::RightToAddRow() const { return m_impl->rightToAddRow; }
void EmpSch_Detail::setRightToAddRow(bool Rights) { m_impl->rightToAddRow = Rights; }

std::int32_t EmpSch_Detail::Pid() const { return m_impl->pid; }
void EmpSch_Detail::setPid(std::int32_t PatientID) { m_impl->pid = PatientID; }

Variant EmpSch_Detail::CurrentDate() const { return m_impl->currentDate; }
void EmpSch_Detail::setCurrentDate(const Variant& Currnet_Date) {
    m_impl->currentDate = Currnet_Date;
}

QString EmpSch_Detail::LoginName() const { return QString(); }
void EmpSch_Detail::setLoginName(const QString&) {}

void EmpSch_Detail::PrintTG(const QString&, const QString&, const QString&) {
    throw Error(ObjectDoesNotSupportThisAction, ErrorSource,
                "Object doesn't support this action");
}

void EmpSch_Detail::CurrentRequestedValues(Variant& RequestedValue,
                                           Variant& RequestedValue2) const {
    const auto fill = [this](const QString& field, Variant& output) {
        if (field.isEmpty()) {
            output = Variant("");
            return;
        }
        try {
            output = m_impl->grid->column(field).value();
        } catch (const Error&) {
            // No such column or no current row: the output keeps what it held.
        }
    };
    fill(m_impl->requestedValueField, RequestedValue);
    fill(m_impl->requestedValueField2, RequestedValue2);
}

void EmpSch_Detail::DeleteSelectedRows() { RowDeletion(*this).DeleteSelectedRows(); }

void EmpSch_Detail::InsertRecord(bool InsertBefore, std::int32_t TimID) {
    RecordInsertion(*this).InsertRecord(InsertBefore, TimID);
}

grid::DataGrid& EmpSch_Detail::IO_TDBG() const { return *m_impl->grid; }
QMenu& EmpSch_Detail::MnuRightClick() const { return *m_impl->menu; }

std::shared_ptr<data::Recordset> EmpSch_Detail::GridRecordset() const {
    return m_impl->loader.GridRecordset();
}
std::shared_ptr<data::Recordset> EmpSch_Detail::StyleRecordset() const {
    return m_impl->styler.StyleRecordset();
}
std::shared_ptr<data::Recordset> EmpSch_Detail::InReasonRecordset() const {
    return m_impl->loader.InReasonRecordset();
}
std::shared_ptr<data::Recordset> EmpSch_Detail::ReasonTypeRecordset() const {
    return m_impl->loader.ReasonTypeRecordset();
}

bool EmpSch_Detail::PopupEditActive() const { return m_impl->popupEditActive; }
void EmpSch_Detail::setPopupEditActive(bool active) { m_impl->popupEditActive = active; }

std::int16_t EmpSch_Detail::ReasonColorMax() const { return m_impl->style.colors.max(); }
std::int32_t EmpSch_Detail::ReasonForeColor(std::int32_t index) const {
    return m_impl->style.colors.foreColor(index);
}
std::int32_t EmpSch_Detail::ReasonBackColor(std::int32_t index) const {
    return m_impl->style.colors.backColor(index);
}

void EmpSch_Detail::resizeEvent(QResizeEvent* event) {
    m_impl->grid->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

GlobalServices& EmpSch_Detail::services() {
    const std::shared_ptr<GlobalServices> gic = IGH()->GIC();
    if (!gic) {
        throw standardError(errc::ObjectVariableNotSet, ErrorSource);
    }
    return *gic;
}

}  // namespace esd
