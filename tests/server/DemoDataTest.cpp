#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <vector>

#include "TestDb.h"
#include "WallTimes.h"
#include "computation/CasePackageList.h"
#include "computation/CaseRateEligibility.h"
#include "computation/OutPatientComputation.h"
#include "data/CashierReceipt.h"
#include "data/Db.h"
#include "data/HospitalSettings.h"
#include "data/eClaimsNumber.h"
#include "data/modEncryption.h"
#include "outside/ReceiptSearch.h"
#include "server/DemoAvailments.h"
#include "server/DemoBasics.h"
#include "server/DemoData.h"
#include "server/SchemaModel.h"
#include "state/DemoSite.h"
#include "state/SiteProfile.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsWriter.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

server::DemoOptions smallDemo(quint32 seed = 7) {
    server::DemoOptions o;
    o.admissions = 40;
    o.seed = seed;
    o.today = QDate(2024, 6, 15);
    return o;
}

// Every row of every table of the seven databases, as sorted text.
QStringList dump(data::Db& db) {
    QStringList tables;
    for (const QString& database : data::Db::databaseNames()) {
        const data::RecordSet rs =
            db.isPostgres()
                ? db.open(
                      "SELECT table_name AS name FROM information_schema.tables WHERE "
                      "table_schema = ? ORDER BY table_name",
                      {database.toLower()})
                : db.open(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                         "ORDER BY name")
                              .arg(database));
        for (int i = 0; i < rs.recordCount(); ++i) {
            tables << database + "." + rs.at(i, 0).toString();
        }
    }
    QStringList lines;
    for (const QString& table : tables) {
        const data::RecordSet rs = db.open("SELECT * FROM " + table);
        QStringList rows;
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row) {
                cells << data::variantText(v);
            }
            rows << table + "|" + cells.join('|');
        }
        rows.sort();
        lines << rows;
    }
    return lines;
}

class DemoDataTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        summary_ = server::loadDemoData(db(), smallDemo());
    }
    data::Db& db() { return tdb_->db(); }
    int count(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toInt();
    }
    std::unique_ptr<TestDb> tdb_;
    server::DemoSummary summary_;
};

TEST_P(DemoDataTest, HospitalSettingsAreCompleteForStartUp) {
    const QStringList settings = data::hospitalSettingsColumns();
    ASSERT_EQ(settings.size(), 45);
    const data::RecordSet rs = db().open("SELECT " + settings.join(", ") +
                                         ", PCF, HospitalCode, HospitalName, "
                                         "EClaimsDocumentURL FROM Davrelon.tbMedHospital");
    ASSERT_EQ(rs.recordCount(), 1);
    for (const QString& column : settings) {
        EXPECT_FALSE(rs.isNull(column)) << column.toStdString();
    }
    EXPECT_EQ(rs.toDate("FormsImplementationDate"), QDate(2009, 4, 5));
    EXPECT_EQ(rs.toDate("ACRFormsImplementationDate"), QDate(2013, 9, 1));
    EXPECT_GT(rs.toDouble("PCF"), 0);
    EXPECT_FALSE(rs.text("HospitalCode").isEmpty());
    // Every claim of an eClaims file points the insurer to the statement of account there.
    EXPECT_TRUE(rs.text("EClaimsDocumentURL").startsWith("https://"));

    const data::RecordSet info = db().open(
        "SELECT Company, ClientName FROM "
        "Patient_Data.tbHospitalInfo");
    ASSERT_EQ(info.recordCount(), 1);
    EXPECT_EQ(info.text("ClientName"), "DEMO");
    EXPECT_EQ(count("SELECT isAllowUserVerification FROM Build_File.tbcoBuildFileSetting"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPackage WHERE PackageID = 1 AND "
                    "Status = 1 AND isACR = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedIndexNumber"), 1);
    EXPECT_EQ(db().open("SELECT Name FROM Davrelon.tbMedType ORDER BY code").at(0, 0).toString(),
              "SSS");
    EXPECT_EQ(db().scalar("SELECT Name FROM Davrelon.tbMedType WHERE code = 5").toString(),
              "Voluntary");
}

TEST_P(DemoDataTest, AccountsHoldTheEncipheredDemoPasswords) {
    QSet<QString> departments;
    for (const server::DemoAccount& a : server::demoAccounts()) {
        SCOPED_TRACE(a.employeeId.toStdString());
        const data::RecordSet rs = db().open(
            "SELECT M.Password, M.DepartmentID, M.Right_Code1, M.Right_Code2, P.Initial "
            "FROM Password.tbPasswordMain M JOIN Password.tbPasswordMaster P "
            "ON P.EmployeeID = M.EmployeeID WHERE M.EmployeeID = ?",
            {a.employeeId});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text("Password"),
                  modEncryption::EncryptString("E", modEncryption::CipherKey(), a.password));
        EXPECT_NE(rs.text("Password"), a.password);
        EXPECT_EQ(rs.text("DepartmentID"), a.departmentId);
        EXPECT_FALSE(rs.text("Initial").isEmpty());
        departments << a.departmentId;
        if (a.departmentId == "00") {
            EXPECT_EQ(rs.text("Right_Code1"), "A");
            EXPECT_EQ(rs.text("Right_Code2"), "S");
        }
    }
    EXPECT_TRUE(departments.contains("8"));
    EXPECT_TRUE(departments.contains("00"));
    EXPECT_TRUE(departments.contains("46"));
    // the clerk has a withheld right (payment entry), the supervisor every right
    EXPECT_EQ(count("SELECT Status FROM Davrelon.tbMedUserSetting WHERE EmployeeID = '1001' AND "
                    "MenuID = '13'"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedUserSetting WHERE EmployeeID = '1002' "
                    "AND Status = 1 AND MenuID IN ('13', '211', '267', '273')"),
              4);
    // every menu ID the rights address, and the recompute right
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedMenu"), 252);
}

