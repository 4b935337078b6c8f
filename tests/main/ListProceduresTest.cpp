// The server procedures behind the computed and posted lists, the direct-filer deletion and
// the returned-claims notice, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <QDateTime>

#include "ListData.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"

using testing_support::Backend;
using testing_support::TestDb;
namespace lists = testing_support::lists;

namespace {

// Runs each test once per backend, with a database of its own, so that the procedures must give
// the same results on SQLite and PostgreSQL.
class ListProceduresTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        // Today is taken from the database server's clock, so that rows dated "now" agree with
        // what the server calls today. It is read once, and daysAgo counts back from it.
        now_ = db().serverNow();
        today_ = now_.date();
    }
    data::Db& db() { return tdb_->db(); }
    QDateTime daysAgo(int days) const { return QDateTime(today_.addDays(-days), QTime(9, 30)); }

    // Column of every row of a result, in order.
    static QStringList column(data::RecordSet rs, int index) {
        // The record set is taken by value, so walking it does not move the caller's own variable
        // on to another.
        QStringList values;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            values << rs.value(index).toString();
        }
        return values;
    }

    // Five computed claims: 100 today and 200B three days ago lie within the week, the other three
    // are 30 days old. The names cover a shared surname, a letter outside ASCII and an apostrophe.
    // Only 100 has a credit memo.
    void computedClaims() {
        db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, DepartmentID, FirstName, "
            "LastName) VALUES ('EMP1', '8', 'Juan', 'Dela Cruz')");
        lists::person(db(), "H1", "SANTOS", "JUAN", "M");
        lists::person(db(), "H2", "SANTOS", "ANA", "F");
        lists::person(db(), "H3", "REYES", "ROSA", "F");
        lists::person(db(), "H4", "PEÑA", "LUIS", "M");
        lists::person(db(), "H5", "O'BRIEN", "KATE", "F");
        lists::inPatient(db(), "100", "H1", daysAgo(5), daysAgo(1), "A-100");
        lists::outPatient(db(), "200B", "H2", daysAgo(3));
        lists::inPatient(db(), "300", "H3", daysAgo(40), daysAgo(35), "A-300");
        lists::inPatient(db(), "400", "H4", daysAgo(40), daysAgo(33), "A-400");
        lists::inPatient(db(), "500", "H5", daysAgo(40), daysAgo(33), "A-500");
        lists::computed(db(), "100", "H1", now_);
        lists::computed(db(), "200B", "H2", daysAgo(3));
        lists::computed(db(), "300", "H3", daysAgo(30));
        lists::computed(db(), "400", "H4", daysAgo(30));
        lists::computed(db(), "500", "H5", daysAgo(30));
        db().execute("INSERT INTO Davrelon.tbMedCM (IdNum, CMNumber) VALUES ('100', 'CM1')");
    }

    std::unique_ptr<TestDb> tdb_;
    QDateTime now_;
    QDate today_;
};

