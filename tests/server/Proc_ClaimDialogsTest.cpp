/*
 * Fills the patient, billing-claim and register tables with small hand-made rows, calls the stored
 * procedures by name and compares the rows they return, mostly by column position. Saving
 * procedures are checked by reading back through their loading counterparts, and in a few places
 * by a direct query where the stored form differs from the returned one. The searches are tested
 * for matching, order and size limits. Each test inserts what it needs itself, so the expected
 * lists can be traced from the rows at its top.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The procedures behind the claim detail dialogs: processors, medical records, final
// diagnosis, maternity record, dialysis register, Form 1 list and the admission search.
class ClaimDialogsProcTest : public testing_support::BackendTest {
  protected:
    // Reads by position, so a changed column order in a procedure breaks the callers. A null cell
    // becomes an empty string, which means these lists cannot tell null from empty.
    QStringList column(const data::RecordSet& rs, int c) {
        QStringList values;
        for (int r = 0; r < rs.recordCount(); ++r) {
            values << rs.at(r, c).toString();
        }
        return values;
    }
    // The admission numbers the admission search lists, in its order.
    QStringList admissionIds(const char* search, int code) {
        // The search code travels as text, and column 2 of the result holds the admission number.
        return column(db().call("Davrelon..Davre_GetPatientList", {search, QString::number(code)}),
                      2);
    }
};

TEST_P(ClaimDialogsProcTest, ClaimProcessorsAreRecordedOneFormAtATime) {
    // A claim with no processors yet gives no row, not a row of blanks.
    EXPECT_EQ(db().call("Davrelon..Davre_GetClaimProcessor", {"1001"}).recordCount(), 0);
    // The final argument is the action: 1 records a processor, 2 clears one. The code comes with
    // blanks around it and the date as year/month/day; they read back as E7 and 03/05/2026.
    db().call("Davrelon..Davre_UpdateClaimProcessor",
              {"1001", "CF3", " E7 ", "SANTOS, ANA Ñ'", "2026/03/05", "E100", 1});
    // A second form on the same claim must fill its own columns in the same row and leave those of
    // CF3 alone. Its date comes in the other format, month first.
    db().call("Davrelon..Davre_UpdateClaimProcessor",
              {"1001", "CF2", "E8", "CRUZ", "03/06/2026", "E100", 1});
    data::RecordSet rs = db().call("Davrelon..Davre_GetClaimProcessor", {"1001 "});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldCount(), 15);
    EXPECT_EQ(rs.text("CF3ProcessedBy"), "E7");
    EXPECT_EQ(rs.text("CF3ProcessedName"), "SANTOS, ANA Ñ'");
    EXPECT_EQ(rs.text("CF3ProcessedDate"), "03/05/2026");
    EXPECT_EQ(rs.text("CF2ProcessedDate"), "03/06/2026");
    // Forms nobody has processed read as empty text, for the name columns and the dates alike.
    EXPECT_EQ(rs.text("CF1ProcessedBy"), "");
    EXPECT_EQ(rs.text("CSFProcessedDate"), "");
    // Action 2 empties the CF2 columns only; the CF3 processor saved earlier has to survive it.
    db().call("Davrelon..Davre_UpdateClaimProcessor", {"1001", "CF2", "", "", "", "E100", 2});
    rs = db().call("Davrelon..Davre_GetClaimProcessor", {"1001"});
    EXPECT_EQ(rs.text("CF2ProcessedBy"), "");
    EXPECT_EQ(rs.text("CF3ProcessedBy"), "E7");
    // An unknown form name must raise an error, since no column belongs to it.
    EXPECT_THROW(db().call("Davre_UpdateClaimProcessor", {"1001", "CF9", "E", "N", "", "E", 1}),
                 std::exception);
}

TEST_P(ClaimDialogsProcTest, EmployeesByCodeOrNamePrefix) {
    insert(
        "Password.tbPasswordMain",
        {{"EmployeeID", "E7"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}, {"MiddleName", "B"}});
    insert("Password.tbPasswordMain",
           {{"EmployeeID", "E8"}, {"LastName", "CRUZ"}, {"FirstName", "SAM"}});
    insert("Password.tbPasswordMain",
           {{"EmployeeID", "X1"}, {"LastName", "DIAZ"}, {"FirstName", "LEA"}});
    // An empty prefix lists everyone by last name, CRUZ, DIAZ, SANTOS, which is neither the order
    // of insertion nor that of the codes.
    EXPECT_EQ(column(db().call("Davre_LoadEmployee", {""}), 0), (QStringList{"E8", "X1", "E7"}));
    // The prefix is tried on both names and ignores case: E8 matches by the first name SAM, E7 by
    // the last name SANTOS. The missing middle name of E8 leaves no trailing blank in the full
    // name.
    const data::RecordSet s = db().call("Davre_LoadEmployee", {"s"});
    EXPECT_EQ(column(s, 0), (QStringList{"E8", "E7"}));
    EXPECT_EQ(column(s, 1), (QStringList{"CRUZ, SAM", "SANTOS, ANA B"}));
    // Only the employee code X1 begins with x, so this match comes from the code and not from a
    // name.
    EXPECT_EQ(column(db().call("Davre_LoadEmployee", {"x"}), 0), QStringList{"X1"});
    // A quote in the search must neither break the statement nor widen the match; no name or code
    // here begins with one.
    EXPECT_EQ(db().call("Davre_LoadEmployee", {"'%"}).recordCount(), 0);
}

TEST_P(ClaimDialogsProcTest, MedicalRecordsDiagnosesAndProcedures) {
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "1001"}, {"AdmDiagnosis", "FEVER"}, {"FinalDiagnosis", " PNEUMONIA "}});
    // Sequence 2 goes in before sequence 1, so the order checked below can come only from SeqNo.
    insert("Patient_Data.tbPatientDiagnosis", {{"IDNum", "1001"},
                                               {"ICDCode", "J18.9"},
                                               {"ICDDescription", "PNEUMONIA"},
                                               {"ICDDiagnosis", "P"},
                                               {"SeqNo", 2}});
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "1001"}, {"ICDCode", "A09"}, {"SeqNo", 1}});
    // The history texts repeat on every diagnosis row, with the blanks around PNEUMONIA kept. A09
    // has no description, which reads as empty text.
    const data::RecordSet dx = db().call("Davre_GetDiagnosisNew", {"1001"});
    EXPECT_EQ(column(dx, 4), (QStringList{"A09", "J18.9"}));
    EXPECT_EQ(column(dx, 0), (QStringList{"FEVER", "FEVER"}));
    EXPECT_EQ(column(dx, 1), (QStringList{" PNEUMONIA ", " PNEUMONIA "}));
    EXPECT_EQ(column(dx, 3), (QStringList{"", "PNEUMONIA"}));
    EXPECT_EQ(db().call("Davre_GetDiagnosisNew", {"NEW"}).recordCount(), 0);
    EXPECT_EQ(db().call("Patient_Data.dbo.funcGetAdmDiagnosis", {"1001"}).text("AdmDiagnosis"),
              "FEVER");
    // An admission without a history row gives empty text, not an error.
    EXPECT_EQ(db().call("funcGetAdmDiagnosis", {"9"}).text("AdmDiagnosis"), "");

    insert("Patient_Data.tbPatientProcedure", {{"IDNum", "1001"},
                                               {"Description", " APPENDECTOMY "},
                                               {"WrittenProcedures", "OPEN APPENDECTOMY"},
                                               {"SeqNo", 1}});
    // A description of blanks alone counts as missing and drops out of the list, while the blanks
    // around a real description are returned untouched.
    insert("Patient_Data.tbPatientProcedure",
           {{"IDNum", "1001"}, {"Description", "   "}, {"SeqNo", 2}});
    insert("Patient_Data.tbPatientProcedure",
           {{"IDNum", "1001"}, {"Description", "SUTURE"}, {"SeqNo", 3}});
    EXPECT_EQ(column(db().call("Davre_GetICDProcedure", {"1001"}), 0),
              (QStringList{" APPENDECTOMY ", "SUTURE"}));
    // Rows 2 and 3 have no written procedure, so this list is shorter than the one above for the
    // same admission.
    EXPECT_EQ(column(db().call("Davre_GetWrittenProcedure", {"1001"}), 0),
              QStringList{"OPEN APPENDECTOMY"});
    EXPECT_EQ(db().call("Davre_GetWrittenProcedure", {"1002"}).recordCount(), 0);
}

TEST_P(ClaimDialogsProcTest, FinalDiagnosisSavedOnTheClaimWinsOverTheRecords) {
    insert("Patient_Data.tbOutPatientHistory", {{"IDNum", "7001B"}, {"Findings", "GASTRITIS"}});
    // The claim row exists but holds no final diagnosis yet, so the lookup must still fall back to
    // the out-patient findings.
    insert("Davrelon.tbMedPatient", {{"IDNum", "7001B"}});
    EXPECT_EQ(db().call("DAVRELON.dbo.funcGetFinalDiagnosis", {"7001B"}).text("FinalDx"),
              "GASTRITIS");
    EXPECT_EQ(db().call("funcGetFinalDiagnosis", {"7002B"}).text("FinalDx"), "");
    // The diagnosis is stored with its markup characters, quote and accented letter unchanged,
    // while the leading blanks of the version are cut.
    db().call("DAVRELON..Davre_SaveFinalDx", {"7001B", "A & B <C> Ñ'", "  1.2.3", "E100"});
    EXPECT_EQ(db().call("funcGetFinalDiagnosis", {"7001B"}).text("FinalDx"), "A & B <C> Ñ'");
    EXPECT_EQ(db().scalar("SELECT FinalDxVersion || '/' || FinalDxUser FROM Davrelon.tbMedPatient "
                          "WHERE IDNum = '7001B'")
                  .toString(),
              "1.2.3/E100");
    // This admission has no claim row beforehand, yet the saved text must be readable afterwards;
    // a plain update of an existing row would lose it.
    db().call("Davre_SaveFinalDx", {"7009B", "X", "1.0.0", "E1"});
    EXPECT_EQ(db().call("funcGetFinalDiagnosis", {"7009B"}).text("FinalDx"), "X");
}

TEST_P(ClaimDialogsProcTest, MaternityRecordRoundTrip) {
    EXPECT_EQ(db().call("Davrelon..Davre_GetMaternityInfo", {"1001"}).recordCount(), 0);
    QVariantList values{"1001 ",
                        "01/02/2026",
                        "1",
                        "0",
                        "12/20/2025",
                        "13",
                        "G1;P0;0;0;0;0",
                        "000000000",
                        "10001000000",
                        "A'&<Ñ",
                        "0",
                        "09/01/2026",
                        "01/03/26;;;;;;;;;;",
                        "8;;;;;;;;;;",
                        ";;;;;;;;;;",
                        ";;;;;;;;;;",
                        ";;;;;;;;;;",
                        "120/80;;;;;;;;;;",
                        ";;;;;;;;;;",
                        "09/02/2026 15:45:10",
                        "G1P1",
                        "39",
                        "NSD",
                        "CEPHALIC",
                        "LIVE",
                        "F",
                        "3000",
                        "9",
                        "09/09/2026",
                        "09/04/2026 08:05:00",
                        "1010101",
                        "OK;;;;;;"};
    // The procedure takes its values by position. Stopping here on a wrong count avoids a run of
    // misleading mismatches in the loop below.
    ASSERT_EQ(values.size(), 32);
    db().call("Davrelon..Davre_SaveMaternity", values);
    db().call("Davrelon..Davre_SaveMaternity", values);  // replaces
    EXPECT_EQ(fx().count("Davrelon.tbMedMaternity"), 1);
    const data::RecordSet rs = db().call("Davre_GetMaternityInfo", {" 1001 "});
    ASSERT_EQ(rs.recordCount(), 1);
    // The result leaves out the admission number, so value i comes back in column i - 1:
    // values[1], 01/02/2026, is column 0. The field name in the message tells which column
    // differs.
    for (int i = 1; i < values.size(); ++i) {
        EXPECT_EQ(rs.at(0, i - 1).toString(), values.at(i).toString())
            << rs.fieldName(i - 1).toStdString();
    }
    // The semicolons of the BP list are stored as line breaks. The loop above has already shown
    // that reading turns them back into semicolons.
    EXPECT_EQ(db().scalar("SELECT BP FROM Davrelon.tbMedMaternity").toString(),
              "120/80\n\n\n\n\n\n\n\n\n\n");
}

TEST_P(ClaimDialogsProcTest, DialysisRegister) {
    // P-2 is saved before P-1, so the list below cannot be in the order of saving.
    db().call("Davre_SavePDDInfo",
              {"P-2", "1234-5678-9012", "DELA CRUZ", "JUAN", "S", "03/01/2026", "1", "E100"});
    db().call("Davre_SavePDDInfo",
              {"P-1", "111122223333", "ABAD", "ROSA", "", "03/02/2026", "0", "E100"});
    // An empty search with an empty field lists the whole register. The status flag is shown as a
    // word here, while the single-record procedure below returns it as a flag.
    data::RecordSet list = db().call("Davrelon..Davre_LoadPDDList", {"", ""});
    EXPECT_EQ(column(list, 0), (QStringList{"P-1", "P-2"}));
    EXPECT_EQ(column(list, 1), (QStringList{"ABAD, ROSA", "DELA CRUZ, JUAN S"}));
    EXPECT_EQ(column(list, 6), (QStringList{"INACTIVE", "ACTIVE"}));
    EXPECT_EQ(list.at(0, "AddedBy").toString(), "E100");
    EXPECT_EQ(column(db().call("Davre_LoadPDDList", {"dela", "Name"}), 0), QStringList{"P-2"});
    // Dashes are ignored in a number search: 12345 matches 1234-5678-9012 across its first dash.
    // P-1 begins with 1111 and stays out.
    EXPECT_EQ(column(db().call("Davre_LoadPDDList", {"12345", "PIN"}), 0), QStringList{"P-2"});
    EXPECT_EQ(column(db().call("Davre_LoadPDDList", {"P-1", "PDD"}), 0), QStringList{"P-1"});
    EXPECT_EQ(db().call("Davre_LoadPDDList", {"zz", ""}).recordCount(), 0);

    // Saving a known number overwrites the record and empties the middle initial, but the user who
    // first added it stays: E100 remains although E200 saves this time.
    db().call("Davre_SavePDDInfo",
              {"P-2", "1234-5678-9012", "DELA CRUZ", "JUANA", "", "03/05/2026", "0", "E200"});
    const data::RecordSet one = db().call("Davrelon..Davre_LoadPDDInfo", {"P-2"});
    ASSERT_EQ(one.recordCount(), 1);
    EXPECT_EQ(one.text("FirstName"), "JUANA");
    EXPECT_EQ(one.toDate("PDDRegDate"), QDate(2026, 3, 5));
    EXPECT_FALSE(one.toBool("Status"));
    EXPECT_EQ(db().scalar("SELECT AddedBy FROM Davrelon.tbMedPDD WHERE PDDNum = 'P-2'").toString(),
              "E100");
    EXPECT_EQ(db().call("Davre_LoadPDDInfo", {"P-9"}).recordCount(), 0);
}

TEST_P(ClaimDialogsProcTest, Form1ListWithCancellation) {
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1001"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1002"}, {"LastName", "ABAD"}, {"FirstName", "LEO"}});
    insert("Davrelon.tbMedMember",
           {{"MemberNumber", "11-22"}, {"LastName", "SANTOS"}, {"FirstName", "PEPE"}});
    insert("Davrelon.tbMedForm1",
           {{"IDNum", "1001"}, {"MemberNumber", "11-22"}, {"Form1Date", QDate(2026, 2, 1)}});
    // Member 33 has no member row. The form must still be listed, so a missing member may not drop
    // it.
    insert("Davrelon.tbMedForm1", {{"IDNum", "1002"},
                                   {"MemberNumber", "33"},
                                   {"Cancelled", "1"},
                                   {"CancelledRemarks", "DUP"}});
    const data::RecordSet all = db().call("Davrelon..Davre_SearchListWithPHIC", {""});
    ASSERT_EQ(all.recordCount(), 2);
    // ABAD sorts before SANTOS, which puts form 1001 at row 1. Its cancellation flag was never set
    // and still reads as 0, and its remarks as empty text.
    EXPECT_EQ(all.rows().at(1), (QVariantList{"11-22", "1001", "SANTOS, ANA", "SANTOS, PEPE",
                                              "02/01/2026", "", "0"}));
    EXPECT_EQ(all.rows().at(0).at(5).toString(), "DUP");
    EXPECT_EQ(all.rows().at(0).at(6).toString(), "1");
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"san"}), 1), QStringList{"1001"});
    // Digits typed without dashes find the member number 11-22.
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"1122"}), 1), QStringList{"1001"});
}

// A hospital of more forms than the list shows: the first ones by name, one more to say there
// are more; a search reads its own matches (a form without its claim's row by its number only).
TEST_P(ClaimDialogsProcTest, Form1ListIsBoundedAndSearchedByItsIndexes) {
    {
        // One transaction spares a separate commit for each of the more than one thousand inserts.
        data::Transaction tx(db());
        for (int i = 0; i < 520; ++i) {
            // Numbers and names run in opposite directions: i = 0 gives 20000 the name A519, and i
            // = 519 gives 20519 the name A000. The zero padding makes text order equal number
            // order.
            const QString id = QString::number(20000 + i);
            // Inserted backwards: the order is the list's, not the rows'.
            const QString first = QStringLiteral("A%1").arg(519 - i, 3, 10, QLatin1Char('0'));
            insert("Davrelon.tbMedPatient",
                   {{"IDNum", id}, {"LastName", "CRUZ"}, {"FirstName", first}});
            insert("Davrelon.tbMedForm1",
                   {{"IDNum", id}, {"MemberNumber", QStringLiteral("77-%1").arg(i)}});
        }
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "1001"}, {"LastName", "abad"}, {"FirstName", "LEO"}});
        insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "11-22"}});
        // This form has no patient row and therefore no name to be listed under.
        insert("Davrelon.tbMedForm1", {{"IDNum", "9009"}, {"MemberNumber", "99-1"}});
        tx.commit();
    }
    const data::RecordSet all = db().call("Davre_SearchListWithPHIC", {""});
    // The limit is 500 rows plus one that signals more. The lower-case abad takes row 0, as
    // sorting ignores case, so row 1 is A000 and row 500 is A499.
    ASSERT_EQ(all.recordCount(), 501);
    EXPECT_EQ(all.at(0, 2).toString(), "abad, LEO");
    EXPECT_EQ(all.at(1, 2).toString(), "CRUZ, A000");
    EXPECT_EQ(all.at(500, 2).toString(), "CRUZ, A499");
    EXPECT_FALSE(column(all, 1).contains("9009"));
    // "LAST, FIRST": the last name and the first name's beginning, in name order.
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"cruz, a51"}), 2),
              (QStringList{"CRUZ, A510", "CRUZ, A511", "CRUZ, A512", "CRUZ, A513", "CRUZ, A514",
                           "CRUZ, A515", "CRUZ, A516", "CRUZ, A517", "CRUZ, A518", "CRUZ, A519"}));
    // All 520 CRUZ patients match, so a search by name is cut at the same 501 rows as the full
    // list.
    EXPECT_EQ(db().call("Davre_SearchListWithPHIC", {"CRUZ"}).recordCount(), 501);
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"ABA"}), 1), QStringList{"1001"});
    // The text is tried as an admission number too: 20519 was inserted last and carries the first
    // name A000.
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"20519"}), 2),
              QStringList{"CRUZ, A000"});
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"9009"}), 1), QStringList{"9009"});
    // The form without a patient row is also found by its member number, 99-1, with the dash left
    // out.
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"991"}), 1), QStringList{"9009"});
    EXPECT_EQ(column(db().call("Davre_SearchListWithPHIC", {"77-519"}), 2),
              QStringList{"CRUZ, A000"});
}

TEST_P(ClaimDialogsProcTest, AdmissionSearchByCode) {
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H1"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H2"}, {"LastName", "SANCHEZ"}, {"FirstName", "LEO"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "5001"},
                                      {"HospNum", "H1"},
                                      {"AdmDate", at(2026, 1, 2)},
                                      {"DcrDate", at(2026, 1, 5)},
                                      {"AccountNum", "AC1"}});
    insert("Patient_Data.tbOutPatient",
           {{"IDNum", "5001B"}, {"HospNum", "H2"}, {"AdmDate", at(2026, 2, 2)}});
    const auto ids = [&](const char* search, int code) { return admissionIds(search, code); };
    // Codes 1, 2 and 3 search by surname or hospital number over all admissions, in-patients only
    // and out-patients only. SANCHEZ sorts before SANTOS, so the visit 5001B comes first.
    EXPECT_EQ(ids("SAN", 1), (QStringList{"5001B", "5001"}));
    EXPECT_EQ(ids("SAN", 2), QStringList{"5001"});
    EXPECT_EQ(ids("SAN", 3), QStringList{"5001B"});
    EXPECT_EQ(ids("H2", 1), QStringList{"5001B"});
    // Codes 4 and 6 match the beginning of the admission number, which is why 5001 also finds
    // 5001B. Code 6 keeps out-patients only.
    EXPECT_EQ(ids("5001", 4), (QStringList{"5001B", "5001"}));
    EXPECT_EQ(ids("5001", 6), QStringList{"5001B"});
    // Code 7 searches names alone, so an admission number finds nothing. Codes 8 and 9 do the same
    // for in-patients and out-patients.
    EXPECT_EQ(ids("5001", 7), QStringList{});
    EXPECT_EQ(ids("santos, a", 8), QStringList{"5001"});
    EXPECT_EQ(ids("SANTOS, B", 9), QStringList{});
    // An empty search returns nothing here, unlike the Form 1 list, where it lists the forms.
    EXPECT_EQ(ids("", 1), QStringList{});
    const data::RecordSet rs = db().call("Davre_GetPatientList", {"SANTOS", "8"});
    EXPECT_EQ(rs.rows().at(0),
              (QVariantList{"H1", "SANTOS, ANA", "5001", "01/02/2026", "01/05/2026", "AC1", "I"}));
}

// The list runs in the order of the patients' names, each patient's newest admission or
// visit first; the first 500 rows in that order, whatever number of persons share a surname.
TEST_P(ClaimDialogsProcTest, AdmissionSearchListsByNameThenNewestFirst) {
    // Santos and SANTOS must sort as one surname; otherwise ANA would not fall after ABE.
    const char* const persons[][3] = {{"H1", "Santos", "ANA"},
                                      {"H2", "SANTOS", "ABE"},
                                      {"H3", "SANTIAGO", "ZED"},
                                      {"H4", "SANTOS", "AL"}};  // H4 has no admission
    for (const auto& p : persons) {
        insert("Patient_Data.tbMaster",
               {{"HospNum", p[0]}, {"LastName", p[1]}, {"FirstName", p[2]}});
    }
    const struct {
        const char* table;
        const char* id;
        const char* hosp;
        QDateTime admitted;
    } admissions[] = {{"Patient_Data.tbPatient", "7001", "H1", at(2025, 1, 2)},
                      {"Patient_Data.tbPatient", "7002", "H1", at(2026, 3, 2)},
                      {"Patient_Data.tbOutPatient", "7003B", "H1", at(2025, 6, 2)},
                      {"Patient_Data.tbPatient", "7004", "H2", at(2020, 1, 1)},
                      {"Patient_Data.tbOutPatient", "7005B", "H3", at(2026, 9, 9)}};
    for (const auto& a : admissions) {
        insert(a.table, {{"IDNum", a.id}, {"HospNum", a.hosp}, {"AdmDate", a.admitted}});
    }
    const auto ids = [&](const char* search, int code) { return admissionIds(search, code); };
    // SANTIAGO comes before SANTOS, and ABE before ANA although his admission of 2020 is the
    // oldest. In ANA's own rows the visit 7003B of June 2025 stands between admissions of March
    // 2026 and January 2025, so both tables are merged before sorting.
    EXPECT_EQ(ids("SANT", 1), (QStringList{"7005B", "7004", "7002", "7003B", "7001"}));
    EXPECT_EQ(ids("SANTOS", 8), (QStringList{"7004", "7002", "7001"}));
    EXPECT_EQ(ids("SANTOS", 9), QStringList{"7003B"});
    EXPECT_EQ(ids("SANTOS, A", 7), (QStringList{"7004", "7002", "7003B", "7001"}));

    // 520 persons of one surname, one admission each, and one more patient after them.
    data::Transaction tx(db());
    for (int i = 0; i < 520; ++i) {
        // Padding to four digits keeps the names in the order of i, so the admission numbers in
        // the result should run upwards from 8000.
        const QString hosp = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        insert("Patient_Data.tbMaster",
               {{"HospNum", hosp}, {"LastName", "REYES"}, {"FirstName", hosp}});
        insert(
            "Patient_Data.tbPatient",
            {{"IDNum", QString::number(8000 + i)}, {"HospNum", hosp}, {"AdmDate", at(2026, 1, 1)}});
    }
    tx.commit();
    const QStringList many = ids("RE", 1);
    // The limit is exactly 500, with no extra row to signal more. Numbers 8500 to 8519 are cut
    // off. The size is asserted first because front and back need a filled list.
    ASSERT_EQ(many.size(), 500);
    EXPECT_EQ(many.front(), "8000");
    EXPECT_EQ(many.back(), "8499");
}

// Parameterized tests run only once they are instantiated; without this line the tests above would
// not be executed.
INSTANTIATE_BACKENDS(ClaimDialogsProcTest);

}  // namespace
