#include "data/Db.h"
#include "data/Procedures.h"

// The doctors' receivable aging snapshots already made: one row (For_Year) when the month or
// the year has one, none otherwise. Every user's snapshot counts.

// ('month name', year): "February", 2008.
DAVRELON_PROCEDURE(DavreRep_DoctorAgingSnapshotOfMonth) {
    return db.open(QStringLiteral("SELECT For_Year FROM "
                                  "Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth "
                                  "WHERE For_Month = ? AND For_Year = ? LIMIT 1"),
                   {data::args::text(args, 0), static_cast<int>(data::args::number(args, 1))});
}

// (year)
DAVRELON_PROCEDURE(DavreRep_DoctorAgingSnapshotOfYear) {
    return db.open(QStringLiteral("SELECT For_Year FROM "
                                  "Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear "
                                  "WHERE For_Year = ? LIMIT 1"),
                   {static_cast<int>(data::args::number(args, 0))});
}
