#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../entry/PickerFixture.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "Screenshot.h"
#include "computation/PharmacySlashing.h"
#include "computation/SlashingOpen.h"
#include "data/RowVersions.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

// Adds nothing to its base; it gives the parameterised tests a suite of their own to be
// instantiated below.
class PharmacyCaseTypeTest : public testing_support::BackendTest {};

TEST_P(PharmacyCaseTypeTest, StoredWithoutAComputationAndReadBack) {
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "O");  // none: ordinary
    // The procedure returns no record here, so the "O" above is a default supplied by the function
    // and not a stored value.
    EXPECT_EQ(db().call("Davre_GetPatientCaseType", {"1001"}).recordCount(), 0);
    // With no start made yet, the case type of the computation is the one read.
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"CaseType", "C"}});
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "C");
    computation::startPharmacySlashing(db(), "1001", "I", false, "E1");
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "I");
    computation::startPharmacySlashing(db(), "1001", "D", false, "E1");
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "D");
    // Two starts leave one row in each table, so the second replaced the case type instead of
    // adding a row.
    EXPECT_EQ(fx().count("Davrelon.tbMedPatient"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 1);
}

TEST_P(PharmacyCaseTypeTest, RefreshDeletesOnlyThePharmacysRowsOfEveryUser) {
    // Three rows of claim 1001: two at location 20 under different users, which a refresh must
    // delete, and one at location 30, which it must keep.
    for (const auto& [user, location] :
         {std::pair{"E1", "20"}, std::pair{"E2", "20"}, std::pair{"E1", "30"}}) {
        insert("Davrelon.Davre_DumpCompensable",
               {{"IDNum", "1001"}, {"UserID", user}, {"LocationID", location}});
    }
    // Same user and location but another claim, to catch a delete that forgets the claim number.
    insert("Davrelon.Davre_DumpCompensable",
           {{"IDNum", "1002"}, {"UserID", "E1"}, {"LocationID", "20"}});
    // Without the refresh, all four rows stay.
    computation::startPharmacySlashing(db(), "1001", "O", false, "E1");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 4);
    // The two rows of claim 1001 at location 20 go, though the start is made by E1 and one belongs
    // to E2. 4 - 2 leaves the row at location 30 and the one of claim 1002.
    computation::startPharmacySlashing(db(), "1001", "O", true, "E1");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 2);
    // The case type and the refresh go together or not at all.
    insert("Davrelon.Davre_DumpCompensable",
           {{"IDNum", "1001"}, {"UserID", "E1"}, {"LocationID", "20"}});
    // The row inserted just above gives the refresh something to delete; without it, a failure
    // after the delete could not show up as a lost row.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), {"Davrelon.tbMedPatient", "Davrelon.Davre_DumpCompensable"},
                  [&] { computation::startPharmacySlashing(db(), "1001", "C", true, "E1"); }),
              2);
}

// Another user's slashing open on the claim: the pharmacy's start changes nothing (neither the
// case type nor anyone's rows) and names who holds it; the holder's own start goes through.
TEST_P(PharmacyCaseTypeTest, NothingStartsWhileAnotherUsersSlashingIsOpen) {
    insert("Davrelon.Davre_DumpCompensable",
           {{"IDNum", "1001"}, {"UserID", "E2"}, {"LocationID", "20"}});
    // E2 takes the claim before E1 tries to start, so the refusal does not rest on the work row
    // alone.
    computation::slashingOpen::takeSlashing(db(), "1001", "E2");
    // A try block is used because the text of the exception is checked too: it must name E2. The
    // line after the call is reached only if nothing was thrown.
    try {
        computation::startPharmacySlashing(db(), "1001", "I", true, "E1");
        ADD_FAILURE() << "started over E2's open slashing";
    } catch (const data::RowChanged& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("E2")) << e.what();
    }
    // "O" is the default for a claim with no stored case type, so the refused "I" was not written.
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "O");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 1);
    // The holder's start runs with the refresh as well, which takes the count of work rows from 1
    // to 0.
    computation::startPharmacySlashing(db(), "1001", "I", true, "E2");
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "I");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 0);
}

TEST_P(PharmacyCaseTypeTest, CompensableMedicinesAreTheCountedDrugs) {
    // An item needs a row in both tables, joined here by the same revenue and item codes; the
    // class row carries the two values that decide whether it is listed.
    const auto item = [&](const char* code, const char* description, const char* compensable,
                          const char* type) {
        insert("Build_File.tbCoChargeItem", {{"RevenueCode", "INV"},
                                             {"ItemCode", code},
                                             {"Description", description},
                                             {"MedType", "TAB"},
                                             {"GenericName", "generic"}});
        insert("Davrelon.tbMedItemClass", {{"RevenueCode", "INV"},
                                           {"ItemCode", code},
                                           {"Compensable", compensable},
                                           {"ChargeType", type}});
    };
    // 100 and 200 meet both conditions. 300 fails on Compensable "N" and 400 on ChargeType "3", so
    // each condition is tested by an item that meets the other.
    item("100", "PARACETAMOL", "M", "2");
    item("200", "amoxicillin", "M", "2");
    item("300", "VITAMIN C", "N", "2");
    item("400", "GAUZE", "M", "3");
    const data::RecordSet rs = computation::compensableMedicines(db());
    ASSERT_EQ(rs.recordCount(), 2);
    // Rows and fields count from 0: field 1 is the item code and field 2 the description.
    EXPECT_EQ(rs.at(0, 1).toString(), "100");
    EXPECT_EQ(rs.at(1, 2).toString(), "amoxicillin");
    EXPECT_EQ(rs.fieldCount(), 5);
}

