// The doctors' receivable aging of a month or a year: the doctors' fees claimed from the insurer
// and not yet paid, by doctor and by the age of the claim's discharge. A snapshot is stored once
// per month (tbMed_DoctorsReceivable_AgingReport_byMonth) or year (..._byYear) and printed as
// stored until the report dialog deletes it to make a new one.

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QPair>
#include <array>

#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/Procedures.h"
#include "server/PaymentStatus.h"
#include "ui/values/Cents.h"

namespace {

const std::array<const char*, 5> agingBuckets = {"0 - 30 DAYS", "31 - 60 DAYS", "61 - 90 DAYS",
                                                 "91 - 120 DAYS", "OVER 120 DAYS"};

int agingBucketOf(qint64 days) {
    if (days <= 30) {
        return 0;
    }
    if (days <= 60) {
        return 1;
    }
    if (days <= 90) {
        return 2;
    }
    return days <= 120 ? 3 : 4;
}

// The month's or year's snapshot: what it is stored under and the day its ages are counted to.
struct AgingSnapshot {
    bool byMonth = true;
    QString month;  // the month's English name
    int year = 0;
    QDate asOf;
};

AgingSnapshot agingSnapshotOf(const QVariantList& args) {
    AgingSnapshot s;
    const QString kind = data::args::trimmed(args, 0).toUpper();
    if (kind == QLatin1String("MONTH")) {
        const QDate day = data::args::date(args, 1);
        if (!day.isValid()) {
            throw data::DbError(QStringLiteral("DavreRep_DoctorAgingReport: no month"));
        }
        s.month = QLocale::c().monthName(day.month());
        s.year = day.year();
        s.asOf = QDate(day.year(), day.month(), day.daysInMonth());
        return s;
    }
    if (kind != QLatin1String("YEAR")) {
        throw data::DbError(QStringLiteral("DavreRep_DoctorAgingReport: no kind %1").arg(kind));
    }
    s.byMonth = false;
    s.year = static_cast<int>(data::args::number(args, 1));
    if (s.year < 1900 || s.year > 9999) {
        throw data::DbError(QStringLiteral("DavreRep_DoctorAgingReport: no year"));
    }
    s.asOf = QDate(s.year, 12, 31);
    return s;
}

// The stored rows' condition and values.
QString agingWhere(const AgingSnapshot& s, QVariantList& values) {
    if (s.byMonth) {
        values << s.month << s.year;
        return QStringLiteral(" WHERE For_Month = ? AND For_Year = ?");
    }
    values << s.year;
    return QStringLiteral(" WHERE For_Year = ?");
}

QString agingTable(const AgingSnapshot& s) {
    return s.byMonth ? QStringLiteral("Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth")
                     : QStringLiteral("Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear");
}

// Counts the unpaid fees as of the snapshot's day (each role's fee less what was paid of it
// before the day, by either payment rule) and stores them, one row per doctor and bucket. The
// fee rows are read one at a time (a hospital's history of them does not fit in memory twice),
// each with its age in days, and added up by doctor and bucket as they come.
void storeAgingSnapshot(data::Db& db, const AgingSnapshot& s, const QString& user) {
    const QDate until = s.asOf.addDays(1);
    const QString paid = data::doctorMoney::paidSql("D", true);
    data::Db::Cursor fees =
        db.cursor(QStringLiteral(R"sql(
SELECT D.DocCode, %1 AS Age, COALESCE(D.DavrelonPF, 0) - %2 AS Unpaid
FROM Davrelon.tbMedDoctors D JOIN Davrelon.tbMedPatient P ON P.IDNum = D.IDNum
WHERE P.DcrDate < ? AND COALESCE(D.DavrelonPF, 0) > 0 AND D.DocCode IS NOT NULL)sql")
                      .arg(server::ageInDaysSql(db, QStringLiteral("P.DcrDate")), paid),
                  QVariantList{s.asOf} + data::doctorMoney::eachPlaceholder(paid, until) +
                      QVariantList{until});
    QHash<QString, std::array<qint64, agingBuckets.size()>> byDoctor;
    while (fees.next()) {
        const qint64 unpaid = ui::centsOf(fees.value(2).toDouble());
        if (unpaid <= 0) {
            continue;
        }
        const QString code = fees.value(0).toString().trimmed();
        auto it = byDoctor.find(code);
        if (it == byDoctor.end()) {
            it = byDoctor.insert(code, {});
        }
        (*it)[agingBucketOf(fees.value(1).toLongLong())] += unpaid;
    }
    QMap<QPair<QString, int>, qint64> cents;
    for (auto it = byDoctor.cbegin(); it != byDoctor.cend(); ++it) {
        for (int b = 0; b < int(agingBuckets.size()); ++b) {
            if (it.value()[b] != 0) {
                cents[{it.key(), b}] = it.value()[b];
            }
        }
    }
    for (auto it = cents.cbegin(); it != cents.cend(); ++it) {
        const QString bucket = QString::fromLatin1(agingBuckets[it.key().second]);
        const double amount = double(it.value()) / 100.0;
        if (s.byMonth) {
            db.execute(QStringLiteral("INSERT INTO %1 (For_Month, For_Year, DoctorID, Bucket, "
                                      "Amount, UserID) VALUES (?, ?, ?, ?, ?, ?)")
                           .arg(agingTable(s)),
                       {s.month, s.year, it.key().first, bucket, amount, user});
        } else {
            db.execute(QStringLiteral("INSERT INTO %1 (For_Year, DoctorID, Bucket, Amount, "
                                      "UserID) VALUES (?, ?, ?, ?, ?)")
                           .arg(agingTable(s)),
                       {s.year, it.key().first, bucket, amount, user});
        }
    }
}

}  // namespace

