#include <gtest/gtest.h>

#include "ClaimFixture.h"
#include "TestDb.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class ReportProcedures : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        printing_test::fillClaim(db());
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(ReportProcedures, ChargesOfAnAdmissionFillTheUsersWorkRows) {
    db().call("Davrelon..Davre_ChargesClearTable", {"1001", "EMP1"});
    db().call("Davrelon..Davre_ChargesPatient", {"1001 ", "EMP1 "});
    db().call("Davre_ChargesPatient", {"1001", "EMP2"});
    const data::RecordSet rs = db().open(
        "SELECT RevenueID, RevenueName, ItemCode, Description, Amount, Discount, PHICAmount, "
        "Position, LineNo, TransDate FROM Davrelon.tbMedRepCharges WHERE IDNum = ? AND UserID = "
        "? ORDER BY LineNo",
        {"1001", "EMP1"});
    // Every line but the insurer's share, each on its bill line (numbered as billed).
    ASSERT_EQ(rs.recordCount(), 5);
    struct Line {
        const char* item;
        double amount;
        double discount;
        double phic;
        const char* position;
    };
    const Line expected[] = {{"RA01", 1500, 0, 1200, "1"},  // the item's share on its line
                             {"RA01", 1500, 0, 0, "1"},
                             {"LB11", 350, 0, 0, "3"},
                             {"PH20", 425.75, 0, 300.5, "2"},
                             {"CF01", 0, 200, 0, "6"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.at(i, "ItemCode").toString(), expected[i].item);
        EXPECT_DOUBLE_EQ(rs.at(i, "Amount").toDouble(), expected[i].amount);
        EXPECT_DOUBLE_EQ(rs.at(i, "Discount").toDouble(), expected[i].discount);
        EXPECT_DOUBLE_EQ(rs.at(i, "PHICAmount").toDouble(), expected[i].phic);
        EXPECT_EQ(rs.at(i, "Position").toString(), expected[i].position);
        EXPECT_EQ(rs.at(i, "LineNo").toInt(), i + 1);
    }
    EXPECT_EQ(rs.at(1, "RevenueName").toString(), "ROOM AND BOARD");
    EXPECT_EQ(rs.at(0, "TransDate").toDateTime(), QDateTime(QDate(2014, 3, 1), QTime(10, 0)));

    // Clearing takes only that user's rows of that admission.
    db().call("Davre_ChargesClearTable", {"1001", "EMP1"});
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedRepCharges WHERE UserID = ?", {"EMP1"})
            .toInt(),
        0);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedRepCharges WHERE UserID = ?", {"EMP2"})
            .toInt(),
        5);
}

