// Queries given a new shape so that they read only what they return: on the demo data each
// gives the rows its former shape gave, on both engines.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "DemoQueries.h"
#include "Scripted.h"
#include "data/ReceiptForms.h"
#include "data/mdlMembers.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/Lookup.h"
#include "outside/PatientStore.h"
#include "outside/controls/MemberPicker.h"
#include "state/Lifetime.h"

using queries_testing::DemoQueries;
using queries_testing::orderedRows;
using queries_testing::sortedRows;
using queries_testing::Statement;
using testing_support::Backend;

namespace {

// The former shape of the admission search: one condition with OR over every admission, in
// the list's order.
QString formerPatientList(int code, bool withFirstName) {
    // The code 1 to 9 packs two choices: the quotient by three picks what is searched and the
    // remainder which tables are read. Code 5 gives mode 1 and kind 1, the admission number in
    // tbPatient alone; code 9 gives mode 2 and kind 2, the name in tbOutPatient alone.
    const int mode = (code - 1) / 3;
    const int kind = (code - 1) % 3;
    // AND binds tighter than OR, so in mode 0 the two name conditions stay together without
    // parentheses of their own.
    QString byName = QStringLiteral("UPPER(M.LastName) LIKE ?");
    if (withFirstName) {
        byName += QStringLiteral(" AND UPPER(M.FirstName) LIKE ?");
    }
    const QString match = mode == 0 ? QStringLiteral("(") + byName +
                                          QStringLiteral(" OR A.IDNum LIKE ? OR A.HospNum = ?)")
                          : mode == 1 ? QStringLiteral("A.IDNum LIKE ?")
                                      : byName;
    QStringList parts;
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"}) {
        // Kind 1 drops the outpatients and kind 2 the inpatients; kind 0 keeps both. The "tb" in
        // the compared ending matters: "tbOutPatient" does not end with "tbPatient", though both
        // end with "Patient".
        if ((kind == 1 && QLatin1String(table).endsWith(QLatin1String("tbOutPatient"))) ||
            (kind == 2 && QLatin1String(table).endsWith(QLatin1String("tbPatient")))) {
            continue;
        }
        // The upper-cased names are selected as columns because the outer query can sort a union
        // only by what its parts return.
        parts << QStringLiteral(
                     "SELECT A.HospNum, M.LastName, M.FirstName, M.MiddleName, A.IDNum, "
                     "A.AdmDate, A.DcrDate, A.AccountNum, UPPER(M.LastName) AS SortLast, "
                     "UPPER(M.FirstName) AS SortFirst FROM ") +
                     QLatin1String(table) +
                     QStringLiteral(
                         " A JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum "
                         "WHERE ") +
                     match;
    }
    // With one table left the join adds no UNION ALL and the outer query wraps a single SELECT.
    // The sort stands outside the union, so the 500 rows kept are the first of both tables
    // together.
    return QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(
               ") L ORDER BY SortLast, SortFirst, HospNum, AdmDate DESC, IDNum LIMIT 500");
}

// Values for the placeholders of formerPatientList, in the order it writes them; the two must
// change together. Code 1 with "CRUZ, ANA" gives CRUZ%, ANA%, "CRUZ, ANA%" and "CRUZ, ANA", then
// the same four again for the second table. The text is bound in the case it came in, while the
// names are compared upper-cased, so a name has to be passed in upper case.
QVariantList formerPatientListValues(int code, const QString& search) {
    const int mode = (code - 1) / 3;
    const qsizetype comma = search.indexOf(QLatin1Char(','));
    const QString last = (comma < 0 ? search : search.left(comma)).trimmed();
    const QString first = comma < 0 ? QString() : search.mid(comma + 1).trimmed();
    QVariantList name{last + QStringLiteral("%")};
    // A first name is bound here where formerPatientList was asked for its first-name condition.
    // If one went without the other, the values after it would slide to the wrong placeholders.
    if (!first.isEmpty()) {
        name << first + QStringLiteral("%");
    }
    // In mode 0 the whole text, comma included, is also tried as the start of an admission number
    // and as an exact hospital number.
    QVariantList once = mode == 0   ? name + QVariantList{search + QStringLiteral("%"), search}
                        : mode == 1 ? QVariantList{search + QStringLiteral("%")}
                                    : name;
    // Kind 0 searches both tables, and each half of the union repeats the condition, so the values
    // are needed twice.
    const int kind = (code - 1) % 3;
    return kind == 0 ? once + once : once;
}

