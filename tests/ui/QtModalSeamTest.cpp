// The product seam shows real Qt windows; these tests drive them offscreen.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/QtModalSeam.h"

namespace esd::ui {
namespace {

// Runs `act` on the message box once it is up; a watchdog closes it so that a broken test fails
// instead of hanging.
void whenBoxShows(std::function<void(QMessageBox&)> act) {
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box was shown";
            return;
        }
        act(*box);
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

TEST(QtModalSeam, ShowsTextTitleIconAndButtonsAndHonoursTheDefault) {
    QtModalSeam seam;
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    whenBoxShows([&](QMessageBox& box) {
        shownText = box.text();
        shownTitle = box.windowTitle();
        shownIcon = box.icon();
        buttonCount = static_cast<int>(box.buttons().size());
        QTest::keyClick(&box, Qt::Key_Return);
    });
    const int answer =
        seam.messageBox("Are you sure?", "Delete", vbYesNo, vbCritical, vbDefaultButton2);
    EXPECT_EQ(answer, vbNo);
    EXPECT_EQ(shownText, "Are you sure?");
    EXPECT_EQ(shownTitle, "Delete");
    EXPECT_EQ(shownIcon, QMessageBox::Critical);
    EXPECT_EQ(buttonCount, 2);
}

TEST(QtModalSeam, ClickedButtonGivesItsClassicAnswer) {
    QtModalSeam seam;
    whenBoxShows([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(seam.messageBox("Clock out?", "Clocking out", vbYesNo, vbQuestion, vbDefaultButton1),
              vbYes);
}

}  // namespace
}  // namespace esd::ui