// Each era of the computation rules has in-patients still confined and discharged, out-patient
// visits, direct-filer claims, claims entered and claims computed.
TEST_P(DemoDataTest, EveryEraHoldsEveryKindOfCase) {
    struct Era {
        const char* name;
        QDate from;
        QDate to;  // exclusive
    };
    const Era eras[] = {{"before the new forms", QDate(2000, 1, 1), QDate(2009, 4, 5)},
                        {"before case rates", QDate(2009, 4, 5), QDate(2013, 9, 1)},
                        {"case rates", QDate(2013, 9, 1), QDate(2100, 1, 1)}};
    for (const Era& e : eras) {
        SCOPED_TRACE(e.name);
        const QVariantList range{e.from, e.to};
        EXPECT_GT(count("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE AdmDate >= ? AND "
                        "AdmDate < ? AND DcrDate IS NULL",
                        range),
                  0);
        EXPECT_GT(count("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE AdmDate >= ? AND "
                        "AdmDate < ? AND DcrDate IS NOT NULL",
                        range),
                  0);
        EXPECT_GT(count("SELECT COUNT(*) FROM Patient_Data.tbOutPatient WHERE AdmDate >= ? AND "
                        "AdmDate < ?",
                        range),
                  0);
        EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE AdmDate >= ? AND "
                        "AdmDate < ? AND IDNum LIKE '%D'",
                        range),
                  0);
        EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient C WHERE C.AdmDate >= ? AND "
                        "C.AdmDate < ? AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedActual A "
                        "WHERE A.IDNum = C.IDNum)",
                        range),
                  0);
        EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient C JOIN Davrelon.tbMedActual "
                        "A ON A.IDNum = C.IDNum WHERE C.AdmDate >= ? AND C.AdmDate < ?",
                        range),
                  0);
    }
    EXPECT_EQ(summary_.inPatients, 40);
    // The admissions asked for and those of the members kept near the yearly limit.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data.tbPatient"),
              40 + server::demoAvailmentAdmissions());
}

// Every era holds, for in-patients and out-patients alike, a claim at each stage a clerk meets.
TEST_P(DemoDataTest, EveryEraAndPatientKindHoldsEveryStageOfAClaim) {
    struct Stage {
        const char* name;
        const char* condition;  // on the registration row P (and the claim C, the computation A)
    };
    const Stage stages[] = {
        {"admitted, no claim, with Claim Form 1",
         "C.IDNum IS NULL AND P.DcrDate IS NOT NULL AND F.IDNum IS NOT NULL"},
        {"admitted, no claim, without Claim Form 1",
         "C.IDNum IS NULL AND P.DcrDate IS NOT NULL AND F.IDNum IS NULL"},
        {"entered, not computed", "C.IDNum IS NOT NULL AND A.IDNum IS NULL"},
        {"computed, not printed", "A.IDNum IS NOT NULL AND C.isForm2Printed = 0"},
        {"printed, not transmitted", "C.isForm2Printed = 1 AND C.TransDate IS NULL"},
        {"transmitted, no answer",
         "C.TransDate IS NOT NULL AND C.PHICReceived IS NULL AND C.IsDenied = 0"},
        {"paid", "EXISTS (SELECT 1 FROM Davrelon.tbMedPayment Y WHERE Y.IDNum = P.IDNum)"},
        {"denied", "C.IsDenied = 1"},
    };
    const QDate eras[] = {QDate(2000, 1, 1), QDate(2009, 4, 5), QDate(2013, 9, 1),
                          QDate(2100, 1, 1)};
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"}) {
        for (int era = 0; era < 3; ++era) {
            for (const Stage& stage : stages) {
                SCOPED_TRACE(std::string(table) + ", era " + std::to_string(era) + ": " +
                             stage.name);
                EXPECT_GT(count(QStringLiteral(
                                    "SELECT COUNT(*) FROM %1 P LEFT JOIN Davrelon.tbMedPatient C "
                                    "ON C.IDNum = P.IDNum LEFT JOIN Davrelon.tbMedActual A ON "
                                    "A.IDNum = P.IDNum LEFT JOIN Davrelon.tbMedForm1 F ON "
                                    "F.IDNum = P.IDNum WHERE P.AdmDate >= ? AND P.AdmDate < ? "
                                    "AND %2")
                                    .arg(QLatin1String(table), QLatin1String(stage.condition)),
                                {eras[era], eras[era + 1]}),
                          0);
            }
        }
    }
    // The case-rate era's work of the week: discharged patients without a claim, claims
    // computed and entered, both kinds.
    const QDateTime week = testing_support::wallTimeArg(smallDemo().today.addDays(-7));
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1 P WHERE P.DcrDate >= ? AND NOT "
                                       "EXISTS (SELECT 1 FROM Davrelon.tbMedPatient C WHERE "
                                       "C.IDNum = P.IDNum) AND EXISTS (SELECT 1 FROM "
                                       "Davrelon.tbMedForm1 F WHERE F.IDNum = P.IDNum)")
                            .arg(QLatin1String(table)),
                        {week}),
                  0);
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1 P JOIN Davrelon.tbMedActual A "
                                       "ON A.IDNum = P.IDNum WHERE A.DateComputed >= ?")
                            .arg(QLatin1String(table)),
                        {week}),
                  0);
    }
}

// An account is endorsed (an invoice and no adjustment allowed) only once its computation was
// saved: every claim still to be computed can be computed.
TEST_P(DemoDataTest, OnlyComputedAccountsAreEndorsed) {
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient"}) {
        SCOPED_TRACE(table);
        const QString endorsed = QStringLiteral(
                                     "SELECT COUNT(*) FROM %1 P WHERE COALESCE(P.InvoiceNumber, "
                                     "'') <> '' AND P.isAdjust = 0 AND %2 EXISTS (SELECT 1 FROM "
                                     "Davrelon.tbMedActual A WHERE A.IDNum = P.IDNum)")
                                     .arg(QLatin1String(table));
        EXPECT_EQ(count(endorsed.arg("NOT")), 0);
        EXPECT_GT(count(endorsed.arg("")), 0);
        // A computed claim that billing opened again for adjustment.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1 P JOIN Davrelon.tbMedActual A ON "
                                       "A.IDNum = P.IDNum WHERE P.isAdjust = 1")
                            .arg(QLatin1String(table))),
                  0);
    }
}