// Takes three patterns in this order: last name, admission number, member number without its
// dashes. The left joins keep a form whose patient or member row is absent, so it can still be
// found by its numbers.
const QString kFormerCancellationList = QStringLiteral(
    "SELECT f.MemberNumber, f.IDNum, p.LastName, p.FirstName, p.MiddleName, "
    "m.LastName AS MemberLast, m.FirstName AS MemberFirst, "
    "m.MiddleName AS MemberMiddle, f.Form1Date, f.CancelledRemarks, f.Cancelled "
    "FROM Davrelon.tbMedForm1 f "
    "LEFT JOIN Davrelon.tbMedPatient p ON p.IDNum = f.IDNum "
    "LEFT JOIN Davrelon.tbMedMember m ON m.MemberNumber = f.MemberNumber "
    "WHERE UPPER(p.LastName) LIKE ? OR f.IDNum LIKE ? OR REPLACE(f.MemberNumber, '-', '') LIKE ? "
    "ORDER BY UPPER(p.LastName), p.FirstName, p.MiddleName, f.IDNum");

// A text of the demo: the first `length` characters of the first value of the query.
QString demoText(data::Db& db, const char* sql, int length = -1) {
    // A negative length returns the whole value, and a length beyond the end of the value does the
    // same.
    const QString value = db.scalar(QString::fromLatin1(sql)).toString();
    return length < 0 ? value : value.left(length);
}

// The tests share one method: run the program's own call, capture the statement it sends with its
// values, then run that statement and its older form on the same data and compare the rows. Where
// the older form is cut from the captured text by replacement, a check that the text changed comes
// first, since otherwise a statement would be compared with itself.
class ReshapedQueries : public ::testing::TestWithParam<Backend> {
  protected:
    // A skip in SetUp keeps the test body from running, so the bodies can use the database without
    // asking again.
    void SetUp() override {
        if (!demo_.available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
    }
    data::Db& db() { return demo_.db(); }
    // The marker must be text that the wanted statement holds, because the work may send others as
    // well.
    Statement statementWith(const QString& marker, const std::function<void()>& work) {
        return demo_.statementWith(marker, work);
    }

    // GoogleTest sets the parameter before it builds the fixture, so GetParam can already be read
    // in this initializer. Each test gets a fixture, and with it a demo_, of its own.
    DemoQueries demo_{GetParam()};
};

// Leaving out the test for a discharge date must not change the list. The older statement is the
// captured one with that condition put back.
TEST_P(ReshapedQueries, NearlyElapsedClaimsByTheUntransmittedIndex) {
    // Some claims of the demo discharged 50 days ago and not transmitted, one of them
    // transmitted.
    const QDate today = db().serverNow().date();
    // The dates count back from the server's day, so the claims stay 50 days old whenever the test
    // runs.
    db().execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET DcrDate = ?, TransDate = NULL "
                                "WHERE IDNum IN (SELECT IDNum FROM Davrelon.tbMedPatient "
                                "ORDER BY IDNum LIMIT 6)"),
                 {QDateTime(today.addDays(-50), QTime(9, 0))});
    // This must follow the update above, which clears TransDate on all six claims. The lowest
    // number is one of those six, so five of them remain untransmitted.
    db().execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = "
                                "(SELECT MIN(IDNum) FROM Davrelon.tbMedPatient)"),
                 {QDateTime(today, QTime(9, 0))});
    for (const char* type : {"0", "1", "2"}) {
        SCOPED_TRACE(type);
        const Statement now = statementWith("tbMedActual", [&] {
            db().call(QStringLiteral("Davre_CheckNearlyElapsedClaims"), {QString(type)});
        });
        QString before = now.sql;
        before.replace(QStringLiteral("WHERE p.TransDate IS NULL"),
                       QStringLiteral("WHERE p.DcrDate IS NOT NULL AND p.TransDate IS NULL"));
        // Stops the test if the replaced text is no longer in the statement.
        ASSERT_NE(before, now.sql);
        const data::RecordSet rows = db().open(now.sql, now.params);
        // The condition put back has no placeholder, so the same values serve both statements.
        EXPECT_EQ(orderedRows(rows), orderedRows(db().open(before, now.params)));
        // Types 1 and 2 may rightly list nothing; type 0 has to return rows, or the comparison
        // would prove nothing.
        if (QString(type) == QLatin1String("0")) {
            EXPECT_GT(rows.recordCount(), 0) << "the demo has claims near their deadline";
        }
    }
}

