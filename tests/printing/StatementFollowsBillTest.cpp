// The printed statements of account follow the bill as it stands, on SQLite and PostgreSQL:
// billing returns part of a line and zeroes another after the claim was computed, and before
// anyone saves the claim again the charges statement (report kind 1) and every layout of the
// summarized statement (kind 58) print each line's PhilHealth share at most at the line's amount
// now, with no negative balance, the clerk told first in words naming the lines; a line whose
// item billing corrected keeps its share on its own line; a doctor's fee line billing lowered
// prints the doctor within it.

#include <gtest/gtest.h>

#include <QDateTime>

#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "ViewerKindsSession.h"
#include "data/Db.h"
#include "printing/frmView.h"
#include "ui/Instances.h"

using testing_support::Backend;

namespace {

class StatementFollowsBill : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        tdb_.db().execute(
            "INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName) VALUES ('OR', "
            "'OPERATING ROOM')");
        // Beside the fixture's room, blood count and amoxicillin: paracetamol on day 6 and the
        // operating room's fee on day 7.
        bill("INV-0004", "PH", 14, 1855.15, "PARA-1", 6, "20", "Paracetamol 500 mg tablet");
        bill("DR01", "OR", 1, 1920, "OR-1", 7, "", "Delivery room");
        // The claim's statement lines, each on its bill line at the amount billed when it was
        // computed: the first day's room 1,200.00, the amoxicillin 300.50, the paracetamol
        // 1,772.42, the delivery room 1,920.00.
        tdb_.db().execute("DELETE FROM Davrelon.Davre_Compensable");
        tdb_.db().execute("DELETE FROM Davrelon.tbMedSOA");
        statementLine("RA01", "RA", "1", lineOf("R1", "RA01"), 1500, 1200);
        statementLine("RA01", "RA", "1", lineOf("R2", "RA01"), 1500, 0);
        statementLine("LB11", "LB", "3", lineOf("R1", "LB11"), 350, 0);
        statementLine("PH20", "PH", "2", lineOf("R2", "PH20"), 425.75, 300.5);
        statementLine("INV-0004", "PH", "2", lineOf("PARA-1", "INV-0004"), 1855.15, 1772.42);
        statementLine("DR01", "OR", "4", lineOf("OR-1", "DR01"), 1920, 1920);
    }
    void TearDown() override { printing_test::endViewerKinds(); }

    // A charge line of admission 1001's bill.
    void bill(const char* item, const char* revenue, double quantity, double amount,
              const char* refNum, int day, const char* location, const char* description) {
        tdb_.db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
            "RefNum, TransDate, LocationID, Description) VALUES ('1001', ?, ?, ?, ?, ?, ?, ?, ?)",
            {item, revenue, quantity, amount, refNum, QDateTime(QDate(2014, 3, day), QTime(9, 0)),
             location, description});
    }

    // The number of the bill line of that slip and item.
    int lineOf(const char* refNum, const char* item) {
        return tdb_.db()
            .scalar(
                "SELECT LineNo FROM Billing.tbBillDailyBill WHERE IDNum = '1001' AND RefNum = "
                "? AND ItemID = ?",
                {refNum, item})
            .toInt();
    }

    // A line of the claim's statement of account on its bill line, as a computation's save
    // writes it.
    void statementLine(const char* item, const char* revenue, const char* position, int lineNo,
                       double amount, double share) {
        tdb_.db().execute(
            "INSERT INTO Davrelon.tbMedSOA (IDNum, UserID, PHICAmount, Code, Description, "
            "RevenueID, Position, LineNo, Amount, PatientAmount, IsPackage) VALUES ('1001', "
            "'EMP1', ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {share, item, QStringLiteral("Item %1").arg(QLatin1String(item)), revenue, position,
             lineNo, amount, amount - share});
    }

    // Billing returns one tablet of the paracetamol (14 -> 13, 1,855.15 -> 1,722.64) and zeroes
    // the delivery room.
    void billingReturnsAndZeroes() {
        tdb_.db().execute(
            "UPDATE Billing.tbBillDailyBill SET Quantity = 13, Amount = 1722.64 WHERE RefNum = "
            "'PARA-1'");
        tdb_.db().execute("UPDATE Billing.tbBillDailyBill SET Amount = 0 WHERE RefNum = 'OR-1'");
    }

    // The report the viewer shows of kind and type; `reportWhenTold` says whether the viewer had
    // drawn a report when the clerk was told (once queued with tellWatched).
    std::vector<printing_test::CapturedPage> show(int kind, int type) {
        return printing_test::showViewerKind(dialogs_,
                                             [kind, type](printing::frmView& v) {
                                                 v.setWhatReport(kind);
                                                 v.setReportType(type);
                                                 v.setIdNum("1001");
                                                 v.setUserID("EMP1");
                                             })
            .pages;
    }
    std::vector<printing_test::CapturedPage> charges() {
        tdb_.db().call("Davre_ChargesClearTable", {"1001", "EMP1"});
        tdb_.db().call("Davre_ChargesPatient", {"1001", "EMP1"});
        return show(1, 0);
    }

    // The next message is answered while it is open: whether the viewer holds a report then.
    void tellWatched() {
        reportWhenTold_ = -1;
        messages_.answer(ui::vbOK, [this] {
            printing::frmView* v = ui::Instances::existing<printing::frmView>();
            reportWhenTold_ = v != nullptr && v->report() != nullptr ? 1 : 0;
        });
    }

    // The clerk was told once, before the report was drawn, naming the returned and the zeroed
    // line with their shares.
    void expectToldOfTheLines() {
        ASSERT_EQ(messages_.count(), 1) << messages_.texts().join("; ").toStdString();
        EXPECT_EQ(reportWhenTold_, 0);
        const QString told = messages_.texts().first();
        const QString para = QStringLiteral("line %1, INV-0004").arg(lineOf("PARA-1", "INV-0004"));
        const QString room = QStringLiteral("line %1, DR01").arg(lineOf("OR-1", "DR01"));
        EXPECT_TRUE(told.contains(para)) << told.toStdString();
        EXPECT_TRUE(told.contains(room)) << told.toStdString();
        EXPECT_TRUE(told.contains("1,772.42")) << told.toStdString();
        EXPECT_TRUE(told.contains("1,920.00")) << told.toStdString();
        messages_.clear();
    }

    static bool negative(const QString& figure) {
        return figure.startsWith('-') || figure.startsWith('(');
    }

    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    int reportWhenTold_ = -1;
};