// GoogleTest runs the TEST_P bodies above only for a suite that has been instantiated.
INSTANTIATE_BACKENDS(PharmacyCaseTypeTest);

// Works on plain lists, so it needs no database and runs as an ordinary test.
TEST(CompensableMedicineSearch, DigitsSearchTheItemIdLettersTheDescription) {
    const QStringList ids{"100", "1205", "300"};
    const QStringList names{"PARACETAMOL", "amoxicillin", "AMOXICILLIN"};
    struct SearchCase {
        const char* text;
        int row;
    };
    // Rows count from 1, matching a grid with a heading row, and 0 means no match. Empty text
    // gives row 1. "12" finds 1205 in row 2. Letters compare by case, so "AMOX" passes over
    // "amoxicillin" to row 3, and "Para" finds nothing. "100x" is not all digits, so it is looked
    // for among the descriptions and not found.
    const SearchCase cases[] = {{"", 1},     {"12", 2},   {"3", 3},    {"9", 0},    {"AMOX", 3},
                                {"amox", 2}, {"PARA", 1}, {"Para", 0}, {"100x", 0}, {"1205", 2}};
    for (const SearchCase& c : cases) {
        EXPECT_EQ(computation::compensableMedicineRow(ids, names, c.text), c.row) << c.text;
    }
}

// The windows the main window's items open: "Slashing for Pharmacy" with the selected
// admission, "Compensable Medicine" without one.
class PharmacyWindowsTest : public testing_support::PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The blanks around the last name are intended: the window must show " Cruz, Ana Reyes",
        // with no blank left before the comma.
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", " Cruz "},
                                         {"FirstName", "Ana"},
                                         {"MiddleName", "Reyes"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AccountNum", "5001"},
                                          {"AdmDate", QDateTime(QDate(2024, 3, 10), QTime())}});
        insert("Davrelon.tbMedType", {{"code", "1"}, {"Name", "SSS"}});
        insert("Davrelon.tbMedType", {{"code", "2"}, {"Name", "GSIS"}});
        // The patient has the second type, so a box left on its first entry would be noticed.
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"MemberType", "2"}});
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", "PAR"},
                                           {"RevenueID", "PH"},
                                           {"Amount", 450},
                                           {"LocationID", "20"}});
        // Both work rows belong to E9, and they differ in location: a refresh must delete the one
        // at 20 and keep the one at 30.
        insert("Davrelon.Davre_DumpCompensable",
               {{"IDNum", "1001"}, {"UserID", "E9"}, {"LocationID", "20"}});
        insert("Davrelon.Davre_DumpCompensable",
               {{"IDNum", "1001"}, {"UserID", "E9"}, {"LocationID", "30"}});
    }
    int workRows() {
        return db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable").toInt();
    }
};

