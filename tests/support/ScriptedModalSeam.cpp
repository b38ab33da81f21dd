/*
 * Stands in for the program's modal UI. Each call takes the next scripted reply from its own
 * queue, or a reply that never blocks when that queue is empty, and appends what would have been
 * shown to a log in call order. Message boxes, menus and dialogs keep separate queues and logs, so
 * interleaved calls consume only their own scripts.
 */
#include "tests/support/ScriptedModalSeam.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/MessageBoxCodes.h"

namespace esd::ui {

int ScriptedModalSeam::messageBox(const QString& text, const QString& title, int buttons, int icon,
                                  int defaultButton) {
    // The fallback is computed first so an empty queue still yields an answer; the log records
    // whichever answer is actually returned.
    int answer = defaultAnswer(buttons, defaultButton);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_messages.push_back({text, title, buttons, icon, defaultButton, answer});
    return answer;
}

void ScriptedModalSeam::popupMenu(QMenu& menu, const QPoint& globalPos) {
    ShownMenu shown;
    shown.globalPos = globalPos;
    const auto actions = menu.actions();
    for (const QAction* action : actions) {
        // Entries are copied before any action is triggered, so an action that then disables or
        // hides entries does not change what the log shows.
        shown.entries.push_back({action->isSeparator() ? QStringLiteral("-") : action->text(),
                                 action->isEnabled(), action->isVisible()});
    }
    int choice = noMenuChoice;
    if (!m_menuChoices.empty()) {
        choice = m_menuChoices.front();
        m_menuChoices.pop_front();
    }
    QAction* chosen = nullptr;
    // An out-of-range index, noMenuChoice (-1), or a separator, disabled or hidden entry all leave
    // chosen null and shown.chosen at -1: the choice is used up and the menu counts as dismissed.
    if (choice >= 0 && choice < actions.size()) {
        QAction* candidate = actions.at(choice);
        if (!candidate->isSeparator() && candidate->isEnabled() && candidate->isVisible()) {
            chosen = candidate;
            shown.chosen = choice;
        }
    }
    // Logged before triggering, so a message or dialog opened by the chosen action appears in its
    // own log after this menu.
    m_menus.push_back(shown);
    if (chosen != nullptr) {
        // A real menu emits both: the entry's own signal, then the menu's.
        chosen->trigger();
        Q_EMIT menu.triggered(chosen);
    }
}

int ScriptedModalSeam::runDialog(QDialog& dialog) {
    int result = QDialog::Rejected;
    if (!m_dialogs.empty()) {
        DialogHandler handler = std::move(m_dialogs.front());
        m_dialogs.pop_front();
        result = handler(dialog);
    } else {
        dialog.reject();
    }
    m_shownDialogs.push_back({QString::fromLatin1(dialog.metaObject()->className()),
                              dialog.windowTitle(), result});
    return result;
}

}  // namespace esd::ui
