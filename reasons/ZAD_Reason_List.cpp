#include "reasons/ZAD_Reason_List.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

#include "output/HelpWindow.h"
#include "output/Win_Help.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Vb.h"
#include "reasons/ReasonDrag.h"
#include "reasons/ReasonListBox.h"

namespace esd {

namespace {

constexpr std::int16_t ChooserScreen = 5;
constexpr int TabStripHeightPixels = 287;

// The arrangement inside the chooser panel, in twips.
constexpr float PicWidth = 5145, PicHeight = 4995;
constexpr float ButtonTop = 120, ButtonWidth = 795, ButtonHeight = 405;
constexpr float CancelLeft = 3330, OkLeft = 4140;
constexpr float PromptLeft = 210, PromptTop = 120, PromptWidth = 3045, PromptHeight = 435;
constexpr float StripLeft = 120, StripTop = 645, StripWidth = PicWidth - 2 * StripLeft;

const QString Click = QStringLiteral("CLICK");
const QString Ok = QStringLiteral("OK");
const QString Cancel = QStringLiteral("CANCEL");

constexpr std::int16_t StandingTabs[] = {reasontype::EndOfDay, reasontype::ClockOut,
                                         reasontype::Vacation, reasontype::Sick,
                                         reasontype::Personal, reasontype::Business};

// The window takes no input and shows the busy pointer for as long as it reads; both come back
// before a failure of the read is told, so the message is answered in a usable window.
class ReadingPause {
public:
    explicit ReadingPause(QWidget& window) : m_window(window) {
        m_window.setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ReadingPause() {
        QApplication::restoreOverrideCursor();
        m_window.setEnabled(true);
    }
    ReadingPause(const ReadingPause&) = delete;
    ReadingPause& operator=(const ReadingPause&) = delete;

private:
    QWidget& m_window;
};

}  // namespace

ZAD_Reason_List::ZAD_Reason_List(GlobalServices& services, QWidget* parent)
    : QDialog(parent), m_catalogue(services) {
    buildControls();
    for (const std::int16_t code : StandingTabs) {
        addTab(QString::number(code));
    }
    Win_Help::SetHelpContext(*this, HelpContext);
}

ZAD_Reason_List::~ZAD_Reason_List() = default;

void ZAD_Reason_List::buildControls() {
    const auto px = [this](float twips) { return twips::toPixels(twips, *this); };
    m_pic = new QWidget(this);
    m_pic->setObjectName(QStringLiteral("Pic5"));
    m_pic->resize(px(PicWidth), px(PicHeight));
    m_prompt = new QLabel(m_pic);
    m_prompt->setObjectName(QStringLiteral("SelReaLbl"));
    m_prompt->setWordWrap(true);
    m_prompt->setGeometry(px(PromptLeft), px(PromptTop), px(PromptWidth), px(PromptHeight));
    m_prompt->hide();  // until there is a prompt: an empty text is nothing to read out
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), m_pic);
    m_cancel->setObjectName(QStringLiteral("SelReacmd1"));
    m_cancel->setGeometry(px(CancelLeft), px(ButtonTop), px(ButtonWidth), px(ButtonHeight));
    m_ok = new QPushButton(QStringLiteral("&OK"), m_pic);
    m_ok->setObjectName(QStringLiteral("SelReacmd0"));
    m_ok->setGeometry(px(OkLeft), px(ButtonTop), px(ButtonWidth), px(ButtonHeight));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);

    m_tabStrip = new QFrame(m_pic);
    m_tabStrip->setObjectName(QStringLiteral("SelReaTS"));
    m_tabStrip->move(px(StripLeft), px(StripTop));
    m_tabStrip->resize(px(StripWidth), m_tabStrip->height());
    m_tabs = new QTabBar(m_tabStrip);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_list = new ReasonListBox(m_pic);
    m_list->setObjectName(QStringLiteral("SelReaLst"));
    m_dragLabel = new QLabel(m_pic);
    m_dragLabel->setObjectName(QStringLiteral("SelReaDraLbl"));
    m_dragLabel->hide();
    m_drag = new ReasonDrag(*m_list, *m_dragLabel);
    m_tabs->setAccessibleName(QStringLiteral("Reason category"));
    m_list->setAccessibleName(QStringLiteral("Reasons"));
    // The keyboard walks the window as the eye reads the choice: category, reason, then the
    // buttons (whose places follow the classic layout, Cancel left of OK).
    setTabOrder(m_tabs, m_list);
    setTabOrder(m_list, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, [this] { endWith(Ok); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { endWith(Cancel); });
    connect(m_list, &QListWidget::itemDoubleClicked, m_ok, &QPushButton::click);
    connect(m_tabs, &QTabBar::currentChanged, this, &ZAD_Reason_List::tabClicked);
    // A click on the tab already selected changes nothing, but is still a click on the strip.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == m_tabs->currentIndex()) {
            tabClicked();
        }
    });
    connect(m_drag, &ReasonDrag::entryMoved, this, &ZAD_Reason_List::saveMovedOrder);
}

