#pragma once
// ESDetInsert: the modal window in which the user enters a missed clock-in/clock-out pair and its
// clock-out reason, inside a free window of the day that the caller sets (Lim1 to Lim2).
//
// Nothing can be typed into the three boxes. The two times change only through the suite's time
// chooser (ShowTimePicker), bounded by the free window and by the other box, so that the clock-in
// never passes the clock-out; it opens from the picture button beside a box, or from a digit
// (main keyboard or keypad, which becomes the chooser's first digit) or Delete typed into the box.
// The reason changes only through the reason window, opened from its picture button or by any
// printable key, space, navigation key or Delete in the reason box.
//
// OK checks the entry (InsertEntryRules.h) and either sets the result marker to "OK" and hides
// the window, or lists what is wrong and asks whether the user wants to correct it (Yes keeps the
// window open, No hides it without the marker). Cancel, Esc and the window's close box hide it
// without the marker; once the user has changed a box they first ask for confirmation, with No
// preselected. The window and all its controls carry the help topic 3032 (output/Win_Help.h);
// Help opens it for the focused control.
//
// The caller creates the window, sets Lim1 and Lim2, runs it modally through the modal seam,
// reads OkTag(), the two time boxes and ReaID, and deletes it. A failure inside a user action
// (a chooser, the reason lookups, help) is shown under the window's caption by the shared
// user-action guard and leaves the entry as it was.
//
// User-interface thread only.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/values/DateTime.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace esd {

class GlobalServices;

class ESDetInsert : public QDialog {
    Q_OBJECT

public:
    // The services stay the caller's and must outlive the window.
    explicit ESDetInsert(GlobalServices& services, QWidget* parent = nullptr);

    // Setting a limit fills its time box (clock-in for Lim1, clock-out for Lim2) in the medium
    // time form and rewrites the explanation.
    DateTime Lim1() const { return m_lim1; }
    void setLim1(DateTime time);
    DateTime Lim2() const { return m_lim2; }
    void setLim2(DateTime time);
    // Setting it shows the reason's description in the reason box ("" for an unknown reason).
    std::int32_t ReaID() const { return m_reaId; }
    void setReaID(std::int32_t reaId);

    // The result marker: "OK" once OK accepted the entry, "" otherwise.
    QString OkTag() const { return m_okTag; }

    // The description of reason reaId, "" when there is none or it cannot be read.
    QString ReasonDescription(std::int32_t reaId) const;

    // The window's parts, by the indices the window has always had: lbl 0-2 (clock-in, clock-out,
    // reason captions), txt 0-2 (the boxes), cmds 0-2 (the picture buttons of the boxes), cmd 0-2
    // (OK, Cancel, Help).
    QLabel& lbl(int index) const { return *m_lbl.at(index); }
    QLineEdit& txt(int index) const { return *m_txt.at(index); }
    QToolButton& cmds(int index) const { return *m_cmds.at(index); }
    QPushButton& cmd(int index) const { return *m_cmd.at(index); }
    QLabel& lblExplain() const { return *m_lblExplain; }

    // Cancel, Esc and the close box: asks first when the entry was changed.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int ClockIn = 0;
    static constexpr int ClockOut = 1;
    static constexpr int Reason = 2;

    void buildWindow();
    void rewriteExplanation();
    void EditTimeBox(int index, std::int32_t key);
    void chooseReason();
    void cmdsClick(int index);
    void confirm();
    // Yes when nothing was changed; otherwise the user's answer.
    bool ConfirmCancel();
    // A key pressed in box `index` as its classic code; true when the key was used up.
    bool boxKeyDown(int index, int keyCode, int shift);

    GlobalServices& m_services;
    std::array<QLabel*, 3> m_lbl{};
    std::array<QLineEdit*, 3> m_txt{};
    std::array<QToolButton*, 3> m_cmds{};
    std::array<QPushButton*, 3> m_cmd{};
    QLabel* m_lblExplain = nullptr;

    DateTime m_lim1;
    DateTime m_lim2;
    std::int32_t m_reaId = 0;
    QString m_okTag;
    bool m_changed = false;
};

}  // namespace esd