TEST_P(DemoDataTest, RowsAgreeWithEachOther) {
    // admission numbers: digits for in-patients, "B" for visits, "D" for direct filers only in
    // the claims database
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum LIKE '%B' OR "
                    "IDNum LIKE '%D'"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data.tbOutPatient WHERE IDNum NOT LIKE '%B'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient C WHERE C.IDNum NOT LIKE '%D' "
                    "AND C.IDNum NOT IN (SELECT IDNum FROM Patient_Data.tbPatient UNION ALL "
                    "SELECT IDNum FROM Patient_Data.tbOutPatient)"),
              0);
    // every claim's member is on file, found whether or not the number was typed with dashes
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient C WHERE NOT EXISTS (SELECT 1 "
                    "FROM Davrelon.tbMedMember M WHERE REPLACE(M.MemberNumber, '-', '') = "
                    "REPLACE(C.MemberNumber, '-', ''))"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedMember WHERE MemberNumber LIKE '%-%'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedMember WHERE MemberNumber NOT LIKE '%-%'"),
              0);
    // computations only for entered claims, with doctors; bills for every admission
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedActual A WHERE A.IDNum NOT IN (SELECT "
                    "IDNum FROM Davrelon.tbMedPatient)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedActual A WHERE NOT EXISTS (SELECT 1 "
                    "FROM Davrelon.tbMedActualDoctor D WHERE D.IDNum = A.IDNum)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE NOT EXISTS (SELECT 1 "
                    "FROM Billing.tbBillDailyBill B WHERE B.IDNum = P.IDNum)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient C WHERE NOT EXISTS (SELECT 1 "
                    "FROM Davrelon.tbMedDiagnosis D WHERE D.IDNum = C.IDNum)"),
              0);
    // the hospital's account and newborn package are on file, so its information opens clean
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedHospital H JOIN Patient_Data.tbCompany C "
                    "ON C.AccountNum = H.AccountNum JOIN Patient_Data.tbAdmPackage P ON P.code = "
                    "H.NewBornPackageID"),
              1);
    // the counter gives a transmittal number no claim has yet
    const int next = db().scalar("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toInt();
    const data::RecordSet used = db().open(
        "SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE TransmittalNum IS NOT NULL");
    ASSERT_GT(used.recordCount(), 0);
    for (const QVariantList& row : used.rows()) {
        EXPECT_LT(row.value(0).toInt(), next);
    }
    // every patient of a claim is on file, the newborns made for their admission included
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient C WHERE NOT EXISTS (SELECT 1 "
                    "FROM Patient_Data.tbMaster M WHERE M.HospNum = C.HospNum)"),
              0);
    // every payment is stored under its receipt as the program stores it: the cashier's number,
    // "OR" in front, as mdlMembers::LoadORAmount gives it
    for (const char* payments :
         {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctorPayment", "Davrelon.tbMedDoctors"}) {
        SCOPED_TRACE(payments);
        const QString stored =
            QStringLiteral("SELECT COUNT(*) FROM %1 P WHERE P.ORNumber IS NOT NULL")
                .arg(QLatin1String(payments));
        EXPECT_GT(count(stored), 0);
        EXPECT_EQ(count(stored + " AND (P.ORNumber NOT LIKE 'OR%' OR NOT EXISTS (SELECT 1 FROM "
                                 "Billing.tbCashORMaster R WHERE R.RefNum = P.ORNumber))"),
                  0);
    }
    // an official receipt covers what the hospital and doctors' payments under it apply (the
    // receipts of the data's day with money left, OR59..., have none posted yet and pay claims
    // transmitted and computed that are not paid, denied or returned)
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing.tbCashORMaster R WHERE R.RefNum LIKE 'OR59%' "
                    "AND (EXISTS (SELECT 1 FROM Davrelon.tbMedPayment P WHERE P.ORNumber = "
                    "R.RefNum) OR R.Amount <= 0)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing.tbBillOPDailyOut L JOIN "
                    "Davrelon.tbMedPatient C ON L.Description LIKE '%' || C.IDNum || ' %' "
                    "WHERE L.RefNum LIKE 'OR59%' AND (C.TransDate IS NULL OR "
                    "COALESCE(C.IsDenied, 0) <> 0 OR NOT EXISTS (SELECT 1 FROM "
                    "Davrelon.tbMedActual A WHERE A.IDNum = C.IDNum) OR EXISTS (SELECT 1 FROM "
                    "Davrelon.tbMedPayment P WHERE P.IDNum = C.IDNum))"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing.tbCashORMaster R WHERE R.RefNum NOT LIKE "
                    "'OR59%' AND R.RevenueID = 'MU' AND ABS(R.Amount - "
                    "(SELECT COALESCE(SUM(P.Amount), 0) FROM Davrelon.tbMedPayment P "
                    "WHERE P.ORNumber = R.RefNum) - (SELECT COALESCE(SUM(D.Payment), 0) "
                    "FROM Davrelon.tbMedDoctors D WHERE D.ORNumber = R.RefNum) - "
                    "(SELECT COALESCE(SUM(D.Amount), 0) FROM Davrelon.tbMedDoctorPayment D "
                    "WHERE D.ORNumber = R.RefNum)) > 0.005"),
              0);
    // a visit without a hemodialysis number has none
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data.tbOutPatient WHERE ishemodialysis = 0 "
                    "AND HemoNum IS NOT NULL"),
              0);
    // doctors whose accreditation warns or is missing
    const QDate today = smallDemo().today;
    EXPECT_GT(count("SELECT COUNT(*) FROM Build_File.tbcoDoctor WHERE PHICExpireDate >= ? AND "
                    "PHICExpireDate < ?",
                    {today, today.addDays(30)}),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM Build_File.tbcoDoctor WHERE PhilHealthNum = ''"), 0);
}