TEST_P(ListProceduresTest, ComputedListSearchesByNumberOrNameAndListsTheWeekWithoutSearch) {
    computedClaims();
    // Arguments are the search text, sex, kind and the today flag; the result is column 1, the
    // IDNum. Sex 2 keeps men and 3 women, kind 1 in-patients and 2 out-patients.
    const auto list = [this](const QString& search, const QString& sex, const QString& kind,
                             const QString& today) {
        return column(
            db().call("Davrelon..Davre_PatientComputedInOutList", {search, sex, kind, today}), 1);
    };
    // SANTOS, ANA comes before SANTOS, JUAN, so 200B is listed first although its number is
    // higher.
    EXPECT_EQ(list("", "1", "0", "0"), QStringList({"200B", "100"})) << "the week, by name";
    EXPECT_EQ(list("", "1", "0", "1"), QStringList({"100"})) << "computed today";
    EXPECT_EQ(list("SAN", "1", "1", "0"), QStringList({"100"})) << "in-patients";
    EXPECT_EQ(list("san", "1", "2", "0"), QStringList({"200B"})) << "out-patients";
    EXPECT_EQ(list("SANTOS", "3", "0", "0"), QStringList({"200B"})) << "women";
    EXPECT_EQ(list("SANTOS", "2", "0", "0"), QStringList({"100"})) << "men";
    // 300 was computed 30 days ago and is absent from the list without search, yet its name finds
    // it.
    EXPECT_EQ(list("REY", "0", "0", "0"), QStringList({"300"})) << "a name search has no week";
    EXPECT_EQ(list("PEÑ", "1", "0", "0"), QStringList({"400"}));
    EXPECT_EQ(list("O'B", "1", "0", "0"), QStringList({"500"}));
    // Used as LIKE wildcards, % and _ would match every name; here they must count as plain
    // characters. The apostrophe finds nothing even though O'BRIEN contains one, because the
    // search looks at the start of the name.
    for (const QString odd : {"&", "<", "%", "_", "'"}) {
        EXPECT_TRUE(list(odd, "1", "0", "0").isEmpty()) << odd.toStdString();
    }

    data::RecordSet one =
        db().call("Davre_PatientComputedListInOutByID", {"  100  ", "1", "0", "0"});
    ASSERT_EQ(one.recordCount(), 1) << "the number found with its blanks";
    ASSERT_EQ(one.fieldCount(), 7);
    one.moveFirst();
    EXPECT_EQ(one.value(0).toString(), "SANTOS, JUAN");
    EXPECT_EQ(one.value(1).toString(), "100");
    EXPECT_EQ(one.value(2).toString(), "A-100");
    EXPECT_EQ(one.value(3).toString(), today_.addDays(-1).toString("MM/dd/yyyy"));
    // The computation stores only EMP1; the name comes from the employee row.
    EXPECT_EQ(one.value(4).toString(), "Juan Dela Cruz");
    EXPECT_EQ(one.value(5).toString(), "H1");
    EXPECT_EQ(one.value(6).toString(), "True") << "credit memo";
    EXPECT_EQ(column(db().call("Davre_PatientComputedListInOutByID", {"300", "1", "0", "0"}), 6),
              QStringList({"False"}));
    // The number search skips the week, as 300 was found just above, but it still obeys the today
    // flag.
    EXPECT_EQ(db().call("Davre_PatientComputedListInOutByID", {"300", "1", "0", "1"}).recordCount(),
              0)
        << "not computed today";
}

TEST_P(ListProceduresTest, ComputedListByNameShowsTheDischargeOfTheAdmissionElseOfTheClaim) {
    lists::person(db(), "H1", "SANTOS", "JUAN", "M");
    struct Case {
        const char* id;
        bool admission;               // false: no admission row (a direct filer)
        QVariant admissionDischarge;  // null: not discharged yet
        QVariant claimDischarge;      // invalid: no claim row
        int shownDaysAgo;             // -1: no date shown
    };
    // Listed in the order of their ids, because all four share one patient name and the result is
    // matched to them by position. For 100 the admission ended 1 day ago and the claim says 9, so
    // 1 is expected.
    const Case cases[] = {
        {"100", true, daysAgo(1), daysAgo(9), 1},    // the admission's date over the claim's
        {"600D", false, QVariant(), daysAgo(3), 3},  // a direct filer: the claim's
        {"700", true, QVariant(), daysAgo(2), 2},    // still admitted: the claim's
        {"800", true, QVariant(), QVariant(), -1},   // neither
    };
    for (const Case& c : cases) {
        if (c.admission) {
            lists::inPatient(db(), c.id, "H1", daysAgo(12), c.admissionDischarge);
        }
        // An invalid QVariant means that no claim row is written at all, which differs from a
        // claim with an empty discharge.
        if (c.claimDischarge.isValid()) {
            lists::claim(db(), c.id, "H1", "SANTOS", "JUAN", "1", daysAgo(12), c.claimDischarge);
        }
        lists::computed(db(), c.id, "H1", daysAgo(1));
    }
    data::RecordSet byName =
        db().call("Davrelon..Davre_PatientComputedInOutList", {"SANTOS", "1", "0", "0"});
    // Stops the test if the rows differ in number or order, since cases[r] below relies on both.
    ASSERT_EQ(column(byName, 1), QStringList({"100", "600D", "700", "800"}));
    for (int r = 0; r < byName.recordCount(); ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(byName.at(r, 3).toString(),
                  c.shownDaysAgo < 0 ? QString()
                                     : today_.addDays(-c.shownDaysAgo).toString("MM/dd/yyyy"));
        // The same row as the search by number gives.
        data::RecordSet one = db().call("Davre_PatientComputedListInOutByID",
                                        {QString::fromLatin1(c.id), "1", "0", "0"});
        // The search by number must agree with the search by name in each column, so a change to
        // one procedure has to be made in the other too.
        ASSERT_EQ(one.recordCount(), 1);
        for (int f = 0; f < one.fieldCount(); ++f) {
            EXPECT_EQ(byName.at(r, f).toString(), one.at(0, f).toString()) << "column " << f;
        }
    }
}