void ZAD_Reason_List::setScreenType(std::int16_t screenType) {
    m_screenType = screenType;
    if (screenType == ChooserScreen) {
        layOutChooser();
    }
}

void ZAD_Reason_List::layOutChooser() {
    m_okTag = Click;
    m_pic->move(0, 0);
    widenForTabs();
    m_pic->show();
    setFixedSize(m_pic->size());
    // Centred in whole twips, the halves rounded down, as the window's own units place it.
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const auto wholeTwips = [this](int pixels) {
            return std::lround(twips::fromPixels(pixels, *this));
        };
        const long left = (wholeTwips(area.width()) - wholeTwips(frameGeometry().width())) / 2;
        const long top = (wholeTwips(area.height()) - wholeTwips(frameGeometry().height())) / 2;
        move(area.x() + twips::toPixels(float(left), *this),
             area.y() + twips::toPixels(float(top), *this));
    }
    fillSelectedTab();
    m_list->setFocus();
    setWindowTitle(QStringLiteral("Please Select a Reason"));
}

void ZAD_Reason_List::widenForTabs() {
    const int missing = m_tabs->sizeHint().width() - m_tabStrip->width();
    if (missing <= 0) {
        return;
    }
    m_pic->resize(m_pic->width() + missing, m_pic->height());
    m_tabStrip->resize(m_tabStrip->width() + missing, m_tabStrip->height());
    m_tabs->resize(m_tabStrip->width(), m_tabs->height());
    // The buttons keep their distance from the right edge, the prompt gets the room between.
    m_ok->move(m_ok->x() + missing, m_ok->y());
    m_cancel->move(m_cancel->x() + missing, m_cancel->y());
    m_prompt->resize(m_prompt->width() + missing, m_prompt->height());
}

void ZAD_Reason_List::fillSelectedTab() {
    const int selected = m_tabs->currentIndex();
    if (selected < 0 || tabTag(selected) == m_loadedTypeTag) {
        return;
    }
    m_catalogue.fillReasonList(vb::toLong(Variant(tabTag(selected).toStdString())), *m_list);
    m_loadedTypeTag = tabTag(selected);
    m_storedOrder = m_list->itemDataInOrder();

    m_tabStrip->resize(m_tabStrip->width(), TabStripHeightPixels);
    m_tabs->resize(m_tabStrip->width(), m_tabs->sizeHint().height());
    m_list->setEnabled(true);
    m_ok->setEnabled(true);
    const QRect client(m_tabStrip->x(), m_tabStrip->y() + m_tabs->height(), m_tabStrip->width(),
                       m_tabStrip->height() - m_tabs->height());
    m_list->setGeometry(client);
}

