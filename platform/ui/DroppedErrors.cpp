#include "platform/ui/DroppedErrors.h"

namespace esd::ui {

// Silent unless asked for: a dropped failure is expected, not news.
Q_LOGGING_CATEGORY(droppedErrors, "esd.dropped", QtInfoMsg)

void logDroppedError(const char* step, const esd::Error& error) noexcept {
    qCDebug(droppedErrors).noquote() << "dropped a failure of" << step << "- error"
                                     << error.number()
                                     << QString::fromStdString(error.description());
}

}  // namespace esd::ui
