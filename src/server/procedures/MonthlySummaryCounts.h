#pragma once

#include <QDate>
#include <QList>
#include <optional>

namespace data {
class Db;
}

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

// The in-patient stays not discharged before `day`: those discharged on it or later and those
// still in the hospital, whenever admitted (the caller leaves out the ones admitted after what
// it counts); nhip: with a claim. They are read through the discharge date's index alone, so
// that a recent month reads its own stays and the patients still confined, not every admission
// of the years before it. With claimsOnly, only the stays with a claim.
QList<Stay> staysNotDischargedBefore(data::Db& db, const QDate& day, bool claimsOnly);

}  // namespace summary_counts
