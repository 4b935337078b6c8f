// The transmittal window regenerating a date's transmittal after another workstation moved one
// of its claims to another transmittal: that claim is left out and named, and its record stays.
#include <gtest/gtest.h>

#include <QDialog>

#include "TransmittalWindowFixture.h"
#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "printing/frmView.h"

namespace {

using testing_support::TransmittalWindow;

TEST_F(TransmittalWindow, RegeneratingLeavesOutAClaimMovedToAnotherTransmittalMeanwhile) {
    open();
    add("1001");
    add("1002");
    dialogs.expect("frmView", [](QDialog&) { return int(QDialog::Accepted); });
    click("cmdGenerate");
    click("optTransType(5)");
    ASSERT_EQ(column(1), QStringList({"1001", "1002", ""}));
    ASSERT_EQ(grid().TextMatrix(1, 4), "41");
    // Another clerk puts 1001 in transmittal 77 of another date while this list is shown.
    {
        data::Transaction tx(db());
        transmittal::ClaimWrite claim;
        claim.idNum = QStringLiteral("1001");
        claim.userCode = QStringLiteral("E200");
        claim.transDate = QDate::currentDate().addDays(-1);
        claim.kindLetter = QStringLiteral("O");
        claim.category = QStringLiteral("E");
        transmittal::updateTransmittal(db(), claim);
        transmittal::writeNumber(db(), "1001", false, "77");
        tx.commit();
    }
    QString letterNumber;
    dialogs.expect("frmView", [&](QDialog& d) {
        letterNumber = static_cast<printing::frmView&>(d).TransmittalNum();
        return int(QDialog::Accepted);
    });
    click("cmdGenerate");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(messages.texts().contains(
        "1001 was put in transmittal 77 by E200 meanwhile; it is left out of this one."))
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "77");
    EXPECT_EQ(
        value("SELECT TransUserID FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "E200");
    EXPECT_EQ(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1002'").toString(),
        "41");
    EXPECT_EQ(letterNumber, "41");
    // No number was drawn for the regeneration.
    EXPECT_EQ(value("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toString(), "42");
}

}  // namespace
