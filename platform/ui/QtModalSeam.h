#pragma once
// The product's seam: real QMessageBox, QMenu::exec and QDialog::exec, parented to the active
// window so that they stay in front of the host.
#include "platform/ui/ModalSeam.h"

namespace esd::ui {

class QtModalSeam : public ModalSeam {
public:
    int messageBox(const QString& text, const QString& title, int buttons, int icon = 0,
                   int defaultButton = 0) override;
    void popupMenu(QMenu& menu, const QPoint& globalPos) override;
    int runDialog(QDialog& dialog) override;
};

}  // namespace esd::ui
