#include <QDate>

#include "data/Db.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"

namespace {

// A claim counts as transmitted on time within this many days of its discharge (inferred).
constexpr int kQualityObjectiveTargetDays = 60;
// Rows written by one INSERT.
constexpr int kQualityObjectiveBatch = 200;

}  // namespace

// ('MM/01/YYYY') -> adds the month's rows to the quality-objective work table: one row per claim
// discharged in that month, with its transmittal, the days from discharge to transmittal and
// whether they kept within the target. A text that is not a date adds nothing.
DAVRELON_PROCEDURE(DavreRep_GenerateQualityObjective) {
    const QDate day = data::args::date(args, 0);
    if (!day.isValid()) {
        return {};
    }
    const QDate month(day.year(), day.month(), 1);
    const data::RecordSet claims = db.open(
        QStringLiteral("SELECT IDNum, LastName, FirstName, MiddleName, TransmittalNum, DcrDate, "
                       "TransDate FROM Davrelon.tbMedPatient WHERE DcrDate >= ? AND DcrDate < ? "
                       "ORDER BY DcrDate, IDNum"),
        {month.startOfDay(), month.addMonths(1).startOfDay()});
    QVariantList values;
    int pending = 0;
    const auto flush = [&] {
        if (pending == 0) {
            return;
        }
        QStringList rows;
        for (int i = 0; i < pending; ++i) {
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
        }
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbmedQO (ReportMonth, IDNum, PatientName, "
                                  "TransmittalNum, DischargeDate, TransDate, DaysToTransmit, "
                                  "WithinTarget) VALUES ") +
                       rows.join(QStringLiteral(", ")),
                   values);
        values.clear();
        pending = 0;
    };
    for (int r = 0; r < claims.recordCount(); ++r) {
        const auto text = [&](const char* name) {
            return claims.at(r, QString::fromLatin1(name)).toString().trimmed();
        };
        const QDate discharged = claims.at(r, QStringLiteral("DcrDate")).toDate();
        const QDate transmitted = claims.at(r, QStringLiteral("TransDate")).toDate();
        QString name = text("LastName") + QStringLiteral(", ") + text("FirstName");
        if (!text("MiddleName").isEmpty()) {
            name += QStringLiteral(" ") + text("MiddleName");
        }
        const bool sent = transmitted.isValid() && transmitted.year() > 1900;
        const qint64 days = sent ? discharged.daysTo(transmitted) : 0;
        values << month << text("IDNum") << name << text("TransmittalNum") << discharged
               << (sent ? QVariant(transmitted) : QVariant())
               << (sent ? QVariant(static_cast<int>(days)) : QVariant())
               << (sent && days <= kQualityObjectiveTargetDays ? 1 : 0);
        if (++pending == kQualityObjectiveBatch) {
            flush();
        }
    }
    flush();
    return {};
}
