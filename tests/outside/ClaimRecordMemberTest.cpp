// Member and employer look-ups, and the texts of the discharge date.
#include "ClaimRecordTestFixture.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "outside/OutsideError.h"

using claim_testing::ClaimRecordTest;
using claim_testing::money;

// Checks how a claim finds, shows and saves its member and employer, and how it reads and writes
// dates given as text. seed provides one member stored with dashes and a known employer, and one
// without dashes, birth date or known employer. The look-up tests load a hit before a miss, so
// that leftovers of the earlier record would show. The saving test goes through the claim's Save
// and then reads the tables directly, while the date tests set a text, read it back and compare it
// with what is stored.
class ClaimRecordMember : public ClaimRecordTest {
  protected:
    void seed() override {
        db().execute(
            "INSERT INTO Davrelon.tbMedMember (MemberNumber, MemberType, LastName, "
            "FirstName, MiddleName, BirthDate, EmployerNum) VALUES "
            "('1234-5678', '1', 'DASHED', 'ANA', 'B', '1950-03-04', 'E1'), "
            "('87654321', '2', 'PLAIN', 'BEN', 'C', NULL, 'NONE')");
        db().execute(
            "INSERT INTO Davrelon.tbMedEmployer (EmployerNum, EmployerName, "
            "EmployerAddress) VALUES ('E1', 'FIRST EMPLOYER', 'Cebu')");
    }
};

TEST_P(ClaimRecordMember, LooksMembersUpWithoutDashesOrTrailingBlanks) {
    struct Case {
        const char* typed;
        const char* lastName;  // nullptr: not found
    };
    // Dashes are ignored on both sides: "12345678" finds the stored 1234-5678, and "8765-4321"
    // finds 87654321. Blanks are dropped at the end only, so " 12345678" is a miss, and so is an
    // empty number.
    const Case cases[] = {
        {"12345678", "DASHED"},        {"1234-5678 ", "DASHED"},
        {"1-2-3-4-5-6-7-8", "DASHED"}, {"8765-4321", "PLAIN"},
        {"87654321", "PLAIN"},         {" 12345678", nullptr},
        {"12345679", nullptr},         {"", nullptr},
    };
    auto& member = claim_->Member();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Start from the other member so that a miss must clear what was there.
        ASSERT_TRUE(
            member.Load(c.lastName && QString(c.lastName) == "DASHED" ? "87654321" : "12345678"));
        // Starts as the opposite of what is expected, so the check fails if Load leaves it
        // untouched.
        bool found = !c.lastName;
        EXPECT_EQ(member.Load(c.typed, &found), c.lastName != nullptr);
        EXPECT_EQ(found, c.lastName != nullptr);
        EXPECT_EQ(member.LastName(), c.lastName ? c.lastName : "");
        if (!c.lastName) {
            EXPECT_EQ(member.MemberNumber(), "");
            // 1 January 1900 stands for "no date": it is read after a miss and also, further down,
            // for a member whose BirthDate is NULL.
            EXPECT_EQ(member.BirthDate(), QDate(1900, 1, 1));
            EXPECT_EQ(member.Employer().Name(), "");
            EXPECT_EQ(member.Employer().EmployerNumber(), "");
        }
    }
    ASSERT_TRUE(member.Load("12345678"));
    // The number comes back as it is stored, with its dash, not as it was typed.
    EXPECT_EQ(member.MemberNumber(), "1234-5678");
    EXPECT_EQ(member.BirthDate(), QDate(1950, 3, 4));
    EXPECT_EQ(member.Employer().Name(), "FIRST EMPLOYER");
    EXPECT_EQ(member.Employer().Address(), "Cebu");
    ASSERT_TRUE(member.Load("87654321"));
    EXPECT_EQ(member.BirthDate(), QDate(1900, 1, 1));
    // The member before this one had FIRST EMPLOYER, so the empty name also shows that the old
    // employer was cleared.
    EXPECT_EQ(member.Employer().Name(), "");  // its employer is unknown
}

