// The transmittal window refuses a claim of another membership group and keeps the typed
// number, so that the clerk chooses the claim's group and adds it without typing it again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TransmittalWindowFixture.h"
#include "ui/FlexGrid.h"

namespace {

using testing_support::TransmittalWindow;

TEST_F(TransmittalWindow, AClaimOfAnotherGroupIsRefusedAndItsNumberStays) {
    open();
    ASSERT_EQ(at_<QComboBox>("cmbType").currentText(), "SSS");
    add("1006");  // a GSIS member's claim
    EXPECT_EQ(messages.texts(),
              QStringList({"Record does not belong in this group or you have not entered data "
                           "for member."}));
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

}  // namespace