// ('MONTH', 'MM/dd/yyyy' | 'YEAR', year, 'EmployeeCode'): the snapshot of the month of the date
// (ages counted to its last day) or of the year (to 31 December), stored first when none is:
// one row per doctor (DoctorID, DoctorName, Days0To30, Days31To60, Days61To90, Days91To120,
// Over120, Total) by doctor's name.
DAVRELON_PROCEDURE(DavreRep_DoctorAgingReport) {
    const AgingSnapshot s = agingSnapshotOf(args);
    QVariantList values;
    const QString where = agingWhere(s, values);
    const auto snapshotStored = [&] {
        return db.open(QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(agingTable(s), where),
                       values)
                   .recordCount() != 0;
    };
    // A stored snapshot is printed as it stands, without a transaction; a missing one is
    // stored in one (and looked for again in it: another workstation may have stored it since).
    if (!snapshotStored()) {
        data::Transaction transaction(db);
        if (db.isPostgres()) {
            // Two workstations printing the same new month store it once.
            db.execute(
                QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(agingTable(s)));
        }
        if (!snapshotStored()) {
            storeAgingSnapshot(db, s, data::args::trimmed(args, 2));
        }
        transaction.commit();
    }
    const QString storedWhere =
        QString(where).replace(QStringLiteral("For_"), QStringLiteral("S.For_"));
    data::RecordSet stored =
        db.open(QStringLiteral("SELECT S.DoctorID, S.Bucket, S.Amount FROM %1 S%2")
                    .arg(agingTable(s), storedWhere),
                values);
    // Each doctor's name once, as the claims write it: the index of the doctors' codes and
    // names (ix_tbMedDoctors_DocCode_DoctorName) answers each with one seek.
    const data::RecordSet named = db.open(
        QStringLiteral("SELECT K.DoctorID, (SELECT MAX(D.DoctorName) FROM Davrelon.tbMedDoctors D "
                       "WHERE D.DocCode = K.DoctorID) AS DoctorName FROM (SELECT S.DoctorID FROM "
                       "%1 S%2 GROUP BY S.DoctorID) K")
            .arg(agingTable(s), storedWhere),
        values);
    QHash<QString, QString> names;
    for (int r = 0; r < named.recordCount(); ++r) {
        const QVariant name = named.at(r, 1);
        names.insert(named.at(r, 0).toString(),
                     name.isNull() ? named.at(r, 0).toString() : name.toString());
    }
    QMap<QString, QVariantList> doctors;  // by name, then code
    for (int r = 0; r < stored.recordCount(); ++r) {
        stored.setPosition(r);
        const QString id = stored.text(QStringLiteral("DoctorID"));
        const QString name = names.value(id, id);
        QVariantList& row = doctors[name + QChar(0) + id];
        if (row.isEmpty()) {
            row = {id, name, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        }
        const QString bucket = stored.text(QStringLiteral("Bucket"));
        for (int b = 0; b < int(agingBuckets.size()); ++b) {
            if (bucket == QLatin1String(agingBuckets[b])) {
                const double amount = stored.value(QStringLiteral("Amount")).toDouble();
                row[2 + b] = row[2 + b].toDouble() + amount;
                row[7] = row[7].toDouble() + amount;
            }
        }
    }
    return data::RecordSet(
        {QStringLiteral("DoctorID"), QStringLiteral("DoctorName"), QStringLiteral("Days0To30"),
         QStringLiteral("Days31To60"), QStringLiteral("Days61To90"), QStringLiteral("Days91To120"),
         QStringLiteral("Over120"), QStringLiteral("Total")},
        doctors.values());
}

// ('MM/dd/yyyy', 1 | 2, 'EmployeeCode'): deletes the stored snapshot of the date's month (1) or
// year (2), every user's. Any other number, or no date, is an error and deletes nothing.
DAVRELON_PROCEDURE(DavreRep_DeleteDoctorAgingReport) {
    const QDate day = data::args::date(args, 0);
    const int which = static_cast<int>(data::args::number(args, 1));
    if (!day.isValid() || (which != 1 && which != 2)) {
        throw data::DbError(QStringLiteral("DavreRep_DeleteDoctorAgingReport: no month or year"));
    }
    data::Transaction transaction(db);
    if (which == 1) {
        db.execute(
            QStringLiteral("DELETE FROM Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth "
                           "WHERE For_Month = ? AND For_Year = ?"),
            {QLocale::c().monthName(day.month()), day.year()});
    } else {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear "
                                  "WHERE For_Year = ?"),
                   {day.year()});
    }
    transaction.commit();
    return data::RecordSet();
}