// "Hosp Claim" as the computation's save allows it: the hospital files its claims, and a
// member who files his own claim has paid the bill (the save refuses "No" while the bill is
// open); the hospital transmits nothing of such a claim, and the insurer pays it nothing.
TEST_P(DemoDataTest, HospitalClaimIsStoredAsTheSaveAllowsIt) {
    tdb_ = std::make_unique<TestDb>(GetParam());
    server::DemoOptions options = smallDemo();
    options.admissions = 300;
    server::loadDemoData(db(), options);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE COALESCE(isPTB, '') NOT IN "
                    "('Y', 'N')"),
              0);
    const data::RecordSet members = db().open(
        "SELECT A.IDNum FROM Davrelon.tbMedActual A WHERE A.isPTB = 'N' ORDER BY A.IDNum");
    ASSERT_GT(members.recordCount(), 0) << "claims the members file themselves";
    for (const QVariantList& row : members.rows()) {
        const QString id = row.value(0).toString().trimmed();
        SCOPED_TRACE(id.toStdString());
        const data::RecordSet open = db().call("Davrelon..Davre_ComputeAccounts", {id});
        ASSERT_EQ(open.recordCount(), 1);
        EXPECT_EQ(open.toDouble("Amount"), 0) << "the bill is not settled to the cent";
        EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = ? AND "
                        "(TransDate IS NOT NULL OR TransmittalNum IS NOT NULL)",
                        {id}),
                  0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = ?", {id}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE IDNum = ?", {id}), 0);
    }
    // Each era has one such claim of an admission whose computation billing opened again for
    // adjustment; its bill has a doctor's discount on a fee ('FD'), which is the doctor's, not
    // the hospital's: the patient's receipt leaves it out.
    const data::RecordSet reopened = db().open(
        "SELECT A.IDNum, R.AdmDate, (SELECT COUNT(*) FROM Billing.tbBillDailyBill B WHERE B.IDNum "
        "= A.IDNum AND B.RevenueID = 'FD') AS FD FROM Davrelon.tbMedActual A JOIN "
        "Patient_Data.tbPatient R ON R.IDNum = A.IDNum WHERE A.isPTB = 'N' AND R.isAdjust = 1 "
        "ORDER BY R.AdmDate, A.IDNum");
    ASSERT_EQ(reopened.recordCount(), 3)
        << "one claim a member files himself, opened again, an era";
    const QDate eraStarts[] = {QDate(2009, 4, 5), QDate(2013, 9, 1)};
    for (int r = 0; r < reopened.recordCount(); ++r) {
        SCOPED_TRACE(reopened.at(r, 0).toString().toStdString());
        const QDate admitted = reopened.at(r, 1).toDateTime().date();
        EXPECT_EQ(admitted >= eraStarts[0], r >= 1) << "in its era";
        EXPECT_EQ(admitted >= eraStarts[1], r == 2) << "in its era";
        EXPECT_GT(reopened.at(r, 2).toInt(), 0) << "a doctor's discount on a fee";
    }
    // the patients' receipts are those of such bills alone
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing.tbCashORMaster R WHERE R.RevenueID = 'HB' AND "
                    "NOT EXISTS (SELECT 1 FROM Davrelon.tbMedActual A WHERE A.IDNum = R.IDNum AND "
                    "A.isPTB = 'N')"),
              0);
}

// The in-patient case-rate window marks a cataract case by the place of the first case rate in
// its list: the demo's catalogue has its cataract package there, and no other package's
// in-patient claim is stored as a cataract case.
TEST_P(DemoDataTest, OnlyTheCataractPackageMarksACataractCase) {
    tdb_ = std::make_unique<TestDb>(GetParam());
    server::DemoOptions options = smallDemo();
    options.admissions = 300;
    server::loadDemoData(db(), options);
    const std::vector<computation::PackageEntry> listed = computation::casePackageList(db(), false);
    ASSERT_GT(listed.size(), static_cast<size_t>(computation::CataractPackagePosition));
    const computation::PackageEntry& cataract = listed[computation::CataractPackagePosition];
    EXPECT_TRUE(cataract.name.contains("Cataract")) << cataract.name.toStdString();
    const QString inPatient =
        "FROM Davrelon.tbMedActual a JOIN Patient_Data.tbPatient p ON p.IDNum = a.IDNum JOIN "
        "Davrelon.tbMedPackage k ON k.PackageID = a.PackageID WHERE k.isACR = 1";
    EXPECT_GT(count("SELECT COUNT(*) " + inPatient + " AND k.Package LIKE 'Typhoid%'"), 0);
    const data::RecordSet marked =
        db().open("SELECT a.IDNum, k.Package " + inPatient +
                      " AND COALESCE(a.isCataract, 0) <> 0 AND a.PackageID <> ? ORDER BY a.IDNum",
                  {cataract.packageId.toInt()});
    for (const QVariantList& row : marked.rows()) {
        ADD_FAILURE() << row.value(0).toString().toStdString() << " "
                      << row.value(1).toString().toStdString() << " stored as a cataract case";
    }
}

TEST_P(DemoDataTest, SameOptionsGiveTheSameDataAndAnotherSeedOther) {
    TestDb again(GetParam());
    server::loadDemoData(again.db(), smallDemo());
    const QStringList first = dump(db());
    EXPECT_GT(first.size(), 1000);
    EXPECT_EQ(first, dump(again.db()));

    TestDb other(GetParam());
    server::loadDemoData(other.db(), smallDemo(8));
    EXPECT_NE(first, dump(other.db()));
}