TEST_P(ReportProcedures, OutPatientChargesComeFromTheVisitsLines) {
    db().call("Davre_ChargesPatientOP", {"2002B", "EMP1"});
    const data::RecordSet rs = db().open(
        "SELECT ItemCode, Amount, RevenueName FROM Davrelon.tbMedRepCharges WHERE IDNum = ?",
        {"2002B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("ItemCode"), "XR02");
    EXPECT_EQ(rs.text("RevenueName"), "X-RAY");
}

TEST_P(ReportProcedures, ClaimSupplementOfAdmissionVisitAndNone) {
    data::RecordSet rs = db().call("Davrelon..DavreRep_AddInfo_Part34", {"1001"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Confinement"), "03/01/2014 - 03/05/2014");
    EXPECT_EQ(rs.text("AccountNumber"), "5501");
    EXPECT_EQ(rs.text("AdmDate"), "03/01/2014 08:30 am");
    EXPECT_EQ(rs.text("DCRDate"), "03/05/2014 02:07 pm");
    rs = db().call("DavreRep_AddInfo_Part34", {"2002B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Confinement"), "01/31/2014 - ");  // not discharged
    EXPECT_EQ(rs.text("DCRDate"), "");
    EXPECT_EQ(db().call("DavreRep_AddInfo_Part34", {"9999"}).recordCount(), 0);
    EXPECT_TRUE(db().call("DavreRep_AddInfo_Part34", {"9999"}).hasField("Confinement"));
}

// The statement-of-account work rows of admission 1001 of one user.
struct SoaRow {
    QString revenueId;
    QString revenueName;
    QString description;
    double amount, discount, hmo, first, second, pf, excess, vat;
    QString include;
};
// The user's statement rows of the admission, by revenue centre (or category) and line.
QList<SoaRow> soaRows(data::Db& db, const char* user = "EMP1") {
    const data::RecordSet rs = db.open(
        "SELECT RevenueID, RevenueName, Description, Amount, Discount, HMO, PHIC1st, "
        "PHIC2nd, PHICPF, Excess, VAT, IncludePHIC FROM Billing.tbBillSOAWork WHERE IDNum = "
        "? AND UserID = ? ORDER BY RevenueID, Description",
        {"1001", user});
    QList<SoaRow> out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        out.append({rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString(),
                    rs.at(r, 3).toDouble(), rs.at(r, 4).toDouble(), rs.at(r, 5).toDouble(),
                    rs.at(r, 6).toDouble(), rs.at(r, 7).toDouble(), rs.at(r, 8).toDouble(),
                    rs.at(r, 9).toDouble(), rs.at(r, 10).toDouble(), rs.at(r, 11).toString()});
    }
    return out;
}

TEST_P(ReportProcedures, StatementPlainLoadByRevenueCentreWithTheDoctorsFees) {
    db().call("BILLING..sp_QOLT_LoadSOA", {"1001", "", "Y", "EMP1"});
    const QList<SoaRow> r = soaRows(db());
    ASSERT_EQ(r.size(), 6);
    // CF, LB, MD (2 doctors), PH, RA; amounts to the cent, what is left for the patient.
    struct Expected {
        const char* revenue;
        const char* description;
        double amount, discount, phic, pf, excess;
    };
    const Expected expected[] = {
        {"CF", "DISCOUNTS", 0, 200, 0, 0, -200},
        {"LB", "LABORATORY", 350, 0, 0, 0, 350},
        {"MD", "DR. APOLINARIO MABINI", 5000, 0, 2500, 2500, 2500},
        {"MD", "DR. JOSE RIZAL", 3000, 0, 1500, 1500, 1500},
        // The claim's shares are distributed: the statement lines' shares are not read.
        {"PH", "PHARMACY", 425.75, 0, 0, 0, 425.75},
        {"RA", "ROOM AND BOARD", 3000, 0, 1200, 0, 1800},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].revenueId, expected[i].revenue);
        EXPECT_EQ(r[i].description, expected[i].description);
        EXPECT_DOUBLE_EQ(r[i].amount, expected[i].amount);
        EXPECT_DOUBLE_EQ(r[i].discount, expected[i].discount);
        EXPECT_DOUBLE_EQ(r[i].first, expected[i].phic);
        EXPECT_DOUBLE_EQ(r[i].second, 0);
        EXPECT_DOUBLE_EQ(r[i].pf, expected[i].pf);
        EXPECT_DOUBLE_EQ(r[i].excess, expected[i].excess);
        EXPECT_EQ(r[i].include, "Y");
    }
    EXPECT_EQ(r[2].revenueName, "PROFESSIONAL FEES");
    // The VAT contained in a hospital line's amount due; none on fees or a negative line.
    EXPECT_DOUBLE_EQ(r[5].vat, 192.86);
    EXPECT_DOUBLE_EQ(r[4].vat, 45.62);
    EXPECT_DOUBLE_EQ(r[2].vat, 0);
    EXPECT_DOUBLE_EQ(r[0].vat, 0);

    // A second load replaces the user's rows; another user's stay; 'N' leaves the insurer out.
    db().call("sp_QOLT_LoadSOA", {"1001", "", "Y", "EMP2"});
    db().call("sp_QOLT_LoadSOA", {"1001 ", "", "N", "EMP1"});
    const QList<SoaRow> again = soaRows(db());
    ASSERT_EQ(again.size(), 6);
    EXPECT_DOUBLE_EQ(again[5].first, 0);
    EXPECT_DOUBLE_EQ(again[5].excess, 3000);
    EXPECT_DOUBLE_EQ(again[2].pf, 0);
    EXPECT_EQ(again[5].include, "N");
    EXPECT_EQ(soaRows(db(), "EMP2").size(), 6);
}

TEST_P(ReportProcedures, StatementSplitLoadsByCategoryWithHmoAndCaseRateShares) {
    // Undistributed: the statement lines' shares; the package computation's split of room and
    // board; a doctor's own split; HMO shares of an item and of a doctor.
    db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'");
    db().execute(
        "INSERT INTO Davrelon.tbMedSOA (IDNum, Code, RevenueID, PHICAmount) VALUES "
        "('1001', 'RA01', 'RA', 1000.01)");
    db().execute(
        "INSERT INTO Davrelon.tbMedActual_Package (IDNum, FirstMedRoomBoard, SecondMedRoomBoard) "
        "VALUES ('1001', 800, 400)");
    db().execute(
        "INSERT INTO Davrelon.tbMedActualDoctor (IDNum, DoctorID, DocType, FirstCase, "
        "SecondCase) VALUES ('1001', 'D1', 'P', 1000, 500)");
    db().execute(
        "INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) VALUES "
        "('1001', 'LB11', 'LB', 100), ('1001', 'D2', 'MD', 50)");
    for (const char* load :
         {"sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat", "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS",
          "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF"}) {
        SCOPED_TRACE(load);
        db().call(load, {"1001", "", "Y", "EMP1"});
        const QList<SoaRow> r = soaRows(db());
        ASSERT_EQ(r.size(), 5);
        // Categories 1 room and board, 2 drugs, 3 others (the discount on its category), then
        // the doctors.
        EXPECT_EQ(r[0].revenueId, "1");
        EXPECT_EQ(r[0].description, "Room and Board");
        EXPECT_DOUBLE_EQ(r[0].amount, 3000);
        EXPECT_DOUBLE_EQ(r[0].first, 666.67);
        EXPECT_DOUBLE_EQ(r[0].second, 333.34);
        EXPECT_DOUBLE_EQ(r[0].excess, 1999.99);
        EXPECT_EQ(r[1].description, "Drugs and Medicines");
        EXPECT_DOUBLE_EQ(r[1].first, 300.5);  // no package split of drugs: all first
        EXPECT_DOUBLE_EQ(r[1].second, 0);
        EXPECT_EQ(r[2].description, "X-ray, Laboratory and Others");
        EXPECT_DOUBLE_EQ(r[2].amount, 350);
        EXPECT_DOUBLE_EQ(r[2].discount, 200);
        EXPECT_DOUBLE_EQ(r[2].hmo, 100);
        EXPECT_DOUBLE_EQ(r[2].excess, 50);
        EXPECT_EQ(r[3].description, "DR. APOLINARIO MABINI");
        EXPECT_DOUBLE_EQ(r[3].hmo, 50);
        EXPECT_DOUBLE_EQ(r[3].first, 2500);
        EXPECT_DOUBLE_EQ(r[3].excess, 2450);
        EXPECT_EQ(r[4].description, "DR. JOSE RIZAL");
        EXPECT_DOUBLE_EQ(r[4].first, 1000);
        EXPECT_DOUBLE_EQ(r[4].second, 500);
        EXPECT_DOUBLE_EQ(r[4].pf, 1500);
    }
    // The split load by revenue centre; the package lines the computation's save writes beside
    // the plain ones (the first case rate's part of each category) are not counted again.
    db().execute(
        "INSERT INTO Davrelon.tbMedSOA (IDNum, Code, RevenueID, PHICAmount, IsPackage) VALUES "
        "('1001', 'RA01', 'RA', 666.67, 1)");
    db().call("sp_QOLT_LoadSOA_PHIC_SPLIT", {"1001", "", "Y", "EMP1"});
    const QList<SoaRow> r = soaRows(db());
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[5].revenueId, "RA");
    EXPECT_NEAR(r[5].first + r[5].second, 1000.01, 1e-9);
}