TEST_F(PharmacyWindowsTest, SlashingStoresTheCaseTypeAndOpensThePharmacysWindow) {
    ui::WindowArgs slashingArgs;
    int opened = 0;
    // Replaces frmSlashingNew by a function that counts the openings and keeps the latest
    // arguments, so the test sees what is handed over without running that window.
    const auto standIn = ui::Windows::standIn(
        "frmSlashingNew", ui::WindowEntry{[&](const ui::WindowArgs& a) {
                                              ++opened;
                                              slashingArgs = a;
                                              return QVariant();
                                          },
                                          [] { return static_cast<QWidget*>(nullptr); }});
    dialogs.expect("frmSlashingInfo", [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Pharmacy's Slashing ");
        EXPECT_EQ(w.findChild<QLabel*>("lblPatInfo(0)")->text(), " Cruz, Ana Reyes");
        EXPECT_EQ(w.findChild<QLabel*>("lblPatInfo(3)")->text(), " 1001");
        EXPECT_EQ(w.findChild<QComboBox*>("cmbType")->currentText(), "GSIS");
        EXPECT_TRUE(w.findChild<QRadioButton*>("optOrdinary")->isChecked());
        EXPECT_FALSE(w.findChild<QCheckBox*>("chkRecompute")->isChecked());
        testing_support::screenshot(w, "frmSlashingInfo");
        QTest::mouseClick(w.findChild<QPushButton*>("cmdSlashing"), Qt::LeftButton);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(workRows(), 2);  // not ticked: nothing deleted
        EXPECT_EQ(slashingArgs.value("IdNum").toString(), "1001");
        EXPECT_EQ(slashingArgs.value("CaseType").toString(), "O");
        // The type's code is handed over with a blank before it, unlike the stored "2".
        EXPECT_EQ(slashingArgs.value("MedType").toString(), " 2");
        EXPECT_EQ(slashingArgs.value("PatientType").toString(), "INPATIENT");
        EXPECT_EQ(slashingArgs.value("Department").toString(), "PHARMA");
        EXPECT_FALSE(slashingArgs.value("Refreshed").toBool());
        EXPECT_FALSE(slashingArgs.contains("NewCircularPatient"));
        // Intensive, refreshed: the pharmacy's rows go, the window stays for another press.
        w.findChild<QRadioButton*>("optIntensive")->setChecked(true);
        w.findChild<QCheckBox*>("chkRecompute")->setChecked(true);
        QTest::mouseClick(w.findChild<QPushButton*>("cmdSlashing"), Qt::LeftButton);
        EXPECT_EQ(opened, 2);
        // The row at location 20 is gone, though it belonged to another user; the one at 30 stays.
        EXPECT_EQ(workRows(), 1);
        EXPECT_TRUE(slashingArgs.value("Refreshed").toBool());
        EXPECT_EQ(slashingArgs.value("CaseType").toString(), "I");
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    ui::Windows::open("frmSlashingInfo", {{"IdNum", "1001"}});
    // Read from the database after the window closed, so the choice was stored and not just passed
    // on as an argument.
    EXPECT_EQ(computation::pharmacyCaseType(db(), "1001"), "I");
    // Opened again: the stored case type, the box unticked.
    dialogs.expect("frmSlashingInfo", [&](QDialog& w) {
        // The case type comes back from the database, while the refresh has to be ticked anew at
        // each opening.
        EXPECT_TRUE(w.findChild<QRadioButton*>("optIntensive")->isChecked());
        EXPECT_FALSE(w.findChild<QCheckBox*>("chkRecompute")->isChecked());
        return QDialog::Rejected;
    });
    ui::Windows::open("frmSlashingInfo", {{"IdNum", "1001"}});
    // A patient not found: nothing opens.
    dialogs.expect("frmSlashingInfo", [&](QDialog& w) {
        // With no such admission the window still opens, but its name label is empty and the
        // button ends in a message.
        EXPECT_EQ(w.findChild<QLabel*>("lblPatInfo(0)")->text(), "");
        QTest::mouseClick(w.findChild<QPushButton*>("cmdSlashing"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Patient not found.");
        return QDialog::Rejected;
    });
    ui::Windows::open("frmSlashingInfo", {{"IdNum", "9999"}});
    // Still the two openings of the first window, so the press for the unknown patient opened
    // nothing.
    EXPECT_EQ(opened, 2);
}

TEST_F(PharmacyWindowsTest, CompensableMedicinesWithTheSearch) {
    // Two names differ only in case, in rows 2 and 3, so the row found below tells which case was
    // searched.
    for (const auto& [code, name] :
         {std::pair{"100", "PARACETAMOL"}, std::pair{"205", "amoxicillin"},
          std::pair{"300", "AMOXICILLIN"}}) {
        insert("Build_File.tbCoChargeItem", {{"RevenueCode", "INV"},
                                             {"ItemCode", code},
                                             {"Description", name},
                                             {"MedType", "TAB"},
                                             {"GenericName", "g"}});
        insert("Davrelon.tbMedItemClass", {{"RevenueCode", "INV"},
                                           {"ItemCode", code},
                                           {"Compensable", "M"},
                                           {"ChargeType", "2"}});
    }
    dialogs.expect("frmVwCompenseMed", [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "View Compensable Medicine");
        auto& grid = *w.findChild<ui::FlexGrid*>("grdCompenseMed");
        EXPECT_EQ(grid.Cols(), 5);
        // One heading row and the three medicines.
        EXPECT_EQ(grid.Rows(), 4);
        EXPECT_EQ(grid.TextMatrix(0, 1), "Item ID ");
        EXPECT_EQ(grid.TextMatrix(2, 0), " 2");
        EXPECT_EQ(grid.ColWidth(2), 3000);
        auto* search = w.findChild<QLineEdit*>("txtSearch");
        // Key presses are turned into capitals as they arrive, so the search passes over row 2 and
        // stops at the name in capitals.
        QTest::keyClicks(search, "amox");  // typed: capitals
        EXPECT_EQ(search->text(), "AMOX");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 2), "AMOXICILLIN");
        testing_support::screenshot(w, "frmVwCompenseMed");
        // Text set in one go is not turned into capitals, so the lower-case name in row 2 is
        // found.
        search->setText("amox");  // pasted: as it is
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 2), "amoxicillin");
        // Digits switch the search to the item code.
        search->setText("30");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 1), "300");
        // An empty search goes back to the first medicine.
        search->clear();
        EXPECT_EQ(grid.Row(), 1);
        QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    ui::Windows::open("frmVwCompenseMed");
}

}  // namespace
