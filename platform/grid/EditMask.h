#pragma once
// The grid's edit masks as Qt input masks. The blank character is a space, so an editor's
// display text reads like the classic grid's edit text: "  /  /    " for an empty date and
// "  :    M" for an empty time (trimmed: "/  /" and ":    M"). Every position is optional, so an
// editor can be left incomplete; judging the text is the receiver's business.
#include <QString>

namespace esd::grid {

bool isKnownEditMask(const QString& mask);
// "" for no mask; the mask must be known.
QString qtInputMask(const QString& mask);

}  // namespace esd::grid