// The charges statement after the return and the zeroed line: the paracetamol's share is its
// amount now (1,722.64, balance 0.00), the delivery room's nothing; the lines billing left alone
// keep theirs. Before billing changed anything the clerk is told nothing and the stored shares
// print.
TEST_P(StatementFollowsBill, TheChargesStatementPrintsNoShareAboveItsLineNow) {
    REQUIRE_BACKEND(tdb_);
    std::vector<printing_test::CapturedPage> pages = charges();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
    EXPECT_EQ(printing_test::drawnRowOf(pages, "PARA-1").toStdString(),
              "03/06/2014 PARA-1 Paracetamol 500 mg tablet 14 1,855.15 0.00 1,772.42 82.73");

    billingReturnsAndZeroes();
    tellWatched();
    pages = charges();
    ASSERT_FALSE(pages.empty());
    expectToldOfTheLines();
    // date, slip, description, quantity, charge, discount, insurer, balance
    EXPECT_EQ(printing_test::drawnRowOf(pages, "PARA-1").toStdString(),
              "03/06/2014 PARA-1 Paracetamol 500 mg tablet 13 1,722.64 0.00 1,722.64 0.00");
    EXPECT_EQ(printing_test::drawnRowOf(pages, "OR-1").toStdString(),
              "03/07/2014 OR-1 Delivery room 1 0.00 0.00 0.00 0.00");
    EXPECT_EQ(printing_test::drawnRowOf(pages, "Amoxicillin").toStdString(),
              "03/02/2014 R2 Amoxicillin 500 mg x 10 1 425.75 0.00 300.50 125.25");
    for (const char* slip : {"PARA-1", "OR-1"}) {
        for (const QString& figure : printing_test::drawnRowOf(pages, slip).split(' ')) {
            EXPECT_FALSE(printing_test::isDrawnAmount(figure) && negative(figure))
                << slip << ": " << printing_test::drawnRowOf(pages, slip).toStdString();
        }
    }
}

// Every layout of the summarized statement after the return and the zeroed line: the pharmacy's
// (drugs and medicines') share is the amoxicillin's 300.50 and the paracetamol's 1,722.64, the
// operating room's nothing; no figure of their lines is negative; the clerk is told first.
TEST_P(StatementFollowsBill, EachSummarizedLayoutPrintsNoShareAboveItsLinesNow) {
    REQUIRE_BACKEND(tdb_);
    billingReturnsAndZeroes();
    for (int type = 1; type <= 13; ++type) {
        SCOPED_TRACE(testing::Message() << "report type " << type);
        tellWatched();
        const std::vector<printing_test::CapturedPage> pages = show(58, type);
        ASSERT_FALSE(pages.empty());
        expectToldOfTheLines();
        const bool byCategory = type >= 8;
        const QString drugs = byCategory ? "Drugs and Medicines" : "PHARMACY";
        const QString room = byCategory ? "Operating Room" : "OPERATING ROOM";
        const QList<QStringList> drugLines = printing_test::figureLinesOf(pages, drugs);
        ASSERT_EQ(drugLines.size(), 1);
        EXPECT_TRUE(drugLines.first().contains("2,148.39"))
            << drugLines.first().join(' ').toStdString();
        EXPECT_TRUE(drugLines.first().contains("2,023.14"))
            << drugLines.first().join(' ').toStdString();
        EXPECT_FALSE(drugLines.first().contains("2,072.92"))
            << drugLines.first().join(' ').toStdString();
        for (const QStringList& line : printing_test::figureLinesOf(pages, room)) {
            for (const QString& figure : line) {
                EXPECT_EQ(figure, "0.00")
                    << room.toStdString() << ": " << line.join(' ').toStdString();
            }
        }
        for (const QStringList& line : drugLines) {
            for (const QString& figure : line) {
                EXPECT_FALSE(negative(figure)) << line.join(' ').toStdString();
            }
        }
    }
}

