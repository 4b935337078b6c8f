// The transmittal window generating from the shared list after another workstation took some of
// its claims: those are left out and named, and a list with nothing left draws no number.
#include <gtest/gtest.h>

#include <QDialog>

#include "TransmittalWindowFixture.h"
#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "printing/frmView.h"

namespace {

using testing_support::TransmittalWindow;

// Plays a race between two workstations inside one process. The helper books a claim through the
// core functions, past the window, which goes on showing the list it had. A test adds its claims
// first, calls the helper next and presses cmdGenerate last, so the window can learn of the change
// only while generating.
class TransmittalWindowTaking : public TransmittalWindow {
  protected:
    // Another clerk's transmittal of the claim, committed while this window's list is shown.
    void takenElsewhere(const QString& id, const QString& number) {
        // The claim's update, its number and its transmittal row share one transaction, committed
        // before the helper returns, so generating meets a finished transmittal.
        data::Transaction tx(db());
        transmittal::ClaimWrite claim;
        claim.idNum = id;
        claim.userCode = QStringLiteral("E200");
        claim.transDate = QDate::currentDate();
        claim.kindLetter = QStringLiteral("O");
        claim.category = QStringLiteral("E");
        transmittal::updateTransmittal(db(), claim);
        transmittal::writeNumber(db(), id, false, number);
        transmittal::insertTransmittal(db(), claim);
        tx.commit();
    }
};

TEST_F(TransmittalWindowTaking, AClaimTakenMeanwhileIsLeftOutAndNamed) {
    open();
    add("1001");
    add("1002");
    takenElsewhere("1001", "77");
    // 1002 is still free, so the letter opens and needs an answer.
    dialogs.expect("frmView", [](QDialog&) { return int(QDialog::Accepted); });
    click("cmdGenerate");
    EXPECT_TRUE(messages.texts().contains(
        "1001 was put in transmittal 77 by E200 meanwhile; it is left out of this one."))
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "77");
    EXPECT_EQ(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1002'").toString(),
        "41");
    // One row, owned by E200, shows that generating neither added a second row for the claim nor
    // replaced the other clerk's.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal WHERE IDNum = '1001'").toInt(),
              1);
    EXPECT_EQ(value("SELECT UserID FROM Davrelon.tbMedTransmittal WHERE IDNum = '1001'").toString(),
              "E200");
}

TEST_F(TransmittalWindowTaking, NothingLeftGeneratesNothingAndDrawsNoNumber) {
    open();
    add("1001");
    add("1002");
    takenElsewhere("1001", "77");
    takenElsewhere("1002", "77");
    click("cmdGenerate");
    EXPECT_EQ(messages.last().text,
              "1001 was put in transmittal 77 by E200 meanwhile; it is left out of this one.\n"
              "1002 was put in transmittal 77 by E200 meanwhile; it is left out of this one.\n"
              "No claim of the list is left; no transmittal was generated.");
    // The counter still holds 41, the number 1002 received in the test above. The two transmittal
    // rows are the helper's own, one for each claim.
    EXPECT_EQ(value("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toString(), "41");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt(), 2);
    EXPECT_TRUE(dialogs.executed().isEmpty());
}

}  // namespace
