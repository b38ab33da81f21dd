/*
 * Relabels the box's OK and Cancel buttons with texts that carry mnemonic ampersands, and skips
 * whichever of the two the box does not hold.
 */
#include "suite/dialogs/PickerButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <utility>

namespace esd::suite {

void giveMnemonics(QDialogButtonBox& buttons) {
    const std::pair<QDialogButtonBox::StandardButton, const char*> texts[] = {
        {QDialogButtonBox::Ok, "&OK"},
        {QDialogButtonBox::Cancel, "&Cancel"},
    };
    for (const auto& [which, text] : texts) {
        // button() returns null for a standard button that was never added, so a box holding only
        // one of the two is still handled.
        if (QPushButton* button = buttons.button(which)) {
            button->setText(QString::fromLatin1(text));
        }
    }
}

}  // namespace esd::suite
