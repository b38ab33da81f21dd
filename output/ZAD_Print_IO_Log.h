#pragma once
// The options window of the clock in/out log: a date range, the sort key and the direction.
//
// Controls (object names): frm0 "Date Range" with lbl0/DTP0 (start) and lbl1/DTP1 (end);
// frm1 "Print Order By" with opt0 "Name then Date" and opt1 "Date then Name" (chosen);
// frm2 "Print Order" with opt2 "Ascending" and opt3 "Descending" (chosen); cmd0 "&Print" and
// cmd1 "&Cancel".
//
// Canceled is False when the window is made; "&Cancel", Escape and the close box set it to True
// (a log the user closed away is not printed); "&Print" sets it to False. Both buttons close the
// window (accept or reject), so a modal run returns.
#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/values/DateTime.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace esd::output {

class ZAD_Print_IO_Log : public QDialog {
    Q_OBJECT

public:
    explicit ZAD_Print_IO_Log(QWidget* parent = nullptr);

    bool Canceled() const { return m_canceled; }
    void setCanceled(bool canceled) { m_canceled = canceled; }

    DateTime StartingDate() const;
    DateTime EndingDate() const;
    void setStartingDate(DateTime date);
    void setEndingDate(DateTime date);
    // 0 when "Ascending" is chosen, else 1.
    std::int16_t SortOrder() const;
    // 0 when "Name then Date" is chosen, else 1.
    std::int16_t SortOrderBy() const;

    void reject() override;

private:
    void cmdClick(int index);

    std::array<QGroupBox*, 3> m_frm{};
    std::array<QLabel*, 2> m_lbl{};
    std::array<QDateEdit*, 2> m_dtp{};
    std::array<QRadioButton*, 4> m_opt{};
    std::array<QPushButton*, 2> m_cmd{};
    bool m_canceled = false;
};

}  // namespace esd::output
