/*
 * Implements Qt Designer's custom-widget interface for EmpSch_Detail. Fixed strings give the
 * class, its group, tooltip, help text and header. createWidget makes a bare control, and domXml
 * gives a dropped control its object name and 480×240 geometry. The icon is drawn in code at two
 * sizes and two pixel ratios instead of being loaded from a file.
 */
#include "EmpSch_DetailPlugin.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "control/EmpSch_Detail.h"

namespace esd::designer {

namespace {

// The widget box's picture of the control: a grid with a header row and a highlighted row,
// drawn here so that it follows the screen's pixel ratio.
QPixmap gridPicture(int size, qreal pixelRatio) {
    // The pixmap is allocated in device pixels and then tagged with the ratio, so painting uses
    // logical coordinates. For example, size 32 at ratio 2 is a 64×64 pixmap painted as 32×32.
    QPixmap picture(QSize(size, size) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int rows = 4;
    // The header and four body rows share the height: size 22 gives a rowHeight of 4 and a frame
    // height of 4×5−1 = 19. Integer division leaves the remainder of the square transparent.
    const int rowHeight = size / (rows + 1);
    const QRect frame(1, 1, size - 2, rowHeight * (rows + 1) - 1);
    painter.fillRect(frame, Qt::white);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), rowHeight), QColor(70, 110, 170));
    // The highlight falls on the second body row, two row heights below the top.
    painter.fillRect(QRect(frame.left(), frame.top() + 2 * rowHeight, frame.width(), rowHeight),
                     QColor(255, 230, 150));
    painter.setPen(QColor(90, 90, 90));
    for (int row = 1; row <= rows; ++row) {
        painter.drawLine(frame.left(), frame.top() + row * rowHeight, frame.right(),
                         frame.top() + row * rowHeight);
    }
    // Two lines split the frame into thirds: at size 22 the width is 20, so x = 1+6 = 7 and 1+13 =
    // 14.
    for (int column = 1; column < 3; ++column) {
        const int x = frame.left() + column * frame.width() / 3;
        painter.drawLine(x, frame.top(), x, frame.bottom());
    }
    // The outline is drawn last, over the fills and row lines.
    painter.drawRect(frame);
    return picture;
}

}  // namespace

EmpSch_DetailPlugin::EmpSch_DetailPlugin(QObject* parent) : QObject(parent) {}

// This must equal the class attribute in domXml, namespace included.
QString EmpSch_DetailPlugin::name() const { return QStringLiteral("esd::EmpSch_Detail"); }

QString EmpSch_DetailPlugin::group() const { return QStringLiteral("EmpScheduleDetails"); }

QString EmpSch_DetailPlugin::toolTip() const {
    return QStringLiteral("Timecard details: one employee's clock-in and clock-out records of a day");
}

QString EmpSch_DetailPlugin::whatsThis() const {
    return QStringLiteral(
        "Shows and edits one employee's clock-in/clock-out records for one day. The host hands "
        "it its services (IGH) and sets Pid, CurrentDate and Sql at run time; the row and cell "
        "styling columns, the rights and the requested value fields are set here.");
}

QString EmpSch_DetailPlugin::includeFile() const {
    // uic writes this path into the #include of generated form code.
    return QStringLiteral("EmpScheduleDetails/EmpSch_Detail.h");
}

QIcon EmpSch_DetailPlugin::icon() const {
    QIcon icon;
    // QIcon keeps all four pixmaps and picks among them by requested size and device pixel ratio.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(gridPicture(22, ratio));
        icon.addPixmap(gridPicture(32, ratio));
    }
    return icon;
}

bool EmpSch_DetailPlugin::isContainer() const { return false; }

QWidget* EmpSch_DetailPlugin::createWidget(QWidget* parent) { return new EmpSch_Detail(parent); }

QString EmpSch_DetailPlugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"esd::EmpSch_Detail\" name=\"empSchDetail\">\n"
        "  <property name=\"geometry\"><rect><x>0</x><y>0</y>"
        "<width>480</width><height>240</height></rect></property>\n"
        " </widget>\n"
        "</ui>\n");
}

}  // namespace esd::designer
