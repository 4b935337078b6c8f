// The server procedures of transmittals, called by name as the windows call them.
#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The transmittal procedures are called by name here with the texts and flags the windows send,
// and their effect is read back from the tables or from the lists they return. Every test starts
// from the same three claims, and most first record claims with an update and an insert procedure,
// then ask a list for them. Arguments go by position and the forms differ in their order, so the
// calls also serve as a record of each signature. Dates are passed as month/day/year text.
class TransmittalProcedures : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be checked here
        // before a database is used.
        if (IsSkipped()) {
            return;
        }
        claim("1001", "DELA CRUZ", "JUAN", "1");
        // The apostrophe, the Ñ and the characters & < > must come through the procedures
        // unchanged; the list test compares this name in full.
        claim("1002", "O'BRIEN", "ÑORA & <SONS>", "1");
        claim("1003", "SANTOS", "ANA", "2");
        // Claim 1001 alone gets a member record, linked by M-1001. Claim 1002 has a member number
        // without a record and must still be listed.
        insert("Davrelon.tbMedMember",
               {{"MemberNumber", "M-1001"}, {"LastName", "DELA CRUZ"}, {"FirstName", "PEDRO"}});
    }
    // The claims share one admission date, 1 March 2024, which the forms by admission date filter
    // on.
    void claim(const char* id, const char* last, const char* first, const char* type) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"MemberType", type},
                                         {"MemberNumber", QString("M-") + id},
                                         {"AdmDate", at(2024, 3, 1, 9)},
                                         {"DcrDate", at(2024, 3, 4, 9)}});
    }
    data::RecordSet call(const QString& name, const QVariantList& args) {
        return db().call(name, args);
    }
    QVariant value(const QString& sql, const QVariantList& args = {}) {
        return db().scalar(sql, args);
    }
    // Takes the first column of each row, which is the claim number in the lists used here, and
    // keeps the order of the rows.
    QStringList ids(const data::RecordSet& rs) {
        QStringList list;
        for (const QVariantList& row : rs.rows()) {
            list << row.value(0).toString();
        }
        return list;
    }
};

