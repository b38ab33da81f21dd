/*
 * The demo's main window: an employee list and a date picker choose a person and day, and each
 * change loads that day into the EmpSch_Detail control (daySql, column descriptors,
 * RefreshRecord). It is the host form for the shared GlobalServices and supplies the control's
 * rights, requested-value fields and reason colours. It answers the control's signals:
 * BeforeChange is checked with DayRules and may be cancelled, AfterChange moves the hidden
 * clock-out date with a moved date, AddNewRecord inserts the pair in one transaction, and
 * AfterChangeMade reloads the day. Handler failures are caught by guardUserAction and told to the
 * user rather than thrown back into the control.
 */
#include "demo/DemoWindow.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include "control/EmpSch_Detail.h"
#include "platform/ui/Twips.h"
#include "demo/DayRules.h"
#include "demo/DaySql.h"
#include "demo/QtDates.h"
#include "demo/ReportMenu.h"
#include "host/GlobalServices.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Vb.h"

namespace esd::demo {

namespace {

// Each employee item keeps its PID under this role; loadDay, showDay and firstEmployee read it
// back.
constexpr int PidRole = Qt::UserRole;

// Descriptor widths in twips.
constexpr float DateWidth = 1500.0F;
constexpr float TimeWidth = 1500.0F;
constexpr float ReasonWidth = 2700.0F;
// Width given to TimID, PID and OutDate, the columns kept out of the user's view.
constexpr float Hidden = -1.0F;

}  // namespace

DemoWindow::DemoWindow(std::shared_ptr<GlobalServices> services, QWidget* parent)
    : QMainWindow(parent),
      m_services(std::move(services)),
      m_employees(new QListWidget),
      m_day(new QDateEdit),
      m_control(new EmpSch_Detail) {
    setWindowTitle(tr("Timecard Details"));
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(tr("Employees")));
    side->addWidget(m_employees, 1);
    side->addWidget(new QLabel(tr("Day")));
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    side->addWidget(m_day);

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->addLayout(side);
    layout->addWidget(m_control, 1);
    m_employees->setMaximumWidth(220);
    setCentralWidget(central);

    // The services get their host form, and the control gets the services, before any day can be
    // loaded, since loadDay and every handler below use them.
    m_services->SetHostForm(this);
    m_control->IGH()->setGIC(m_services);
    m_control->setRightToDeleteRow(true);
    m_control->setRightToAddRow(true);
    // The control reports a row's TimID as RequestedValue, which checkChange and moveClockOutDay
    // read, and its PID as the second requested value.
    m_control->setRequestedValueField(QStringLiteral("TimID"));
    m_control->setRequestedValueField2(QStringLiteral("PID"));
    registerReasonColours();
    // Colour pairs are registered per reason ID first; rows are then coloured by the value of
    // their Out Reason field.
    m_control->setRowStyleBaseOnCol(dayfield::OutReason);
    fillEmployees();

    // Signals are connected only after fillEmployees, so filling the list loads no day.
    connect(m_employees, &QListWidget::currentRowChanged, this, [this] { loadDay(); });
    connect(m_day, &QDateEdit::dateChanged, this, [this] { loadDay(); });
    connect(m_control, &EmpSch_Detail::AfterChangeMade, this, [this] { loadDay(); });
    connect(m_control, &EmpSch_Detail::BeforeChange, this, &DemoWindow::checkChange);
    connect(m_control, &EmpSch_Detail::AfterChange, this, &DemoWindow::moveClockOutDay);
    connect(m_control, &EmpSch_Detail::FetchMyXY, this, &DemoWindow::controlOffset);
    connect(m_control, &EmpSch_Detail::AddNewRecord, this, &DemoWindow::addRecord);
    addInsertActions();
    new ReportMenu(*this, *m_control, m_services, [this] { loadDay(); });
}

void DemoWindow::addInsertActions() {
    QMenu* records = menuBar()->addMenu(tr("&Records"));
    QAction* before = records->addAction(tr("Insert &Before"));
    before->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    // Both menu actions share insertAtCurrentRow and differ only in the before flag.
    connect(before, &QAction::triggered, this, [this] { insertAtCurrentRow(true); });
    QAction* after = records->addAction(tr("Insert &After"));
    after->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(after, &QAction::triggered, this, [this] { insertAtCurrentRow(false); });
}