// A computation saved with split case rates writes the statement's lines and, beside them, the
// package lines of the first case rate (IsPackage 1): every statement counts the insurer's share
// once, the charges statement of Print Charges and each summarized load alike.
TEST_P(ReportProcedures, EveryStatementCountsTheSharesOfASplitCaseRateSaveOnce) {
    db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'");
    db().execute("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = '1001'");
    db().execute(
        "INSERT INTO Davrelon.tbMedActual_Package (IDNum, FirstMedRoomBoard, FirstMedDrug, "
        "FirstMedOthers, FirstMedOR) VALUES ('1001', 1200, 3400.5, 800, 0)");
    // The save's order: the statement, then its package lines.
    db().call("Davre_SavePHICSOA", {"1001", "EMP1"});
    db().call("Davre_SavePHICSOA_Package", {"1001", "EMP1"});
    const double stored = 1200 + 3400.5 + 800;
    ASSERT_DOUBLE_EQ(
        db().scalar("SELECT SUM(PHICAmount) FROM Davrelon.tbMedSOA WHERE IDNum = '1001'")
            .toDouble(),
        2 * stored);
    // Printed, each line's share at most its amount: the drugs' 3,400.50 on the amoxicillin's
    // 425.75, the others' 800.00 on the blood count's 350.00.
    const double shares = 1200 + 425.75 + 350;

    db().call("Davre_ChargesPatient", {"1001", "EMP1"});
    EXPECT_NEAR(db().scalar("SELECT SUM(PHICAmount) FROM Davrelon.tbMedRepCharges WHERE IDNum = "
                            "'1001' AND UserID = 'EMP1' AND RevenueID <> 'MD'")
                    .toDouble(),
                shares, 0.005);
    for (const char* load :
         {"sp_QOLT_LoadSOA", "sp_QOLT_LoadSOA_PHIC_SPLIT", "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat",
          "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS",
          "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF"}) {
        SCOPED_TRACE(load);
        db().call(load, {"1001", "", "Y", "EMP1"});
        double hospital = 0;
        for (const SoaRow& r : soaRows(db())) {
            hospital += r.pf == 0 ? r.first + r.second : 0;
        }
        EXPECT_NEAR(hospital, shares, 0.005);
    }
}

