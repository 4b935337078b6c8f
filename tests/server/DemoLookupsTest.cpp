/*
 * Runs the program's look-ups against a generated demo hospital and checks that they find
 * something there, so the demo data and the look-ups are tested against one another. Most tests
 * hand a table of cases to run(), which takes the arguments from the first row of a query, makes
 * the call, and compares the answer, turned into text, with the answers that mean "nothing found".
 * The DemoLookups tests share one database and must leave its rows alone; the tests that write use
 * DemoWriters, which loads a smaller hospital for each test. Both fixtures reset the global state,
 * install a test session and then load the hospital settings, in that order, because the look-ups
 * work with this shared state.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <memory>
#include <vector>

#include "LookupDb.h"
#include "Scripted.h"
#include "TestDb.h"
#include "data/AdditionalClass.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/mdlMembers.h"
#include "data/mdlMembers_Settings.h"
#include "data/modBarcode.h"
#include "data/modTemp.h"
#include "data/modUtils.h"
#include "data/widgets/ListPatients.h"
#include "data/widgets/ReportedLookups.h"
#include "outside/Components.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
#include "outside/UserSession.h"
#include "server/DemoData.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using testing_support::TestDb;

namespace {

// Gives the month-first, zero-padded form in which the tests pass dates to look-ups and compare
// them: 1 June 2024 becomes "06/01/2024". An invalid QDate gives an empty text, which the cases
// listing "" count as nothing found.
QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// Turns a yes-or-no answer into text so that it fits the same table as names and amounts; such
// cases list "False" as the answer that means nothing was found.
QString yesNo(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// QString::number uses six significant digits and drops trailing zeros, so 0.0 becomes "0" and not
// "0.00"; this is why the numeric cases list "0". Larger amounts lose digits, as 1234567 becomes
// "1.23457e+06", so the text suits a test against zero or a small whole number but not an exact
// comparison of amounts.
QString number(double d) {
    return QString::number(d);
}

// The first row a query of the demo data finds: the arguments of one look-up.
class Found {
  public:
    // Takes over the record set, so the row stays readable for as long as the Found object lives.
    explicit Found(data::RecordSet rs) : rs_(std::move(rs)) {}
    // Ask this before reading a column: the readers below go to the first row without checking
    // that there is one.
    bool empty() const { return rs_.recordCount() == 0; }
    // Columns are counted from 0 in the order of the SELECT list, so reordering a case's query
    // also changes what its call receives.
    QString text(int column) const { return data::variantText(rs_.at(0, column)); }
    // The record set reads dates by field name, so the position is first translated into a name.
    // Unlike text(), this reads the row the set currently stands on, which stays the first because
    // nothing in this class moves it.
    QDate date(int column) const { return rs_.toDate(rs_.fieldName(column)); }
    // Goes through the trimmed text, so a number stored with padding is still read; text that is
    // no whole number gives 0.
    int toInt(int column) const { return text(column).trimmed().toInt(); }

  private:
    data::RecordSet rs_;
};

// One look-up: how the demo data gives its arguments (the first row of the query), its answer
// as text, and what it answers when it finds nothing.
struct LookupCase {
    // Shown in the trace of a failure, which is how one case of a long table is told from its
    // neighbours; cases that test one function twice therefore add what differs.
    const char* name;
    // Must select the arguments in the order in which the call reads them. Where it has no ORDER
    // BY, the database decides which matching row comes first, so the WHERE clause has to be
    // strict enough for whichever row it returns.
    const char* sql;
    // Makes the call and reduces its result to one text. Results that need more than a look at
    // their value, such as a pair of dates, are judged here and become an empty text when they are
    // wrong.
    std::function<QString(const Found&)> call;
    // The answers that fail the case. Several are listed where a look-up has more than one way of
    // saying it found nothing, such as "" and "0.00". A null QString equals "", so a call
    // returning QString() is caught by "".
    QStringList nothing;
    // A null text, the default, means there is no exact answer to compare. The test is for null
    // and not for empty, so an expected text of "" would be compared.
    QString expected = QString();  // the exact answer, when the demo data fixes it
};

// The claims of the demo data with what the confinement-count look-ups compare.
struct Claim {
    QString id;
    QString hospNum;
    QString member;  // Claim Form 1 member number without dashes
    // Admission and discharge keep their time of day, which matters when a discharge and a new
    // admission fall on the same date.
    QDateTime adm;
    QDateTime dcr;
    // A missing count of days is read as 0 by the query, so 0 covers both an unknown and a zero
    // stay.
    int days = 0;
    // True when the claim has a row in tbMedActual. Some of the confinement tests require it of
    // the other claim, the one that is to be counted.
    bool computed = false;
    // Decided from the claim number by the same support code the program has, so the tests don't
    // carry a second rule for telling in-patients from the rest.
    bool inPatient() const { return data::lookup::isInPatient(id); }
};

// The demo hospital of the default size, loaded once for all the look-ups (none of which
// changes it), with a session of the claims supervisor.
class DemoLookups : public ::testing::Test {
  protected:
    // GoogleTest calls this once, before the first test of the suite. A test that changed rows
    // here would alter what the later ones find, which is why the writing members are tested with
    // DemoWriters.
    static void SetUpTestSuite() {
        tdb_ = std::make_unique<TestDb>();
        server::loadDemoData(tdb_->db(), server::DemoOptions{});
    }
    // Drops the database when the suite ends instead of leaving it to the destruction of static
    // objects at program exit.
    static void TearDownTestSuite() { tdb_.reset(); }

    // The order matters: loginAs() resets the global state, so the hospital information and
    // settings have to be loaded after it or they would be wiped again. Tests that need further
    // settings call the loaders for them themselves.
    void SetUp() override {
        loginAs(QStringLiteral("1002"));
        modTemp::LoadHospitalInfo();
        mdlMembers::LoadHospitalSettings();
    }
    void TearDown() override {
        // A look-up that puts up a message fails its test even if its answer was right. The texts
        // are joined into the failure so that the cause can be read there.
        EXPECT_EQ(messages_.count(), 0) << messages_.texts().join(" | ").toStdString();
        // Clears what the test left in the global state, such as a changed site code or another
        // user's session, before the next test starts.
        state::resetGlobals();
    }

    // Replaces the session with one of the given employee. The reset comes first, so what SetUp()
    // loaded must be loaded again if a test that logs in a second time needs it. The session is
    // connected to the shared database before it is published in the components, so that no
    // look-up meets a half-ready one.
    static void loginAs(const QString& employee) {
        state::resetGlobals();
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), employee);
        outside::components().objUserSession = session;
    }
    static data::Db& db() { return tdb_->db(); }
    // Opens the query and keeps its rows in the returned object; callers outside run() have to
    // check empty() themselves.
    static Found find(const QString& sql) { return Found(db().open(sql)); }

    // Works through a table of cases. For each it finds the arguments, makes the call, rejects the
    // answers that mean nothing was found and, if an exact answer is given, compares that too. The
    // checks don't stop the test, so one run reports the failing cases together.
    static void run(const std::vector<LookupCase>& cases) {
        for (const LookupCase& c : cases) {
            // Adds the case's name to failures raised in this pass of the loop, including those
            // raised inside the call; the trace ends with the pass.
            SCOPED_TRACE(c.name);
            const Found row = find(QString::fromLatin1(c.sql));
            // No row means the demo data lacks the situation the case is about. That is a failure
            // and not a skip, since otherwise a case could stop testing anything unnoticed. Going
            // on to the next case also avoids reading a first row that isn't there.
            if (row.empty()) {
                ADD_FAILURE() << "the demo data has nothing for " << c.name;
                continue;
            }
            const QString answer = c.call(row);
            // An answer on the "nothing" list fails although the look-up ran without error: the
            // query chose the row because there is something to find. For IsClaimFiled, a claim
            // with isFiled = 1 that answers "False" fails here.
            EXPECT_FALSE(c.nothing.contains(answer)) << answer.toStdString();
            if (!c.expected.isNull()) {
                EXPECT_EQ(answer, c.expected);
            }
        }
    }

    // Reads the claims once into memory so that the tests can look for pairs of them in plain C++.
    // The inner join leaves out claims without a Form 1 row, which have no member number to
    // compare, while the left join keeps those without a computation and merely marks them. Dashes
    // are removed from the member number so that one number typed in two ways still matches.
    static std::vector<Claim> claims() {
        data::RecordSet rs = db().open(
            "SELECT P.IDNum, P.HospNum, REPLACE(F.MemberNumber, '-', '') AS Member, P.AdmDate, "
            "P.DcrDate, COALESCE(P.PatientDays, 0) AS Days, A.IDNum AS Computed "
            "FROM Davrelon.tbMedPatient P "
            "JOIN Davrelon.tbMedForm1 F ON F.IDNum = P.IDNum "
            "LEFT JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum ORDER BY P.IDNum");
        std::vector<Claim> list;
        for (int row = 0; row < rs.recordCount(); ++row) {
            // The reads by field name below use the current row, so the position has to be set
            // before them.
            rs.setPosition(row);
            // Filled by position: the values must stay in the order of the members of Claim, and a
            // member inserted in the middle of that struct needs its value inserted here as well.
            list.push_back({rs.text("IDNum"), rs.text("HospNum"), rs.text("Member"),
                            rs.toDateTime("AdmDate"), rs.toDateTime("DcrDate"), rs.toInt("Days"),
                            !rs.isNull("Computed")});
        }
        return list;
    }
    // The first claim for which another claim of the list meets the condition.
    static const Claim* pair(const std::vector<Claim>& list,
                             const std::function<bool(const Claim&, const Claim&)>& other) {
        // Compares each claim with the whole list in both directions, because the conditions are
        // not symmetric: the first argument is the claim asked about, the second the one that
        // should be counted for it.
        for (const Claim& c : list) {
            for (const Claim& o : list) {
                // Claims with the same number are passed over. Without this a claim would match
                // itself, since it shares its own member, patient and year.
                if (o.id != c.id && other(c, o)) {
                    // Points into the caller's list, so the list must outlive the result and must
                    // not grow while the pointer is in use.
                    return &c;
                }
            }
        }
        // Tells the caller that the demo data has no such pair; the tests assert against it before
        // they use the pointer.
        return nullptr;
    }

    // Stands in for the message boxes and counts them. It belongs to the single test, so the count
    // starts afresh with the next one.
    testing_support::ScriptedMessages messages_;
    // Static because the suite's set-up and tear-down are static and the tests share the one
    // hospital; it is empty before SetUpTestSuite() and after TearDownTestSuite().
    static std::unique_ptr<TestDb> tdb_;
};

std::unique_ptr<TestDb> DemoLookups::tdb_;

// ---------------------------------------------------------------------------------------
// modTemp

TEST_F(DemoLookups, modTempClaimStatus) {
    // The queries choose rows in which the flag, date or record in question is present, so a
    // look-up that answers "False" or an empty text has missed data that is there.
    run({
        {"IsClaimFiled",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE isFiled = 1",
         [](const Found& r) { return yesNo(modTemp::IsClaimFiled(r.text(0))); },
         {"False"}},
        {"IsTaggedRTH",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE isTagRTH = 1",
         [](const Found& r) { return yesNo(modTemp::IsTaggedRTH(r.text(0))); },
         {"False"}},
        {"GetTransmittalDate",
         "SELECT IDNum, TransDate FROM Davrelon.tbMedPatient WHERE TransDate IS NOT NULL",
         [](const Found& r) {
             // Compares the answer with the date of the same row, written in the same form,
             // because a fixed expected text would depend on which claim the query returns. A
             // match becomes "same"; a difference becomes a null text, which the listed ""
             // catches.
             return modTemp::GetTransmittalDate(r.text(0)) == dateText(r.date(1))
                        ? QStringLiteral("same")
                        : QString();
         },
         {""}},
        {"GetPHICReceivedDate",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE PHICReceived IS NOT NULL",
         [](const Found& r) { return modTemp::GetPHICReceivedDate(r.text(0)); },
         {"", "Not Yet"}},
        {"HasActualCharges",
         "SELECT IDNum FROM Davrelon.tbMedActual",
         [](const Found& r) { return yesNo(modTemp::HasActualCharges(r.text(0))); },
         {"False"}},
        {"HasCompensableDump",
         "SELECT IDNum FROM Davrelon.Davre_DumpCompensable",
         [](const Found& r) { return yesNo(modTemp::HasCompensableDump(r.text(0))); },
         {"False"}},
        {"IsHMOAccount",
         "SELECT IDNum FROM Billing.tbBillHMOChargesDetailed WHERE HMO > 0",
         [](const Found& r) { return yesNo(modTemp::IsHMOAccount(r.text(0))); },
         {"False"}},
        {"GetAllowSecondCaseRate",
         "SELECT PackageIDSecondary FROM Davrelon.tbMedActual WHERE PackageIDSecondary > 1",
         [](const Found& r) { return yesNo(modTemp::GetAllowSecondCaseRate(r.text(0))); },
         {"False"}},
    });
}

TEST_F(DemoLookups, modTempCounts) {
    // Counts and amounts here are mostly checked against zero in the form each look-up gives it.
    // GetDiagnosisCount goes further: the query picks a claim that has a diagnosis with the number
    // 2, so an answer of "1" is as wrong as "0" and both are listed.
    run({
        {"GetAgeAtDate",
         "SELECT M.BirthDate FROM Patient_Data.tbMaster M WHERE M.BirthDate IS NOT NULL",
         [](const Found& r) { return modTemp::GetAgeAtDate(dateText(r.date(0))); },
         {""}},
        {"GetPatientAge",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE Age > 0",
         [](const Found& r) { return number(modTemp::GetPatientAge(r.text(0))); },
         {"0"}},
        {"GetActualOutside",
         "SELECT IDNum FROM Davrelon.tbMedClaim WHERE ActualOutside > 0",
         [](const Found& r) { return modTemp::GetActualOutside(r.text(0)); },
         {"0", ".00"}},
        {"GetAllocatedMedTotal",
         "SELECT IDNum, Position FROM Davrelon.Davre_DumpCompensable WHERE isCompensable IS "
         "NULL AND Position IS NOT NULL AND Amount > 0 AND RevenueID <> 'RA'",
         [](const Found& r) {
             // The claim and the Position come from one work row with an amount above zero, so the
             // total for that pair can't rightly be empty or "0.00".
             return modTemp::GetAllocatedMedTotal(r.text(0), r.text(1)).toString();
         },
         {"", "0.00"}},
        {"GetPhysicianCount",
         "SELECT IDNum FROM Davrelon.tbMedDoctors WHERE DocType = 'P'",
         [](const Found& r) { return modTemp::GetPhysicianCount(r.text(0)); },
         {"", "0"},
         "1"},
        {"GetDiagnosisCount",
         "SELECT IDNum FROM Davrelon.tbMedDiagnosis WHERE DiagID = '2'",
         [](const Found& r) { return modTemp::GetDiagnosisCount(r.text(0)); },
         {"0", "1"}},
    });
}

TEST_F(DemoLookups, modTempFees) {
    // Several of these look-ups can draw on more than one source. The cases therefore come in
    // groups for one function, with queries that pick a claim whose figure is in a particular
    // table, so that the different ways to an answer are covered.
    run({
        {"GetDoctorPF billed",
         "SELECT IDNum, ItemID FROM Billing.tbBillDailyBill WHERE RevenueID = 'MD'",
         [](const Found& r) {
             return number(modTemp::GetDoctorPF(r.text(0), r.text(1), 1).toDouble());
         },
         {"0"}},
        {"GetDoctorPF insurer",
         "SELECT IDNum, DoctorID FROM Davrelon.tbMedActualDoctor WHERE DavrelonPF > 0",
         [](const Found& r) {
             // Here the row is chosen by a DavrelonPF above zero, the figure that the call with 2
             // is expected to find.
             return number(modTemp::GetDoctorPF(r.text(0), r.text(1), 2).toDouble());
         },
         {"0"}},
        {"GetTempActualTotal from the bill",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE IDNum NOT LIKE '%B' AND IDNum NOT LIKE "
         "'%D'",
         [](const Found& r) { return modTemp::GetTempActualTotal(r.text(0), "2").toString(); },
         {"", "0.00"}},
        {"GetTempActualTotal of outside purchases",
         // a claim without the encoder's work rows, which would be read first
         "SELECT C.IDNum FROM Davrelon.tbMedClaim C WHERE C.ActualOutside > 0 AND NOT EXISTS "
         "(SELECT 1 FROM Davrelon.Davre_DumpCompensable D WHERE D.IDNum = C.IDNum) AND NOT "
         "EXISTS (SELECT 1 FROM Davrelon.davre_dumptable T WHERE T.idnum = C.IDNum) ORDER BY "
         "C.IDNum",
         [](const Found& r) { return modTemp::GetTempActualTotal(r.text(0), "5").toString(); },
         {"", "0.00"}},
        {"GetAmountPaid HCI",
         "SELECT IDNum FROM Davrelon.tbMedPayment WHERE Tax > 0",
         [](const Found& r) { return number(modTemp::GetAmountPaid(r.text(0), "HCI")); },
         {"0"}},
        {"GetAmountPaid PF, payments table",
         "SELECT IDNum FROM Davrelon.tbMedDoctorPayment",
         [](const Found& r) { return number(modTemp::GetAmountPaid(r.text(0), "PF")); },
         {"0"}},
        {"GetAmountPaid PF, doctor rows",
         "SELECT IDNum FROM Davrelon.tbMedDoctors WHERE Payment > 0",
         [](const Found& r) { return number(modTemp::GetAmountPaid(r.text(0), "PF")); },
         {"0"}},
    });
}

// The total of a category after slashing, as the encoder who slashed the claim's items reads it.
TEST_F(DemoLookups, modTempTempActualTotalOfSlashedItems) {
    // Picks a slashed item, with isCompensable = 0, that still has an allowed amount, so the total
    // expected below is above zero and an empty answer can't pass for a right one.
    const Found row = find(
        "SELECT IDNum, UserID, Position FROM Davrelon.Davre_DumpCompensable "
        "WHERE isCompensable = 0 AND AmountAllowed > 0");
    ASSERT_FALSE(row.empty());
    // The work rows belong to the user who made them, so the session has to be that user's before
    // the total is asked for. This login also resets the settings that SetUp() loaded.
    loginAs(row.text(1));
    // Works out the expected total straight from the table, limited to the same claim, user and
    // Position as the row found above.
    const double claimed = db().scalar(
                                   "SELECT SUM(AmountAllowed) FROM Davrelon.Davre_DumpCompensable "
                                   "WHERE IDNum = ? AND UserID = ? AND Position = ? AND "
                                   "isCompensable = 0",
                                   {row.text(0), row.text(1), row.text(2)})
                               .toDouble();
    const QVariant total = modTemp::GetTempActualTotal(row.text(0), row.text(2));
    EXPECT_DOUBLE_EQ(total.toString().remove(',').toDouble(), claimed);
}

TEST_F(DemoLookups, modTempForm2) {
    // Where the query fixes the answer, the exact text is compared: AccomodationType P must read
    // "PRIVATE" and N must read "WARD". "( session/s)" and "( bag/s)" are the texts with the
    // number missing, so they count as nothing found. The page code case takes a claim with more
    // than four diagnoses, for example five, and expects "2", where "1" would mean the further
    // ones were overlooked.
    run({
        {"GetRoomClass private",
         "SELECT IDNum FROM Davrelon.tbMedConfinementInfo WHERE AccomodationType = 'P' AND "
         "IDNum NOT LIKE '%B' AND IDNum NOT LIKE '%D'",
         [](const Found& r) { return modTemp::GetRoomClass(r.text(0)); },
         {""},
         "PRIVATE"},
        {"GetRoomClass ward",
         "SELECT IDNum FROM Davrelon.tbMedConfinementInfo WHERE AccomodationType = 'N' AND "
         "IDNum NOT LIKE '%B' AND IDNum NOT LIKE '%D'",
         [](const Found& r) { return modTemp::GetRoomClass(r.text(0)); },
         {""},
         "WARD"},
        {"GetPatientDays",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE PatientDays > 1",
         [](const Found& r) { return number(modTemp::GetPatientDays(r.text(0))); },
         {"0"}},
        {"IsHemodialysisOutPatient",
         "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE HemoNum <> ''",
         [](const Found& r) { return yesNo(modTemp::IsHemodialysisOutPatient(r.text(0))); },
         {"False"}},
        {"GetERTag",
         "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE ERNum <> ''",
         [](const Found& r) { return modTemp::GetERTag(r.text(0)); },
         {""},
         "W/ ER"},
        {"GetDialysisSessions in-patient",
         "SELECT IDNUM FROM Inventory.TBINVSTOCKCARD WHERE IDNUM NOT LIKE '%B'",
         [](const Found& r) { return modTemp::GetDialysisSessions(r.text(0)); },
         {"0", "( session/s)"}},
        {"GetDialysisSessions out-patient",
         "SELECT IDNUM FROM Inventory.TBINVSTOCKCARD WHERE IDNUM LIKE '%B'",
         [](const Found& r) { return modTemp::GetDialysisSessions(r.text(0)); },
         {"0", "( session/s)"},
         "(1 session/s)"},
        {"GetBloodBags",
         "SELECT B.IDNum FROM Billing.tbBillDailyBill B JOIN Build_File.tbCoLabExam L ON "
         "L.LabExamID = B.ItemID WHERE B.RevenueID = 'LB' AND L.DavrelonType = '2'",
         [](const Found& r) { return modTemp::GetBloodBags(r.text(0)); },
         {"0", "( bag/s)"}},
        {"HasEAECCharges",
         "SELECT IDNum FROM Billing.tbBillDailyBill WHERE RevenueID IN ('EA', 'EC')",
         [](const Found& r) { return yesNo(modTemp::HasEAECCharges(r.text(0))); },
         {"False"}},
        {"GetBloodComponentTag",
         "SELECT IDNum FROM Billing.tbBillDailyBill WHERE RevenueID = 'LB' AND ItemID IN "
         "('228', '229', '230', '234', '235')",
         [](const Found& r) { return modTemp::GetBloodComponentTag(r.text(0)); },
         {""},
         "BLOOD COMPONENT"},
        {"GetDiagnosisPageCode",
         "SELECT IDNum FROM Davrelon.tbMedDiagnosis GROUP BY IDNum HAVING COUNT(*) > 4 "
         "ORDER BY IDNum",
         [](const Found& r) { return modTemp::GetDiagnosisPageCode(r.text(0)); },
         {"1"},
         "2"},
    });
}

TEST_F(DemoLookups, modTempPeople) {
    // Names fixed by the demo data are compared exactly, the remaining answers only against their
    // empty forms. The confinement cases pass a patient or member number together with an
    // admission date, taken from a claim that has days to count.
    run({
        {"GetUserName",
         "SELECT EmployeeID FROM Password.tbPasswordMain WHERE EmployeeID = '1001'",
         [](const Found& r) { return modTemp::GetUserName(r.text(0)); },
         {""},
         "Maria R. Santos"},
        {"GetMembershipName",
         "SELECT code FROM Davrelon.tbMedType WHERE Name = 'OWWA'",
         [](const Found& r) { return modTemp::GetMembershipName(r.toInt(0)); },
         {""},
         "OWWA"},
        {"GetBirthDate",
         "SELECT HospNum FROM Davrelon.tbMedPatient",
         [](const Found& r) { return modTemp::GetBirthDate(r.text(0)); },
         {""}},
        {"ComputeAgeText of an infant",
         "SELECT M.BirthDate, P.AdmDate FROM Davrelon.tbMedPatient P JOIN Patient_Data.tbMaster "
         "M ON M.HospNum = P.HospNum WHERE P.Age = 0 AND P.IDNum NOT LIKE '%D'",
         [](const Found& r) {
             QString birth = dateText(r.date(0));
             const QString months = modTemp::ComputeAgeText(birth, dateText(r.date(1)));
             // The query picks patients of age 0, so the age must be given in months below a year.
             // The pattern takes "0M" to "11M"; "12M" or a text in years doesn't match and becomes
             // a null text, which fails the case.
             return months.contains(QRegularExpression("^([0-9]|1[01])M$")) ? months : QString();
         },
         {""}},
        {"GetPatientAccountNum",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE AccountNum <> '0'",
         [](const Found& r) { return modTemp::GetPatientAccountNum(r.text(0)); },
         {"0", ""}},
        {"GetClaimRVSAndIllnessCode",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE RVS <> '' AND IllnessCode <> ''",
         [](const Found& r) {
             const modTemp::ClaimCodes g = modTemp::GetClaimRVSAndIllnessCode(r.text(0));
             // Both codes have to be there, as the query asked for a claim having both; one
             // missing code makes the whole answer empty, so the other can't hide it.
             return g.rvs.isEmpty() || g.illness.isEmpty() ? QString() : g.rvs + "/" + g.illness;
         },
         {""}},
        {"GetPatientConfinementDays",
         "SELECT HospNum, AdmDate FROM Davrelon.tbMedPatient WHERE PatientDays > 0 AND IDNum "
         "NOT LIKE '%B'",
         [](const Found& r) {
             // The admission date is part of the question, so it is taken from the same row as the
             // patient number. The flag is false here and true in the OWWA case below, whose query
             // is narrowed to member type 3 to suit it.
             return number(
                 modTemp::GetPatientConfinementDays(r.text(0), dateText(r.date(1)), false));
         },
         {"0"}},
        {"GetPatientConfinementDays OWWA",
         "SELECT HospNum, AdmDate FROM Davrelon.tbMedPatient WHERE PatientDays > 0 AND IDNum "
         "NOT LIKE '%B' AND MemberType = '3'",
         [](const Found& r) {
             return number(
                 modTemp::GetPatientConfinementDays(r.text(0), dateText(r.date(1)), true));
         },
         {"0"}},
        {"GetMemberConfinementDays",
         "SELECT F.MemberNumber, P.AdmDate FROM Davrelon.tbMedForm1 F JOIN Davrelon.tbMedPatient "
         "P ON P.IDNum = F.IDNum WHERE P.PatientDays > 0 AND P.IDNum NOT LIKE '%B'",
         [](const Found& r) {
             // Passes the member number as the form has it, with its dashes if it was typed with
             // them.
             return number(modTemp::GetMemberConfinementDays(r.text(0), dateText(r.date(1))));
         },
         {"0"}},
    });
}

TEST_F(DemoLookups, modTempSettingsAndRights) {
    // SetUp() doesn't call these three loaders, so the values checked below, such as the PCF of
    // 40, are read from the database here.
    modTemp::LoadHospitalPCF();
    modTemp::LoadBuildFileSetting();
    modTemp::LoadPhaseSettings();
    const state::Hospital& g = state::hospital();
    EXPECT_DOUBLE_EQ(g.dblHospitalPCF, 40.0);
    EXPECT_FALSE(g.strHospitalName.isEmpty());
    EXPECT_FALSE(g.strHospitalAddress.isEmpty());
    EXPECT_EQ(g.strSiteCode, "DEMO");
    EXPECT_TRUE(g.blnAllowUserVerification);
    EXPECT_TRUE(g.blnShowReportDescription);
    // The menu right is looked up for the user of the session, so its query names employee 1002,
    // the one SetUp() logs in. A change of that login has to be made in the query too.
    run({
        {"IsValidValidationID",
         "SELECT validid FROM Davrelon.tbmed_uservalidation WHERE status = 1",
         [](const Found& r) { return yesNo(modTemp::IsValidValidationID(r.text(0))); },
         {"False"}},
        {"GetModuleSetting",
         "SELECT ModSet_ID FROM Davrelon.tbMed_ModuleSettings WHERE ModSet_Status = 1",
         [](const Found& r) { return yesNo(modTemp::GetModuleSetting(r.text(0))); },
         {"False"}},
        {"HasMenuRight",
         "SELECT MenuID FROM Davrelon.tbMedUserSetting WHERE EmployeeID = '1002' AND Status = 1 "
         "AND MenuID = '211'",
         [](const Found& r) { return yesNo(modTemp::HasMenuRight(r.text(0))); },
         {"False"}},
        {"GetReportDescription",
         "SELECT ReportID FROM Davrelon.tbReportsDescription",
         [](const Found& r) { return modTemp::GetReportDescription(r.text(0)); },
         {"0"}},
        {"IsFinalCall",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE TransDate IS NOT NULL",
         [](const Found& r) { return yesNo(modTemp::IsFinalCall(r.text(0))); },
         {"False"}},
        {"IsCF4Verified state 1",
         "SELECT IDNum FROM Davrelon.tbMedCF4 WHERE Status = 1",
         [](const Found& r) { return yesNo(modTemp::IsCF4Verified(r.text(0))); },
         {"False"}},
        {"IsCF4Verified state 2",
         "SELECT IDNum FROM Davrelon.tbMedCF4 WHERE Status = 2",
         [](const Found& r) { return yesNo(modTemp::IsCF4Verified(r.text(0))); },
         {"False"}},
        {"HasTransmittalDate",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE TransDate IS NOT NULL",
         [](const Found& r) { return yesNo(modTemp::HasTransmittalDate(r.text(0))); },
         {"False"}},
        {"GetPHICCategory in-patient",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE DavrelonType IS NOT NULL",
         [](const Found& r) { return modTemp::GetPHICCategory(r.text(0)); },
         {""}},
        {"GetPHICCategory direct filer",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum LIKE '%D' AND DavrelonType IS NOT "
         "NULL",
         [](const Found& r) { return modTemp::GetPHICCategory(r.text(0)); },
         {""}},
    });
}

// ---------------------------------------------------------------------------------------
// mdlMembers

TEST_F(DemoLookups, mdlMembersCaseRate) {
    // Covers the look-ups about case rates and the computation of a claim. In the two PTB cases a
    // stored answer must first count as not blank and then come back unchanged, as "N" and as "Y".
    run({
        {"GetCaseRateConditionHours",
         "SELECT CRCode, Age FROM Davrelon.tbmed_CaseRateTerms WHERE Terms = 2",
         [](const Found& r) {
             // Asks with an age one year below the one in the terms row: a row for age 19 is asked
             // with 18. The listed "24" is the answer that shows the row's own terms were not
             // applied.
             return number(mdlMembers::GetCaseRateConditionHours(r.text(0), r.toInt(1) - 1));
         },
         {"24"}},
        {"GetConfinementHours",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL",
         [](const Found& r) { return number(mdlMembers::GetConfinementHours(r.text(0))); },
         {"0"}},
        {"IsHemoChemoCode hemodialysis",
         "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE ishemodialysis = 1",
         [](const Found& r) { return yesNo(mdlMembers::IsHemoChemoCode(r.text(0))); },
         {"False"}},
        {"IsHemoChemoCode chemotherapy",
         "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE IsChemo = 1",
         [](const Found& r) { return yesNo(mdlMembers::IsHemoChemoCode(r.text(0))); },
         {"False"}},
        {"IsCaseRateWithoutRestriction",
         "SELECT ICDCode FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode NOT IN (SELECT "
         "CRCode FROM Davrelon.tbmed_CaseRateTerms)",
         [](const Found& r) { return yesNo(mdlMembers::IsCaseRateWithoutRestriction(r.text(0))); },
         {"False"}},
        {"IsPTBStatusBlank N",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE isPTB = 'N'",
         [](const Found& r) {
             // Joins two look-ups in one case. If the status is taken for blank, the case fails
             // with "blank"; otherwise the answer itself is compared with the stored letter.
             return mdlMembers::IsPTBStatusBlank(r.text(0)) ? QString("blank")
                                                            : mdlMembers::GetPTBAnswer(r.text(0));
         },
         {"blank"},
         "N"},
        {"IsPTBStatusBlank Y",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE isPTB = 'Y'",
         [](const Found& r) {
             return mdlMembers::IsPTBStatusBlank(r.text(0)) ? QString("blank")
                                                            : mdlMembers::GetPTBAnswer(r.text(0));
         },
         {"blank"},
         "Y"},
        {"IsCashMeds",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE isCashMeds = 1",
         [](const Found& r) { return yesNo(mdlMembers::IsCashMeds(r.text(0))); },
         {"False"}},
        {"GetEncoderUserID",
         "SELECT IDNum FROM Davrelon.tbMedActual",
         [](const Found& r) { return mdlMembers::GetEncoderUserID(r.text(0)); },
         {""}},
        {"GetORRate",
         "SELECT ToRUV, Type FROM Davrelon.tbMedORRates",
         [](const Found& r) { return mdlMembers::GetORRate(r.text(0), r.text(1)); },
         {""}},
        {"GetNewORRate",
         "SELECT ToRUV, Type FROM Davrelon.tbMedNewORRates",
         [](const Found& r) { return mdlMembers::GetNewORRate(r.text(0), r.text(1)); },
         {""}},
    });
}

TEST_F(DemoLookups, mdlMembersCharges) {
    // Billing rows of one revenue code supply the claims for the amounts. GetDiscountAmount is
    // asked once with a claim from the daily bill and once with one from the out-patient table at
    // location 20, so both tables are covered.
    run({
        {"GetHMOAmount",
         "SELECT IDNum FROM Billing.tbBillHMOChargesDetailed WHERE RevenueID = 'PH'",
         [](const Found& r) { return number(mdlMembers::GetHMOAmount(r.text(0), "2")); },
         {"0"}},
        {"GetDiscountAmount at billing",
         "SELECT IDNum FROM Billing.tbBillDailyBill WHERE RevenueID = 'CF'",
         [](const Found& r) { return number(mdlMembers::GetDiscountAmount(r.text(0), "3")); },
         {"0"}},
        {"GetDiscountAmount at the pharmacy",
         "SELECT IDNum FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'CF' AND LocationID = "
         "'20'",
         [](const Found& r) { return number(mdlMembers::GetDiscountAmount(r.text(0), "2")); },
         {"0"}},
        {"GetHMOItemAmount",
         "SELECT IDNum, ItemID FROM Billing.tbBillHMOChargesDetailed WHERE RevenueID = 'MD'",
         [](const Found& r) { return number(mdlMembers::GetHMOItemAmount(r.text(0), r.text(1))); },
         {"0"}},
        {"GetDailyBillFDAmount",
         "SELECT IDNum, ItemID FROM Billing.tbBillDailyBill WHERE RevenueID = 'FD'",
         [](const Found& r) {
             return number(mdlMembers::GetDailyBillFDAmount(r.text(0), r.text(1)));
         },
         {"0"}},
        {"GetDiscount",
         "SELECT IDNum FROM Billing.tbBillDailyBill WHERE RevenueID = 'CF'",
         [](const Found& r) { return number(mdlMembers::GetDiscount(r.text(0))); },
         {"0"}},
        {"IsCompensableDistributed",
         "SELECT IDNum FROM Davrelon.Davre_Compensable WHERE isDistribute = 1 AND isCompensable "
         "= 0 AND Position IN ('2', '3')",
         [](const Found& r) { return yesNo(mdlMembers::IsCompensableDistributed(r.text(0))); },
         {"False"}},
        {"HasCompanyAccount",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE AccountNum <> '0'",
         [](const Found& r) { return yesNo(mdlMembers::HasCompanyAccount(r.text(0))); },
         {"False"}},
        {"HasPaymentVoucher",
         "SELECT IDNum, ORNumber FROM Davrelon.tbMedPayment WHERE Voucher <> ''",
         [](const Found& r) {
             return yesNo(mdlMembers::HasPaymentVoucher(r.text(0), r.text(1), 1));
         },
         {"False"}},
        {"HasPaymentVoucherType2, payments table",
         "SELECT IDNum, ORNumber, DocCode FROM Davrelon.tbMedDoctorPayment WHERE Voucher <> ''",
         [](const Found& r) {
             // This case and the next make the same call, first with a voucher from the payments
             // table and then with one from the doctor rows, since a voucher may be recorded in
             // either place.
             return yesNo(mdlMembers::HasPaymentVoucherType2(r.text(0), r.text(1), r.text(2)));
         },
         {"False"}},
        {"HasPaymentVoucherType2, doctor rows",
         "SELECT IDNum, ORNumber, DocCode FROM Davrelon.tbMedDoctors WHERE Voucher <> ''",
         [](const Found& r) {
             return yesNo(mdlMembers::HasPaymentVoucherType2(r.text(0), r.text(1), r.text(2)));
         },
         {"False"}},
    });
    // The demo data fixes this date, so it is compared directly; it takes no arguments from a row
    // and doesn't fit the table above.
    EXPECT_EQ(mdlMembers::LoadPFPaymentCutOffDate(), QDate(2018, 1, 1));
}

TEST_F(DemoLookups, mdlMembersDates) {
    // Named once because the same call is repeated for in-patients, out-patients and direct
    // filers; what differs between those cases is the table or number pattern that supplies the
    // claim.
    const auto admDate = [](const Found& r) { return mdlMembers::GetAdmDate(r.text(0)); };
    const auto validDischarge = [](const Found& r) {
        return mdlMembers::GetValidDischargeDate(r.text(0));
    };
    run({
        {"GetAdmDate in-patient", "SELECT IDNum FROM Patient_Data.tbPatient", admDate, {""}},
        {"GetAdmDate out-patient", "SELECT IDNum FROM Patient_Data.tbOutPatient", admDate, {""}},
        {"GetAdmDate direct filer",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum LIKE '%D'",
         admDate,
         {""}},
        {"GetValidDischargeDate in-patient",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL",
         validDischarge,
         {""}},
        {"GetValidDischargeDate out-patient",
         "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE DcrDate IS NOT NULL",
         validDischarge,
         {""}},
        {"GetDischargeDate",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL",
         [](const Found& r) { return mdlMembers::GetDischargeDate(r.text(0)); },
         {""}},
        {"GetOperationDate",
         "SELECT IDNum FROM Station.tbNurseDischargeNotice WHERE OperationDate IS NOT NULL",
         [](const Found& r) { return mdlMembers::GetOperationDate(r.text(0)); },
         {""}},
        {"HasOutDischargeRecords",
         "SELECT IDNum FROM Davrelon.tbDavreOutDischarges",
         [](const Found& r) { return yesNo(mdlMembers::HasOutDischargeRecords(r.text(0))); },
         {"False"}},
        {"GetFirstOutDischargeDate and GetLastOutDischargeDate",
         "SELECT IDNum FROM Davrelon.tbDavreOutDischarges GROUP BY IDNum HAVING COUNT(*) > 1 "
         "ORDER BY IDNum",
         [](const Found& r) {
             // The two answers are read back into dates, because comparing month-first texts would
             // put 12/31/2023 after 01/01/2024.
             const QDateTime first =
                 data::lookup::readDateText(mdlMembers::GetFirstOutDischargeDate(r.text(0)));
             const QDateTime last =
                 data::lookup::readDateText(mdlMembers::GetLastOutDischargeDate(r.text(0)));
             // The query picks a claim with more than one discharge row, so the first and last
             // date must both be readable and the first must be strictly earlier. Equal dates
             // fail, which shows when both functions return the same row.
             return first.isValid() && last.isValid() && first < last ? QString("a period")
                                                                      : QString();
         },
         {""}},
    });
}

TEST_F(DemoLookups, mdlMembersMembership) {
    // Among the membership cases, type "1" counts as nothing found, which is why the query leaves
    // out members of type 0 and 1: a member who really has type 1 could not be told from a failed
    // look-up.
    run({
        {"GetMemberType",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE MemberType NOT IN ('0', '1')",
         [](const Found& r) { return number(mdlMembers::GetMemberType(r.text(0))); },
         {"1"}},
        {"IsPHICMemberCategory",
         "SELECT P.IDNum FROM Patient_Data.tbPatient P JOIN Davrelon.tbAdmPHICTable C ON "
         "C.PHICCode = P.DavrelonType WHERE C.Member = 1",
         [](const Found& r) { return yesNo(mdlMembers::IsPHICMemberCategory(r.text(0))); },
         {"False"}},
        {"GetForm1MemberNumber of a number typed with dashes",
         "SELECT IDNum FROM Davrelon.tbMedForm1 WHERE MemberNumber LIKE '%-%'",
         [](const Found& r) {
             // The stored number contains dashes and the answer must not. A number returned with a
             // dash is turned into an empty text so that the case fails.
             const QString pin = mdlMembers::GetForm1MemberNumber(r.text(0));
             return pin.contains('-') ? QString() : pin;
         },
         {""}},
        {"HasForm1",
         "SELECT IDNum FROM Davrelon.tbMedForm1",
         [](const Found& r) { return yesNo(mdlMembers::HasForm1(r.text(0))); },
         {"False"}},
        {"LoadRelationship of a dependent",
         "SELECT IDNum, HospNum FROM Davrelon.tbMedPatient WHERE Relationship <> ''",
         [](const Found& r) {
             // The function returns an optional. No value and an empty relationship both end as an
             // empty text, and both are wrong for a dependent who has one on record.
             return mdlMembers::LoadRelationship(r.text(0), r.text(1)).value_or(QString());
         },
         {""}},
        {"IsHemodialysisPatient",
         "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE HemoNum <> ''",
         [](const Found& r) { return yesNo(mdlMembers::IsHemodialysisPatient(r.text(0))); },
         {"False"}},
        {"IsConfinedInOtherHospital",
         "SELECT F.IDNum FROM Davrelon.tbMedForm1 F JOIN Davrelon.tbPHICOtherHospital O ON "
         "REPLACE(O.MemberNumber, '-', '') = REPLACE(F.MemberNumber, '-', '') ORDER BY F.IDNum",
         [](const Found& r) { return yesNo(mdlMembers::IsConfinedInOtherHospital(r.text(0))); },
         {"False"}},
    });
    // a visit of another kind is no hemodialysis
    const Found other =
        find("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE ishemodialysis = 0 ORDER BY IDNum");
    // The cases above would also pass if the function said yes to everybody; this visit, with
    // ishemodialysis = 0, shows that it can say no. The row is asserted first because the next
    // line reads it.
    ASSERT_FALSE(other.empty());
    EXPECT_FALSE(mdlMembers::IsHemodialysisPatient(other.text(0)));
}

// The look-ups that count other confinements: a patient back within 90 days, and members
// whose family had several confinements in one year.
TEST_F(DemoLookups, mdlMembersOtherConfinements) {
    // The pointers returned by pair() below point into this list, so it is kept unchanged until
    // the end of the test.
    const std::vector<Claim> list = claims();
    // Goes by the calendar year of admission: 12/31/2023 and 01/01/2024 are a day apart but in
    // different years and don't match.
    const auto sameYear = [](const Claim& a, const Claim& b) {
        return a.adm.date().year() == b.adm.date().year();
    };
    // Looks for a claim whose patient was discharged from another computed confinement no more
    // than 90 days earlier. The discharge must be valid, since a patient still confined has none,
    // and must not lie after the new admission. The window opens at midnight of its first day: for
    // an admission at 14:00 on 06/01/2024, a discharge from 00:00 on 03/03/2024 onward counts.
    const Claim* back = pair(list, [](const Claim& c, const Claim& o) {
        return o.computed && o.hospNum == c.hospNum && o.dcr.isValid() && o.dcr <= c.adm &&
               o.dcr >= QDateTime(c.adm.date().addDays(-90), QTime(0, 0));
    });
    // A fatal check, because the next line uses the pointer; the same holds for the three pairs
    // below.
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(mdlMembers::IsConfinedWithin90Days(back->id));

    // The other claim must be computed, of an in-patient, and have days above zero. Without the
    // last condition the consumed days could rightly be "0" and the check below would fail for no
    // reason.
    const Claim* member = pair(list, [&](const Claim& c, const Claim& o) {
        return o.computed && o.member == c.member && sameYear(c, o) && o.inPatient() && o.days > 0;
    });
    ASSERT_NE(member, nullptr);
    EXPECT_NE(mdlMembers::GetConsumedDays(member->hospNum, true, member->id), "0");

    // The same patient under the same member number, twice in one year: the days must show up when
    // the look-up is asked for the member.
    const Claim* again = pair(list, [&](const Claim& c, const Claim& o) {
        return o.member == c.member && o.hospNum == c.hospNum && sameYear(c, o) && o.inPatient();
    });
    ASSERT_NE(again, nullptr);
    EXPECT_NE(mdlMembers::GetConsumedDaysByDatesAsMember(again->hospNum, {}, again->id), "0");

    // Differs from the pair above in one condition: the patients are different while the member
    // number is the same, so the days were used by someone else in the family.
    const Claim* family = pair(list, [&](const Claim& c, const Claim& o) {
        return o.member == c.member && o.hospNum != c.hospNum && sameYear(c, o) && o.inPatient();
    });
    ASSERT_NE(family, nullptr);
    EXPECT_NE(mdlMembers::GetConsumedDaysByDatesAsDependent(family->hospNum, {}, family->id), "0");
}

TEST_F(DemoLookups, mdlMembersPeople) {
    // Mixes look-ups of persons with those of a claim's progress. GetPreviousPHICRelationship has
    // a text of its own for a failed search, "no rec", which is listed beside the empty one.
    run({
        {"IsTransmitted",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE TransDate IS NOT NULL",
         [](const Found& r) { return yesNo(mdlMembers::IsTransmitted(r.text(0))); },
         {"False"}},
        {"IsForm2Printed",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE isForm2Printed = 1",
         [](const Found& r) { return yesNo(mdlMembers::IsForm2Printed(r.text(0))); },
         {"False"}},
        {"GetTrackingNumber",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE isForm2Printed = 1 AND TrackingNumber "
         "<> ''",
         [](const Found& r) { return mdlMembers::GetTrackingNumber(r.text(0)); },
         {""}},
        {"LoadAdmDate",
         "SELECT IDNum FROM Patient_Data.tbPatient",
         [](const Found& r) {
             const QDateTime admitted = mdlMembers::LoadAdmDate(r.text(0));
             // The function says "no date" with the program's zero date and not with an invalid
             // one. Formatted as it is, that would be an ordinary-looking text, so it is turned
             // into an empty one first.
             return admitted == state::zeroDateTime() ? QString() : dateText(admitted.date());
         },
         {""}},
        {"GetAdmissionTime",
         "SELECT IDNum FROM Patient_Data.tbOutPatient",
         [](const Found& r) { return mdlMembers::GetAdmissionTime(r.text(0)); },
         {""}},
        {"GetAdmittingDiagnosis",
         "SELECT IDNum FROM Patient_Data.tbPatientHistory",
         [](const Found& r) { return mdlMembers::GetAdmittingDiagnosis(r.text(0)); },
         {""}},
        {"GetFullName in-patient",
         "SELECT IDNum FROM Patient_Data.tbPatient",
         [](const Found& r) { return mdlMembers::GetFullName(r.text(0)); },
         {""}},
        {"GetFullName direct filer",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum LIKE '%D'",
         [](const Found& r) { return mdlMembers::GetFullName(r.text(0)); },
         {""}},
        {"LoadEmployeeName",
         "SELECT EmployeeID FROM Password.tbPasswordMain WHERE EmployeeID = "
         "'1001'",
         [](const Found& r) { return mdlMembers::LoadEmployeeName(r.text(0)).value_or(QString()); },
         {""},
         "Maria R. Santos"},
        {"GetPreviousPHICRelationship",
         "SELECT P.HospNum, R.Membernumber FROM Davrelon.tbMedRelationship R JOIN "
         "Davrelon.tbMedPatient P ON P.IDNum = R.IDNum WHERE R.Relationship <> ''",
         [](const Found& r) {
             return mdlMembers::GetPreviousPHICRelationship(r.text(0), r.text(1));
         },
         {"no rec", ""}},
    });
    EXPECT_EQ(mdlMembers::LoadCF4RequireStartDate().date(), QDate(2018, 2, 1));
    // No employee is passed, so the initials are those of the session's user, employee 1002;
    // another login in SetUp() would change them.
    EXPECT_EQ(mdlMembers::GetUserInitial(), "JCB");
}

TEST_F(DemoLookups, mdlMembersRates) {
    // Some of these look-ups have a default that looks like a real value: "1/1/1900" for a date,
    // "1" for a package and "NONE" for its name. They are listed as nothing found, and the package
    // queries ask for numbers above 1 so that the right answer differs from the default.
    run({
        {"GetDoctorPHICExpiryDate",
         "SELECT DoctorID FROM Build_File.tbcoDoctor WHERE PhilHealthNum <> ''",
         [](const Found& r) { return mdlMembers::GetDoctorPHICExpiryDate(r.text(0)); },
         {""}},
        {"GetDoctorPHICValidFrom",
         "SELECT DoctorID FROM Build_File.tbcoDoctor WHERE PhilHealthNum <> ''",
         [](const Found& r) { return mdlMembers::GetDoctorPHICValidFrom(r.text(0)); },
         {"", "1/1/1900"}},
        {"GetDoctorClaimGroup",
         "SELECT DocCode FROM Davrelon.tbMedDoctors",
         [](const Found& r) { return mdlMembers::GetDoctorClaimGroup(r.text(0)); },
         {""}},
        {"LoadDoctorRates",
         "SELECT GroupCode, CaseType FROM Davrelon.tbMedDoctorRates",
         [](const Found& r) {
             // Rates may be missing altogether, so the optional is checked before it is read. The
             // daily visit rate stands for the whole set here; a missing set becomes an empty text
             // and a zero rate "0", both of which fail.
             const std::optional<mdlMembers::DoctorRates> rates =
                 mdlMembers::LoadDoctorRates(r.text(0), r.text(1));
             return rates ? number(rates->dailyVisit) : QString();
         },
         {"", "0"}},
        {"GetRatesAppliedDate",
         "SELECT AdmDate FROM Davrelon.tbMedPatient ORDER BY AdmDate DESC LIMIT 1",
         [](const Found& r) { return mdlMembers::GetRatesAppliedDate(dateText(r.date(0))); },
         {""}},
        {"GetPackageID",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE PackageID > 1",
         [](const Found& r) { return number(mdlMembers::GetPackageID(r.text(0))); },
         {"1"}},
        {"GetSecondaryPackageID",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE PackageIDSecondary > 1",
         [](const Found& r) { return number(mdlMembers::GetSecondaryPackageID(r.text(0))); },
         {"1"}},
        {"IsPackagePatient",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE PackageID > 1",
         [](const Found& r) { return yesNo(mdlMembers::IsPackagePatient(r.text(0))); },
         {"False"}},
        {"GetPackageName",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE PackageID > 1",
         [](const Found& r) { return mdlMembers::GetPackageName(r.text(0)); },
         {"", "NONE"}},
        {"HasFirstICDRVS",
         "SELECT IDNum FROM Davrelon.tbMedPatient WHERE FirstICDRVS <> ''",
         [](const Found& r) { return yesNo(mdlMembers::HasFirstICDRVS(r.text(0))); },
         {"False"}},
        {"LoadCaseRateAmount of repeated sessions",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE FirstMultiplier > 1",
         [](const Found& r) { return number(mdlMembers::LoadCaseRateAmount(r.text(0), 6)); },
         {"0"}},
        {"LoadCaseRateAmount of a second case rate",
         "SELECT IDNum FROM Davrelon.tbMedActual WHERE PackageIDSecondary > 1",
         [](const Found& r) { return number(mdlMembers::LoadCaseRateAmount(r.text(0), 3)); },
         {"0"}},
    });
}

TEST_F(DemoLookups, mdlMembersReceipts) {
    // Shared by the receipt cases, which differ in the payer under which the receipt was issued.
    // Two characters are cut from the front, so a stored "OR12345" is asked for as "12345".
    const auto orAmount = [](const Found& r) {
        QString receipt = r.text(0).mid(2);  // typed without its "OR"
        return mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum)
            .value_or(QString());
    };
    run({
        {"LoadDoctorPHICPF",
         "SELECT IDNum, DocCode FROM Davrelon.tbMedDoctors WHERE DocType = 'P' AND DavrelonPF > 0",
         [](const Found& r) {
             // Asks for one doctor of one claim and adds up the parts of the fee, so the case
             // passes whichever part holds the amount. The query requires a DavrelonPF above zero
             // for that doctor, so the sum can't rightly be 0.
             return number(mdlMembers::LoadDoctorPHICPF({}, r.text(0), r.text(1), "P").total());
         },
         {"0"}},
        {"GetDoctorPMCC",
         "SELECT DoctorID FROM Build_File.tbcoDoctor",
         [](const Found& r) { return mdlMembers::GetDoctorPMCC(r.text(0)); },
         {""}},
        {"HasDoctorPaymentVoucher",
         "SELECT IDNum, ORNumber FROM Davrelon.tbMedDoctors WHERE Voucher <> ''",
         [](const Found& r) {
             return yesNo(mdlMembers::HasDoctorPaymentVoucher(r.text(0), r.text(1)));
         },
         {"False"}},
        {"LoadORAmount PHIC",
         "SELECT RefNum FROM Billing.tbCashORMaster WHERE IDNum = 'PHIC'",
         orAmount,
         {"", "0"}},
        {"LoadORAmount PHGS",
         "SELECT RefNum FROM Billing.tbCashORMaster WHERE IDNum = 'PHGS'",
         orAmount,
         {"", "0"}},
        {"LoadORAmount PHOW",
         "SELECT RefNum FROM Billing.tbCashORMaster WHERE IDNum = 'PHOW'",
         orAmount,
         {"", "0"}},
        {"LoadORAmount PHIC-SSS",
         "SELECT RefNum FROM Billing.tbCashORMaster WHERE IDNum = 'PHIC-SSS'",
         orAmount,
         {"", "0"}},
        {"LoadORAmount PHIC-GSI",
         "SELECT RefNum FROM Billing.tbCashORMaster WHERE IDNum = 'PHIC-GSI'",
         orAmount,
         {"", "0"}},
        {"LoadORAmount of the hospital's account",
         "SELECT R.RefNum FROM Billing.tbCashORMaster R JOIN Davrelon.tbMedHospital H ON "
         "H.AccountNum = R.IDNum",
         orAmount,
         {"", "0"}},
        {"GetORAmountApplied",
         "SELECT ORNumber FROM Davrelon.tbMedPayment",
         [](const Found& r) {
             return number(mdlMembers::GetORAmountApplied(r.text(0), "", state::site()));
         },
         {"0"}},
    });
    EXPECT_EQ(mdlMembers::GetAuthorizedBeds(), "300");
    EXPECT_FALSE(mdlMembers::GetMSSD().isEmpty());
    EXPECT_EQ(mdlMembers::GetDaysToPromptPFExpiry(), "30");
}

// A receipt covers exactly what the payments under it apply.
TEST_F(DemoLookups, mdlMembersReceiptsAreWhollyApplied) {
    // Ordered by receipt number so that the same receipt is tested on every run.
    const Found row = find("SELECT RefNum FROM Billing.tbCashORMaster ORDER BY RefNum");
    ASSERT_FALSE(row.empty());
    QString receipt = row.text(0);
    const std::optional<QString> amount =
        mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum);
    // The amount is read through the optional in the next check, so a receipt that isn't found has
    // to end the test here.
    ASSERT_TRUE(amount.has_value());
    // The applied payments are summed as floating-point numbers, so they may differ from the
    // receipt in the last binary digits. The tolerance of 0.005 lets that through but still
    // catches a difference of 0.01.
    EXPECT_NEAR(mdlMembers::GetORAmountApplied(receipt.mid(2), "", state::site()),
                amount->toDouble(), 0.005);
}

TEST_F(DemoLookups, mdlMembersLumpSumReceiptsOfTheSitesThatUseThem) {
    // Has to be set before state::site() is read for the call below. The change is made to global
    // state and lasts until TearDown() resets it.
    state::hospital().strSiteCode = "JYB";
    const Found row = find("SELECT RefNum FROM Billing.tbCashLumpSum");
    ASSERT_FALSE(row.empty());
    // Cut like the other receipts: the look-up is given the number without its first two
    // characters.
    QString receipt = row.text(0).mid(2);
    const std::optional<QString> amount =
        mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum);
    ASSERT_TRUE(amount.has_value());
    EXPECT_NE(*amount, "0");
}

TEST_F(DemoLookups, mdlMembersSettings) {
    // These two loaders are not part of SetUp(); the account number and the administrator checked
    // below come from the settings that were loaded there.
    mdlMembers::LoadHospitalCode();
    mdlMembers::LoadServerDate();
    const state::Hospital& hospital = state::hospital();
    const state::Settings& settings = state::settings();
    EXPECT_FALSE(hospital.strHospitalCode.isEmpty());
    // 1 January 1900 would mean that no implementation date was read, so the check is against that
    // date and not for an invalid one.
    EXPECT_NE(hospital.datPBEFImplementationDate.date(), QDate(1900, 1, 1));
    EXPECT_FALSE(settings.strAccountNum.isEmpty());
    EXPECT_FALSE(settings.strAdministrator.isEmpty());
    EXPECT_NE(hospital.datServerDate, state::zeroDateTime());
}

// ---------------------------------------------------------------------------------------
// AdditionalClass, ListPatients, modBarcode, modUtils

TEST_F(DemoLookups, AdditionalClassLookUps) {
    // The class keeps what it found in the object: a look-up method is called first and the
    // accessors are read afterwards. Each case therefore makes a new object, so nothing from an
    // earlier search can pass for an answer.
    run({
        {"GetPassword",
         "SELECT EmployeeID FROM Password.tbPasswordMain WHERE DepartmentID = '8' AND "
         "Right_Code1 = 'A' AND Right_Code2 = 'S'",
         [](const Found& r) {
             data::AdditionalClass c;
             c.GetPassword(r.text(0));
             return c.GetUserCode();
         },
         {""}},
        {"GetDavrelonType",
         "SELECT IDNum FROM Patient_Data.tbPatient WHERE DavrelonType IS NOT "
         "NULL",
         [](const Found& r) {
             data::AdditionalClass c;
             // The accessors are read only if the search reported success; a failed one becomes an
             // empty text.
             return c.GetDavrelonType(r.text(0)) ? c.PHICCode() + " " + c.PHICDescription()
                                                 : QString();
         },
         {""}},
    });
}

TEST_F(DemoLookups, ListPatientsSearchPackage) {
    // The user picks the first package the picker lists.
    int shown = 0;
    const ui::Windows::StandIn picker = ui::Windows::standIn(
        "frmSearcher",
        {[&shown](const ui::WindowArgs&) {
             ++shown;
             return QVariant(QVariantMap{{"Valid", true},
                                         {"code", "CS1"},
                                         {"Description", "Caesarean section package, ward"}});
         },
         {}});
    data::ListPatients list;
    const Found exact = find("SELECT code FROM Patient_Data.tbAdmPackage WHERE code = 'NSD'");
    ASSERT_FALSE(exact.empty());
    // "NSD" is a complete code, so the package must be found without asking the user; the count of
    // 0 below proves that the window stayed closed.
    EXPECT_TRUE(list.SearchPackage(exact.text(0)));
    EXPECT_EQ(list.Description(), "Normal delivery package");
    EXPECT_EQ(shown, 0);
    // several packages share the code's beginning: the user picks one
    EXPECT_TRUE(list.SearchPackage("CS"));
    // One call of the picker in the whole test, made for "CS", which is the start of several
    // codes. The code read next must be the one the picker returned and not "CS" as typed.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(list.code(), "CS1");
}

TEST_F(DemoLookups, modBarcodeAndModUtilsOnDemoTexts) {
    const Found tracking =
        find("SELECT TrackingNumber FROM Davrelon.tbMedPatient WHERE TrackingNumber <> ''");
    ASSERT_FALSE(tracking.empty());
    EXPECT_FALSE(modBarcode::Code128CheckChar(tracking.text(0)).isEmpty());

    const Found name = find(
        "SELECT FirstName FROM Patient_Data.tbMaster WHERE FirstName LIKE '% II%' ORDER BY "
        "HospNum");
    ASSERT_FALSE(name.empty());
    QString first = name.text(0);
    // The suffix is returned and also taken out of the text passed in, so "Juan II" must leave
    // "Juan" behind. The query looks for a first name that contains " II" so that there is
    // something to split off.
    EXPECT_NE(modUtils::SplitNameSuffix(first), "");
    EXPECT_FALSE(first.contains(' '));

    const Found pin = find(
        "SELECT MemberNumber FROM Davrelon.tbMedMember WHERE MemberNumber LIKE "
        "'%-%'");
    ASSERT_FALSE(pin.empty());
    QString number = pin.text(0);
    // Changes the text in place. The number was chosen because it has dashes, and 12 characters
    // must remain: a number of 14 characters with two dashes passes, and one dash left over would
    // make it 13.
    modUtils::ReplaceAllNoCase(number, "-", "");
    EXPECT_EQ(number.size(), 12);
}

// ---------------------------------------------------------------------------------------
// The members that change the data find what they change (a demo hospital of their own).

class DemoWriters : public ::testing::Test {
  protected:
    // Builds a new hospital for the test, so changed and deleted rows can't reach another one. The
    // data comes first, then the reset of the global state, then the session, and the settings
    // last because the reset would clear them.
    void SetUp() override {
        server::DemoOptions options;
        // Fewer admissions keep the loading short, as it is repeated for each test of this
        // fixture. The number must still be large enough for the rows the test searches for, which
        // it asserts one by one.
        options.admissions = 120;
        server::loadDemoData(tdb_.db(), options);
        state::resetGlobals();
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_.shared(), "1002");
        outside::components().objUserSession = session;
        mdlMembers::LoadHospitalSettings();
    }
    void TearDown() override { state::resetGlobals(); }
    data::Db& db() { return tdb_.db(); }
    // Gives the first column of the first row, or a null text if there is no row; the caller has
    // to check for that before using the value as a claim number.
    QString first(const QString& sql) {
        const data::RecordSet rs = db().open(sql);
        return rs.recordCount() > 0 ? data::variantText(rs.at(0, 0)) : QString();
    }
    // Expects a query that returns a single number, such as COUNT(*). The values are bound as
    // parameters and not pasted into the SQL.
    int count(const QString& sql, const QVariantList& params) {
        return db().scalar(sql, params).toInt();
    }

    // An ordinary member, unlike the static one of DemoLookups, so the database lives and dies
    // with one test.
    TestDb tdb_;
    testing_support::ScriptedMessages messages_;
};

TEST_F(DemoWriters, EachFindsTheRowsItChanges) {
    // the claim marked for purging goes for good
    const QString marked = first("SELECT IDNum FROM Davrelon.tbMedPatient WHERE ForPurging = '1'");
    // The check for a found row comes before the change here and in the steps below. With an empty
    // claim number a count of 0 afterwards would prove nothing.
    ASSERT_FALSE(marked.isEmpty());
    data::AdditionalClass().PurgeData(marked);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = ?", {marked}), 0);

    // the insurer statement of a computation is deleted
    const QString stated = first("SELECT IDNum FROM Davrelon.tbMedSOA");
    ASSERT_FALSE(stated.isEmpty());
    modTemp::DeleteOverPackageComputation(stated, "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ?", {stated}), 0);

    // a payment's split
    const data::RecordSet pay = db().open(
        "SELECT IDNum, ORNumber, PaymentOrder, APVNum FROM Davrelon.tbMedPayment LIMIT 1");
    ASSERT_EQ(pay.recordCount(), 1);
    // Writes amounts that can be recognised afterwards: 100 and 200 are looked for in the count
    // below, which must find exactly one row of the claim. The receipt, payment order and voucher
    // number come from the same row, so the call names the payment it was given.
    EXPECT_TRUE(modTemp::UpdatePaymentRoomDrugOthers(pay.text("IDNum"), pay.text("ORNumber"), 100,
                                                     200, 300, 0, 12, "06/01/2024", "1002",
                                                     pay.text("PaymentOrder"), pay.text("APVNum")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE IDNum = ? AND "
                    "RoomBoardAmt = 100 AND DrugAmt = 200",
                    {pay.text("IDNum")}),
              1);

    // a doctor's unpaid fee gets its payment
    const data::RecordSet doctor = db().open(
        "SELECT D.IDNum, D.DocCode, D.DocType, D.DavrelonPF FROM Davrelon.tbMedDoctors D JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = D.IDNum WHERE D.Payment IS NULL AND "
        "D.DavrelonPF > 0 AND P.TransDate IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
        "Davrelon.tbMedDoctorPayment X WHERE X.IDNum = D.IDNum AND X.DocCode = D.DocCode) "
        "LIMIT 1");
    ASSERT_EQ(doctor.recordCount(), 1);
    const QString receipt = first("SELECT ORNumber FROM Davrelon.tbMedPayment");
    // Rounded to two decimals before it is compared with the receipt or posted, so the amount
    // tested against the money left is the amount paid.
    const ui::Money fee = ui::Round(ui::Money::fromVariant(doctor.value("DavrelonPF")), 2);
    // A receipt of the demo's cashier with the fee's money left.
    outside::DoctorsPaymentPost post;
    const data::RecordSet receipts =
        db().open("SELECT RefNum, Amount FROM Billing.tbCashORMaster ORDER BY RefNum");
    // Takes the first receipt that can carry the fee and then stops, because the filled number
    // ends the loop; the order by number makes the choice repeatable.
    for (int r = 0; r < receipts.recordCount() && post.orNumber.isEmpty(); ++r) {
        const QString number = receipts.at(r, "RefNum").toString();
        const ui::Money amount = ui::Money::fromVariant(receipts.at(r, "Amount"));
        // What earlier payments used is taken off first. A receipt of 10000 with 9500 used has 500
        // left: enough for a fee of 500, too little for one of 600.
        if (amount - outside::receiptUse(db(), number) >= fee) {
            post.orNumber = number;
            post.receiptAmount = amount;
        }
    }
    // Without a receipt that has enough left there is nothing to post against, so the test ends
    // here instead of posting with an empty number.
    ASSERT_FALSE(post.orNumber.isEmpty());
    post.idNum = doctor.text("IDNum");
    post.datePaid = QDate(2024, 6, 1);
    post.apvNumber = "APV-1";
    post.userId = "1002";
    // Worked out from the payment date, so that date must be set before this line.
    post.toRegister = outside::doctorsPaidToRegister(post.datePaid);
    // The tax figures come from the program's own calculation, so the posted line agrees with
    // itself. The 10 passed here is repeated as 10.0 in the line below, and the two must be kept
    // the same.
    const auto figures = outside::doctorPaymentFigures(fee, false, 40, 10);
    // Filled by position, so the values must keep the order of the line's members. The fee appears
    // twice because the doctor is paid the full amount due.
    post.lines.push_back({doctor.text("DocCode"), doctor.text("DocType"), QString(), fee, fee,
                          figures.vat, figures.taxablePF, 10.0, figures.wTax, figures.net, true});
    outside::postDoctorsPayment(db(), post);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND "
                    "DocCode = ?",
                    {doctor.text("IDNum"), doctor.text("DocCode")}),
              1);

    // the admitting category of an admission
    const QString admission =
        first("SELECT IDNum FROM Patient_Data.tbPatient WHERE DavrelonType = 'SSS-M'");
    ASSERT_FALSE(admission.isEmpty());
    data::AdditionalClass category;
    // The admission was chosen for its category SSS-M, so reading SSS-D afterwards can't be the
    // old value.
    category.UpdateDavrelonType(admission, "SSS-D");
    // Reads the category back from the database before PHICCode() is asked, so the check is about
    // the stored row.
    ASSERT_TRUE(category.GetDavrelonType(admission));
    EXPECT_EQ(category.PHICCode(), "SSS-D");

    // a petty-cash voucher and an audit row of the claim
    data::AdditionalClass().InsertPettycash(admission, receipt, "06/01/2024", "Refund", "1");
    // Exactly one row is expected, for the admission used in the step before; the receipt number
    // was fetched earlier, for the doctor's payment.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPettyCash WHERE IDNum = ?", {admission}),
              1);
    modTemp::WriteLog("1002", "Viewed claim " + admission, admission);
    // The remark contains the claim number and is compared as a whole, so the count is not
    // disturbed by log rows that the earlier steps may have written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE IDNum = ? AND Remarks = ?",
                    {admission, "Viewed claim " + admission}),
              1);
    // This fixture's TearDown() doesn't look at the messages, so the test itself checks that none
    // of the changes above put one up.
    EXPECT_EQ(messages_.count(), 0);
}

}  // namespace