// For a person with admissions on record, the relationships found must be those that the older
// chain of joins from the member table gave.
TEST_P(ReshapedQueries, RelationshipOfAnotherAdmissionFromThePatientsAdmissions) {
    const data::RecordSet persons = db().open(QStringLiteral(
        "SELECT DISTINCT A.HospNum FROM Patient_Data.tbPatient A "
        "JOIN Davrelon.tbMedRelationship F ON F.IDNum = A.IDNum ORDER BY A.HospNum"));
    ASSERT_GT(persons.recordCount(), 0);
    // The condition on A.HospNum drops the rows whose joins found no admission, so the outer joins
    // to F and A act here as inner ones.
    const QString before = QStringLiteral(
        "SELECT COALESCE(F.Relationship, '') AS Relationship FROM Davrelon.tbMedMember D "
        "LEFT OUTER JOIN Davrelon.tbMedRelationship F ON F.Membernumber = D.Membernumber "
        "LEFT OUTER JOIN Patient_Data.tbPatient A ON A.IDNum = F.IDNum "
        "LEFT OUTER JOIN Patient_Data.tbMaster G ON G.HospNum = A.HospNum "
        "WHERE A.HospNum = ?");
    int found = 0;
    // At most 40 persons are tried, taken in hospital number order so that the choice is the same
    // in each run.
    for (int r = 0; r < std::min(persons.recordCount(), 40); ++r) {
        const QString hospNum = data::variantText(persons.at(r, 0));
        const Statement now = statementWith("Patient_Data.tbPatient A", [&] {
            mdlMembers::LoadRelationship(QStringLiteral("NOPE"), hospNum);
        });
        const data::RecordSet rows = db().open(now.sql, now.params);
        found += rows.recordCount();
        // The older query has no ORDER BY, so its row order is not defined and both sides are
        // sorted before they are compared.
        EXPECT_EQ(sortedRows(rows), sortedRows(db().open(before, {hospNum})))
            << hospNum.toStdString();
    }
    // A single person may give no rows on either side; the total shows that the comparisons were
    // not all between empty lists.
    EXPECT_GT(found, 0);
}

TEST_P(ReshapedQueries, TheWeeksDischargesJoinThePerson) {
    // Keeps one admission a person: a row is dropped when the same person has a later discharge in
    // the period, or an equal one with a higher IDNum. The person's columns come from one
    // sub-query each, with LIMIT 1. The list's sex condition and order are added to this text
    // further down.
    const QString before = QStringLiteral(
        "SELECT x.HospNum, x.LastName, x.FirstName, x.MiddleName, x.BirthDate, x.LatestIDNum "
        "FROM (SELECT r.HospNum, "
        "(SELECT m.LastName FROM Patient_Data.tbMaster m WHERE m.HospNum = r.HospNum LIMIT 1) "
        "AS LastName, "
        "(SELECT m.FirstName FROM Patient_Data.tbMaster m WHERE m.HospNum = r.HospNum LIMIT 1) "
        "AS FirstName, "
        "(SELECT m.MiddleName FROM Patient_Data.tbMaster m WHERE m.HospNum = r.HospNum LIMIT 1) "
        "AS MiddleName, "
        "(SELECT m.BirthDate FROM Patient_Data.tbMaster m WHERE m.HospNum = r.HospNum LIMIT 1) "
        "AS BirthDate, "
        "(SELECT m.Sex FROM Patient_Data.tbMaster m WHERE m.HospNum = r.HospNum LIMIT 1) AS Sex, "
        "r.IDNum AS LatestIDNum FROM Patient_Data.tbPatient r WHERE r.DcrDate >= ? AND NOT EXISTS "
        "(SELECT 1 FROM Patient_Data.tbPatient q WHERE q.HospNum = r.HospNum AND "
        "q.DcrDate >= ? AND (q.DcrDate > r.DcrDate OR (q.DcrDate = r.DcrDate AND "
        "q.IDNum > r.IDNum)))) x");
    const QString order =
        QStringLiteral(" ORDER BY x.LastName, x.FirstName, x.MiddleName, x.HospNum");
    // Some admissions of the demo discharged this week, two of one person.
    const QDate today = db().serverNow().date();
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum IN "
                                "(SELECT IDNum FROM Patient_Data.tbPatient ORDER BY IDNum "
                                "LIMIT 12)"),
                 {QDateTime(today.addDays(-2), QTime(10, 0))});
    // The two highest admissions get a later discharge than the twelve lowest, so the dates differ
    // and not just the admission numbers.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum IN "
                                "(SELECT IDNum FROM Patient_Data.tbPatient ORDER BY IDNum DESC "
                                "LIMIT 2)"),
                 {QDateTime(today.addDays(-1), QTime(10, 0))});
    // Moves the highest admission to the person with the lowest hospital number. If that person is
    // also among the twelve discharged two days ago, yesterday's admission is the one the list
    // must keep.
    db().execute(
        QStringLiteral("UPDATE Patient_Data.tbPatient SET HospNum = (SELECT MIN(HospNum) "
                       "FROM Patient_Data.tbPatient) WHERE IDNum = (SELECT MAX(IDNum) "
                       "FROM Patient_Data.tbPatient)"));
    outside::ClaimRecord claim;
    for (int sex : {1, 2, 3}) {
        SCOPED_TRACE(sex);
        const Statement now = statementWith("ROW_NUMBER", [&] { claim.ListDischarged({}, sex); });
        // Sex 1 stands for no condition on sex, while 2 and 3 are bound as the value to match. The
        // order comes last because WHERE has to stand before it.
        const QString old =
            before + (sex == 1 ? QString() : QStringLiteral(" WHERE x.Sex = ?")) + order;
        const data::RecordSet rows = db().open(now.sql, now.params);
        // The older form binds the week's first day twice.
        QVariantList oldParams = now.params;
        // For sex 2 the values become first day, first day, 2: the sex stays last, where its
        // placeholder is.
        oldParams.prepend(now.params.value(0));
        EXPECT_EQ(orderedRows(rows), orderedRows(db().open(old, oldParams)));
        if (sex == 1) {
            EXPECT_GT(rows.recordCount(), 0) << "the demo has discharges this week";
        }
    }
}