TEST_P(ReportProcedures, StatementSharesOfTheComputationWithoutItemShares) {
    // Neither distributed nor statement lines: the computation's share of each category over
    // the category's charges (X-ray, laboratory and others: 800 over 350 and 650), each line's
    // at most its amount (drugs and medicines: 3,400.50 on the amoxicillin's 425.75).
    db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'");
    db().execute("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = '1001'");
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
        "TransDate) VALUES ('1001', 'XR01', 'XR', 1, 650, ?)",
        {QDateTime(QDate(2014, 3, 3), QTime(9, 0))});
    db().call("sp_QOLT_LoadSOA", {"1001", "", "Y", "EMP1"});
    QMap<QString, double> share;
    for (const SoaRow& r : soaRows(db())) {
        share[r.revenueId] += r.first;
    }
    EXPECT_DOUBLE_EQ(share.value("RA"), 1200);
    EXPECT_DOUBLE_EQ(share.value("PH"), 425.75);
    EXPECT_DOUBLE_EQ(share.value("LB"), 280);
    EXPECT_DOUBLE_EQ(share.value("XR"), 520);
    EXPECT_DOUBLE_EQ(share.value("CF"), 0);
}

TEST_P(ReportProcedures, StatementSavesBeforeTheLoadChangeNothing) {
    db().call("sp_QOLT_LoadSOA", {"1001", "", "Y", "EMP1"});
    db().call("Davrelon..Davre_SaveDiscount", {"1001", "EMP1"});
    db().call("Davrelon..Davre_SaveHMO", {"1001"});
    EXPECT_EQ(soaRows(db()).size(), 6);
    EXPECT_EQ(db().call("Davre_SaveDiscount", {"1001", "EMP1"}).recordCount(), 0);
}

