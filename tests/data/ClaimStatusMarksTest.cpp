/*
 * Checks the functions of data::claimstatus, which record on an admission's row what became of its
 * claim: received by the insurer, filed again, returned to the hospital, or its letters and parts
 * printed. Tests insert bare rows, call a setter, and then read the result through the matching
 * reader or straight from the columns. A reader returns a copy of the state at that moment, so it
 * must be called again after a change.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/ClaimStatusMarks.h"

namespace {

using testing_support::at;
namespace status = data::claimstatus;

class ClaimStatusMarksTest : public testing_support::BackendTest {
  protected:
    // The name is joined into the SQL, so it may be an expression such as COALESCE(...), while the
    // number is bound as a parameter.
    QVariant column(const QString& name, const QString& idNum = "1001") {
        return db().scalar("SELECT " + name + " FROM Davrelon.tbMedPatient WHERE IDNum = ?",
                           {idNum});
    }
};

TEST_P(ClaimStatusMarksTest, TheInsurersReceiptOfAClaimAndOfAClaimFiledAgain) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1002"}, {"TagRefiled", 1}, {"PHICReceived", at(2024, 3, 4, 10, 30)}});
    // The found flag separates an unknown admission from one that exists but has no receipt yet,
    // as 1001 below.
    EXPECT_FALSE(status::receiptOf(db(), "1009").found);
    const status::Receipt plain = status::receiptOf(db(), "1001");
    EXPECT_TRUE(plain.found);
    EXPECT_FALSE(plain.refiled);
    EXPECT_FALSE(plain.received.isValid());
    const status::Receipt refiled = status::receiptOf(db(), "1002");
    EXPECT_TRUE(refiled.refiled);
    // The stored 10:30 is dropped, as a receipt carries only the day.
    EXPECT_EQ(refiled.received, QDate(2024, 3, 4));

    status::setReceived(db(), "1001", QDate(2024, 6, 7));
    status::setRefiledReceived(db(), "1002", QDate(2024, 6, 8));
    EXPECT_EQ(column("PHICReceived").toDateTime(), at(2024, 6, 7));
    EXPECT_EQ(column("PHICRefiledReceived", "1002").toDate(), QDate(2024, 6, 8));
    // A refiled claim has two dates in two columns; receiptOf() still reports the first one, so
    // setting the second must not overwrite it.
    EXPECT_EQ(status::receiptOf(db(), "1002").received, QDate(2024, 3, 4));  // untouched
}

TEST_P(ClaimStatusMarksTest, AReturnToTheHospitalTaggedAndCleared) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    EXPECT_FALSE(status::returnOf(db(), "1001").tagged);
    status::tagReturned(db(), "1001", QDate(2024, 2, 3), "Lacking signature");
    status::Return returned = status::returnOf(db(), "1001");
    EXPECT_TRUE(returned.tagged);
    EXPECT_EQ(returned.date, QDate(2024, 2, 3));
    EXPECT_EQ(returned.remarks, "Lacking signature");
    status::untagReturned(db(), "1001");
    EXPECT_FALSE(status::returnOf(db(), "1001").tagged);
    // Clearing also wipes the date and remarks, so a later reader of the columns finds no trace of
    // the old return.
    EXPECT_EQ(column("isTagRTH").toInt(), 0);
    EXPECT_TRUE(column("RTHDate").isNull());
    EXPECT_TRUE(column("RTHRemarks").isNull());
}

TEST_P(ClaimStatusMarksTest, PrintedLettersNoticesAndParts) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}});
    // The flag picks the column: false sets isLetterPrinted, true sets isLetterPrintedRTH. Using
    // two admissions shows that each call leaves the other column and the other row alone.
    status::markDenialLetterPrinted(db(), "1001", false);
    status::markDenialLetterPrinted(db(), "1002", true);
    // COALESCE reads a column that was never set as 0.
    EXPECT_EQ(column("COALESCE(isLetterPrinted, 0)").toInt(), 1);
    EXPECT_EQ(column("COALESCE(isLetterPrintedRTH, 0)").toInt(), 0);
    EXPECT_EQ(column("COALESCE(isLetterPrinted, 0)", "1002").toInt(), 0);
    EXPECT_EQ(column("COALESCE(isLetterPrintedRTH, 0)", "1002").toInt(), 1);

    status::markPartsPrinted(db(), "1001");
    EXPECT_EQ(
        db().scalar("SELECT CountPrinting FROM Davrelon.tbMedActual WHERE IDNum = '1001'").toInt(),
        1);

    const QDateTime before = db().serverNow();
    // 2001 has no patient row; the notice is recorded as a new row in a table of its own.
    status::markAdmissionNoticePrinted(db(), "2001", "E100");
    const data::RecordSet rs =
        db().open("SELECT idnum, printeddate, userid FROM Davrelon.tbmed_PBEF");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("idnum"), "2001");
    EXPECT_EQ(rs.text("userid"), "E100");
    // secsTo() is negative when the printing is later: 2 seconds after `before` gives -2. Together
    // the two checks allow 5 seconds either way.
    EXPECT_GE(rs.toDateTime("printeddate").secsTo(before), -5);
    EXPECT_LE(rs.toDateTime("printeddate").secsTo(before), 5);
}

INSTANTIATE_BACKENDS(ClaimStatusMarksTest);

}  // namespace
