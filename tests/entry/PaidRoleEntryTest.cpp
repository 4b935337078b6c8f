// The claim's two doctor tables under each era's claim entry window and the direct filer's, on
// both engines, driven by the clerk's keys on the stored claim of StoredClaimFixture.h (its
// physician D1, REYES, ANA, 3,000 and the insurer's 1,800; the claims with a computation hold him
// in it alike): the physician's role paid under a receipt, his slot emptied or given to another
// doctor is refused in words naming him, the role, the receipt and what is paid, nothing
// stored; moved with him to another role, its payments go with him; his insurer's fee typed
// lower is stored in both tables alike, and the insurer's professional-fee total of Forms III
// and IV, the claim's money and Claim Form 2 give the new figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "StoredClaimFixture.h"
#include "StoredRows.h"
#include "claims/ClaimForm2.h"
#include "computation/DoctorTables.h"
#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/ClaimRecord.h"
#include "outside/controls/EntryGrid.h"
#include "printing/ClaimParts.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"

namespace {

class PaidRoleEntry : public testing_support::StoredClaimEntryTest {
  protected:
    void SetUp() override {
        StoredClaimEntryTest::SetUp();
        if (IsSkipped())
            return;
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D2"}, {"LastName", "CRUZ"}, {"FirstName", "BEN"}});
        computed_ = db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?", {id()})
                        .toInt() > 0;
        if (computed_)
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", id()},
                                                  {"DoctorID", "D1"},
                                                  {"DocType", "P"},
                                                  {"ActualPF", 3000},
                                                  {"DavrelonPF", 1800},
                                                  {"FirstCase", 1800},
                                                  {"SecondCase", 0},
                                                  {"OrderNum", 1}});
    }
    bool computed_ = false;

    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    // A doctor's code erased from his slot: the whole row empties.
    static void eraseDoctor(entry::ClaimEntryWindow& w, int row) {
        startAtDoctor(w, row, 1);
        key(Qt::Key_F2);
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        key(Qt::Key_Return);
    }
    static void typeInto(entry::ClaimEntryWindow& w, int row, int col, const QString& text) {
        startAtDoctor(w, row, col);
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        key(Qt::Key_Return);
    }
    // Every column of the claim's doctor rows, its computation's, its doctors' payments and the
    // claim's own row.
    QList<QStringList> stored() {
        QList<QStringList> rows;
        for (const char* sql : {"SELECT * FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedPatient WHERE IDNum = ?"}) {
            rows += testing_support::storedRows(db(), sql, {id()});
        }
        return rows;
    }
    // The two tables' doctors, role by role: "role doctor actual insurer".
    QStringList tableRows(const char* table, const char* code) {
        QStringList out;
        const data::RecordSet rs =
            db().open(QStringLiteral("SELECT UPPER(TRIM(DocType)), TRIM(%1), ActualPF, DavrelonPF "
                                     "FROM Davrelon.%2 WHERE IDNum = ? AND COALESCE(%1, '') <> '' "
                                     "ORDER BY 1")
                          .arg(QLatin1String(code), QLatin1String(table)),
                      {id()});
        for (const QVariantList& r : rs.rows())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.value(0).toString(), r.value(1).toString())
                       .arg(r.value(2).toDouble())
                       .arg(r.value(3).toDouble());
        return out;
    }
};