// Billing corrected the paracetamol's item (INV-0004 to INV-0001, the same price): the charges
// statement prints the line's share on the line, the summarized statement keeps it on the
// pharmacy's line.
TEST_P(StatementFollowsBill, ALineWhoseItemBillingCorrectedKeepsItsShare) {
    REQUIRE_BACKEND(tdb_);
    tdb_.db().execute(
        "UPDATE Billing.tbBillDailyBill SET ItemID = 'INV-0001' WHERE RefNum = 'PARA-1'");
    messages_.dropAnswers();
    std::vector<printing_test::CapturedPage> pages = charges();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(printing_test::drawnRowOf(pages, "PARA-1").toStdString(),
              "03/06/2014 PARA-1 Paracetamol 500 mg tablet 14 1,855.15 0.00 1,772.42 82.73");
    pages = show(58, 1);
    ASSERT_FALSE(pages.empty());
    const QList<QStringList> drugLines = printing_test::figureLinesOf(pages, "PHARMACY");
    ASSERT_EQ(drugLines.size(), 1);
    EXPECT_TRUE(drugLines.first().contains("2,072.92"))
        << drugLines.first().join(' ').toStdString();
}

// Billing lowered the physician's fee line (1,320.00 -> 528.00) after the claim kept his fee
// at 1,320.00 with PhilHealth's 900.00: the clerk is told which fee line, the charges statement
// prints the line's share at its amount now (no negative balance) and the summarized statement
// the physician within it, 528.00 claimed of 528.00; the hospital's lines as they were.
TEST_P(StatementFollowsBill, ADoctorsFeeLineBillingLoweredPrintsWithinItsAmountNow) {
    REQUIRE_BACKEND(tdb_);
    tdb_.db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ActualPF = 1320, DavrelonPF = 900, PatientPF = 420 "
        "WHERE IDNum = '1001' AND DocCode = 'D1'");
    bill("D1", "MD", 1, 1320, "PF-1", 7, "", "Professional fee");
    std::vector<printing_test::CapturedPage> pages = charges();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
    EXPECT_EQ(printing_test::drawnRowOf(pages, "PF-1").toStdString(),
              "03/07/2014 PF-1 Professional fee 1 1,320.00 0.00 900.00 420.00");

    tdb_.db().execute("UPDATE Billing.tbBillDailyBill SET Amount = 528 WHERE RefNum = 'PF-1'");
    const auto toldOfTheFeeLine = [this] {
        ASSERT_EQ(messages_.count(), 1) << messages_.texts().join("; ").toStdString();
        EXPECT_EQ(reportWhenTold_, 0);
        const QString told = messages_.texts().first();
        EXPECT_TRUE(told.contains(QStringLiteral("Dr. DR. JOSE RIZAL (Physician), fee line %1 "
                                                 "billing 528.00 now: Actual fee 1,320.00 "
                                                 "before, 528.00 now; PhilHealth fee 900.00 "
                                                 "becomes 528.00")
                                      .arg(lineOf("PF-1", "D1"))))
            << told.toStdString();
        EXPECT_FALSE(told.contains("INV-0004")) << told.toStdString();
        messages_.clear();
    };
    tellWatched();
    pages = charges();
    ASSERT_FALSE(pages.empty());
    toldOfTheFeeLine();
    EXPECT_EQ(printing_test::drawnRowOf(pages, "PF-1").toStdString(),
              "03/07/2014 PF-1 Professional fee 1 528.00 0.00 528.00 0.00");
    EXPECT_EQ(printing_test::drawnRowOf(pages, "PARA-1").toStdString(),
              "03/06/2014 PARA-1 Paracetamol 500 mg tablet 14 1,855.15 0.00 1,772.42 82.73");

    tellWatched();
    pages = show(58, 1);
    ASSERT_FALSE(pages.empty());
    toldOfTheFeeLine();
    const QList<QStringList> doctor = printing_test::figureLinesOf(pages, "DR. JOSE RIZAL");
    ASSERT_EQ(doctor.size(), 1);
    EXPECT_TRUE(doctor.first().contains("528.00")) << doctor.first().join(' ').toStdString();
    for (const QString& figure : doctor.first()) {
        EXPECT_TRUE(figure == "528.00" || figure == "0.00")
            << doctor.first().join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StatementFollowsBill,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
