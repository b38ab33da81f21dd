#pragma once
// The OK and Cancel buttons of the pickers. Their texts carry mnemonics (Alt+O, Alt+C) because
// the buttons take no focus: the keys belong to the field or calendar, so a keyboard user
// reaches the buttons by their letters.
class QDialogButtonBox;

namespace esd::suite {

void giveMnemonics(QDialogButtonBox& buttons);

}  // namespace esd::suite