void ZAD_Reason_List::tabClicked() {
    if (m_screenType != ChooserScreen) {
        return;  // tabs being set up before the window is laid out
    }
    const bool filled = ui::guardUserAction(this, [this] {
        const ReadingPause reading(*this);
        fillSelectedTab();
    });
    if (filled) {
        m_list->setFocus();
    }
}

bool ZAD_Reason_List::DragArmed() const {
    return m_drag->DragArmed();
}
float ZAD_Reason_List::DragStartX() const {
    return m_drag->DragStartX();
}
float ZAD_Reason_List::DragStartY() const {
    return m_drag->DragStartY();
}

void ZAD_Reason_List::removeAllTabs() {
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0) {
        m_tabs->removeTab(0);
    }
}

void ZAD_Reason_List::addTab(const QString& code) {
    const QSignalBlocker quiet(m_tabs);
    const std::int32_t number = vb::toLong(Variant(code.toStdString()));
    // A code without a caption of its own shows as its number.
    const QString caption = QString::fromStdString(reasontype::caption(number));
    const int index = m_tabs->addTab(caption.isEmpty() ? code.trimmed() : caption);
    m_tabs->setTabData(index, code);
    m_tabs->setTabToolTip(index, caption.isEmpty()
                                     ? QStringLiteral("Reason Category = ") + code.trimmed()
                                     : QString::fromStdString(reasontype::toolTip(number)));
}

int ZAD_Reason_List::tabCount() const {
    return m_tabs->count();
}

QString ZAD_Reason_List::tabTag(int index) const {
    return m_tabs->tabData(index).toString();
}

void ZAD_Reason_List::selectTab(int index) {
    m_tabs->setCurrentIndex(index);
}

int ZAD_Reason_List::selectedTab() const {
    return m_tabs->currentIndex();
}

void ZAD_Reason_List::setCancelVisible(bool visible) {
    m_cancel->setVisible(visible);
}

void ZAD_Reason_List::setPrompt(const QString& prompt) {
    m_prompt->setText(prompt);
    m_prompt->setVisible(!prompt.isEmpty());
    m_list->setAccessibleDescription(prompt);
}

void ZAD_Reason_List::endWith(const QString& tag) {
    m_okTag = tag;
    done(tag == Ok ? QDialog::Accepted : QDialog::Rejected);
}

void ZAD_Reason_List::endWithoutReason() {
    m_list->clearSelectedEntry();
    done(QDialog::Rejected);
}

void ZAD_Reason_List::reject() {
    endWithoutReason();
}

void ZAD_Reason_List::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc is the Cancel button's key; with the button hidden it does nothing.
        if (m_cancel->isVisible()) {
            m_cancel->click();
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        showHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ZAD_Reason_List::closeEvent(QCloseEvent* event) {
    endWithoutReason();
    event->accept();
}

void ZAD_Reason_List::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        endsOnActivationOf(QApplication::activeWindow())) {
        done(QDialog::Rejected);
    }
}

// Only another window of this application ends the window: not another application (no active
// window), not a message box or the help the window itself opened, not a window of its own.
bool ZAD_Reason_List::endsOnActivationOf(QWidget* active) const {
    if (active == nullptr || active == this || isAncestorOf(active)) {
        return false;
    }
    return qobject_cast<QMessageBox*>(active) == nullptr &&
           qobject_cast<output::HelpWindow*>(active) == nullptr;
}

void ZAD_Reason_List::saveMovedOrder() {
    ui::guardUserAction(this, [this] {
        try {
            m_catalogue.saveDisplayOrder(m_list->itemDataInOrder());
        } catch (...) {
            // The list goes back to what is stored before the user reads why.
            m_list->restoreOrder(m_storedOrder);
            throw;
        }
        m_storedOrder = m_list->itemDataInOrder();
    });
}

void ZAD_Reason_List::showHelp() {
    ui::guardUserAction(this, [this] {
        QWidget* hwnd = this;
        Win_Help::ShowHelp(hwnd);
    });
}

}  // namespace esd
