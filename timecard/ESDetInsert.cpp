/*
 * Builds and runs the window for entering a missed clock-in/clock-out pair with its clock-out
 * reason. The constructor lays out three read-only boxes with picture buttons, then sets a default
 * free window of 00:00 to 23:59 and reason 0; setLim1, setLim2 and setReaID refill the boxes and
 * the explanation. Keys typed into the boxes are caught by the event filter and turned into
 * openings of the time chooser or the reason window, and each real change marks the entry as
 * changed. OK runs the entry rules and accepts or asks; Cancel and the close box pass through
 * reject, which asks first once something changed.
 */
#include "timecard/ESDetInsert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "timecard/TimeChooser.h"
#include "host/GlobalServices.h"
#include "output/Win_Help.h"
#include "platform/data/ClosingRecordset.h"
#include "platform/data/Recordset.h"
#include "platform/grid/VirtualKeys.h"
#include "platform/ui/DroppedErrors.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Vb.h"
#include "reasons/ChooseReason.h"
#include "reasons/ReasonCatalogue.h"
#include "timecard/InsertEntryRules.h"

namespace esd {

namespace {

// The window's help topic.
constexpr std::int16_t HelpContext = 3032;
constexpr const char* MediumTime = "medium time";
// Line end used to build the messages; an answer of only this from insertrules::problems means the
// entry passed.
const QString LineEnd = QStringLiteral("\r\n");

QString mediumTime(DateTime value) {
    return QString::fromStdString(vb::format(Variant(value), MediumTime));
}

bool isValidTime(const QString& text) {
    return vb::isDate(Variant(text.toStdString()));
}

// A box's time as a chooser bound; a box without a valid time leaves that side open.
Variant boundOf(const QString& text) {
    return isValidTime(text) ? Variant(insertrules::timeOf(text)) : Variant();
}

// The pictures of the three small buttons: a clock face for the times, a list for the reason.
QIcon clockPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.drawLine(QPointF(8, 8), QPointF(8, 4));
    painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return QIcon(picture);
}

QIcon listPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1.5));
    for (const int y : {4, 8, 12}) {
        painter.drawPoint(QPointF(2.5, y));
        painter.drawLine(QPointF(5, y), QPointF(14, y));
    }
    return QIcon(picture);
}

}  // namespace

ESDetInsert::ESDetInsert(GlobalServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    // The parts must exist before the setters below write into the boxes and the explanation
    // label.
    buildWindow();
    // Until the caller sets its own limits, the free window is the whole day, 00:00 to 23:59.
    setLim1(DateTime::fromTime(0, 0, 0));
    setLim2(DateTime::fromTime(23, 59, 0));
    // Reason 0 fills the reason box through a catalogue lookup, so the services are already used
    // here.
    setReaID(0);
    Win_Help::SetHelpContext(*this, HelpContext);
    Win_Help::EnsureHelpFile();
}

