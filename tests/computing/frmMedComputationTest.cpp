#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "../entry/PickerFixture.h"
#include "SaveChecks.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/StatementHook.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

// The in-patient computation window of the oldest rules on a confinement of 1 to 4 March 2009
// (3 days): room and board 1,200, drugs 2,500, laboratory 800; ordinary rates 300 a day,
// 1,500 drugs, 1,200 others, O.R. 500; intensive 500, 3,000, 2,000, 800.
class OldestInPatientTest : public testing_support::PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        computationSettings("");
        insertConfinement(db(), "1001", QDateTime(QDate(2009, 3, 1), QTime(8, 0)),
                          QDateTime(QDate(2009, 3, 4), QTime(10, 0)));
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        rates("O", 300, 1500, 1200, 500);
        rates("I", 500, 3000, 2000, 800);
        bill("RM", "RA", 1200);
        bill("PAR", "PH", 2500);
        bill("CBC", "LB", 800);
    }
    void rates(const char* category, double room, double drugs, double others, double orRate) {
        insert("Davrelon.tbMedRates", {{"Category", category},
                                       {"Type", "1"},
                                       {"RoomAndBoard", room},
                                       {"Drugs", drugs},
                                       {"Others", others},
                                       {"ORRate", orRate}});
    }
    void bill(const char* item, const char* revenue, double amount) {
        insertBill(db(), "1001", item, revenue, amount);
    }
    // Opens the window and runs `steps` in it; answers whether it was saved.
    bool open(std::function<void(QDialog&)> steps) {
        return openComputation(dialogs, "frmMedComputation", "1001", std::move(steps));
    }
    int count(const char* table) {
        return db().scalar(QString("SELECT COUNT(*) FROM ") + table).toInt();
    }
    static QStringList column(QDialog& d, int col) { return chargesColumn(d, col); }
};

TEST_F(OldestInPatientTest, OpenCaseTypeSaveAndReopen) {
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (In-Patient)");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(0)")->text(), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(1)")->text(), " 03/01/2009");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(2)")->text(), " 03/04/2009");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(3)")->text(), " 1001");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "3");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
        EXPECT_EQ(column(d, 1), (QStringList{"1200.00", "2500.00", "800.00", "0.00", "4500.00"}));
        EXPECT_EQ(column(d, 2), (QStringList{"900.00", "1500.00", "800.00", "0.00", "3200.00"}));
        EXPECT_EQ(column(d, 3), (QStringList{"300.00", "1000.00", "0.00", "0.00", "1300.00"}));
        // Intensive: no saved computation, so no question.
        QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        EXPECT_EQ(column(d, 2), (QStringList{"1200.00", "2500.00", "800.00", "0.00", "4500.00"}));
        // One day less: room and board alone.
        QTest::mouseClick(d.findChild<QWidget*>("UpDownDown"), Qt::LeftButton);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "2");
        EXPECT_EQ(cell(d, 1, 2), "1000.00");
        EXPECT_EQ(cell(d, 5, 2), "4300.00");
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        testing_support::screenshot(d, "frmMedComputation");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(messages.shown().isEmpty());
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_DOUBLE_EQ(row.toDouble("MedRoomBoard"), 1000);
    EXPECT_DOUBLE_EQ(row.toDouble("MedDrug"), 2500);
    EXPECT_DOUBLE_EQ(row.toDouble("RefundDrug"), 0);
    EXPECT_EQ(row.text("CaseType"), "I");
    EXPECT_EQ(row.text("isPTB"), "Y");
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 1);

    // A fresh window shows the saved computation under its case type without a question (the
    // ordinary case the opening selects first took the one silent pass); another case type
    // asks: No keeps the saved amounts, Yes computes.
    open([&](QDialog& d) {
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_TRUE(d.findChild<QRadioButton*>("optIntensive")->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "3");
        EXPECT_EQ(cell(d, 1, 2), "1000.00");
        EXPECT_EQ(cell(d, 5, 2), "4300.00");
        messages.answer(ui::vbNo);
        QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, "Do you want to compute under Ordinary Case");
        EXPECT_EQ(messages.last().title, "REMARKS");
        EXPECT_EQ(cell(d, 1, 2), "1000.00");
        messages.answer(ui::vbYes);
        QTest::mouseClick(d.findChild<QRadioButton*>("optCatastrophic"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Do you want to compute under Catastrophic Case");
        EXPECT_EQ(cell(d, 2, 2), "0.00");  // no catastrophic rates for the member type
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
}

// A claim whose member type the list does not hold opens with no type chosen: the list shows
// "SSS" only as a grey hint, never as its text, so the window's "none chosen" (its list
// position + 1, 0) is all a save can send.
TEST_F(OldestInPatientTest, NoMemberTypeChosenShowsSssOnlyAsAHint) {
    db().execute("UPDATE Davrelon.tbMedPatient SET MemberType = '2' WHERE IDNum = '1001'");
    open([&](QDialog& d) {
        auto* type = d.findChild<QComboBox*>("cmbType");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->currentIndex(), -1);
        EXPECT_EQ(type->placeholderText(), "SSS");
        EXPECT_EQ(type->currentText(), "");
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
}

TEST_F(OldestInPatientTest, RefusalsAndAFailedSave) {
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV1', isAdjust = 0");
    const bool saved = open([&](QDialog& d) {
        click(d, "cmdSave");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.last().text,
                  "You cannot make any adjustments in this account because its already been "
                  "endorsed. Kindly asked permission from QOLT to Adjust the Account.");
        db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1");
        // The hospital does not claim and the bill is open.
        QTest::mouseClick(d.findChild<QRadioButton*>("optPTB(0)"), Qt::LeftButton);
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "This patient has an unpaid bill! ");
        // A failure at a statement of the save leaves every table as it was.
        const QStringList tables = {"Davrelon.tbMedActual", "Davrelon.tbMedActualDoctor",
                                    "Davrelon.tbMedPatient", "Patient_Data.tbPatient"};
        QTest::mouseClick(d.findChild<QRadioButton*>("optPTB(1)"), Qt::LeftButton);
        const QStringList before = testing_support::tableSnapshot(db(), tables);
        data::setStatementHook([](const QString& what) {
            if (what.contains("Davre_UpdateMemberType")) {
                throw data::DbError("server gone");
            }
        });
        click(d, "cmdSave");
        data::setStatementHook({});
        EXPECT_EQ(messages.last().text, "Unable to save. Please check server gone");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);  // refusals are not logged
}

// The days of the year counted at each activation: "No" closes the window at once.
TEST_F(OldestInPatientTest, DayWarningNoClosesTheWindow) {
    auto days = data::Procedures::standIn(
        "Davrelon..Davre_PatientCountConfinementNoticeOWWA",
        [](data::Db&, const QVariantList&) { return data::RecordSet({"CountPeriod"}, {{45}}); });
    messages.answer(ui::vbNo);
    const bool saved = open([&](QDialog& d) {
        if (d.isVisible()) {
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 60000));
        }
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text,
              "Warning:Patient already consumed the maximum of 45 days in a year for "
              "OWWA.\r\nDo you wish to continue?");
}

}  // namespace