TEST_P(ClaimRecordMember, EmployerLookUpIgnoresTrailingBlanksAndClearsOnAMiss) {
    auto& employer = claim_->Member().Employer();
    bool found = false;
    EXPECT_TRUE(employer.Load("E1  ", &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(employer.Name(), "FIRST EMPLOYER");
    EXPECT_FALSE(employer.Load("E2", &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(employer.Name(), "");
    EXPECT_EQ(employer.Address(), "");
}

TEST_P(ClaimRecordMember, SavingAClaimUpdatesTheMemberFoundWithoutDashes) {
    claim_->Load("3001");
    claim_->setHospitalNumber("H9");
    claim_->setRelationship("C");
    ASSERT_TRUE(claim_->Member().Load("12345678"));
    // The number is replaced by its form without the dash. Save must still recognise the stored
    // 1234-5678 and update that row instead of adding a third member.
    claim_->Member().setMemberNumber("12345678");
    claim_->Member().setFirstName("ANNA");
    claim_->Member().Employer().setName("RENAMED EMPLOYER");
    claim_->Save();

    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedMember").toInt(), 2);
    data::RecordSet m = db().open(
        "SELECT MemberNumber, FirstName, HospNum, EmployerNum FROM Davrelon.tbMedMember "
        "WHERE LastName = 'DASHED'");
    // The stored number keeps its dash although the claim was saved with 12345678; the
    // relationship row below takes the number as the claim has it.
    EXPECT_EQ(m.text("MemberNumber"), "1234-5678");
    EXPECT_EQ(m.text("FirstName"), "ANNA");
    // The child's hospital number is not the member's: the member's row keeps its own (none).
    EXPECT_EQ(m.text("HospNum"), "");
    EXPECT_EQ(m.text("EmployerNum"), "E1");
    // Saving the claim also writes the employer's new name through to the employer's own row.
    EXPECT_EQ(value("SELECT EmployerName FROM Davrelon.tbMedEmployer WHERE EmployerNum = 'E1'")
                  .toString(),
              "RENAMED EMPLOYER");
    data::RecordSet r = db().open(
        "SELECT Membernumber, Relationship FROM Davrelon.tbMedRelationship "
        "WHERE IDNum = '3001'");
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text("Membernumber"), "12345678");
    EXPECT_EQ(mdlMembers::LoadRelationship("3001", "H9"), "C");
    // The member's own claim gives the row the member's hospital number where it has none; a
    // later claim leaves the stored one.
    for (const char* hospNum : {"H7", "H8"}) {
        // The first pass fills the empty column with H7. The second offers H8 and must find H7
        // still there, which is why both passes expect the same value.
        claim_->setHospitalNumber(hospNum);
        claim_->setRelationship("");
        claim_->Save();
        EXPECT_EQ(
            value("SELECT HospNum FROM Davrelon.tbMedMember WHERE LastName = 'DASHED'").toString(),
            "H7");
    }

    // The claim keeps its own membership code; the member look-up gives the master's.
    db().execute("UPDATE Davrelon.tbMedPatient SET MemberType = '5' WHERE IDNum = '3001'");
    ASSERT_TRUE(claim_->Load("3001"));
    EXPECT_EQ(claim_->Member().MemberType(), "5");
    EXPECT_EQ(claim_->Member().FirstName(), "ANNA");
    // The look-up replaces the 5 in memory by the master's 1, so code that needs the claim's own
    // membership code has to read it before calling Member().Load.
    claim_->Member().Load("12345678");
    EXPECT_EQ(claim_->Member().MemberType(), "1");
}

TEST_P(ClaimRecordMember, DischargeTextIsTheSharedGeneralDateText) {
    struct Case {
        QDateTime stored;
        const char* text;
    };
    // The time is left out at exactly midnight only: one second later gives 12:00:01 AM. Month,
    // day and hour have no leading zeros.
    const Case cases[] = {
        {QDateTime(QDate(2013, 3, 9), QTime(14, 5, 9)), "3/9/2013 2:05:09 PM"},
        {QDateTime(QDate(2013, 12, 25), QTime(0, 0)), "12/25/2013"},
        {QDateTime(QDate(2013, 1, 2), QTime(0, 0, 1)), "1/2/2013 12:00:01 AM"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString id = QStringLiteral("40%1").arg(++n);
        // The same moment goes into the claim's row here and into the admission below, because the
        // claim's text and that of mdlMembers::GetDischargeDate are compared.
        db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, DcrDate) VALUES (?, ?)",
                     {id, c.stored});
        addAdmission(id, "H1", c.stored.addDays(-2), c.stored);
        ASSERT_TRUE(claim_->Load(id));
        EXPECT_EQ(claim_->DischargeDate(), c.text);
        // The loaders of the entry windows compare the two texts.
        EXPECT_EQ(claim_->DischargeDate(), mdlMembers::GetDischargeDate(id));
        // The text goes back in unchanged.
        claim_->setDischargeDate(claim_->DischargeDate());
        claim_->Save();
        // After the round trip through text the stored value must be equal to the second, with
        // 14:05:09 not turned into 02:05:09.
        EXPECT_EQ(db().open("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
                      .toDateTime("DcrDate"),
                  c.stored);
    }
}

TEST_P(ClaimRecordMember, DischargeSetterTakesTheWindowsFormsAndRefusesOthers) {
    struct Case {
        const char* given;
        const char* read;  // nullptr: refused
    };
    // The time may be given in 24-hour form or with AM/PM, and both read back as AM/PM. 01/01/1900
    // keeps its leading zeros, unlike 04/05/2009, which becomes 4/5/2009. Days or hours that do
    // not exist are refused, as is an empty text.
    const Case cases[] = {
        {"01/01/1900", "01/01/1900"},
        {"04/05/2009", "4/5/2009"},
        {"04/05/2009 16:30:00", "4/5/2009 4:30:00 PM"},
        {"4/5/2009 4:30:00 PM", "4/5/2009 4:30:00 PM"},
        {"12/30/1899", "12/30/1899"},
        {"31/31/2020", nullptr},
        {"02/30/2020", nullptr},
        {"", nullptr},
        {"tomorrow", nullptr},
        {"04/05/2009 25:00:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // A known value is set before each case, so that a refused text can be shown to leave the
        // old date and time in place.
        claim_->setDischargeDate("03/03/2003 03:03:03");
        if (c.read) {
            claim_->setDischargeDate(c.given);
            EXPECT_EQ(claim_->DischargeDate(), c.read);
        } else {
            EXPECT_THROW(claim_->setDischargeDate(c.given), outside::OutsideError);
            EXPECT_EQ(claim_->DischargeDate(), "3/3/2003 3:03:03 AM");
        }
    }
    // The time setters replace only the time, after the full date-time was set.
    claim_->setDischargeDate("04/05/2009 16:30:00");
    claim_->setDischargeTime("08:15:00");
    EXPECT_EQ(claim_->DischargeTime(), "08:15:00");
    EXPECT_EQ(claim_->DischargeDate(), "4/5/2009 8:15:00 AM");
    claim_->setAdmissionDate(QDateTime(QDate(2009, 4, 1), QTime(7, 0)));
    // The time is the one already set, so the date and time must come out unchanged.
    claim_->setAdmissionTime("07:00:00");
    EXPECT_EQ(claim_->AdmissionDate(), QDateTime(QDate(2009, 4, 1), QTime(7, 0)));
    EXPECT_THROW(claim_->setAdmissionTime("7 o'clock"), outside::OutsideError);
    claim_->setDischargeDate("01/01/1900");
    // A time given while the date is 01/01/1900 does not show in the text, so the "no date" value
    // still reads as such.
    claim_->setDischargeTime("10:00:00");
    EXPECT_EQ(claim_->DischargeDate(), "01/01/1900");
}

TEST_P(ClaimRecordMember, TransmittalUserDateIsKeptAndRefusesANonDate) {
    claim_->TransmittalUserDate("CLERK1", "05/06/2014");
    EXPECT_EQ(claim_->LastTransmittalUser(), "CLERK1");
    // A text without a time is taken as midnight of that day.
    EXPECT_EQ(claim_->LastTransmittalDate(), QDateTime(QDate(2014, 5, 6), QTime(0, 0)));
    EXPECT_THROW(claim_->TransmittalUserDate("CLERK1", "13/13/2014"), outside::OutsideError);
    // The refused call must not have touched the date kept from the first one.
    EXPECT_EQ(claim_->LastTransmittalDate().date(), QDate(2014, 5, 6));
}

CLAIM_RECORD_BACKENDS(ClaimRecordMember);