// The physician's role paid 1,800 under OR-1800 (recorded for his role): his code erased (the
// whole row empties), or the other doctor's typed over it; Save refuses, nothing stored.
TEST_P(PaidRoleEntry, APaidRoleRemovedIsRefusedAndNothingStored) {
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", id()},
                                           {"DocCode", "D1"},
                                           {"DocType", "P"},
                                           {"ORNumber", "OR-1800"},
                                           {"Amount", 1800}});
    const QString refusal = QStringLiteral(
        "Unable to save: the Physician role of Dr. REYES, ANA (D1) is paid 1,800.00 under receipt "
        "OR-1800. A role with payments cannot be removed or given to another doctor; keep him in "
        "it, or cancel its payments first.");
    for (const bool anotherDoctor : {false, true}) {
        SCOPED_TRACE(anotherDoctor ? "another doctor typed over him" : "his code erased");
        const QList<QStringList> before = stored();
        openClaim(id(), [&](entry::ClaimEntryWindow& w) {
            outside::EntryGrid& g = *w.doctorsTab.geDoctors;
            if (anotherDoctor) {
                typeInto(w, 1, 1, "D2");
                ASSERT_EQ(g.TextMatrix(1, 1), "D2");
            } else {
                eraseDoctor(w, 1);
                ASSERT_EQ(g.TextMatrix(1, 1), "");
            }
            const int shown = messages.count();
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            ASSERT_GT(messages.count(), shown);
            EXPECT_EQ(messages.last().text, refusal);
            EXPECT_TRUE(w.isVisible());
        });
        EXPECT_EQ(testing_support::storedRowChanges(before, stored()), QString());
    }
}

// The physician's insurer fee typed down from 1,800 to 1,000 and saved: both tables hold
// 3,000 / 1,000 for his role; where the claim is computed, Forms III and IV's professional-fee
// total (Davre_GetDeductionAndPF), the claim's money and Claim Form 2 all give 1,000.00.
TEST_P(PaidRoleEntry, AFeeEditIsStoredInBothTablesAndEveryFormGivesIt) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        typeInto(w, 1, 4, "1000");
        ASSERT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 4).toDouble(), 1000);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(tableRows("tbMedDoctors", "DocCode"), QStringList{"P D1 3000 1000"});
    EXPECT_EQ(tableRows("tbMedActualDoctor", "DoctorID"),
              computed_ ? QStringList{"P D1 3000 1000"} : QStringList());
    EXPECT_EQ(computation::doctorTablesDifference(db(), id()), QString());
    EXPECT_EQ(data::claimMoney::read(db(), id()).doctorsClaim, ui::Money(1000));
    outside::ClaimRecord record;
    const std::optional<claims::ClaimForm2> form = claims::loadClaimForm2(
        db(), record, claims::listForm2Options(id(), 3),
        claims::form2SettingsOf(state::settings(), state::hospital()), state::site());
    ASSERT_TRUE(form.has_value());
    ui::Money formFees;
    for (const auto* doctors :
         {&form->physicians, &form->surgeons, &form->anesthesiologists, &form->cardiologists}) {
        for (const claims::Form2Doctor& d : *doctors)
            formFees += d.davrelonPF;
    }
    EXPECT_EQ(formFees, ui::Money(1000));
    if (!computed_)
        return;
    const data::RecordSet totals = db().call("Davre_GetDeductionAndPF", {id()});
    ASSERT_EQ(totals.recordCount(), 1);
    EXPECT_EQ(printing::insurerAmountText(totals, "TotalPF"), "1,000.00");
}

