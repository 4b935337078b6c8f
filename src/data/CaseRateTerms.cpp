/*
 * Keeps the numbered terms of a case-rate code: lists them, checks an entry, and adds, changes or
 * deletes one. Each write runs in one transaction that also holds its audit row, so neither is
 * stored without the other. A term is identified by its trimmed code and its number. The version
 * that loadTerms or loadTerm delivers is handed back as `opened`, and an update or deletion checks
 * it before touching the row.
 */
#include "data/CaseRateTerms.h"

#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/Numbering.h"

namespace data::caserateterms {

namespace {

// The position plus 1 is the number stored in Terms, so reordering the texts would change the
// meaning of stored rows. The 4 in conditionCode and conditionText is the length of this list.
const char* const kTermConditions[] = {"Above", "Below", "Only", "All"};

// The values of a term as the audit remark writes them.
QString termRemarkValues(const Term& t) {
    return QStringLiteral(" Age:") + t.age.trimmed() + QStringLiteral(" Terms:") +
           QString::number(t.terms) + QStringLiteral(" Hours:") + t.hours.trimmed() +
           QStringLiteral(" Status:") + QString::number(t.active ? 1 : 0);
}

}  // namespace

// The comparison is exact, case included: "Below" gives 2, "below" gives 0.
int conditionCode(const QString& condition) {
    for (int i = 0; i < 4; ++i) {
        if (condition == QLatin1String(kTermConditions[i])) {
            return i + 1;
        }
    }
    return 0;
}

QString conditionText(int code) {
    // The range test keeps the index within 0 to 3; code 4 reads the last text, "All".
    return code >= 1 && code <= 4 ? QString::fromLatin1(kTermConditions[code - 1]) : QString();
}

bool fieldsFilled(const QString& hours, const QString& condition, const QString& age) {
    if (hours.isEmpty()) {
        return false;
    }
    // "All" passes with or without an age, while the other conditions need one. Since nothing is
    // trimmed here, a single blank counts as filled.
    return (!condition.isEmpty() && !age.isEmpty()) ||
           (condition == QLatin1String("All") && age.isEmpty());
}

// The procedure's rows are copied column by column, so the list holds just the five shown columns.
// RowVersion goes into the hash instead, keyed by the term's number.
TermList loadTerms(Db& db, const QString& code, const QString& caseType) {
    const RecordSet listed =
        db.call(QStringLiteral("Davrelon..Davre_LoadCaseRateTerms"), {code, caseType, 1});
    const QStringList shown{QStringLiteral("No"), QStringLiteral("Age"), QStringLiteral("Terms"),
                            QStringLiteral("Hours"), QStringLiteral("Status")};
    TermList list{RecordSet(shown), {}};
    for (int r = 0; r < listed.recordCount(); ++r) {
        QVariantList row;
        for (const QString& column : shown) {
            row.append(listed.at(r, column));
        }
        list.rows.addRow(row);
        list.versions.insert(listed.at(r, QStringLiteral("No")).toLongLong(),
                             listed.at(r, QStringLiteral("RowVersion")).toLongLong());
    }
    return list;
}

// The key columns stand in the order in which the callers give the values: code first, then
// number.
const rowVersions::RowKind& termKind() {
    static const rowVersions::RowKind term{"Davrelon.tbmed_CaseRateTerms",
                                           {"CRCode", "TermNum"},
                                           QStringLiteral("This term or condition")};
    return term;
}

void checkTerm(const Term& t) {
    checkText(QStringLiteral("The case code"), t.code.trimmed(), 20);
    checkCount(QStringLiteral("The hours"), t.hours, 9999, true);
    // Condition 4 is "All", the one condition for which the age may be left out.
    checkCount(QStringLiteral("The age"), t.age, 150, t.terms != 4);
}

RecordSet loadTerm(Db& db, const QString& code, const QString& caseType, qint64 number) {
    return db.call(QStringLiteral("Davrelon..Davre_LoadCaseRateTermInfo"),
                   {code, caseType, QString::number(number)});
}

// Numbers run separately for each code. MAX is null for a code without terms and reads as 0, so
// its first term gets 1; stored numbers 1, 2 and 5 give 6, as gaps are not filled.
qint64 drawTermNumber(Db& db, const QString& code) {
    Counter counter;
    counter.name = QStringLiteral("CaseRateTerm");
    counter.key = code;
    counter.stored = Counter::Stored::LargestStoredOnly;
    counter.largestStored = [code](Db& d) {
        return d
            .scalar(QStringLiteral("SELECT MAX(TermNum) FROM Davrelon.tbmed_CaseRateTerms "
                                   "WHERE CRCode = ?"),
                    {code})
            .toLongLong();
    };
    return drawNumber(db, counter);
}

qint64 addTerm(Db& db, const QString& user, const Term& t) {
    checkTerm(t);
    // Trimmed once, so that the number drawn, the row, its version stamp and the audit remark all
    // use the same key.
    const QString code = t.code.trimmed();
    Transaction tx(db);
    const qint64 number = drawTermNumber(db, code);
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbmed_CaseRateTerms (CRCode, Age, Terms, "
                              "Hours, Status, TermNum) VALUES (?, ?, ?, ?, ?, ?)"),
               {code, t.age.trimmed(), t.terms, t.hours.trimmed(), t.active ? 1 : 0, number});
    // A new term has no earlier version, hence the 0.
    rowVersions::stamp(db, termKind(), {{code, number}, 0}, user);
    writeAuditRow(db, user, QStringLiteral("Add CaseCode:") + code + termRemarkValues(t),
                  std::nullopt);
    tx.commit();
    return number;
}

void updateTerm(Db& db, const QString& user, const Term& t, qint64 number, qint64 opened) {
    checkTerm(t);
    const QString code = t.code.trimmed();
    // The same key and opened version serve the check before the UPDATE and the stamp after it;
    // code and number themselves are never changed.
    const rowVersions::OpenedRow row{{code, number}, opened};
    Transaction tx(db);
    rowVersions::check(db, termKind(), row);
    db.execute(QStringLiteral("UPDATE Davrelon.tbmed_CaseRateTerms SET Age = ?, Terms = ?, "
                              "Hours = ?, Status = ? WHERE CRCode = ? AND TermNum = ?"),
               {t.age.trimmed(), t.terms, t.hours.trimmed(), t.active ? 1 : 0, code, number});
    rowVersions::stamp(db, termKind(), row, user);
    writeAuditRow(db, user,
                  QStringLiteral("Update CaseCode:") + code + termRemarkValues(t) +
                      QStringLiteral(" TermNum:") + QString::number(number),
                  std::nullopt);
    tx.commit();
}

void deleteTerm(Db& db, const QString& user, const QString& code, qint64 number, qint64 opened) {
    Transaction tx(db);
    // Checked before the DELETE, while the row is still there to compare. No stamp follows, as no
    // row is left to carry one.
    rowVersions::check(db, termKind(), {{code.trimmed(), number}, opened});
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbmed_CaseRateTerms WHERE TermNum = ? AND "
                              "CRCode = ?"),
               {number, code.trimmed()});
    writeAuditRow(db, user,
                  QStringLiteral("Delete CaseCode:") + code.trimmed() +
                      QStringLiteral(" TermNum:") + QString::number(number),
                  std::nullopt);
    tx.commit();
}

}  // namespace data::caserateterms
