/*
 * Saves claim parts through the stored procedures and checks them by loading them again or by
 * querying the tables directly. Arguments are passed by position, so much of the testing is about
 * which position or slot number reaches which column or row. Other tests cover what a save must
 * leave alone, such as paid doctor slots, procedure codes and hearing results. The remaining ones
 * seed source tables and check lookups, including the difference between a missing record and a
 * record with empty fields.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/DbError.h"

using testing_support::at;

namespace {

// The procedures the case-rate entry window loads and saves a claim with, called by name as
// the window calls them, on both engines.
class ClaimEntryProcTest : public testing_support::BackendTest {
  protected:
    data::RecordSet call(const QString& name, const QVariantList& args) {
        return db().call(name, args);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }
    int count(const QString& table) { return fx().count(table); }
};

TEST_P(ClaimEntryProcTest, MemberInfoByPinWithoutDashes) {
    insert("Build_File.tbCoZipCode",
           {{"ZipCode", "6000"}, {"CityName", "Cebu City"}, {"Province", "Cebu"}});
    insert("Davrelon.tbMedMember", {{"MemberNumber", "19-050123456-7"},
                                    {"LastName", "DELA CRUZ"},
                                    {"FirstName", "JUAN"},
                                    {"MiddleName", "SANTOS"},
                                    {"HouseStreet", "12 Osmeña St."},
                                    {"Barangay", "Lahug"},
                                    {"ZipCode", "6000"},
                                    {"BirthDate", QDate(1970, 5, 1)},
                                    {"EmployerNum", "E-1"},
                                    {"Sex", "F"}});
    insert("Davrelon.tbMedMember", {{"MemberNumber", "11"}, {"LastName", "X"}});
    // The stored number has dashes and the argument has none, but a trailing blank. Both sides
    // must be reduced to plain digits before they can match.
    data::RecordSet rs = call("Davrelon..Davre_MemberInfo", {"190501234567 "});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("LastName"), "DELA CRUZ");
    EXPECT_EQ(rs.text("HouseStreet"), "12 Osmeña St.");
    // The Province field is put together from the zip code table, city first and then province.
    EXPECT_EQ(rs.text("Province"), "Cebu City, Cebu");
    EXPECT_EQ(rs.text("EmployerNumber"), "E-1");
    EXPECT_EQ(rs.toDate("BirthDate"), QDate(1970, 5, 1));
    EXPECT_EQ(rs.text("MemberSex"), "F");
    // This member has neither zip code nor sex. The row must still come back, with empty text for
    // what is missing.
    rs = call("Davre_MemberInfo", {"11"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Province"), "");
    EXPECT_EQ(rs.text("MemberSex"), "");
    // An empty number must not match members, and the quoted condition below must be compared as
    // plain text; if it became part of the statement, it would return both members.
    EXPECT_EQ(call("Davre_MemberInfo", {""}).recordCount(), 0);
    EXPECT_EQ(call("Davre_MemberInfo", {"1' OR '1'='1"}).recordCount(), 0);
}

// Builds the argument list of the confinement save in the order the procedure expects. The groups
// hold 7, 8, 8, 1, 5, 4, 9 and 15 values, 57 together, so a value added or dropped in one group
// shifts all those after it.
QVariantList confinementValues(const QString& id) {
    QVariantList v{id,  "1", "Cebu Doctors' Hospital", "Osmeña Blvd.", "For CT scan & MRI",
                   "T", "P"};
    for (int i = 0; i < 8; ++i)
        v << (i == 0 || i == 6 ? "1" : "0");  // hemodialysis, chemotherapy
    // These date lists run parallel to the eight flags above. Chemotherapy is flagged without
    // dates, so a flag does not depend on its list.
    for (int i = 0; i < 8; ++i)
        v << (i == 0 ? "01-02-2024, 01-05-2024" : "");
    v << "Z001";
    // The date 01/01/1900 means no date. The second date is written without leading zeros to show
    // that this form is read as well.
    v << "01/02/2024"
      << "1/5/2024"
      << "01/01/1900"
      << ""
      << "01/01/1900";  // animal bite
    v << "02/01/2024"
      << "01/01/1900"
      << "01/01/1900"
      << "01/01/1900";  // MCP
    // Neighbouring values differ, so a shift by one column shows up as a wrong flag.
    for (int i = 0; i < 9; ++i)
        v << (i % 2 == 0 ? "1" : "0");
    v << "I"
      << "EBH"
      << "LAB-9"
      << "12/25/2023"
      << "PA-1"
      << "L-1"
      << "03/31/2026"
      << "R-1"
      << "01/01/1900"
      << "FC-7"
      << "IMRT dates"
      << "1"
      << "H-123"
      << "NTP-4"
      << "Referring <HCI>";
    return v;
}

TEST_P(ClaimEntryProcTest, ConfinementInfoIsSavedAndReadBack) {
    const QVariantList values = confinementValues("1001");
    ASSERT_EQ(values.size(), 57);
    // The save returns nothing that is checked here; the load below tells whether each value
    // reached its column.
    call("Davrelon..Davre_SaveConfinementInfo", values);
    data::RecordSet rs = call("Davrelon..Davre_GetConfinementInfo", {"1001 "});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.toInt("isPatientReferred"), 1);
    EXPECT_EQ(rs.text("NameOfReferralHCI"), "Cebu Doctors' Hospital");
    EXPECT_EQ(rs.text("ReferralReason"), "For CT scan & MRI");
    EXPECT_EQ(rs.text("PatientDisposition"), "T");
    EXPECT_EQ(rs.text("AccomodationType"), "P");
    EXPECT_EQ(rs.toInt("isHemoProcedure"), 1);
    EXPECT_EQ(rs.toInt("isPDProcedure"), 0);
    EXPECT_EQ(rs.toInt("isChemoProcedure"), 1);
    EXPECT_EQ(rs.text("HemoProcedureDates"), "01-02-2024, 01-05-2024");
    EXPECT_EQ(rs.text("ZBPCode"), "Z001");
    EXPECT_EQ(rs.toDate("ABPackageDayZero"), QDate(2024, 1, 2));
    EXPECT_EQ(rs.toDate("ABPackageDayThree"), QDate(2024, 1, 5));
    // An absent date is returned as 1 January 1900, although the table holds null, as the query
    // further down confirms.
    EXPECT_EQ(rs.toDate("ABPackageDaySeven"), QDate(1900, 1, 1));
    EXPECT_EQ(rs.toDate("ABPackageRIG"), QDate(1900, 1, 1));
    EXPECT_EQ(rs.toDate("MCPPackageFirst"), QDate(2024, 2, 1));
    EXPECT_EQ(rs.text("ENewbornCareIDON"), "1");
    EXPECT_EQ(rs.text("ENewbornCareEStSC"), "0");
    EXPECT_EQ(rs.text("TBDotsPackge"), "I");
    EXPECT_EQ(rs.text("NewbornCarePackge"), "EBH");
    EXPECT_EQ(rs.toDate("LMPPackage"), QDate(2023, 12, 25));
    EXPECT_EQ(rs.toDate("LeftEyeIOLExpiryDate"), QDate(2026, 3, 31));
    EXPECT_EQ(rs.text("NCPFilterCardNo"), "FC-7");
    EXPECT_EQ(rs.text("IMRTProcedureDates"), "IMRT dates");
    EXPECT_EQ(rs.toInt("isIMRTProcedure"), 1);
    EXPECT_EQ(rs.text("pReferredIHCPAccreCode"), "H-123");
    EXPECT_EQ(rs.text("NTPCardNo"), "NTP-4");
    EXPECT_EQ(rs.text("ReferredByHCIName"), "Referring <HCI>");
    EXPECT_EQ(rs.text("NewbornHearingScreeningTestRightEar"), "");
    EXPECT_TRUE(scalar("SELECT ABPackageDaySeven FROM Davrelon.tbMedConfinementInfo").isNull());

    // A second save replaces the record and keeps the hearing results the save does not send.
    db().execute(
        "UPDATE Davrelon.tbMedConfinementInfo SET NewbornHearingScreeningTestLeftEar = 'P'");
    QVariantList again = values;
    // Position 5 is the disposition, T in the first save. Everything else stays equal, so the new
    // value shows that the second save took effect.
    again[5] = "I";
    call("Davre_SaveConfinementInfo", again);
    EXPECT_EQ(count("Davrelon.tbMedConfinementInfo"), 1);
    rs = call("Davre_GetConfinementInfo", {"1001"});
    EXPECT_EQ(rs.text("PatientDisposition"), "I");
    // The hearing result was written directly to the table. Deleting and inserting the row anew
    // would lose it, so the save has to update in place.
    EXPECT_EQ(rs.text("NewbornHearingScreeningTestLeftEar"), "P");
    EXPECT_EQ(call("Davre_GetConfinementInfo", {"9999"}).recordCount(), 0);
    // Too few arguments must raise a database error instead of saving a partial record.
    EXPECT_THROW(call("Davre_SaveConfinementInfo", {"1001", "1"}), data::DbError);
}

TEST_P(ClaimEntryProcTest, DiagnosesSixToTwentyByTheirNumbers) {
    // Row 6 starts with a procedure code that the diagnosis save does not send, and row 7 with a
    // text that the save will blank out.
    insert("Davrelon.tbMedDiagnosis",
           {{"IDNum", "1001"}, {"DiagID", "6"}, {"RVSCode", "44950"}, {"Diagnosis", "OLD"}});
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"}, {"DiagID", "7"}, {"Diagnosis", "GONE"}});
    QVariantList args{"1001 "};
    // After the admission number come ten texts and ten codes for rows 6 to 15, then five texts
    // and five codes for rows 16 to 20. Row 6 thus uses positions 1 and 11, and row 20 uses 25 and
    // 30.
    for (int i = 0; i < 30; ++i)
        args << QString();
    args[1] = "Dx 6 'quoted'";  // text of row 6
    args[11] = "A00";           // code of row 6
    args[21] = "Dx 16";         // text of row 16
    args[30] = "Z99";           // code of row 20
    call("Davrelon..Davre_SaveDiagnosis", args);
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the row number is bound.
    const auto text = [&](const char* id, const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM Davrelon.tbMedDiagnosis WHERE IDNum = '1001' "
                                     "AND DiagID = ?")
                          .arg(QString::fromLatin1(column)),
                      {id})
            .toString();
    };
    EXPECT_EQ(text("6", "Diagnosis"), "Dx 6 'quoted'");
    EXPECT_EQ(text("6", "ICDCode"), "A00");
    EXPECT_EQ(text("6", "RVSCode"), "44950");  // the procedure columns stay
    EXPECT_EQ(text("16", "Diagnosis"), "Dx 16");
    EXPECT_EQ(text("20", "ICDCode"), "Z99");
    // Row 7 got neither text nor code, and such a row is deleted. Rows 6, 16 and 20 remain; row 20
    // shows that a code alone is enough to keep one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedDiagnosis WHERE DiagID = '7'").toInt(), 0);
    EXPECT_EQ(count("Davrelon.tbMedDiagnosis"), 3);
    EXPECT_THROW(call("Davre_SaveDiagnosis", {"1001"}), data::DbError);
}

TEST_P(ClaimEntryProcTest, PhysicianAndCardiologistSlots) {
    insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"},
                                     {"FirstName", "ANA"},
                                     {"MiddleName", "BAUTISTA"},
                                     {"LastName", "REYES"},
                                     {"TIN", "123"},
                                     {"PhilHealthNum", "PH-1"}});
    // This slot already carries a payment, which must protect it from the empty save below.
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "C2"}, {"Payment", 500}});
    // The last argument is a slot number that decides the doctor type: 9 becomes P3 and 13 becomes
    // P4. Amounts may come as text or as numbers.
    call("Davrelon..Davre_SavePhysicianInfo",
         {"1001", "D1", "DAILY VISIT", "01/02/2024", "1500.50", "1000", "500.50", 9});
    call("Davre_SavePhysicianInfo", {"1001", "D1", "", "01/01/1900", 0, 0, 0, 13});
    // For cardiologists 3 becomes C and 7 becomes C2. The empty doctor sent for 7 would clear that
    // slot if it were unpaid.
    call("Davre_SaveCardiologistInfo", {"1001", "D1", "ECG", "01/03/2024", 800, 800, 0, 3});
    call("Davre_SaveCardiologistInfo", {"1001", "", "", "01/01/1900", 0, 0, 0, 7});
    call("Davre_SaveCardiologistInfo", {"1001", "D1", "", "01/01/1900", 0, 0, 0, 5});  // no slot
    const data::RecordSet rs = db().open(
        "SELECT DocType, DocCode, DoctorName, ServicePerformed, DatePerformed, ActualPF, "
        "DavrelonPF, PatientPF, TinNumber, PHICNumber, Payment FROM Davrelon.tbMedDoctors "
        "ORDER BY DocType");
    // Two physicians, one cardiologist and the paid slot make four rows; slot number 5 belongs to
    // no cardiologist and adds none.
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.at(0, "DocType").toString(), "C");
    EXPECT_EQ(rs.at(0, "ServicePerformed").toString(), "ECG");
    EXPECT_EQ(rs.at(1, "DocType").toString(), "C2");  // a paid slot stays
    EXPECT_DOUBLE_EQ(rs.at(1, "Payment").toDouble(), 500);
    EXPECT_EQ(rs.at(2, "DocType").toString(), "P3");
    EXPECT_EQ(rs.at(2, "DoctorName").toString(),
              "REYES, ANA BAUTISTA");  // as claim entry writes it
    // The tax and PhilHealth numbers are not among the arguments; they are looked up from the
    // doctor's code, as the name is.
    EXPECT_EQ(rs.at(2, "TinNumber").toString(), "123");
    EXPECT_EQ(rs.at(2, "PHICNumber").toString(), "PH-1");
    EXPECT_DOUBLE_EQ(rs.at(2, "ActualPF").toDouble(), 1500.5);
    EXPECT_DOUBLE_EQ(rs.at(2, "PatientPF").toDouble(), 500.5);
    EXPECT_EQ(rs.at(3, "DocType").toString(), "P4");
    EXPECT_TRUE(rs.at(3, "DatePerformed").isNull());
    // An empty doctor deletes the unpaid slot P4, which takes the count from four to three.
    call("Davre_SavePhysicianInfo", {"1001", "", "", "01/01/1900", 0, 0, 0, 13});
    EXPECT_EQ(count("Davrelon.tbMedDoctors"), 3);
}

TEST_P(ClaimEntryProcTest, DoctorListFromTheComputationElseTheBill) {
    // Three of the four doctors share order number 1, so that number alone cannot explain the
    // order expected below.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "A1"}, {"DocType", "A"}, {"OrderNum", 1}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "S1"}, {"DocType", "S"}, {"OrderNum", 1}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "P2"}, {"DocType", "P2"}, {"OrderNum", 2}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "P1"}, {"DocType", "P"}, {"OrderNum", 1}});
    data::RecordSet rs = call("Davre_ListActualDoctor", {"1001"});
    ASSERT_EQ(rs.recordCount(), 4);
    QStringList order;
    for (; !rs.eof(); rs.moveNext())
        order << rs.text("DoctorID");
    // Physicians come first, then S, then A, which is not alphabetical.
    EXPECT_EQ(order, (QStringList{"P1", "P2", "S1", "A1"}));
    // This admission has no computed doctors, so the list is taken from the bill. The two MD
    // charges of D9 on different days must give one row, and the LB charge is no doctor.
    insert(
        "Billing.tbBillOPDailyOut",
        {{"IDNum", "2001B"}, {"ItemID", "D9"}, {"RevenueID", "MD"}, {"TransDate", at(2024, 1, 2)}});
    insert(
        "Billing.tbBillOPDailyOut",
        {{"IDNum", "2001B"}, {"ItemID", "D9"}, {"RevenueID", "MD"}, {"TransDate", at(2024, 1, 3)}});
    insert("Billing.tbBillOPDailyOut", {{"IDNum", "2001B"},
                                        {"ItemID", "LAB"},
                                        {"RevenueID", "LB"},
                                        {"TransDate", at(2024, 1, 2)}});
    rs = call("Davrelon..Davre_ListActualDoctor", {"2001B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("DocType"), "P");
    EXPECT_EQ(rs.text("DoctorID"), "D9");
}

TEST_P(ClaimEntryProcTest, SmallLookupsAndUpdates) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"FooterRemarks", "old"}, {"isFiled", 0}});
    call("Davre_UpdatePatientFiledStatus", {"1001", 1});
    EXPECT_EQ(scalar("SELECT isFiled FROM Davrelon.tbMedPatient").toInt(), 1);
    // The filed flag is accepted as a number and as text.
    call("Davrelon..Davre_UpdatePatientFiledStatus", {"1001", "0"});
    EXPECT_EQ(scalar("SELECT isFiled FROM Davrelon.tbMedPatient").toInt(), 0);
    // Outer blanks are trimmed before saving, while accented letters and markup characters stay as
    // typed.
    call("Davre_SaveFooterRemarks", {"1001 ", "  Ñ & <ok>  "});
    EXPECT_EQ(call("Davre_SearchFooterRemarks", {"1001"}).text("FooterRemarks"), "Ñ & <ok>");
    EXPECT_EQ(call("Davre_SearchFooterRemarks", {"9"}).recordCount(), 0);
    insert("Build_File.tbIcdDiagMain", {{"Code", "J18.9"}, {"Description", "Pneumonia"}});
    insert("Build_File.tbIcdDiagMain", {{"Code", "X"}});
    EXPECT_EQ(call("Davre_GetICDDescription", {" J18.9 "}).text("Description"), "Pneumonia");
    // A code without a description still returns its row with empty text; only an unknown code
    // returns no row.
    EXPECT_EQ(call("Davre_GetICDDescription", {"X"}).text("Description"), "");
    EXPECT_EQ(call("Davre_GetICDDescription", {"nope"}).recordCount(), 0);
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "1001"}, {"ICDCode", "I10"}, {"SeqNo", 2}});
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "1001"}, {"ICDCode", "J18.9"}, {"SeqNo", 1}});
    const data::RecordSet dx = call("Davre_GetDiagnosis", {"1001"});
    ASSERT_EQ(dx.recordCount(), 2);
    // J18.9 was inserted second but has sequence number 1, so it leads.
    EXPECT_EQ(dx.at(0, "ICDCode").toString(), "J18.9");
    EXPECT_EQ(call("Davre_GetDiagnosis", {"1002"}).recordCount(), 0);
}

TEST_P(ClaimEntryProcTest, Form1PatientInfo) {
    insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                     {"LastName", "SANTOS"},
                                     {"FirstName", "MARIA"},
                                     {"MiddleName", "LOPEZ"},
                                     {"BirthDate", QDate(1980, 3, 10)},
                                     {"Own_PHICMemberNumber", "010203"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                      {"HospNum", "H1"},
                                      {"AdmDate", at(2024, 3, 9, 8)},
                                      {"RoomID", "201"},
                                      {"DavrelonType", "SSS"}});
    insert("Patient_Data.tbOutPatient",
           {{"IDNum", "2001B"}, {"HospNum", "H1"}, {"AdmDate", at(2024, 3, 10)}});
    data::RecordSet rs = call("Davrelon..Davre_GetForm1PatientInfo", {"1001"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Patient Name"), "SANTOS, MARIA LOPEZ");
    EXPECT_EQ(rs.toDate("BirthDate"), QDate(1980, 3, 10));
    // Age is counted at admission, not today. The birthday is 10 March 1980, so the admission on 9
    // March 2024 gives 43 and the visit one day later gives 44.
    EXPECT_EQ(rs.toInt("Age"), 43);
    EXPECT_EQ(rs.text("RoomID"), "201");
    EXPECT_EQ(rs.text("PxPIN"), "010203");
    rs = call("Davre_GetForm1PatientInfo", {"2001B"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.toInt("Age"), 44);
    EXPECT_EQ(call("Davre_GetForm1PatientInfo", {"9"}).recordCount(), 0);
}

TEST_P(ClaimEntryProcTest, QualityObjectiveMilestones) {
    // The third argument chooses the step whose user and date are filled. The date is not passed
    // in; the procedure sets it.
    call("Davrelon..sp_Davre_UpdateQualityObjective",
         {"1001", "JUAN D. CRUZ", "3", "0102", "1001"});
    // The second call goes to the same row: it fills step 2, keeps step 3, and its empty member
    // number must not erase 0102.
    call("sp_Davre_UpdateQualityObjective", {"1001", "ANA", "2", "", "1002"});
    const data::RecordSet rs = db().open(
        "SELECT Step2User, Step3User, Step3Date, Step1Date, MemberPIN FROM "
        "Davrelon.tbQualityObjective");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Step3User"), "JUAN D. CRUZ");
    EXPECT_EQ(rs.text("Step2User"), "ANA");
    EXPECT_FALSE(rs.isNull("Step3Date"));
    // Step 1 was never reported, so its date has to stay null.
    EXPECT_TRUE(rs.isNull("Step1Date"));
    EXPECT_EQ(rs.text("MemberPIN"), "0102");
    // There are no columns for a step 7, so the call must fail.
    EXPECT_THROW(call("sp_Davre_UpdateQualityObjective", {"1001", "X", "7", "", ""}),
                 data::DbError);
}

INSTANTIATE_BACKENDS(ClaimEntryProcTest);

}  // namespace