// The physician's role paid 1,800 under OR-1800, recorded on his row and in the register: the
// clerk empties his Physician 1 slot and types him with his fees into Surgeon 1. Saved: his row of
// the claim form, his payment in the register and, where the claim is computed, his computation row
// (its order and case parts) are the same in every column but the role; both tables alike; what
// every output counts as paid is the same 1,800.00, now on the Surgeon role.
TEST_P(PaidRoleEntry, APaidDoctorMovedToAnotherRoleTakesHisPayments) {
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR-1800', Payment = 1800, "
        "DatePaid = ?, TaxRate = 10, WTax = 180, Net = 1620, DatePosted = ?, "
        "Voucher = 'V-9' WHERE IDNum = ?",
        {kase().discharged.date().addDays(20), kase().discharged.addDays(20), id()});
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", id()},
                                           {"DocCode", "D1"},
                                           {"DocType", "P"},
                                           {"ORNumber", "OR-1800"},
                                           {"Amount", 1800},
                                           {"DavrelonPF", 1800},
                                           {"WTax", 180},
                                           {"Net", 1620},
                                           {"UserID", "E100"}});
    const auto paidOutputs = [this] {
        QStringList out;
        for (const data::doctorMoney::Line& l : data::doctorMoney::linesOf(db(), id()))
            out << "line " + l.code + " " + l.role + " " + l.paid.toString();
        const data::RecordSet list =
            db().call("Davre_DoctorList_Patient", {id(), "1", "", "OR-1800", "1"});
        for (int r = 0; r < list.recordCount(); ++r)
            out << "payment list " + list.text("DocType").trimmed() + " " +
                       ui::Money::fromVariant(list.at(r, "Payment")).toString();
        for (const computation::PaidRole& p : computation::paidRoles(db(), id()))
            out << "refusal " + p.role + " " + p.paid.toString() + " " + p.receipts.join(",");
        out << "claim " + data::claimMoney::read(db(), id()).doctorsPaid.toString();
        return out;
    };
    const QStringList paidBefore = paidOutputs();
    ASSERT_EQ(paidBefore, (QStringList{"line D1 P 1800", "payment list P 1800",
                                       "refusal P 1800 OR-1800", "claim 1800"}));
    // The performed date is typed where the window shows it; the direct filer keeps none.
    const bool direct = QLatin1String(kase().window) == QLatin1String("frmDirect");
    state::settings().blnAllowShowPerformedDate = true;
    const QStringList leftOut =
        direct ? QStringList{"DocType", "DatePerformed"} : QStringList{"DocType"};
    const auto rowsOf = [&](const char* sql) {
        return testing_support::storedRows(db(), sql, {id()}, leftOut);
    };
    const char* const tables[] = {"SELECT * FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
                                  "SELECT * FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?",
                                  "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?"};
    QList<QList<QStringList>> before;
    for (const char* sql : tables)
        before << rowsOf(sql);
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        const outside::EntryGrid& g = *w.doctorsTab.geDoctors;
        QStringList physician;
        for (int c = 1; c <= 7; ++c)
            physician << g.TextMatrix(1, c);
        eraseDoctor(w, 1);
        ASSERT_EQ(g.TextMatrix(1, 1), "");
        // Surgeon 1 is the second row of every era's grid and the direct filer's.
        typeInto(w, 2, 1, "D1");
        for (const int c : {3, 4, 5, 6, 7}) {
            if (g.CellEditable(2, c))
                typeInto(w, 2, c, physician[c - 1]);
        }
        ASSERT_EQ(g.TextMatrix(2, 1), "D1");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(tables[t]);
        EXPECT_EQ(testing_support::storedRowChanges(before[t], rowsOf(tables[t])).toStdString(),
                  "");
        const QString role = db().scalar(QString(tables[t]).replace("*", "MAX(DocType)"), {id()})
                                 .toString()
                                 .trimmed();
        EXPECT_EQ(role, before[t].isEmpty() ? QString() : QStringLiteral("S"));
    }
    if (direct) {
        EXPECT_TRUE(
            db().scalar("SELECT DatePerformed FROM Davrelon.tbMedDoctors WHERE IDNum = ?", {id()})
                .isNull());
    }
    EXPECT_EQ(tableRows("tbMedDoctors", "DocCode"), QStringList{"S D1 3000 1800"});
    EXPECT_EQ(tableRows("tbMedActualDoctor", "DoctorID"),
              computed_ ? QStringList{"S D1 3000 1800"} : QStringList());
    EXPECT_EQ(computation::doctorTablesDifference(db(), id()), QString());
    EXPECT_EQ(paidOutputs(), (QStringList{"line D1 S 1800", "payment list S 1800",
                                          "refusal S 1800 OR-1800", "claim 1800"}));
}

DAVRELON_EVERY_STORED_CLAIM(PaidRoleEntry);

}  // namespace