// Here the result of LoadList itself is compared, not a captured statement, so whatever the store
// does to its rows after the query is covered too.
TEST_P(ReshapedQueries, PatientListByIndexedNameOrNumber) {
    // The %1 takes the extra condition of the option. ESCAPE lets a pattern mark a typed % or _
    // with a backslash, so that it stands for itself and not for any text.
    const QString before = QStringLiteral(
        "SELECT p.IDNum FROM Patient_Data.tbPatient p "
        "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE (UPPER(m.LastName) LIKE ? ESCAPE '\\' OR UPPER(p.IDNum) LIKE ? ESCAPE '\\')%1 "
        "ORDER BY UPPER(m.LastName), UPPER(m.FirstName), UPPER(m.MiddleName), p.IDNum");
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    int listed = 0;
    for (const char* text : {"", "S", "sa", "DELA", "1", "10", "2", "%", "Z"}) {
        for (int option : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(text).arg(option).toStdString());
            // The one pattern is bound twice, for the last name and for the admission number.
            const QString pattern = outside::likeStartsWith(QString(text));
            // Option 1 adds the condition that the patient is not yet discharged; option 0 leaves
            // the slot empty.
            const data::RecordSet old = db().open(
                before.arg(option == 1 ? QStringLiteral(" AND p.DcrDate IS NULL") : QString()),
                {pattern, pattern});
            QStringList expected;
            for (int r = 0; r < old.recordCount(); ++r) {
                // The older query returns the numbers as stored, so trailing blanks are cut before
                // they are set against the store's.
                expected << outside::rtrimmed(data::variantText(old.at(r, 0)));
            }
            const data::RecordSet now = store.LoadList(QString(text), option);
            QStringList numbers;
            for (int r = 0; r < now.recordCount(); ++r) {
                numbers << data::variantText(now.at(r, 0));
            }
            // Comparing whole lists checks the order and any repeated number as well as which
            // patients are found.
            EXPECT_EQ(numbers, expected);
            listed += now.recordCount();
        }
    }
    EXPECT_GT(listed, 0);
}