void DemoWindow::insertAtCurrentRow(bool before) {
    // The record the user is on, read from the control's grid (its child widget).
    const grid::DataGrid* dayGrid = m_control->findChild<grid::DataGrid*>();
    // Nothing happens without the control's grid, without the add right, or when the grid has no
    // current row (a negative currentRow).
    if (dayGrid == nullptr || !m_control->RightToAddRow() || dayGrid->currentRow() < 0) {
        return;
    }
    ui::guardUserAction(this, [&] {
        // The current row's TimID, read from the hidden TimID column, tells InsertRecord which
        // record the new pair goes next to.
        const std::int32_t timId = vb::toLong(dayGrid->column(dayfield::TimID).value());
        m_control->InsertRecord(before, timId);
    });
}

// Only Pid, Dt, InTim, OutTim and OutReaIdx are used; the unnamed arguments are ignored, and the
// in reason is always written as 0.
void DemoWindow::addRecord(bool&, std::int32_t&, std::int32_t& Pid, DateTime& Dt,
                           DateTime& InTim, DateTime& OutTim, DateTime&,
                           std::int32_t& OutReaIdx) {
    // Runs inside the control's signal: a failure is told here and never thrown back into it.
    // The refusal is told after the transaction ended, so no lock is held while the user reads.
    QString refusal;
    ui::guardUserAction(this, [&] {
        data::Connection& connection = *m_services->Connection();
        // The check and the write form one transaction, so no other workstation's record can
        // slip in between them on SQLite, which locks the database for writing at its start.
        data::Transaction transaction(connection);
        // The check builds its span from Dt's date and the two times of day, the same parts the
        // INSERT stores.
        refusal = DayRules(connection).insertionRefusal(Pid, Dt, InTim, OutTim);
        if (refusal.isEmpty()) {
            const DateTime day = Dt.datePart();
            // Clock-in and clock-out share one day, so the stored pair never crosses midnight; an
            // out time before the in time was already refused.
            const Variant params[] = {Pid,       day, InTim.timePart(), day, OutTim.timePart(),
                                      OutReaIdx, m_services->OfficeLocationID()};
            connection.execute(
                "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
                "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) "
                "VALUES (?, ?, ?, ?, ?, 0, ?, -1, 0, ?)",
                params);
            // Only an accepted pair is committed; after a refusal the transaction ends without a
            // commit.
            transaction.commit();
        }
    });
    if (!refusal.isEmpty()) {
        refuse(refusal);
    }
}

// Every refusal is shown as an OK-only exclamation box under the window's title.
void DemoWindow::refuse(const QString& text) {
    ui::ModalSeam::current().messageBox(text, windowTitle(), ui::vbOKOnly, ui::vbExclamation);
}

void DemoWindow::showDay(std::int32_t pid, DateTime day) {
    // Both blockers stop currentRowChanged and dateChanged from each calling loadDay, so the day
    // loads once, explicitly, after both are set. A PID not in the list leaves the current
    // employee unchanged; with duplicate PIDs the last match becomes current.
    const QSignalBlocker listBlocker(m_employees);
    const QSignalBlocker dayBlocker(m_day);
    for (int row = 0; row < m_employees->count(); ++row) {
        if (m_employees->item(row)->data(PidRole).toInt() == pid) {
            m_employees->setCurrentRow(row);
        }
    }
    m_day->setDate(toQDate(day));
    loadDay();
}

std::int32_t DemoWindow::firstEmployee() const {
    // An empty list gives 0.
    return m_employees->count() > 0 ? m_employees->item(0)->data(PidRole).toInt() : 0;
}

DateTime DemoWindow::latestDayWithRecords(std::int32_t pid) const {
    const QDate today = QDate::currentDate();
    const Variant params[] = {pid, Variant(toDateTime(today)), m_services->OfficeLocationID()};
    auto latest = m_services->Connection()->openRecordset(
        "SELECT MAX(TimInDat) FROM TimTable WHERE TimPid = ? AND TimInDat < ? AND OffLocID = ?",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
        params);
    // MAX yields one row holding null when the person has no earlier record in this office; that
    // null, like an empty result, falls back to today.
    const Variant day = latest->eof() ? Variant(Variant::Null) : latest->value(0);
    latest->close();
    return day.isNull() ? toDateTime(today) : vb::toDate(day).datePart();
}

void DemoWindow::fillEmployees() {
    // Only persons with a nonzero pEmpFlg are listed, shown as "Last, First" in name order.
    auto persons = m_services->Connection()->openRecordset(
        "SELECT PID, pLasNam, pFirNam FROM PaTable WHERE pEmpFlg <> 0 ORDER BY pLasNam, pFirNam");
    for (; !persons->eof(); persons->moveNext()) {
        auto* item = new QListWidgetItem(QString::fromStdString(
            vb::toText(persons->value(1)) + ", " + vb::toText(persons->value(2))));
        item->setData(PidRole, vb::toLong(persons->value(0)));
        m_employees->addItem(item);
    }
    persons->close();
}