TEST_P(ListProceduresTest, PostedListFiltersByTypeKindAndPayments) {
    for (const auto& [code, name] :
         QList<std::pair<QString, QString>>{{"1", "SSS"}, {"2", "GSIS"}, {"3", "OWWA"}}) {
        db().execute("INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)", {code, name});
    }
    // The ending of the number tells the kind: none for an in-patient, B for an out-patient, D for
    // a direct filer. No patient or admission rows are added, so names and dates come from the
    // claim itself.
    lists::claim(db(), "100", "H1", "SANTOS", "JUAN", "1", daysAgo(6), daysAgo(2));
    lists::claim(db(), "500B", "H2", "SANTOS", "ANA", "2", daysAgo(1), daysAgo(1));
    lists::claim(db(), "600D", "H3", "AQUINO", "LEA", "2", daysAgo(9), daysAgo(3));
    lists::claim(db(), "700", "H4", "REYES", "ROSA", "1", daysAgo(20), daysAgo(10));
    db().execute("UPDATE Davrelon.tbMedPatient SET TransmittalNum = '12' WHERE IDNum = '100'");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, PaymentOrder, ORNumber, Amount) VALUES "
        "('100', '1', 'OR1', 500)");
    // Mode 2 filters by the member type given in position, while mode 1 is used with position
    // empty. Kind 0 takes all, 1 in-patients, 2 out-patients and 3 direct filers; payments 1 keeps
    // claims with a posted payment. Column 4 is the IDNum.
    const auto list = [this](const QString& search, int mode, const QString& position,
                             const QString& kind, int payments) {
        return column(db().call("Davrelon..Davre_PatientPostedIPList",
                                {search, mode, position, kind, payments}),
                      4);
    };
    // Sorted by name: AQUINO, then SANTOS, ANA, then SANTOS, JUAN. 700, discharged 10 days ago, is
    // too old for the list without search, but the name search "rey" below finds it.
    EXPECT_EQ(list("", 1, "", "0", 0), QStringList({"600D", "500B", "100"}));
    EXPECT_EQ(list("", 2, "2", "0", 0), QStringList({"600D", "500B"})) << "the second type";
    // The third type exists but no claim has it, so the list is empty and not unfiltered.
    EXPECT_EQ(list("", 2, "3", "0", 0), QStringList());
    EXPECT_EQ(list("", 1, "", "1", 0), QStringList({"100"}));
    EXPECT_EQ(list("", 1, "", "2", 0), QStringList({"500B"}));
    EXPECT_EQ(list("", 1, "", "3", 0), QStringList({"600D"}));
    EXPECT_EQ(list("", 1, "", "0", 1), QStringList({"100"})) << "with posted payments";
    EXPECT_EQ(list("rey", 1, "", "0", 0), QStringList({"700"}));

    // The blank after the number is ignored in the search.
    data::RecordSet one = db().call("Davre_PatientPostedListIPByID", {"100 ", 1, "", "0", 0});
    ASSERT_EQ(one.recordCount(), 1);
    ASSERT_EQ(one.fieldCount(), 7);
    one.moveFirst();
    EXPECT_EQ(one.value(0).toString(), "SANTOS, JUAN");
    EXPECT_EQ(one.value(1).toString(), "PIN-100");
    EXPECT_EQ(one.value(2).toString(), today_.addDays(-6).toString("MM/dd/yyyy"));
    EXPECT_EQ(one.value(3).toString(), today_.addDays(-2).toString("MM/dd/yyyy"));
    EXPECT_EQ(one.value(5).toString(), "12");
}