TEST_P(DemoDataTest, ProgressIsToldByTenthsAndChangesNothing) {
    TestDb again(GetParam());
    server::DemoOptions o = smallDemo();
    QList<int> told;
    o.progress = [&told](int percent) { told << percent; };
    server::loadDemoData(again.db(), o);
    EXPECT_EQ(told, QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(dump(again.db()), dump(db()));
}

TEST_P(DemoDataTest, ASecondLoadFailsAndKeepsNothingOfIt) {
    const QStringList before = dump(db());
    EXPECT_THROW(server::loadDemoData(db(), smallDemo(9)), data::DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(dump(db()), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoDataTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// The demo of the size davrelon-db makes by default (and a larger one), for a day of its own.
// The demo's promises, checked on a demo made for a day.
class DemoPromises {
  protected:
    void load(Backend backend, int admissions, const QDate& today) {
        tdb_ = std::make_unique<TestDb>(backend);
        server::DemoOptions options;
        options.admissions = admissions;
        options.today = today;
        summary_ = server::loadDemoData(tdb_->db(), options);
    }
    data::Db& db() { return tdb_->db(); }
    int count(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toInt();
    }
    // The Discharge tab lists the week's discharged patients by name. Its first patients are
    // ones the clerk can compute (the member's Claim Form 1 on file, nothing computed, the account
    // not endorsed, one case rate, whose professional fee the doctors' insurer fees keep within);
    // the showcases of the refusals (no Claim Form 1, an endorsed account) and the computed claim
    // billing opened again come after them. The Confined tab begins with the patient confined
    // now, whose Claim Form 1 is on file, the Out-Patient tab's past days with a visit to compute.
    // The in-patients' doctors' fee payments hold one whose voucher accounting has not posted
    // yet.
    void expectTheDemosPromises(const QDate& today) {
        const QString state = QStringLiteral(
            "(SELECT COUNT(*) FROM Davrelon.tbMedForm1 f WHERE f.IDNum = r.IDNum) AS Form1, "
            "(SELECT COUNT(*) FROM Davrelon.tbMedActual a WHERE a.IDNum = r.IDNum) AS Computed");
        const QString byName =
            QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum, r.IDNum");
        const data::RecordSet week = db().open(
            "SELECT r.IDNum, m.LastName, " + state +
                ", CASE WHEN COALESCE(r.InvoiceNumber, '') <> '' AND r.isAdjust = 0 THEN 1 "
                "ELSE 0 END AS Endorsed, COALESCE(r.isAdjust, 0) AS Reopened, "
                "(SELECT COUNT(*) FROM Davrelon.tbMedPatient c WHERE c.IDNum = r.IDNum AND "
                "COALESCE(c.SecondICDRVS, '') <> '') AS SecondCaseRate, "
                "(SELECT SUM(d.DavrelonPF) FROM Davrelon.tbMedDoctors d WHERE d.IDNum = r.IDNum) - "
                "(SELECT k.PF FROM Davrelon.tbMedPatient c JOIN Davrelon.tbMedPackage k ON "
                "k.PackageID = COALESCE((SELECT x.PackageID FROM Davrelon.tbMed_MedicalCaseRates x "
                "WHERE x.ICDCode = c.FirstICDRVS), (SELECT x.PackageID FROM "
                "Davrelon.tbMed_Procedures x WHERE x.RVSCode = c.FirstICDRVS)) WHERE c.IDNum = "
                "r.IDNum) AS AboveCaseRateFee, "
                "(SELECT COUNT(*) FROM Davrelon.tbMedPatient c WHERE c.IDNum = r.IDNum) AS Claim "
                "FROM Patient_Data.tbPatient r JOIN Patient_Data.tbMaster m ON m.HospNum = "
                "r.HospNum WHERE r.DcrDate >= ?" +
                byName,
            {testing_support::wallTimeArg(today.addDays(-7))});
        ASSERT_GE(week.recordCount(), 6);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(week.at(i, 1).toString().toStdString());
            EXPECT_EQ(week.at(i, 2).toInt(), 1) << "Claim Form 1 on file";
            EXPECT_EQ(week.at(i, 3).toInt(), 0) << "nothing computed yet";
            EXPECT_EQ(week.at(i, 4).toInt(), 0) << "not endorsed";
            EXPECT_EQ(week.at(i, 6).toInt(), 0) << "one case rate";
            EXPECT_LE(week.at(i, 7).toDouble(), 0.0) << "the doctors' insurer fees within its fee";
            if (week.at(i, 8).toInt() > 0) {
                EXPECT_FALSE(week.at(i, 7).isNull()) << "the claim's case rate and its fee";
            }
        }
        int withoutForm1 = 0;
        int endorsed = 0;
        int reopened = 0;
        for (int i = 2; i < week.recordCount(); ++i) {
            withoutForm1 += week.at(i, 2).toInt() == 0 ? 1 : 0;
            endorsed += week.at(i, 4).toInt();
            reopened += week.at(i, 3).toInt() > 0 && week.at(i, 5).toInt() == 1 ? 1 : 0;
        }
        EXPECT_GE(withoutForm1, 2) << "the showcases of Claim Form 1's refusal";
        EXPECT_GE(endorsed, 1) << "the showcase of the endorsed account";
        EXPECT_EQ(reopened, 1) << "the computed claim opened again, after the first ones";

        const data::RecordSet confined = db().open(
            "SELECT r.IDNum, m.LastName, " + state +
            " FROM Patient_Data.tbPatient r LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = "
            "r.HospNum WHERE r.DcrDate IS NULL" +
            byName);
        ASSERT_GE(confined.recordCount(), 1);
        QStringList confinedRows;
        for (int i = 0; i < confined.recordCount(); ++i) {
            confinedRows << confined.at(i, 0).toString() + " " + confined.at(i, 1).toString() +
                                " " + confined.at(i, 2).toString();
        }
        EXPECT_EQ(confined.at(0, 2).toInt(), 1)
            << "the confined patient's Claim Form 1: " << confinedRows.join(", ").toStdString();
        expectStayedTheCaseRatesHours(confined.at(0, 0).toString(), today.startOfDay());
        const data::RecordSet visits = db().open(
            "SELECT r.IDNum, m.LastName, " + state +
                " FROM Patient_Data.tbOutPatient r LEFT JOIN Patient_Data.tbMaster m "
                "ON m.HospNum = r.HospNum WHERE r.AdmDate >= ? AND r.AdmDate < ?" +
                byName,
            {testing_support::wallTimeArg(today.addDays(-7)), testing_support::wallTimeArg(today)});
        ASSERT_GE(visits.recordCount(), 1);
        EXPECT_EQ(visits.at(0, 2).toInt(), 1) << "the visit's Claim Form 1";
        EXPECT_EQ(visits.at(0, 3).toInt(), 0) << "the visit not computed yet";
        // The computed claims billing opened again: the hospital's claims, which their
        // computation's save takes again whatever the bill, and claims the members file
        // themselves, whose bills are settled to the cent, which their save asks.
        EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedActual a JOIN Patient_Data.tbPatient p "
                        "ON p.IDNum = a.IDNum WHERE p.isAdjust = 1 AND a.isPTB = 'Y'"),
                  0);
        const data::RecordSet ownClaims = db().open(
            "SELECT a.IDNum FROM Davrelon.tbMedActual a JOIN Patient_Data.tbPatient p "
            "ON p.IDNum = a.IDNum WHERE p.isAdjust = 1 AND a.isPTB <> 'Y'");
        EXPECT_GT(ownClaims.recordCount(), 0);
        for (const QVariantList& row : ownClaims.rows()) {
            SCOPED_TRACE(row.value(0).toString().toStdString());
            EXPECT_EQ(
                db().call("Davrelon..Davre_ComputeAccounts", {row.value(0)}).toDouble("Amount"), 0);
        }
        const QString inPatientsPaid =
            "FROM Davrelon.tbMedDoctorPayment Z JOIN Davrelon.tbMedPatient C ON C.IDNum = "
            "Z.IDNum WHERE C.TransDate IS NOT NULL AND Z.IDNum NOT LIKE '%B' AND Z.IDNum NOT "
            "LIKE '%D'";
        EXPECT_GT(count("SELECT COUNT(*) " + inPatientsPaid +
                        " AND COALESCE(Z.Voucher, '') = '' AND COALESCE(Z.DocType, '') <> ''"),
                  0)
            << "an in-patient's doctors' payment without its voucher";
        EXPECT_GT(count("SELECT COUNT(*) FROM (SELECT Z.IDNum " + inPatientsPaid +
                        " GROUP BY Z.IDNum, Z.ORNumber, Z.DocCode HAVING COUNT(DISTINCT "
                        "Z.DocType) > 1) t"),
                  0)
            << "an in-patient's doctor paid in two roles under one receipt";
        expectTheReceiptsPromises(today);
        // Each era holds a claim a member files himself that billing opened again, the first
        // direct filer's claim is computed.
        const data::RecordSet ownReopened = db().open(
            "SELECT R.AdmDate FROM Davrelon.tbMedActual A JOIN Patient_Data.tbPatient R ON "
            "R.IDNum = A.IDNum WHERE A.isPTB = 'N' AND R.isAdjust = 1 ORDER BY R.AdmDate");
        ASSERT_EQ(ownReopened.recordCount(), 3) << "one member-filed claim opened again an era";
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(eraOf(ownReopened.at(r, 0).toDateTime().date()), r + 1);
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedActual A WHERE A.IDNum = (SELECT "
                        "MIN(C.IDNum) FROM Davrelon.tbMedPatient C WHERE C.IDNum LIKE '%D')"),
                  1)
            << "the first direct filer's computation";
    }
    static int eraOf(const QDate& d) {
        return d < QDate(2009, 4, 5) ? 1 : (d < QDate(2013, 9, 1) ? 2 : 3);
    }
    // The receipts of the README's table: OR59000e1 pays the first unpaid claim of era e whole
    // (one with a physician and a surgeon), OR59000e2 half of another, OR5900040 the other
    // halves. Each is listed by the receipt list "..." on the day as a typed number finds it.
    void expectTheReceiptsPromises(const QDate& today) {
        std::map<QString, server::DemoOpenReceipt> open;
        for (const server::DemoOpenReceipt& r : summary_.openReceipts) {
            open[r.number] = r;
        }
        const state::SiteProfile site = state::siteProfileFor(state::demoSiteCode());
        const QString hospitalAccount =
            db().scalar("SELECT AccountNum FROM Davrelon.tbMedHospital").toString();
        std::map<QString, ui::Money> listed;
        for (const outside::CashierReceipt& r :
             outside::cashierReceipts(db(), today, today, site.insurerReceipts)) {
            listed[r.number] = r.amount;
        }
        std::vector<QString> halves;
        for (int era = 1; era <= 3; ++era) {
            for (int which = 1; which <= 2; ++which) {
                const QString number = QStringLiteral("OR59000%1%2").arg(era).arg(which);
                SCOPED_TRACE(number.toStdString());
                const auto r = open.find(number);
                ASSERT_NE(r, open.end());
                ASSERT_EQ(r->second.claims.size(), 1u);
                const server::DemoReceiptClaim& claim = r->second.claims.front();
                const QDateTime admitted =
                    db().scalar("SELECT AdmDate FROM Davrelon.tbMedPatient WHERE IDNum = ?",
                                {claim.idNum})
                        .toDateTime();
                EXPECT_EQ(eraOf(admitted.date()), era);
                if (which == 1) {
                    EXPECT_EQ(claim.part, claim.whole) << "pays its claim whole";
                    EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE IDNum = ? "
                                    "AND DocType = 'S'",
                                    {claim.idNum}),
                              0)
                        << "a surgeon beside the physician";
                    EXPECT_GT(count("SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE IDNum = ? "
                                    "AND DocType = 'P'",
                                    {claim.idNum}),
                              0)
                        << "the physician";
                } else {
                    EXPECT_LT(claim.part, claim.whole) << "pays half of its claim";
                    EXPECT_GT(claim.part, 0);
                    halves.push_back(claim.idNum);
                }
            }
        }
        const auto rests = open.find(QStringLiteral("OR5900040"));
        ASSERT_NE(rests, open.end());
        std::vector<QString> rested;
        for (const server::DemoReceiptClaim& claim : rests->second.claims) {
            rested.push_back(claim.idNum);
        }
        EXPECT_EQ(rested, halves) << "OR5900040 pays the other halves";
        EXPECT_EQ(open.size(), 7u);
        for (const auto& [number, r] : open) {
            SCOPED_TRACE(number.toStdString());
            const std::optional<data::CashierReceipt> typed =
                data::cashierReceipt(db(), number, data::cashierBookOf(site, hospitalAccount));
            ASSERT_TRUE(typed.has_value()) << "found when typed";
            EXPECT_EQ(typed->amount, ui::Money::fromRaw(r.amount * (ui::Money::Scale / 100)));
            const auto inList = listed.find(typed->number);
            ASSERT_NE(inList, listed.end()) << "listed by the receipt list";
            EXPECT_EQ(inList->second, typed->amount);
        }
    }
    // The confined patient's case rate (his operation's, else his diagnosis') takes his stay
    // until `at`: he stayed the hours it asks at his age, or it asks none.
    void expectStayedTheCaseRatesHours(const QString& idNum, const QDateTime& at) {
        const data::RecordSet stay = db().open(
            "SELECT p.AdmDate, m.BirthDate, p.IsChemo, COALESCE((SELECT x.RVSCode FROM "
            "Patient_Data.tbPatientProcedure x WHERE x.IDNum = p.IDNum), (SELECT d.ICDCode FROM "
            "Patient_Data.tbPatientDiagnosis d WHERE d.IDNum = p.IDNum)) AS Code FROM "
            "Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
            "WHERE p.IDNum = ?",
            {idNum});
        ASSERT_EQ(stay.recordCount(), 1);
        const QString code = stay.text("Code").trimmed();
        const QDateTime admitted = stay.toDateTime("AdmDate");
        const QDate born = stay.toDateTime("BirthDate").date();
        const QDate day = admitted.date();
        const int age =
            day.year() - born.year() -
            (day.month() < born.month() || (day.month() == born.month() && day.day() < born.day())
                 ? 1
                 : 0);
        const data::RecordSet condition =
            db().call("Davrelon..Davre_CaseRateCondition", {code, QString::number(age)});
        const int required = condition.recordCount() > 0 ? condition.value("Chours").toInt() : 24;
        const bool unrestricted =
            db().call("Davrelon..Davre_GetCaseRateWithoutRestriction", {code}).recordCount() > 0;
        EXPECT_FALSE(computation::caseRateHoursRefused(
            computation::confinementHours(admitted, QDateTime(), at), required,
            stay.value("IsChemo").toInt() == 1, unrestricted))
            << idNum.toStdString() << " " << code.toStdString() << ": admitted "
            << admitted.toString(Qt::ISODate).toStdString() << ", " << required << " hours asked";
    }
    std::unique_ptr<TestDb> tdb_;
    server::DemoSummary summary_;
};

