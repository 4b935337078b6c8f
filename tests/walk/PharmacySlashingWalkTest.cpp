// Pharmacy slashing as a clerk works it, on the demo hospital of a site that offers it: the
// discharged patient chosen on the Discharge tab, "Slashing for Pharmacy" from the menu, the
// case type chosen and SLASHING, ACTIVATE, "Update Charges" with the supervisor signing in once
// (typed), the allowed quantity typed into the over-medication grid and saved without a second
// prompt. The status line leaves "Saving Mode..." once the items are
// stored, and a description with an apostrophe ("Lactated Ringer's") is stored as it was billed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "WalkFixture.h"
#include "ui/FlexGrid.h"

namespace {

using walk::Backend;
using walk::child;
using walk::DemoDay;

const QString kRingers = QStringLiteral("Lactated Ringer's");

class PharmacySlashingWalk : public DemoDay {
  protected:
    // An in-patient who went home this week, with drugs from the pharmacy and no computation
    // saved (the slashing window opens in saving mode).
    QString admission() {
        return value(QStringLiteral(
                         "SELECT P.IDNum FROM Patient_Data.tbPatient P WHERE P.DcrDate >= ? "
                         "AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = "
                         "P.IDNum AND B.LocationID = '20') AND NOT EXISTS (SELECT 1 FROM "
                         "Davrelon.tbMedActual A WHERE A.IDNum = P.IDNum) ORDER BY P.IDNum"),
                     {QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0))})
            .toString()
            .trimmed();
    }

    // The supervisor's sign-in as the supervisor types it: user ID, the reason, the access code
    // and Enter.
    void supervisorTypesIn(int& prompts) {
        dialogs.expect("frmTransaction_UserValidation", [&prompts](QDialog& d) {
            ++prompts;
            QTest::keyClicks(child<QLineEdit>(d, "txtUserID"),
                             QString::fromLatin1(walk::kSupervisor));
            QTest::keyClicks(child<QPlainTextEdit>(d, "txtRemarks"),
                             QStringLiteral("over-medication of the pharmacy"));
            QLineEdit* code = child<QLineEdit>(d, "txtAccessCode");
            QTest::keyClicks(code, QString::fromLatin1(walk::kSupervisorPassword));
            QTest::keyClick(code, Qt::Key_Return);
            return d.result();
        });
    }

    static void clickCell(ui::FlexGrid& grid, int row, int col) {
        QTableWidget* t = grid.table();
        t->scrollTo(t->model()->index(row, col));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(row, col)).center());
    }
    static int gridRowOf(ui::FlexGrid& grid, int col, const QString& text) {
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, col).trimmed() == text) {
                return r;
            }
        }
        return -1;
    }
};

