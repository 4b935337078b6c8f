/*
 * Answers questions about claims for a whole list of admission numbers with few statements. Each
 * public function supplies a SELECT that stops just before its IN list, and forEachRow completes
 * it with bound placeholders and runs it group by group. The rows of the groups are gathered into
 * one result, in which a number without a matching row is simply absent.
 */
#include "data/ListRowMarks.h"

#include <QVariantList>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data::listmarks {

namespace {

// Admission numbers sent in one statement at most.
constexpr qsizetype kGroup = 500;

// Runs "<select> ... IN (?, ?, ...)" over the numbers in groups and hands each row to read.
template <class Read>
void forEachRow(Db& db, const QString& select, const QStringList& numbers, Read read) {
    // An empty list never enters the loop, so no statement with an empty IN () is sent. 1,200
    // numbers make three statements, of 500, 500 and 200.
    for (qsizetype start = 0; start < numbers.size(); start += kGroup) {
        const QStringList group = numbers.mid(start, kGroup);
        QVariantList params;
        for (const QString& n : group) {
            params << n;
        }
        const QString marks =
            QStringList(group.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        // The IN list is appended directly, so select must end in the column name and any other
        // condition has to stand before it.
        RecordSet rs = db.open(select + QStringLiteral(" IN (") + marks + QLatin1Char(')'), params);
        for (; !rs.eof(); rs.moveNext()) {
            read(rs);
        }
    }
}

// Follows the order of the rows read, not that of numbers. A number repeated in two groups is
// found in both.
QStringList admissionsOf(Db& db, const QString& select, const QStringList& numbers) {
    QStringList found;
    forEachRow(db, select, numbers,
               [&](const RecordSet& rs) { found << rs.text(QStringLiteral("IDNum")); });
    return found;
}

}  // namespace

QStringList withClaimForm1(Db& db, const QStringList& numbers) {
    return admissionsOf(db, QStringLiteral("SELECT IDNum FROM Davrelon.tbMedForm1 WHERE IDNum"),
                        numbers);
}

QStringList withVerifiedClaimForm4(Db& db, const QStringList& numbers) {
    // States 1 and 2, as fn_isCF4Verified answers.
    return admissionsOf(db,
                        QStringLiteral("SELECT IDNum FROM Davrelon.tbMedCF4 "
                                       "WHERE COALESCE(Status, 0) IN (1, 2) AND IDNum"),
                        numbers);
}

QHash<QString, Filing> filingOf(Db& db, const QStringList& numbers) {
    QHash<QString, Filing> filing;
    forEachRow(db,
               QStringLiteral("SELECT IDNum, TransDate, COALESCE(isFiled, 0) AS isFiled "
                              "FROM Davrelon.tbMedPatient WHERE IDNum"),
               numbers, [&](const RecordSet& rs) {
                   const Filing state = !rs.isNull(QStringLiteral("TransDate")) ? Filing::Tagged
                                        : rs.toBool(QStringLiteral("isFiled"))  ? Filing::Filed
                                                                                : Filing::None;
                   // A later row of the same admission replaces the state of an earlier one.
                   filing.insert(rs.text(QStringLiteral("IDNum")), state);
               });
    return filing;
}

}  // namespace data::listmarks
