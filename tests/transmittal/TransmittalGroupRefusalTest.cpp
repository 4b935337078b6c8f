// The transmittal window refuses a claim of another membership group, names the claim's own
// group and keeps the typed number, so that the clerk chooses that group and adds the claim
// without typing it again; a claim without member data is told to get it first. The texts
// themselves are checked as a table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TransmittalWindowFixture.h"
#include "claims/TransmittalCore.h"
#include "ui/FlexGrid.h"

namespace {

using testing_support::TransmittalWindow;

const QString kRefusal =
    QStringLiteral("Record does not belong in this group or you have not entered data for member.");

TEST(TransmittalGroupRefusalText, NamesTheClaimsGroupOrWhatIsMissing) {
    struct Case {
        const char* group;
        const char* caption;
        QString said;
    };
    const Case cases[] = {
        {"GSIS", "4. Davrelon Type",
         kRefusal + "\n\nThe claim belongs to \"GSIS\": choose it in \"4. Davrelon Type\" and add "
                    "the claim again."},
        {" Surgical ", "4. Case Type",
         kRefusal + "\n\nThe claim belongs to \"Surgical\": choose it in \"4. Case Type\" and add "
                    "the claim again."},
        {"", "4. Davrelon Type",
         kRefusal + "\n\nThe claim has no member data yet: enter the member in Claim Form 1 "
                    "first."},
        {"  ", "4. Davrelon Type",
         kRefusal + "\n\nThe claim has no member data yet: enter the member in Claim Form 1 "
                    "first."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            transmittal::groupRefusal(QString::fromLatin1(c.group), QString::fromLatin1(c.caption)),
            c.said)
            << c.group;
    }
}

TEST(TransmittalGroupRefusalText, TheGreyedEClaimsButtonSaysWhatComesFirst) {
    EXPECT_EQ(transmittal::eClaimsButtonTip(false),
              "Choose \"Transmitted\" to list the transmittals of this date; then Generate XML "
              "writes their eClaims file.");
    EXPECT_EQ(transmittal::eClaimsButtonTip(true),
              "Writes the eClaims XML file of the transmittals of this date.");
}

TEST_F(TransmittalWindow, AClaimOfAnotherGroupIsRefusedWithItsGroupAndItsNumberStays) {
    open();
    ASSERT_EQ(at_<QComboBox>("cmbType").currentText(), "SSS");
    add("1006");  // a GSIS member's claim
    EXPECT_EQ(messages.texts(),
              QStringList({kRefusal + "\n\nThe claim belongs to \"GSIS\": choose it in \"4. "
                                      "Davrelon Type\" and add the claim again."}));
    EXPECT_EQ(messages.last().title, "MESSAGE");
    QLineEdit& box = at_<QLineEdit>("txtAdmNum");
    EXPECT_EQ(box.text(), "1006");
    EXPECT_EQ(box.selectedText(), "1006");
    EXPECT_EQ(column(1), QStringList({""}));

    QComboBox& type = at_<QComboBox>("cmbType");
    type.setFocus();
    QTest::keyClick(&type, Qt::Key_Down);
    ASSERT_EQ(type.currentText(), "GSIS");
    EXPECT_EQ(box.text(), "1006");
    QTest::mouseClick(&at_<QPushButton>("cmdAdd"), Qt::LeftButton);
    EXPECT_EQ(column(1), QStringList({"1006", ""}));
    EXPECT_EQ(value("SELECT MemberType FROM Davrelon.Davre_DumpTransmittal").toString(), "2");
    EXPECT_TRUE(box.text().isEmpty());
}

TEST_F(TransmittalWindow, AClaimWithoutMemberDataIsToldToGetItFirst) {
    claim("1010", "");
    open();
    add("1010");
    EXPECT_EQ(messages.texts(),
              QStringList({kRefusal + "\n\nThe claim has no member data yet: enter the member in "
                                      "Claim Form 1 first."}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 0);
}

}  // namespace
