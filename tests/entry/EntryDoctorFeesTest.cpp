// The doctors' fee rule in each era's claim entry window and the direct filer's, on both engines,
// driven by the clerk's keys on the stored claim of StoredClaimFixture.h, whose physician D1
// (REYES, ANA) charged 3,000 of his 4,000 bill line, the insurer's share 1,800: his code typed
// into the Surgeon 1 slot gives that role what the bill line leaves and none of the insurer's
// money; roles whose Actual fees pass his bill line, a role's insurer share above its Actual
// fee, and (under a case rate) doctors asking the insurer for more than the case rates'
// professional fee are refused in the clerk's words, nothing stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "StoredClaimFixture.h"
#include "StoredRows.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"

namespace {

class EntryDoctorFees : public testing_support::StoredClaimEntryTest {
  protected:
    void SetUp() override {
        StoredClaimEntryTest::SetUp();
        if (IsSkipped())
            return;
        insert(direct() || visit() ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill",
               {{"IDNum", id()}, {"ItemID", "D1"}, {"RevenueID", "MD"}, {"Amount", 4000}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D2"}, {"LastName", "CRUZ"}, {"FirstName", "BEN"}});
    }

    // Text typed into a cell and Enter.
    static outside::EntryGrid& typeInto(entry::ClaimEntryWindow& w, int row, int col,
                                        const QString& text) {
        outside::EntryGrid& g = startAtDoctor(w, row, col);
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return g;
    }
    static QStringList feesOfRow(const outside::EntryGrid& g, int row) {
        return {g.TextMatrix(row, 1), g.TextMatrix(row, 3), g.TextMatrix(row, 4),
                g.TextMatrix(row, 5)};
    }
    // The claim form's doctor rows: "doctor role actual insurer patient", in role order.
    QStringList storedDoctors() {
        QStringList out;
        const data::RecordSet rs = db().open(
            "SELECT DocCode, DocType, ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors "
            "WHERE IDNum = ? AND COALESCE(DocCode, '') <> '' ORDER BY DocType",
            {id()});
        for (const QVariantList& r : rs.rows())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed())
                       .arg(r.value(2).toDouble())
                       .arg(r.value(3).toDouble())
                       .arg(r.value(4).toDouble());
        return out;
    }
    // A save refused with `refusal`: the window stays with its entries, the claim and its doctors
    // as they were.
    void expectRefused(entry::ClaimEntryWindow& w, const QString& refusal) {
        const QStringList doctors = storedDoctors();
        const auto version = data::rowVersions::read(db(), data::rowVersions::Table::Claim, id());
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        ASSERT_GT(messages.count(), 0);
        EXPECT_EQ(messages.last().text, refusal);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(storedDoctors(), doctors);
        EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Claim, id()).number,
                  version.number);
    }
};

// The physician's code typed into the Surgeon 1 slot: the role takes what his 4,000 bill line
// leaves after the physician's 3,000 and none of the insurer's money, and is stored so.
TEST_P(EntryDoctorFees, ASecondRoleForADoctorOnTheClaimTakesWhatTheBillLineLeaves) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        const outside::EntryGrid& g = typeInto(w, 2, 1, "D1");
        EXPECT_EQ(feesOfRow(g, 2), (QStringList{"D1", "1000.00", "0.00", "1000.00"}));
        EXPECT_EQ(g.TextMatrix(1, 3).toDouble(), 3000) << "the physician's role as it was";
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(storedDoctors(), (QStringList{"D1 P 3000 1800 1200", "D1 S 1000 0 1000"}));
}

// The surgeon's role given the whole bill line beside the physician's 3,000 (1002001's steps):
// refused with the computation windows' words.
TEST_P(EntryDoctorFees, RolesAboveTheBillLineAreRefused) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        typeInto(w, 2, 1, "D1");
        const outside::EntryGrid& g = typeInto(w, 2, 3, "4000");
        ASSERT_EQ(g.TextMatrix(2, 3).toDouble(), 4000);
        expectRefused(w,
                      "The roles of Dr. REYES, ANA share his billed fee of 4,000.00: their "
                      "Actual fees add up to 7,000.00, in the Physician 1 row (3,000.00) and the "
                      "Surgeon 1 row (4,000.00). Set each role's part in its Actual cell.");
    });
}

// The insurer's share typed above the role's Actual fee (1000298's physician).
TEST_P(EntryDoctorFees, ARolesInsurerShareAboveItsActualFeeIsRefused) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        const outside::EntryGrid& g = typeInto(w, 1, 4, "3500");
        ASSERT_EQ(g.TextMatrix(1, 4).toDouble(), 3500);
        expectRefused(w,
                      "The insurer's share of Dr. REYES, ANA in the Physician 1 row (3,500.00) "
                      "is more than the Actual fee of that role (3,000.00): a role's insurer "
                      "share is never more than its own Actual fee.");
    });
}

// A claim computed under a case rate with a professional fee of 3,000, the physician holding
// 1,800 of it: a surgeon's Actual fee of 2,000 (case A, 10 days: 2,000 by the case type's rule)
// starts with the 1,200 the case rates leave; raised to 1,500 by hand the doctors ask 3,300 and
// the save is refused. The direct filer, which gives no share as the Actual is typed, refuses
// the 1,500 typed by hand the same on a claim computed under that case rate. The windows of the
// eras without case rates have no case rate to bound.
TEST_P(EntryDoctorFees, ACaseRateClaimsDoctorsAboveItsProfessionalFeeAreRefused) {
    const bool directFiler = QLatin1String(kase().window) == QLatin1String("frmDirect");
    if (!caseRate() && !directFiler)
        GTEST_SKIP() << "no case rates in this era";
    insert("Davrelon.tbMedPackage", {{"PackageID", 7},
                                     {"Package", "Dengue Fever"},
                                     {"Amount", 10000},
                                     {"PF", 3000},
                                     {"isACR", 1},
                                     {"Status", 1}});
    if (db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?", {id()}).toInt() ==
        0) {
        insert("Davrelon.tbMedActual", {{"IDNum", id()}, {"CaseType", "A"}});
    }
    db().execute("UPDATE Davrelon.tbMedActual SET PackageID = 7 WHERE IDNum = ?", {id()});
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        w.patientPanel.txtDays->setText("10");
        typeInto(w, 2, 1, "D2");
        const outside::EntryGrid& g = typeInto(w, 2, 3, "2000");
        if (!directFiler) {
            EXPECT_EQ(feesOfRow(g, 2), (QStringList{"D2", "2000", "1200.00", "800.00"}));
        }
        typeInto(w, 2, 4, "1500");
        expectRefused(w, QStringLiteral("The doctors' insurer fees add up to 3,300.00, more than "
                                        "the professional fee of the case rates (3,000.00): Dr. "
                                        "REYES, ANA in the Physician 1 row (1,800.00) and Dr. %1 "
                                        "in the Surgeon 1 row (1,500.00). Lower them by 300.00 "
                                        "in all.")
                             .arg(g.TextMatrix(2, 2).trimmed()));
    });
}

DAVRELON_EVERY_STORED_CLAIM(EntryDoctorFees);

}  // namespace
