#pragma once
// A seam for tests: answers come from a script, and everything that would have been shown is
// recorded in order.
//
// - Message boxes take the next queued answer; with none queued they answer as Enter would (the
//   default button), so an unexpected box never hangs a test but is still in the log.
// - Menus take the next queued choice: an index into QMenu::actions() (separators count, so the
//   indices are those of the menu's entry array) or noMenuChoice for a dismissed menu. A chosen
//   entry is triggered only when it is visible and enabled, as a real menu would allow; the log
//   keeps the entries as they stood when the menu popped up.
// - Dialogs are handed to the next queued handler, which may fill fields and returns the result
//   code (typically after calling accept() or reject()); with none queued the dialog is rejected.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/ModalSeam.h"

namespace esd::ui {

struct ShownMessage {
    QString text;
    QString title;
    int buttons = 0;
    int icon = 0;
    int defaultButton = 0;
    int answer = 0;
};

struct ShownMenuEntry {
    QString text;  // "-" for a separator
    bool enabled = false;
    bool visible = false;
};

struct ShownMenu {
    std::vector<ShownMenuEntry> entries;
    QPoint globalPos;
    int chosen = -1;  // the entry triggered, -1 when none
};

struct ShownDialog {
    QString className;  // the dialog's QMetaObject class name
    QString title;
    int result = QDialog::Rejected;
};

inline constexpr int noMenuChoice = -1;

class ScriptedModalSeam : public ModalSeam {
public:
    using DialogHandler = std::function<int(QDialog&)>;

    void queueAnswer(int answer) { m_answers.push_back(answer); }
    void queueMenuChoice(int entryIndex) { m_menuChoices.push_back(entryIndex); }
    void queueDialog(DialogHandler handler) { m_dialogs.push_back(std::move(handler)); }

    const std::vector<ShownMessage>& messages() const { return m_messages; }
    const std::vector<ShownMenu>& menus() const { return m_menus; }
    const std::vector<ShownDialog>& dialogs() const { return m_shownDialogs; }
    // Scripted entries nobody asked for: a test that queued more than was shown can assert on it.
    std::size_t unusedAnswers() const { return m_answers.size(); }

    int messageBox(const QString& text, const QString& title, int buttons, int icon = 0,
                   int defaultButton = 0) override;
    void popupMenu(QMenu& menu, const QPoint& globalPos) override;
    int runDialog(QDialog& dialog) override;

private:
    std::deque<int> m_answers;
    std::deque<int> m_menuChoices;
    std::deque<DialogHandler> m_dialogs;
    std::vector<ShownMessage> m_messages;
    std::vector<ShownMenu> m_menus;
    std::vector<ShownDialog> m_shownDialogs;
};

}  // namespace esd::ui
