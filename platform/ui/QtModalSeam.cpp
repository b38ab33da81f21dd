/*
 * Shows message boxes in classic codes with QMessageBox and runs menus and dialogs with plain
 * exec. messageBox adds the set's buttons in order as standard buttons, marks the default and
 * Escape buttons, runs the box, then maps the clicked button back to its classic answer.
 */
#include "platform/ui/QtModalSeam.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

#include "platform/ui/MessageBoxCodes.h"

namespace esd::ui {
namespace {

QMessageBox::StandardButton standardButtonOf(int answer) {
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    // answersOf yields no code outside these seven.
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(int icon) {
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    // 0 and any unknown code show no icon.
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtModalSeam::messageBox(const QString& text, const QString& title, int buttons, int icon,
                            int defaultButton) {
    // NoButton here, so the box holds only the buttons added below.
    QMessageBox box(iconOf(icon), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    auto answers = answersOf(buttons);
    // Matches defaultAnswer, which answers vbOK for an unknown set.
    if (answers.empty()) {
        answers = answersOf(vbOKOnly);
    }
    for (const int answer : answers) {
        box.addButton(standardButtonOf(answer));
    }
    const int preferred = defaultAnswer(buttons, defaultButton);
    box.setDefaultButton(standardButtonOf(preferred));
    // Closing the box with its title bar or Escape answers Cancel where the set has it, else the
    // single or default button, as the classic box did.
    const bool hasCancel = std::find(answers.begin(), answers.end(), vbCancel) != answers.end();
    // vbYesNo with vbDefaultButton2 has no Cancel, so Escape answers vbNo.
    box.setEscapeButton(box.button(standardButtonOf(hasCancel ? vbCancel : preferred)));
    box.exec();
    for (const int answer : answers) {
        // box.button returns the button added for that standard button, so comparing pointers
        // finds the clicked answer.
        if (box.clickedButton() == box.button(standardButtonOf(answer))) {
            return answer;
        }
    }
    // When the clicked button is none of the set's buttons, the answer is the one Escape would
    // give.
    return hasCancel ? vbCancel : preferred;
}

void QtModalSeam::popupMenu(QMenu& menu, const QPoint& globalPos) {
    menu.exec(globalPos);
}

int QtModalSeam::runDialog(QDialog& dialog) {
    return dialog.exec();
}

}  // namespace esd::ui