TEST_P(ListProceduresTest, DirectFilerDeletionRemovesTheClaimAndRefusesOtherNumbers) {
    lists::claim(db(), "600D", "H3", "AQUINO", "LEA", "2", daysAgo(9), daysAgo(3));
    lists::claim(db(), "100", "H1", "SANTOS", "JUAN", "1", daysAgo(6), daysAgo(2));
    // Both claims get the same dependent rows, so that a deletion reaching the wrong number would
    // show in the counts.
    for (const char* id : {"600D", "100"}) {
        db().execute("INSERT INTO Davrelon.tbMedForm1 (IDNum) VALUES (?)", {id});
        db().execute(
            "INSERT INTO Davrelon.tbMedPayment (IDNum, PaymentOrder, Amount) VALUES (?, '1', 5)",
            {id});
    }
    // A table name cannot be bound as a parameter, so it is put into the text; only the fixed
    // names below are passed. The number is bound.
    const auto rows = [this](const char* table, const char* id) {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.%1 WHERE IDNum = ?")
                        .arg(QLatin1String(table)),
                    {id})
            .toInt();
    };
    // 100 has no D at its end and so is no direct filer; it is refused, as is an empty number. The
    // counts after this show that the refusal removed nothing.
    EXPECT_THROW(db().call("Davrelon..Davre_DeleteDirectFiling", {"100"}), data::DbError);
    EXPECT_THROW(db().call("Davrelon..Davre_DeleteDirectFiling", {""}), data::DbError);
    for (const char* table : {"tbMedPatient", "tbMedForm1", "tbMedPayment"}) {
        EXPECT_EQ(rows(table, "100"), 1) << table;
    }
    // The trailing blank is dropped before the number is checked and used, so 600D is found and
    // removed from all three tables while 100 keeps its rows.
    db().call("Davrelon..Davre_DeleteDirectFiling", {"600D "});
    for (const char* table : {"tbMedPatient", "tbMedForm1", "tbMedPayment"}) {
        EXPECT_EQ(rows(table, "600D"), 0) << table;
        EXPECT_EQ(rows(table, "100"), 1) << table;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0) << "no audit row";
}

TEST_P(ListProceduresTest, ReturnedClaimsAreTheTaggedOnes) {
    lists::claim(db(), "100", "H1", "SANTOS", "JUAN", "1", daysAgo(60), daysAgo(50));
    lists::claim(db(), "200", "H2", "REYES", "ROSA", "1", daysAgo(60), daysAgo(50));
    // claim() does not set the tag, so two claims fifty days past discharge are still not returned
    // ones: age alone does not count.
    EXPECT_EQ(db().call("Davrelon..Davre_CheckRTHClaims", {"0"}).recordCount(), 0);
    db().execute("UPDATE Davrelon.tbMedPatient SET isTagRTH = 1, RTHDate = ? WHERE IDNum = '200'",
                 {today_.addDays(-4)});
    // An explicit 0 must count the same as a tag never set.
    db().execute("UPDATE Davrelon.tbMedPatient SET isTagRTH = 0 WHERE IDNum = '100'");
    data::RecordSet rs = db().call("Davrelon..Davre_CheckRTHClaims", {"0"});
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.fieldCount(), 6);
    rs.moveFirst();
    EXPECT_EQ(rs.value(0).toString(), "200");
    EXPECT_EQ(rs.value(1).toString(), "REYES, ROSA");
    // The last column is the number of days since RTHDate, which was set four days back.
    EXPECT_EQ(rs.value(5).toInt(), 4);
    EXPECT_EQ(db().call("Davre_CheckRTHClaims").recordCount(), 1) << "called without argument";
}

INSTANTIATE_TEST_SUITE_P(Backends, ListProceduresTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const ::testing::TestParamInfo<Backend>& p) {
                             // Puts the backend's name into the test's name, so a failure shows
                             // which database it came from.
                             return testing_support::backendName(p.param);
                         });

}  // namespace
