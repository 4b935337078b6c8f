#pragma once

#include <QDate>
#include <QList>
#include <optional>

// The monthly summary of activities counted from the in-patient stays: the patients carried
// over into the month, admitted in it, discharged in it (NHIP: with a claim) and remaining at
// its end. Every stay admitted before the month's end and not discharged before its start
// counts, so that Remaining = PrevMonth + Admitted - (NHIP + NON-NHIP) and the next month's
// PrevMonth is this month's Remaining.
namespace summary_counts {

struct Stay {
    QDate admitted;
    std::optional<QDate> discharged;  // none while the patient is still in the hospital
    bool nhip = false;
};

struct MonthFigures {
    int prevMonth = 0;
    int admitted = 0;
    int nhip = 0;     // NHIP discharges
    int nonNhip = 0;  // NON-NHIP discharges
    int remaining = 0;
    bool operator==(const MonthFigures&) const = default;
};

// The figures of the month that holds `dayOfMonth`.
MonthFigures monthFigures(const QList<Stay>& stays, const QDate& dayOfMonth);

}  // namespace summary_counts