TEST_P(TransmittalProcedures, AClaimIsRecordedListedAndTakenBack) {
    // A leftover row for 1001, there to show that recording the claim clears it.
    insert("Davrelon.Davre_DumpTransmittal", {{"IdNum", "1001"}, {"isRefiled", "0"}});
    for (const char* id : {"1001", "1002"}) {
        call("Davre_UpdateTransmittal", {id, "E100", "03/05/2024", "False", 1, "O"});
        call("Davre_InsertTransmittal", {id, "E100", "03/05/2024", "False", 1, "E"});
        // Neither procedure is given a number, so it is written separately.
        db().execute("UPDATE Davrelon.tbMedPatient SET TransmittalNum = '41' WHERE IDNum = ?",
                     {id});
    }
    // A second recording of the same claim, date and kind keeps one record.
    call("Davre_InsertTransmittal", {"1001", "E100", "03/05/2024", "False", 1, "E"});
    // Three inserts for two claims leave two records.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 0);
    EXPECT_EQ(
        value("SELECT TransMemberType FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "E");
    EXPECT_EQ(
        value("SELECT TagTransmittal FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt(), 1);

    data::RecordSet list = call("DavreTransmittal_List", {"03/05/2024", "1", "0", 1, "O", "E"});
    ASSERT_EQ(list.recordCount(), 2);
    // The columns are claim, patient, member and transmittal number.
    EXPECT_EQ(list.fieldCount(), 4);
    EXPECT_EQ(ids(list), QStringList({"1001", "1002"}));
    EXPECT_EQ(list.at(0, 1).toString(), "DELA CRUZ, JUAN");
    EXPECT_EQ(list.at(0, 2).toString(), "DELA CRUZ, PEDRO");
    EXPECT_EQ(list.at(1, 1).toString(), "O'BRIEN, ÑORA & <SONS>");
    EXPECT_EQ(list.at(0, 3).toString(), "41");
    // Other member type, list kind, patient kind, category or date: not listed.
    EXPECT_EQ(call("DavreTransmittal_List", {"03/05/2024", "2", "1", 1, "O"}).recordCount(), 0);
    EXPECT_EQ(call("DavreTransmittal_List", {"03/05/2024", "1", "1", 2, "O"}).recordCount(), 0);
    EXPECT_EQ(call("DavreTransmittal_List", {"03/05/2024", "1", "1", 1, "H"}).recordCount(), 0);
    EXPECT_EQ(call("DavreTransmittal_List", {"03/05/2024", "1", "1", 1, "O", "P"}).recordCount(),
              0);
    EXPECT_EQ(call("DavreTransmittal_List", {"03/06/2024", "1", "1", 1, "O"}).recordCount(), 0);
    // The claims were recorded with the refiled flag "False", so the refiled list does not have
    // them.
    EXPECT_EQ(call("DavreTransmittalRefiled_List", {"03/05/2024", "1", "1", 1, "O"}).recordCount(),
              0);

    // The name works with the "Davrelon.." prefix as well as without it.
    call("Davrelon..Davre_DeleteTransmittal", {"1001", 0});
    // The user code is sent with a trailing space and must be logged without it.
    call("Davrelon..Davre_DeleteTransmittalLogs", {"1001", "E100 ", 0});
    // The category is left out here, and the list then takes any: 1002, recorded with E, is found.
    EXPECT_EQ(ids(call("DavreTransmittal_List", {"03/05/2024", "1", "1", 1, "O"})),
              QStringList({"1002"}));
    // Taking a claim back deletes its transmittal record but not the patient row, which stays with
    // its date cleared and its tag at 0.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = '1001' AND "
                    "TransDate IS NULL AND TagTransmittal = 0")
                  .toInt(),
              1);
    EXPECT_EQ(
        value("SELECT UserID FROM Davrelon.tbMedTransmittalLog WHERE IDNum = '1001'").toString(),
        "E100");
}

TEST_P(TransmittalProcedures, PBEFAdmissionDateAndRefiledForms) {
    // Three of these arguments can be read back below: 2 becomes TransBatch, H becomes BatchType
    // and the last 1 becomes isPBEF.
    call("Davre_UpdateTransmittal_PBEF", {"1001", "E100", "03/05/2024", "False", 2, "H", "1"});
    call("Davre_InsertTransmittal_PBEF", {"1001", "E100", "03/05/2024", "False", 2, "E", 1});
    // The flag "True" makes this a refiled claim: the date goes to RefiledDate and TagRefiled is
    // set.
    call("Davre_UpdateTransmittalByAdmDate", {"1002", "E100", "03/05/2024", "True", 1, "O"});
    call("Davre_InsertTransmittalbyAdmDate_PBEF",
         {"1002", "E100", "03/05/2024", "True", 1, "03/01/2024", "E", 0});
    EXPECT_EQ(value("SELECT isPBEF FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt(), 1);
    EXPECT_EQ(value("SELECT TransBatch FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt(),
              2);
    EXPECT_EQ(value("SELECT BatchType FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
              "H");
    // The text 03/05/2024 is 5 March, stored at midnight; read as day/month it would be 3 May.
    EXPECT_EQ(
        value("SELECT RefiledDate FROM Davrelon.tbMedPatient WHERE IDNum = '1002'").toDateTime(),
        at(2024, 3, 5));
    EXPECT_EQ(value("SELECT TagRefiled FROM Davrelon.tbMedPatient WHERE IDNum = '1002'").toInt(),
              1);

    // KORVAN's PBEF list carries the category after the code, and filters on both.
    EXPECT_EQ(ids(call("DavreTransmittal_List_PBEF", {"03/05/2024", "1", "1", 2, "H", "1", "E"})),
              QStringList({"1001"}));
    // Claim 1001 was recorded with code 1, so asking for 0 together with a category finds nothing.
    EXPECT_EQ(call("DavreTransmittal_List_PBEF", {"03/05/2024", "1", "1", 2, "H", "0", "E"})
                  .recordCount(),
              0);
    // Elsewhere the code 0 is passed whatever was recorded: it does not filter.
    EXPECT_EQ(
        call("DavreTransmittal_List_PBEF", {"03/05/2024", "1", "1", 2, "H", "0"}).recordCount(), 1);
    // The order differs from the list above: here the admission date and the category come before
    // the code, which is last.
    EXPECT_EQ(ids(call("DavreTransmittalRefiled_ListByAdmDate_PBEF",
                       {"03/05/2024", "1", "1", 1, "O", "03/01/2024", "E", "0"})),
              QStringList({"1002"}));
    // One day off the admission date of 1 March is enough to lose the claim.
    EXPECT_EQ(call("DavreTransmittalRefiled_ListByAdmDate_PBEF",
                   {"03/05/2024", "1", "1", 1, "O", "03/02/2024", "E", "0"})
                  .recordCount(),
              0);
    // Taking back the ordinary transmittal leaves the refiled one.
    call("Davre_DeleteTransmittal", {"1002", 0});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = '1002'").toInt(),
              1);
    // The second argument picks the kind to delete: 0 left the refiled record in place, and 1
    // removes it.
    call("Davre_DeleteTransmittal", {"1002", 1});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = '1002'").toInt(),
              0);
}

TEST_P(TransmittalProcedures, IndexNumbersOfADate) {
    // With no index number stored for the date, the count starts at 01.
    EXPECT_EQ(call("Davrelon..Davre_GetIndexNumber", {"03/05/2024"}).text("IndexNumber"),
              "20240305-01");
    // Two claims share one index number, yet the next is 02 and not 03: the numbers are counted,
    // not the claims that carry them.
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET IndexNumber = '20240305-01' WHERE IDNum IN "
        "('1001', '1002')");
    // A number of the day before must not affect the count for 5 March.
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET IndexNumber = '20240304-01' WHERE IDNum = "
        "'1003'");
    EXPECT_EQ(call("Davrelon..Davre_GetIndexNumber", {"03/05/2024"}).text("IndexNumber"),
              "20240305-02");
}

TEST_P(TransmittalProcedures, TBDotsListAndQualityObjective) {
    // Tags 1001 and 1003. As 1001 and 1002 are the ones recorded below, 1001 alone meets both
    // conditions of the list.
    db().execute("UPDATE Davrelon.tbMedPatient SET isTBDotsPatient = 1 WHERE IDNum <> '1002'");
    for (const char* id : {"1001", "1002"}) {
        // The category is left out of the insert, which the procedure accepts.
        call("Davre_InsertTransmittal", {id, "E100", "03/05/2024", "False", 1});
    }
    const data::RecordSet list = call("Davre_TBDotsTransmittalList", {"03/05/2024"});
    EXPECT_EQ(ids(list), QStringList({"1001"}));
    EXPECT_EQ(list.fieldCount(), 4);
    // The trailing space must not make this a different claim. The second call then finds the same
    // record and replaces its user and date, so one row remains, under ANA.
    call("sp_Davre_UpdateQOTransmittal", {"1001 ", "JUAN D. CRUZ", "03/05/2024"});
    call("sp_Davre_UpdateQOTransmittal", {"1001", "ANA", "03/06/2024"});
    EXPECT_EQ(value("SELECT TransmittedUser FROM Davrelon.tbQualityObjective").toString(), "ANA");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbQualityObjective").toInt(), 1);
}

TEST_P(TransmittalProcedures, ClaimsTransmittedUntransmittedAndReceived) {
    // Gives member type 1 the name that the transmitted list shows in place of the code.
    insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = '1001'",
                 {at(2024, 3, 5)});
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET TransDate = ?, PHICReceived = ? WHERE IDNum = "
        "'1002'",
        {at(2024, 3, 5), at(2024, 3, 20, 14, 5, 9)});
    // Claim 1003 has this record but no transmittal date, so it appears under option 4 and not
    // under option 3.
    insert("Davrelon.tbMedActual", {{"IDNum", "1003"}});
    const data::RecordSet transmitted =
        call("Davrelon..Davre_GetClaimsTransmitted", {"03/01/2024", "03/31/2024", "3", "1"});
    EXPECT_EQ(ids(transmitted), QStringList({"1001", "1002"}));
    EXPECT_EQ(transmitted.at(0, 4).toString(), "03/05/2024");
    EXPECT_EQ(transmitted.at(0, 5).toString(), "SSS");
    EXPECT_EQ(
        ids(call("Davrelon..Davre_GetClaimsTransmitted", {"03/01/2024", "03/31/2024", "4", ""})),
        QStringList({"1003"}));
    // Start and end are the same day, and claims transmitted on it are found, so both ends of the
    // period are included.
    const data::RecordSet received =
        call("Davrelon..Davre_GetClaimsTransmitted", {"03/05/2024", "03/05/2024", "5", " 0"});
    // Stops the test if the two rows are not there, since the checks below read them by position.
    ASSERT_EQ(ids(received), QStringList({"1001", "1002"}));
    // Column 7 tells whether the claim was received: 0 for 1001, which has no received date, and 1
    // for 1002, whose date and time are in column 6.
    EXPECT_EQ(received.at(0, 7).toString(), "0");
    EXPECT_EQ(received.at(1, 6).toString(), "03/20/2024 14:05:09");
    EXPECT_EQ(received.at(1, 7).toString(), "1");
}

INSTANTIATE_BACKENDS(TransmittalProcedures);

}  // namespace