void DemoWindow::registerReasonColours() {
    // Reasons lacking either colour are skipped and keep no pair in the control.
    auto reasons = m_services->Connection()->openRecordset(
        "SELECT ReaID, ReaForCol, ReaBacCol FROM ReaTable WHERE ReaForCol IS NOT NULL AND "
        "ReaBacCol IS NOT NULL ORDER BY ReaID");
    for (; !reasons->eof(); reasons->moveNext()) {
        m_control->ReasonColorArray(vb::toInteger(reasons->value(0)),
                                    vb::toLong(reasons->value(1)), vb::toLong(reasons->value(2)));
    }
    reasons->close();
}

void DemoWindow::loadDay() {
    const QListWidgetItem* employee = m_employees->currentItem();
    // Without a current employee there is nothing to load.
    if (employee == nullptr) {
        return;
    }
    const std::int32_t pid = employee->data(PidRole).toInt();
    const DateTime day = toDateTime(m_day->date());
    // Reached from the user's choice of employee or day: a day that cannot be shown is told, and
    // the window goes on.
    ui::guardUserAction(this, [&] {
        m_control->setPid(pid);
        m_control->setCurrentDate(Variant(day));
        m_control->setSql(daySql(pid, day, m_services->OfficeLocationID()));
        describeColumns();
        m_control->RefreshRecord();
    });
}

void DemoWindow::describeColumns() {
    const auto cols = m_control->Columns();
    const auto describe = [&](std::int32_t field, ColTyp type, float width) {
        // Control columns are numbered from 1, while dayfield positions start at 0: OutReason (4),
        // for example, is ITEM(5).
        const auto col = cols->ITEM(field + 1);
        col->setColType(type);
        col->setWidth(width);
    };
    describe(dayfield::Date, ctDate, DateWidth);
    describe(dayfield::ClockIn, ctTime, TimeWidth);
    describe(dayfield::ClockOut, ctTime, TimeWidth);
    describe(dayfield::InReason, ctInReason, ReasonWidth);
    describe(dayfield::OutReason, ctOutReason, ReasonWidth);
    describe(dayfield::TimID, ctLong, Hidden);
    describe(dayfield::PID, ctLong, Hidden);
    describe(dayfield::OutDate, ctDate, Hidden);
}

void DemoWindow::checkChange(std::int32_t& Col, Variant& RequestedValue, Variant&, Variant&,
                             Variant& NewValue, bool& Cancel) {
    if (RequestedValue.isNull() || RequestedValue.isEmpty()) {
        return;  // no record to check against
    }
    const QString refusal = DayRules(*m_services->Connection())
                                .refusal(vb::toLong(RequestedValue), Col - 1, NewValue);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        Cancel = true;
    }
}

// A record moved to another day moves whole: its clock-out date goes along in the same row, and
// is written with the new date when the row is left (or dropped with it).
void DemoWindow::moveClockOutDay(std::int32_t& Col, Variant& RequestedValue, Variant&,
                                 Variant& NewValue) {
    // Only a date change of a known record to a real date moves the clock-out date.
    if (Col - 1 != dayfield::Date || RequestedValue.isNull() || RequestedValue.isEmpty() ||
        !vb::isDate(NewValue)) {
        return;
    }
    // Runs inside the control's signal: a failure is told here and never thrown back into it.
    ui::guardUserAction(this, [&] {
        const Variant outDay = DayRules(*m_services->Connection())
                                   .movedClockOutDay(vb::toLong(RequestedValue), vb::toDate(NewValue));
        // A null result, for an open or unknown record, leaves the OutDate cell as it was.
        if (!outDay.isNull()) {
            m_control->findChild<grid::DataGrid*>()->column(dayfield::OutDate).setValue(outDay);
        }
    });
}

// The control's top left corner in this window (the host form, owner of its pop-ups), in twips.
void DemoWindow::controlOffset(float& x, float& y) const {
    const QPoint corner = m_control->mapTo(this, QPoint(0, 0));
    x = twips::fromPixels(corner.x(), *this);
    // y is converted by hand: pixels times twips::PerInch over the window's vertical DPI, so one
    // inch of pixels gives PerInch twips.
    y = static_cast<float>(corner.y() * twips::PerInch / logicalDpiY());
}

}  // namespace esd::demo