TEST_P(PharmacySlashingWalk, OneSignInPerActionTextsKeptAndTheStatusBackToItsMode) {
    const QString id = admission();
    ASSERT_FALSE(id.isEmpty()) << "the demo has no discharged patient with pharmacy charges";
    // The hospital is one that slashes its pharmacy's items from the main window; one of the
    // patient's drugs is billed as "Lactated Ringer's", four of them.
    db().execute("UPDATE Patient_Data.tbHospitalInfo SET ClientName = ?", {QStringLiteral("PRUV")});
    const QString item =
        value(
            "SELECT MIN(ItemID) FROM Billing.tbBillDailyBill WHERE IDNum = ? AND LocationID = "
            "'20'",
            {id})
            .toString();
    db().execute(
        "UPDATE Billing.tbBillDailyBill SET Description = ?, Quantity = 4, Amount = 400 WHERE "
        "IDNum = ? AND LocationID = '20' AND ItemID = ?",
        {kRingers, id, item});
    const QString hospNum =
        value("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?", {id})
            .toString()
            .trimmed();
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    main().ssTabMed()->setCurrentIndex(2);
    search(2, hospNum);
    selectConfinement(2, hospNum, id);

    int prompts = 0;
    QStringList modesSeen;
    dialogs.expect("frmSlashingInfo", [&](QDialog& info) {
        EXPECT_EQ(info.windowTitle(), "Pharmacy's Slashing ");
        EXPECT_EQ(child<QLabel>(info, "lblPatInfo(3)")->text().trimmed(), id);
        QTest::mouseClick(child<QRadioButton>(info, "optIntensive"), Qt::LeftButton, {},
                          QPoint(8, 8));
        dialogs.expect("frmSlashingNew", [&](QDialog& s) {
            EXPECT_EQ(s.windowTitle(), "Slashing of Items");
            auto* mode = child<QLabel>(s, "sbSlashing(3)");
            modesSeen << mode->text();
            auto* update = child<QPushButton>(s, "cmdUpdate");
            EXPECT_FALSE(update->isVisible());
            QTest::mouseClick(child<QPushButton>(s, "cmdActivate"), Qt::LeftButton);
            modesSeen << mode->text();
            EXPECT_TRUE(update->isVisible());
            EXPECT_TRUE(child<QPushButton>(s, "cmdPrint")->isVisible());  // the pharmacy's
            auto& grid = *child<ui::FlexGrid>(s, "grdCompensable");
            const int drug = gridRowOf(grid, 2, kRingers);
            EXPECT_GT(drug, 0) << "the drug is listed under its own description";

            // Update Charges: the supervisor once; the over-medication's Update asks no more.
            supervisorTypesIn(prompts);
            dialogs.expect("frmOverMedication", [&](QDialog& o) {
                EXPECT_EQ(o.windowTitle(), "Updates Over Medication");
                auto& rows = *child<ui::FlexGrid>(o, "grdMedication");
                const int row = gridRowOf(rows, 3, kRingers);
                EXPECT_GT(rows.RowHeight(row), 0);
                clickCell(rows, row, 7);
                QLineEdit* entry = child<QLineEdit>(o, "txtEntry");
                EXPECT_TRUE(entry->isVisible());
                QTest::keyClicks(entry, QStringLiteral("1"));
                QTest::keyClick(entry, Qt::Key_Return);
                EXPECT_EQ(rows.TextMatrix(row, 8), "100.00");  // a quarter of 400
                QTest::mouseClick(child<QPushButton>(o, "cmdUpdate"), Qt::LeftButton);
                EXPECT_FALSE(o.isVisible()) << "the save closes the window";
                return o.result();
            });
            QTest::mouseClick(update, Qt::LeftButton);
            EXPECT_FALSE(dialogs.pending());
            modesSeen << mode->text();
            QTest::mouseClick(child<QPushButton>(s, "cmdExit"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(info, "cmdSlashing"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(info, "cmdExit"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    choose("mnuSlashing");
    EXPECT_FALSE(dialogs.pending()) << dialogs.executed().join(" / ").toStdString();
    EXPECT_EQ(prompts, 1) << dialogs.executed().join(" / ").toStdString();
    EXPECT_EQ(modesSeen, QStringList({"Saving Mode...", "Editing Mode...", "Editing Mode..."}));
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();

    // Stored: the case type, the allowed quantity and amount, the description as billed.
    EXPECT_EQ(db().call("Davre_GetPatientCaseType", {id}).text("CaseType").trimmed(), "I");
    const data::RecordSet work = db().open(
        "SELECT Description, QtyAllowed, AmountAllowed FROM Davrelon.Davre_DumpCompensable "
        "WHERE IDNum = ? AND Code = ? AND LocationID = '20'",
        {id, item});
    ASSERT_GE(work.recordCount(), 1);
    EXPECT_EQ(work.text("Description"), kRingers);
    EXPECT_DOUBLE_EQ(work.toDouble("QtyAllowed"), 1);
    EXPECT_DOUBLE_EQ(work.toDouble("AmountAllowed"), 100);
    EXPECT_GE(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpCharges WHERE IDNum = ? AND "
                    "Description = ?",
                    {id, kRingers})
                  .toInt(),
              1);
    // The supervisor's one validation is in the audit log, with the action.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE ?",
                    {QStringLiteral("Update Charges%")})
                  .toInt(),
              1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PharmacySlashingWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