TEST_P(ReshapedQueries, MemberPickerSearchesDigitsByTheNumberIndex) {
    // The former condition; digits list the members in number order.
    const QString name = outside::personNameSql();
    // One arg call fills both %1 places. The first stands directly after RTRIM, so the name
    // expression has to bring its own parentheses.
    const QString before =
        QStringLiteral(
            "SELECT MemberNumber, RTRIM%1, MemberType, BirthDate, UPPER(LastName), "
            "UPPER(FirstName), UPPER(MiddleName) FROM Davrelon.tbMedMember "
            "WHERE (UPPER(REPLACE(MemberNumber, '-', '')) LIKE ? ESCAPE '\\' OR UPPER(%1) LIKE ? "
            "ESCAPE '\\') ORDER BY REPLACE(MemberNumber, '-', ''), UPPER(LastName), "
            "UPPER(FirstName), UPPER(MiddleName), MemberNumber LIMIT ?")
            .arg(name);
    const QString someMember =
        db().scalar(QStringLiteral("SELECT REPLACE(MemberNumber, '-', '') FROM "
                                   "Davrelon.tbMedMember ORDER BY MemberNumber LIMIT 1"))
            .toString();
    // The last search text below takes characters up to the fourth of this number.
    ASSERT_GE(someMember.size(), 4);
    // Covers one digit, a longer start, a whole number, starts that may match nothing, and digits
    // typed with a dash: a number beginning 1234 is searched as 12-34.
    const QStringList texts{someMember.left(1),
                            someMember.left(3),
                            someMember,
                            "0",
                            "9",
                            "99",
                            someMember.left(2) + "-" + someMember.mid(2, 2)};
    int listed = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        testing_support::ScriptedDialogs dialogs;
        // The script types the text and then rejects the dialog, so PickMember returns without a
        // choice and the search statement can be captured.
        dialogs.expect("frmMemberPicker", [&text](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(text);
            d.reject();
            return d.result();
        });
        // The marker ">= ?" picks the statement that reads a range; the older condition has no
        // such comparison.
        const Statement now = statementWith(">= ?", [&] {
            state::ensure(outside::components().objMemberPicker)
                .PickMember(QString(), QStringLiteral("0"));
        });
        // QString::remove changes the string it is called on, hence the copy: the text with its
        // dashes is still needed for the name pattern below.
        const QString digits = QString(text).remove(QLatin1Char('-'));
        const data::RecordSet rows = db().open(now.sql, now.params);
        listed += rows.recordCount();
        // The number is matched from its start without dashes, the name anywhere with the text as
        // typed. The last value, 1001, fills the older statement's LIMIT.
        EXPECT_EQ(orderedRows(rows),
                  orderedRows(db().open(before, {outside::likeStartsWith(digits),
                                                 outside::likeContains(text), 1001})));
    }
    EXPECT_GT(listed, 0);
}

TEST_P(ReshapedQueries, PrintedNoticesFromTheNotices) {
    // Notices for some admissions of the insurer's categories: one printed today, one twice.
    const data::RecordSet admitted = db().open(QStringLiteral(
        "SELECT p.IDNum FROM Patient_Data.tbPatient p JOIN Davrelon.tbAdmPHICTable c "
        "ON c.PHICCode = p.DavrelonType ORDER BY p.IDNum LIMIT 5"));
    ASSERT_GE(admitted.recordCount(), 3);
    const QDateTime serverNow = db().serverNow();
    for (int r = 0; r < admitted.recordCount(); ++r) {
        const QString idNum = data::variantText(admitted.at(r, 0));
        // The first admission's notice is printed now; the others go back day by day, the second 4
        // days, the third 5, the fifth 7.
        const QDateTime printed = r == 0 ? serverNow : serverNow.addDays(-3 - r);
        // The second admission gets two notices, which would show as two rows if a query joined
        // the notices instead of testing for one.
        for (int times = r == 1 ? 2 : 1; times > 0; --times) {
            db().execute(QStringLiteral("INSERT INTO Davrelon.tbmed_PBEF (idnum, printeddate, "
                                        "userid) VALUES (?, ?, ?)"),
                         {idNum, printed, QStringLiteral("E100")});
        }
    }
    // The text stops before the end of the sub-query, so the date condition and closing
    // parenthesis that follow stay in place when it is swapped. Both texts open one parenthesis,
    // which keeps the statement balanced.
    const QString reshaped = QStringLiteral(
        "p.IDNum IN (SELECT b.idnum FROM Davrelon.tbmed_PBEF b "
        "WHERE 1 = 1");
    const QString before =
        QStringLiteral("EXISTS (SELECT 1 FROM Davrelon.tbmed_PBEF b WHERE b.idnum = p.IDNum");
    for (const char* allDates : {"0", "1"}) {
        SCOPED_TRACE(allDates);
        const Statement now = statementWith("tbmed_PBEF", [&] {
            db().call(QStringLiteral("Davre_LoadAdmittedPHICPatients"),
                      {QString(), QStringLiteral("0"), QStringLiteral("1"), QString(allDates)});
        });
        QString old = now.sql;
        old.replace(reshaped, before);
        ASSERT_NE(old, now.sql);
        const data::RecordSet rows = db().open(now.sql, now.params);
        // For "1" five rows are due from six notices, as the admission printed twice is listed
        // once; for "0" just the one printed today.
        EXPECT_EQ(rows.recordCount(), QString(allDates) == QLatin1String("1") ? 5 : 1);
        EXPECT_EQ(orderedRows(rows), orderedRows(db().open(old, now.params)));
    }
}