void ESDetInsert::buildWindow() {
    setWindowTitle(QStringLiteral("Insert a New Clock In/ Out Record"));
    const QString captions[] = {QStringLiteral("Clock In Time : "),
                                QStringLiteral("Clock Out Time : "),
                                QStringLiteral("Clock Out Reason : ")};
    // Placeholders only: the constructor's setLim1, setLim2 and setReaID overwrite all three.
    const QString designTexts[] = {QStringLiteral("12:00 am"), QStringLiteral("12:00 am"),
                                   QStringLiteral("End of Day")};
    const QString buttonTips[] = {QStringLiteral("Choose the clock-in time"),
                                  QStringLiteral("Choose the clock-out time"),
                                  QStringLiteral("Choose the clock-out reason")};
    auto* boxes = new QGridLayout;
    for (int index = 0; index < 3; ++index) {
        m_lbl[index] = new QLabel(captions[index]);
        m_txt[index] = new QLineEdit(designTexts[index]);
        // A read-only box takes no typing; the event filter installed next sees its key presses
        // first and turns them into the chooser or the reason window.
        m_txt[index]->setReadOnly(true);
        m_txt[index]->installEventFilter(this);
        m_lbl[index]->setBuddy(m_txt[index]);
        // The caption without its trailing colon, as a screen reader should say it.
        m_txt[index]->setAccessibleName(captions[index].section(QLatin1Char(':'), 0, 0).trimmed());
        m_cmds[index] = new QToolButton;
        m_cmds[index]->setIcon(index == Reason ? listPicture() : clockPicture());
        m_cmds[index]->setToolTip(buttonTips[index]);
        m_cmds[index]->setAccessibleName(buttonTips[index]);
        connect(m_cmds[index], &QToolButton::clicked, this, [this, index] { cmdsClick(index); });
        boxes->addWidget(m_lbl[index], index, 0);
        boxes->addWidget(m_txt[index], index, 1);
        boxes->addWidget(m_cmds[index], index, 2);
    }
    m_txt[Reason]->setMinimumWidth(220);

    m_lblExplain = new QLabel(QStringLiteral("New Record is Limited from 10:00 am to 02:00 pm"));
    m_lblExplain->setWordWrap(true);

    const QString buttonCaptions[] = {QStringLiteral("&OK"), QStringLiteral("&Cancel"),
                                      QStringLiteral("&Help")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int index = 0; index < 3; ++index) {
        m_cmd[index] = new QPushButton(buttonCaptions[index]);
        // With auto-default off on every button and OK made the default, Enter in the window
        // triggers OK whichever button has focus.
        m_cmd[index]->setAutoDefault(false);
        buttons->addWidget(m_cmd[index]);
    }
    m_cmd[0]->setDefault(true);
    connect(m_cmd[0], &QPushButton::clicked, this, &ESDetInsert::confirm);
    connect(m_cmd[1], &QPushButton::clicked, this, &ESDetInsert::reject);
    connect(m_cmd[2], &QPushButton::clicked, this, [this] {
        // Help runs inside the user-action guard, so a failure to open help is shown instead of
        // leaving the click handler.
        ui::guardUserAction(this, [this] {
            QWidget* window = this;
            Win_Help::ShowHelp(window);
        });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(m_lblExplain);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ESDetInsert::setLim1(DateTime time) {
    m_lim1 = time;
    rewriteExplanation();
    m_txt[ClockIn]->setText(mediumTime(time));
}

void ESDetInsert::setLim2(DateTime time) {
    m_lim2 = time;
    rewriteExplanation();
    m_txt[ClockOut]->setText(mediumTime(time));
}

void ESDetInsert::setReaID(std::int32_t reaId) {
    m_reaId = reaId;
    m_txt[Reason]->setText(ReasonDescription(reaId));
}

QString ESDetInsert::ReasonDescription(std::int32_t reaId) const {
    // A reason that cannot be read shows as no reason: the OK check still asks for one.
    QString description;
    // An Error from opening or reading the reason is dropped here and leaves description empty.
    ui::droppingErrors<Error>("reading a reason's description", [&] {
        data::ClosingRecordset reason(ReasonCatalogue(m_services).openReason(reaId));
        if (reason->recordCount() > 0) {
            description = QString::fromStdString(vb::toText(reason->value("ReaDes")));
        }
    });
    return description;
}

void ESDetInsert::rewriteExplanation() {
    m_lblExplain->setText(QStringLiteral("New record is limited from ") + mediumTime(m_lim1) +
                          QStringLiteral(" to ") + mediumTime(m_lim2));
}

void ESDetInsert::EditTimeBox(int index, std::int32_t key) {
    QLineEdit& box = *m_txt[index];
    QString text = box.text();
    // The chooser opens beside the box's top right corner, in screen twips.
    const QPoint corner = box.mapToGlobal(QPoint(box.width(), 0));
    // Twips are 1440 per inch: at 96 dots per inch a corner 100 pixels from the screen's left edge
    // is 100 × 1440 / 96 = 1500 twips.
    const double x = corner.x() * 1440.0 / box.logicalDpiX();
    const double y = corner.y() * 1440.0 / box.logicalDpiY();

    TimePickerLimits limits;
    limits.on = true;
    limits.lowest = Variant(m_lim1);
    limits.highest = Variant(m_lim2);
    // The clock-in may not pass the clock-out box, nor the clock-out the clock-in box; the other
    // side keeps the free window's limit. A box without a valid time yields an Empty bound, which
    // leaves that side open.
    if (index == ClockIn) {
        limits.highest = boundOf(m_txt[ClockOut]->text());
    } else {
        limits.lowest = boundOf(m_txt[ClockIn]->text());
    }
    limits.finalFlag = true;
    // Only when ShowTimePicker answers true is the box rewritten and the entry marked as changed,
    // which later makes Cancel ask.
    if (ShowTimePicker(text, m_lbl[index]->text(), x, y, QString(), key, limits)) {
        // A valid time is shown again in the medium form; other text is kept as the chooser left
        // it.
        box.setText(isValidTime(text) ? mediumTime(insertrules::timeOf(text)) : text);
        m_changed = true;
    }
}

void ESDetInsert::chooseReason() {
    const std::string user = m_services.LoginUser();
    // Users with the all-reasons right may pick from every reason type; everyone else only from
    // the restricted clock-out list.
    const std::string reaTypes(m_services.AllReasonsRight(user) != 0
                                   ? reasontype::All
                                   : reasontype::RestrictedClockOutList);
    QString description = QStringLiteral("Select a Out Reason");
    const std::int32_t id = ChooseReason(QString::fromStdString(reaTypes), description, QString(),
                                         false, QString(), false);
    // Picking the reason already shown leaves the entry unmarked, so Cancel will not ask because
    // of it.
    if (id != m_reaId) {
        m_changed = true;
        setReaID(id);
    }
}

void ESDetInsert::cmdsClick(int index) {
    ui::guardUserAction(this, [this, index] {
        if (index == Reason) {
            chooseReason();
        } else {
            EditTimeBox(index, 0);
        }
    });
    // Focus returns to the box afterwards, also after a failure the guard has shown.
    m_txt[index]->setFocus(Qt::OtherFocusReason);
}

bool ESDetInsert::boxKeyDown(int index, int keyCode, int shift) {
    if (index == Reason) {
        // The reason box opens its window for codes 32 to 90 (space, navigation keys, Insert,
        // Delete, digits and letters) with no modifier or with Shift alone; any other key is
        // handed back.
        if (keyCode < 32 || keyCode > 90 || (shift != 0 && shift != 1)) {
            return false;
        }
        cmdsClick(Reason);
        return true;
    }
    std::int32_t initialKey = 0;
    // Main-keyboard digits pass their own code; a keypad digit becomes the matching main-keyboard
    // code, so keypad 7 opens the chooser as if 7 had been typed; Delete opens it with no first
    // digit.
    if (keyCode >= grid::vbKey0 && keyCode <= grid::vbKey0 + 9) {
        initialKey = keyCode;
    } else if (keyCode >= grid::vbKeyNumpad0 && keyCode <= grid::vbKeyNumpad0 + 9) {
        initialKey = keyCode - grid::vbKeyNumpad0 + grid::vbKey0;
    } else if (keyCode != grid::vbKeyDelete) {
        // Any other key is not used up and goes on to the read-only box.
        return false;
    }
    ui::guardUserAction(this, [this, index, initialKey] { EditTimeBox(index, initialKey); });
    return true;
}

bool ESDetInsert::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int index = 0; index < 3; ++index) {
            if (watched == m_txt[index]) {
                const auto* key = static_cast<QKeyEvent*>(event);
                // Returning true stops the key press here; false lets the box receive it.
                return boxKeyDown(index, grid::virtualKeyCode(key->key(), key->modifiers()),
                                  grid::shiftMask(key->modifiers()));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ESDetInsert::confirm() {
    const QString msg = insertrules::problems(m_txt[ClockIn]->text(), m_txt[ClockOut]->text(),
                                              m_reaId, m_lim1, m_lim2);
    // An answer of nothing but a line end means the rules found no problem.
    if (msg == LineEnd) {
        m_okTag = QStringLiteral("OK");
        QDialog::accept();
        return;
    }
    const int answer = ui::ModalSeam::current().messageBox(
        QStringLiteral("Incorrect data. Program cannot add a new Clock In/ Out record due to the "
                       "following reason:") +
            LineEnd + msg + LineEnd + QStringLiteral("Do you wish to change your data?") + LineEnd +
            LineEnd +
            QStringLiteral("Click [Yes] to change your data. Click [No] to exit without saving."),
        windowTitle(), ui::vbYesNo, ui::vbQuestion);
    // No closes through QDialog::reject directly, skipping the cancel question; Yes returns and
    // leaves the window open for corrections.
    if (answer == ui::vbNo) {
        QDialog::reject();
    }
}

bool ESDetInsert::ConfirmCancel() {
    if (!m_changed) {
        return true;
    }
    return ui::ModalSeam::current().messageBox(
               QStringLiteral("Are you sure you want to cancel this operation?"), windowTitle(),
               ui::vbYesNo, ui::vbQuestion, ui::vbDefaultButton2) == ui::vbYes;
}

void ESDetInsert::reject() {
    if (!ConfirmCancel()) {
        return;
    }
    m_okTag.clear();
    QDialog::reject();
}

}  // namespace esd