TEST_P(ReportProcedures, StatementConfinementRows) {
    db().execute(
        "UPDATE Patient_Data.tbPatient SET RoomRate = 1500, CreditLimit = 10000.5, Company = ?, "
        "Remarks = ?, AttendingDr1 = 'D1', BillingDate = ? WHERE IDNum = '1001'",
        {"O'BRIEN & <SONS> PEÑA", "Senior citizen", QDateTime(QDate(2014, 3, 5), QTime(11, 5))});
    db().execute(
        "UPDATE Patient_Data.tbMaster SET BirthDate = ?, HouseStreet = '12 Mabini St.', "
        "Barangay = 'Sto. Niño', ZipCode = '1700' WHERE HospNum = 'H-77'",
        {QDate(1946, 3, 2)});
    db().execute(
        "INSERT INTO Build_File.tbCoZipCode (ZipCode, CityName, Province) VALUES ('1700', "
        "'Parañaque', 'Metro Manila')");
    db().execute(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
        "('D1', 'RIZAL', 'JOSE', 'PROTACIO')");
    db().execute(
        "INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES "
        "('DEMO HOSPITAL', '1 Rizal Street, Ermita, Manila', 'DEMO')");

    data::RecordSet rs = db().call("Patient_Data..sp_adm_loadoutpatient_phic", {"1001"});
    ASSERT_EQ(rs.recordCount(), 1);
    const QList<QPair<const char*, QString>> expected = {
        {"AccountNum", "5501"},
        {"Age", "67"},  // the day before the 68th birthday
        {"PatientName", "DELA CRUZ, JUAN SANTOS"},
        {"Address", "12 Mabini St., Sto. Niño, Parañaque, Metro Manila"},
        {"Company", "O'BRIEN & <SONS> PEÑA"},
        {"HospNum", "H-77"},
        {"AdmDate", "03/01/2014"},
        {"DCRDate", "03/05/2014"},
        {"AdmTIME", "08:30 AM"},
        {"DcrTIME", "02:07 PM"},
        {"Remarks", "Senior citizen"},
        {"Room", "305"},
        {"doctorID1", "D1"},
        {"RoomID", "305"},
        {"RoomRate", "1500.00"},
        {"Doctor", "DR. RIZAL, JOSE PROTACIO"},
    };
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(rs.text(QString::fromLatin1(column)), value) << column;
    }
    EXPECT_DOUBLE_EQ(rs.toDouble("creditlimit"), 10000.5);

    // A visit: its room is OPD; not discharged: no date; its company from the account.
    db().execute("INSERT INTO Patient_Data.tbCompany (AccountNum, CompanyName) VALUES ('0', ?)",
                 {"ACME & CO."});
    rs = db().call("sp_adm_loadoutpatient_phic", {"2002B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("RoomID"), "OPD");
    EXPECT_EQ(rs.text("DCRDate"), "");
    EXPECT_EQ(rs.text("Company"), "ACME & CO.");
    EXPECT_FALSE(rs.isNull("Doctor"));
    EXPECT_EQ(db().call("sp_adm_loadoutpatient_phic", {"9999"}).recordCount(), 0);

    rs = db().call("Davrelon..Davre_GetPatientInfoForSOA", {"1001 "});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("HospAdd"), "1 Rizal Street, Ermita, Manila");
    EXPECT_EQ(rs.text("Room"), "305");
    EXPECT_EQ(rs.text("RoomRate"), "1500.00");
    EXPECT_EQ(rs.text("BillingDate"), "03/05/2014");
    EXPECT_EQ(rs.text("BillingTime"), "11:05 AM");
    EXPECT_EQ(rs.text("AdmTIME"), "08:30 AM");
    EXPECT_EQ(db().call("Davre_GetPatientInfoForSOA", {"9999"}).recordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportProcedures,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