// The reshaped statement carries an extra condition that first narrows the claims to those holding
// the receipt. Taking it out must leave the rows unchanged, for a known receipt and for one that
// does not exist.
TEST_P(ReshapedQueries, PaymentsOfAReceiptThroughTheReceiptsIndex) {
    const QString receipt =
        db().scalar(QStringLiteral("SELECT MIN(ORNumber) FROM "
                                   "Davrelon.tbMedPayment WHERE ORNumber <> ''"))
            .toString();
    ASSERT_FALSE(receipt.isEmpty());
    for (const QString& value : {receipt, QStringLiteral("NO-SUCH-OR")}) {
        SCOPED_TRACE(value.toStdString());
        // receiptMatch fills this list with the values its condition binds; their number is needed
        // below to shorten the parameters.
        QVariantList forms;
        const QString added =
            QStringLiteral(" AND C.IDNum IN (SELECT R.IDNum FROM Davrelon.tbMedPayment R WHERE ") +
            data::receiptMatch(QStringLiteral("R.ORNumber"), value, forms) + QStringLiteral(")");
        const Statement now = statementWith("UPPER(C.ORNumber) IN", [&] {
            db().call(QStringLiteral("DavreRep_ViewerPayments"),
                      {QStringLiteral("OR"), QString(), QString(), value});
        });
        QString old = now.sql;
        // The text removed is built with the same receiptMatch call that the statement is expected
        // to use, so a change in how receipts are matched does not need a second copy here.
        old.remove(added);
        ASSERT_NE(old, now.sql);
        const data::RecordSet rows = db().open(now.sql, now.params);
        // The extra condition's values stand at the end of the list, so that many are cut from it.
        // With 5 values and 2 forms, the first 3 go to the older statement.
        EXPECT_EQ(orderedRows(rows),
                  orderedRows(db().open(old, now.params.mid(0, now.params.size() - forms.size()))));
        if (value == receipt) {
            EXPECT_GT(rows.recordCount(), 0);
        }
    }
}

TEST_P(ReshapedQueries, PostedClaimsSortedOnceRead) {
    // Two claims of one last name, one without a last name, discharged this week. The name is
    // none of the demo's, in any case: the list by name sorts upper-cased names.
    const QDateTime yesterday(db().serverNow().date().addDays(-1), QTime(9, 0));
    const data::RecordSet some =
        db().open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient ORDER BY IDNum LIMIT 3"));
    ASSERT_EQ(some.recordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        // The third claim is stored with a NULL last name, to test where the list places it.
        db().execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET DcrDate = ?, LastName = ? "
                                    "WHERE IDNum = ?"),
                     {yesterday, r == 2 ? QVariant() : QVariant(QStringLiteral("ABANTO")),
                      data::variantText(some.at(r, 0))});
    }
    // The week's list sorted once read; the list by name read along the index of the claims'
    // upper-cased names in its order, up to its bound.
    struct PostedShape {
        // The order text serves three times: as the marker that finds the statement, as the part
        // replaced by the older order, and as the sign whether a LIMIT value is bound.
        QVariantList args;
        QString order;
    };
    const PostedShape shapes[] = {
        {{QString(), 1, QString(), QStringLiteral("0"), 0},
         QStringLiteral("ORDER BY p.LastName || '', p.FirstName, p.MiddleName, p.IDNum")},
        {{QStringLiteral("ABAN"), 1, QString(), QStringLiteral("0"), 0},
         QStringLiteral("ORDER BY UPPER(p.LastName), p.FirstName, p.MiddleName, p.IDNum LIMIT ?")},
    };
    for (const PostedShape& shape : shapes) {
        const Statement now = statementWith(shape.order, [&] {
            db().call(QStringLiteral("Davre_PatientPostedIPList"), shape.args);
        });
        QString old = now.sql;
        // The older order has no LIMIT, so for the second shape the replacement takes a
        // placeholder away and its value, the last one, has to go too.
        old.replace(shape.order, QStringLiteral("ORDER BY p.LastName, p.FirstName, p.MiddleName, "
                                                "p.IDNum"));
        QVariantList oldParams = now.params;
        if (shape.order.endsWith(QLatin1String("LIMIT ?"))) {
            oldParams.removeLast();
        }
        const data::RecordSet rows = db().open(now.sql, now.params);
        // Two is what both lists must reach: the search for ABAN cannot find the claim without a
        // last name.
        EXPECT_GE(rows.recordCount(), 2);
        EXPECT_EQ(orderedRows(rows), orderedRows(db().open(old, oldParams)));
    }
}