class DefaultDemoTest : public ::testing::TestWithParam<Backend>, protected DemoPromises {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && !TestDb::postgresAvailable()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
    }
    void load(int admissions, const QDate& today) {
        DemoPromises::load(GetParam(), admissions, today);
    }
};

// The lists a clerk meets at start and the doctors' payments of the demo as
// expectTheDemosPromises says, on days of their own.
TEST_P(DefaultDemoTest, TheWeeksFirstDischargesCanBeComputed) {
    for (const QDate& today : {QDate(2024, 6, 15), QDate(2025, 2, 3), QDate(2026, 12, 14)}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        load(server::DemoOptions{}.admissions, today);
        expectTheDemosPromises(today);
    }
}

// The demo a clerk makes on any day keeps its promises: days of every kind of start the demo once
// broke them on (the week's second patient claiming a second case rate or a newborn, a patient
// who is no member or whose account is endorsed named before the first ones, the Confined tab
// led by a patient without Claim Form 1 or admitted hours before the day, no doctors' payment
// left to post, no doctor paid in two roles), ends of months and years and a leap day. The demo
// is made alike on both engines: SQLite alone.
class DemoDaysTest : public DefaultDemoTest {};

TEST_P(DemoDaysTest, EveryDayKeepsTheDemosPromises) {
    for (const QDate& today :
         {QDate(2026, 12, 17), QDate(2026, 11, 27), QDate(2027, 1, 24), QDate(2028, 12, 31),
          QDate(2024, 2, 29), QDate(2026, 7, 28), QDate(2026, 11, 1), QDate(2027, 3, 1),
          QDate(2026, 11, 24), QDate(2026, 11, 29)}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        load(server::DemoOptions{}.admissions, today);
        expectTheDemosPromises(today);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoDaysTest, ::testing::Values(Backend::SQLite),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// The demo made on every day of the coming two years keeps the README's promises: the days
// from the day the test runs on, split into shards that run side by side.
constexpr int kComingDays = 731;
constexpr int kDayShards = 24;  // each shard about 8 s of one core

class DemoComingDays : public ::testing::TestWithParam<int>, protected DemoPromises {};

TEST_P(DemoComingDays, EveryDayKeepsTheDemosPromises) {
    const QDate first = QDate::currentDate();
    for (int day = GetParam(); day < kComingDays; day += kDayShards) {
        const QDate today = first.addDays(day);
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        load(Backend::SQLite, server::DemoOptions{}.admissions, today);
        expectTheDemosPromises(today);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, DemoComingDays, ::testing::Range(0, kDayShards));

// Every Z-benefit claim names the insurer's code of its package, so that its transmittal's
// eClaims file can be written.
TEST_P(DefaultDemoTest, EveryZBenefitClaimCarriesItsPackageCode) {
    load(3000, QDate(2024, 6, 15));
    const QString zBenefit =
        "FROM Davrelon.tbMedActual a JOIN Davrelon.tbMedPackage k ON k.PackageID = a.PackageID "
        "LEFT JOIN Davrelon.tbMedConfinementInfo c ON c.IDNum = a.IDNum WHERE k.isZBenefit = 1";
    EXPECT_GT(count("SELECT COUNT(*) " + zBenefit), 0);
    EXPECT_EQ(count("SELECT COUNT(*) " + zBenefit + " AND COALESCE(c.ZBPCode, '') = ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) " + zBenefit + " AND c.ZBPCode <> 'Z0021'"), 0);
    // The transmittals that hold a Z-benefit claim give their eClaims files.
    const data::RecordSet transmittals =
        db().open("SELECT DISTINCT p.TransmittalNum " +
                  QString(zBenefit).replace("FROM Davrelon.tbMedActual a",
                                            "FROM Davrelon.tbMedActual a JOIN "
                                            "Davrelon.tbMedPatient p ON p.IDNum = "
                                            "a.IDNum") +
                  " AND COALESCE(p.TransmittalNum, '') <> ''");
    const QString url =
        db().scalar("SELECT EClaimsDocumentURL FROM Davrelon.tbMedHospital").toString();
    EXPECT_GT(transmittals.recordCount(), 0);
    QTemporaryDir dir;
    for (int i = 0; i < transmittals.recordCount(); ++i) {
        const QString number = transmittals.at(i, 0).toString();
        transmittal::eClaimsProcedures source(db());
        try {
            transmittal::writeEClaimsFile(
                transmittal::eClaimsFilePath(dir.path(), data::eClaimsNumberOf(db(), number)),
                source, number, url);
        } catch (const transmittal::eClaimsError& e) {
            ADD_FAILURE() << number.toStdString() << ": " << e.description().toStdString();
        }
    }
    RecordProperty("transmittals", static_cast<int>(transmittals.recordCount()));
}

// The demo holds only what the windows would have stored on the day it is made for, whatever the
// hour: no admission, discharge, operation, charge, claim, payment, receipt or any other day
// after it. Only the days that lie ahead by their nature are later: an accreditation's end and
// what the settings schedule.
TEST_P(DefaultDemoTest, NoDayIsAfterTheDayTheDemoIsMadeFor) {
    // two days on which the demo admits a surgical patient
    for (const QDate& today : {QDate(2024, 6, 14), QDate(2026, 12, 16)}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        load(3000, today);
        const QDateTime tomorrow = testing_support::wallTimeArg(today.addDays(1));
        QStringList later;
        for (const server::SchemaTable& table : server::schemaModel(db().isPostgres()).tables) {
            for (const server::SchemaColumn& column : table.columns) {
                const QString type = column.type.toUpper();
                if (!type.startsWith(QLatin1String("DATE")) &&
                    !type.startsWith(QLatin1String("TIMESTAMP"))) {
                    continue;
                }
                const QString name = table.database + "." + table.name + "." + column.name;
                if (name == QLatin1String("Build_File.tbcoDoctor.PHICExpireDate")) {
                    continue;  // an accreditation's end
                }
                const int n = count(
                    QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE %3 >= ?")
                        .arg(table.database, table.name, column.name),
                    {type.startsWith(QLatin1String("TIMESTAMP")) ? QVariant(tomorrow)
                                                                 : QVariant(tomorrow.date())});
                if (n > 0) {
                    later << QStringLiteral("%1 (%2)").arg(name).arg(n);
                }
            }
        }
        EXPECT_EQ(later.join(", ").toStdString(), "");
        // among them a surgical patient admitted on the day
        EXPECT_GT(count("SELECT COUNT(*) FROM Patient_Data.tbPatientProcedure D JOIN "
                        "Patient_Data.tbPatient P ON P.IDNum = D.IDNum WHERE P.AdmDate >= ?",
                        {testing_support::wallTimeArg(today)}),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DefaultDemoTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// An operation's day: a visit's on its day, an in-patient's the day after his admission, never
// after his discharge nor after the day the demo is made for.
TEST(DemoDays, AnOperationIsNeverAfterTheDischargeNorTheDemosDay) {
    const QDate today(2026, 12, 15);
    const QDateTime none;
    struct Case {
        const char* what;
        bool inPatient;
        QDateTime admitted, discharged;
        QDate operated;
    } const cases[] = {
        {"visit", false, QDateTime(today, QTime(23, 0)), none, today},
        {"confined for days", true, QDateTime(QDate(2026, 12, 10), QTime(8, 0)), none,
         QDate(2026, 12, 11)},
        {"admitted yesterday", true, QDateTime(today.addDays(-1), QTime(22, 0)), none, today},
        {"admitted today", true, QDateTime(today, QTime(0, 30)), none, today},
        {"admitted today, late", true, QDateTime(today, QTime(23, 59)), none, today},
        {"home the day he came", true, QDateTime(QDate(2026, 3, 2), QTime(7, 0)),
         QDateTime(QDate(2026, 3, 2), QTime(19, 0)), QDate(2026, 3, 2)},
        {"home days later", true, QDateTime(QDate(2026, 3, 2), QTime(7, 0)),
         QDateTime(QDate(2026, 3, 6), QTime(8, 17)), QDate(2026, 3, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::demodata::operationDay(c.inPatient, c.admitted, c.discharged, today),
                  c.operated)
            << c.what;
    }
}

TEST(DemoOptions, RefusesADayBeforeTheCaseRatesSettled) {
    TestDb tdb;
    server::DemoOptions o = smallDemo();
    o.today = QDate(2012, 1, 1);
    EXPECT_THROW(server::loadDemoData(tdb.db(), o), std::invalid_argument);
    EXPECT_EQ(tdb.db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedHospital").toInt(), 0);
}

}  // namespace
