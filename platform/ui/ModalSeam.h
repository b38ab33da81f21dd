#pragma once
// The one way the component shows anything modal: message boxes, the pop-up menu and dialogs.
//
// Code that needs an answer from the user calls ModalSeam::current() instead of QMessageBox,
// QMenu::exec or QDialog::exec. In the product the current seam is a QtModalSeam that shows real Qt
// windows; a test installs a scripted seam (tests/support/ScriptedModalSeam.h) with
// ModalSeamInstaller, which answers from a script and records what would have been shown.
//
// Threading: user-interface thread only; the current seam is a process-wide setting.
#include <QPoint>
#include <QString>

class QDialog;
class QMenu;

namespace esd::ui {

class ModalSeam {
public:
    virtual ~ModalSeam() = default;

    // Shows a message box and returns the classic answer code (vbOK, vbYes, vbNo, ...).
    // buttons: vbOKOnly, vbYesNo, ...; icon: vbCritical, vbQuestion, vbExclamation, vbInformation
    // or 0; defaultButton: vbDefaultButton1/2/3. Codes are in MessageBoxCodes.h.
    virtual int messageBox(const QString& text, const QString& title, int buttons, int icon = 0,
                           int defaultButton = 0) = 0;

    // Pops the menu up at a global screen position and returns after it has closed; a chosen
    // entry has been triggered by then (its QAction::triggered handlers have run).
    virtual void popupMenu(QMenu& menu, const QPoint& globalPos) = 0;

    // Runs the dialog modally; QDialog::Accepted or QDialog::Rejected (or the dialog's done() code).
    virtual int runDialog(QDialog& dialog) = 0;

    // The seam in force: the one installed last by a live ModalSeamInstaller, else the QtModalSeam.
    static ModalSeam& current();

private:
    friend class ModalSeamInstaller;
    static ModalSeam*& installed();
};

// Makes a seam current for its lifetime and restores the previous one on destruction, so that
// installers nest. The seam must outlive the installer.
class ModalSeamInstaller {
public:
    explicit ModalSeamInstaller(ModalSeam& seam);
    ~ModalSeamInstaller();
    ModalSeamInstaller(const ModalSeamInstaller&) = delete;
    ModalSeamInstaller& operator=(const ModalSeamInstaller&) = delete;

private:
    ModalSeam* m_previous;
};

}  // namespace esd::ui