// Runs the search texts through all nine codes and sets the program's statement against the single
// OR condition built by formerPatientList.
TEST_P(ReshapedQueries, AdmissionSearchGivesWhatOneConditionGave) {
    const QString last = demoText(
        db(),
        "SELECT UPPER(M.LastName) FROM Patient_Data.tbPatient A JOIN Patient_Data.tbMaster M "
        "ON M.HospNum = A.HospNum ORDER BY A.IDNum LIMIT 1");
    const QString first = demoText(
        db(),
        "SELECT UPPER(M.FirstName) FROM Patient_Data.tbPatient A JOIN Patient_Data.tbMaster M "
        "ON M.HospNum = A.HospNum ORDER BY A.IDNum LIMIT 1",
        2);
    // The offset takes the 21st admission, and its first four characters serve as the start of a
    // number.
    const QString idPrefix = demoText(db(),
                                      "SELECT IDNum FROM Patient_Data.tbPatient ORDER BY IDNum "
                                      "LIMIT 1 OFFSET 20",
                                      4);
    const QString outPrefix = demoText(db(),
                                       "SELECT IDNum FROM Patient_Data.tbOutPatient ORDER BY "
                                       "IDNum LIMIT 1",
                                       5);
    const QString hospNum = demoText(db(),
                                     "SELECT HospNum FROM Patient_Data.tbPatient ORDER BY IDNum "
                                     "LIMIT 1");
    ASSERT_FALSE(last.isEmpty());
    ASSERT_FALSE(hospNum.isEmpty());
    // The third text has the form "CRUZ, AN" and brings in the first-name condition. In S%N the
    // percent sign acts as a wildcard, matching names that begin with S and have an N further on.
    const QStringList searches{last.left(2),
                               last,
                               last + QStringLiteral(", ") + first,
                               idPrefix,
                               outPrefix,
                               hospNum,
                               QStringLiteral("S%N"),
                               QStringLiteral("ZZZZ")};
    int found = 0;
    for (const QString& search : searches) {
        for (int code = 1; code <= 9; ++code) {
            SCOPED_TRACE(search.toStdString() + " code " + std::to_string(code));
            const Statement now = statementWith(QStringLiteral("Patient_Data.tbMaster"), [&] {
                db().call(QStringLiteral("Davrelon..Davre_GetPatientList"), {search, code});
            });
            const data::RecordSet rows = db().open(now.sql, now.params);
            found += rows.recordCount();
            // The comma decides whether the older text gets its first-name placeholder, just as it
            // decides how the values are split.
            EXPECT_EQ(orderedRows(rows),
                      orderedRows(db().open(formerPatientList(code, search.contains(',')),
                                            formerPatientListValues(code, search))));
        }
    }
    EXPECT_GT(found, 0);
}

// The same comparison for the cancellation list, whose one search text is tried as a last name, an
// admission number and a member number at once.
TEST_P(ReshapedQueries, CancellationSearchGivesWhatOneConditionGave) {
    const QString last =
        demoText(db(),
                 "SELECT UPPER(p.LastName) FROM Davrelon.tbMedForm1 f JOIN Davrelon.tbMedPatient p "
                 "ON p.IDNum = f.IDNum ORDER BY f.IDNum LIMIT 1");
    const QString idPrefix =
        demoText(db(), "SELECT IDNum FROM Davrelon.tbMedForm1 ORDER BY IDNum LIMIT 1 OFFSET 10", 4);
    const QString member = demo_.memberNumberWithDashes();
    ASSERT_FALSE(last.isEmpty());
    ASSERT_FALSE(member.isEmpty());
    int found = 0;
    // The texts vary what the search has to even out: lower case, a member number with dashes and
    // one without. The underscore in _A matches any one character, so it finds a second letter A.
    for (const QString& search : {last.left(1), last.toLower(), idPrefix, member.left(6), member,
                                  QString(member).remove(QLatin1Char('-')).left(5),
                                  QStringLiteral("_A"), QStringLiteral("ZZZZ")}) {
        SCOPED_TRACE(search.toStdString());
        const Statement now = statementWith(QStringLiteral("tbMedForm1 f"), [&] {
            db().call(QStringLiteral("Davrelon..Davre_SearchListWithPHIC"), {search});
        });
        const data::RecordSet rows = db().open(now.sql, now.params);
        found += rows.recordCount();
        // Name and admission number share the upper-cased pattern; the member number's pattern
        // keeps the typed case and loses its dashes.
        const QString pattern = search.toUpper() + QStringLiteral("%");
        EXPECT_EQ(orderedRows(rows),
                  orderedRows(
                      db().open(kFormerCancellationList,
                                {pattern, pattern,
                                 QString(search).remove(QLatin1Char('-')) + QStringLiteral("%")})));
    }
    EXPECT_GT(found, 0);
}

TEST_P(ReshapedQueries, DialysisRegisterSearchGivesWhatLikeGave) {
    // The entries differ where a prefix search could go wrong: mixed case, PINs with and without
    // dashes, a letter outside ASCII and an underscore within a name.
    const QList<QStringList> entries{
        {"PDD-001", "12-345678901-2", "Dela Cruz", "Juan"},
        {"PDD-002", "12-345678902-3", "DELOS SANTOS", "Maria"},
        {"PDD-003", "123456789034", QString::fromUtf8("Peña"), "Ana"},
        {"PDD-010", "99-000000001-0", "De_Leon", "Jose"},
    };
    for (const QStringList& e : entries) {
        db().execute(QStringLiteral("INSERT INTO Davrelon.tbMedPDD (PDDNum, PIN, LastName, "
                                    "FirstName, Status) VALUES (?, ?, ?, ?, '1')"),
                     {e[0], e[1], e[2], e[3]});
    }
    struct Case {
        const char* text;
        const char* type;
        const char* former;  // the former condition
        QString value;
    };
    // In "de_" the underscore matches any character, so DELA CRUZ and DELOS SANTOS are found along
    // with De_Leon. 12-3456789 loses its dash and matches the first three PINs. An empty type
    // searches by name, and "pdd" in lower case works like "PDD".
    const QList<Case> cases{
        {"del", "Name", "UPPER(LastName) LIKE ?", "DEL%"},
        {"de_", "Name", "UPPER(LastName) LIKE ?", "DE_%"},
        {"PE", "", "UPPER(LastName) LIKE ?", "PE%"},
        {"12-3456789", "PIN", "REPLACE(PIN, '-', '') LIKE ?", "123456789%"},
        {"PDD-00", "PDD", "PDDNum LIKE ?", "PDD-00%"},
        {"PDD-01", "pdd", "PDDNum LIKE ?", "PDD-01%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Statement now = statementWith(QStringLiteral("tbMedPDD"), [&] {
            db().call(QStringLiteral("Davrelon..Davre_LoadPDDList"),
                      {QString::fromUtf8(c.text), QString::fromLatin1(c.type)});
        });
        const data::RecordSet rows = db().open(now.sql, now.params);
        // The entries inserted above give every case at least one match, so an empty list is a
        // failure here.
        EXPECT_GT(rows.recordCount(), 0);
        EXPECT_EQ(orderedRows(rows),
                  orderedRows(db().open(
                      QStringLiteral("SELECT PDDNum, LastName, FirstName, MiddleName, "
                                     "PDDRegDate, PIN, AddedBy, AddedDate, Status FROM "
                                     "Davrelon.tbMedPDD WHERE ") +
                          QLatin1String(c.former) +
                          QStringLiteral(" ORDER BY LastName, FirstName, PDDNum LIMIT 1000"),
                      {c.value})));
    }
}

// Runs each test once per engine, with the engine's name as the suffix of the test name;
// GoogleTest requires these suffixes to be unique.
INSTANTIATE_TEST_SUITE_P(Backends, ReshapedQueries,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
