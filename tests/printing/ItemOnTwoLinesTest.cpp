// An item billed on two lines keeps each line's own insurer share on the printed statement of
// account, as the claim's statement-of-account lines (tbMedSOA) store them: the charges
// statement (report kind 1, of an in-patient's and an out-patient's bill) prints each line's
// share on its own line, and the summarized statement (kind 58, every layout) puts each line's
// share on the line of the line's own revenue centre or charge category, on SQLite and
// PostgreSQL.

#include <gtest/gtest.h>

#include <QDateTime>

#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "ViewerKindsSession.h"
#include "data/Db.h"
#include "printing/frmView.h"

using testing_support::Backend;

namespace {

class ItemOnTwoLines : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        // The claim's shares are its statement's lines: no distribution over the items.
        tdb_.db().execute("DELETE FROM Davrelon.Davre_Compensable");
    }
    void TearDown() override { printing_test::endViewerKinds(); }

    // A charge line of the admission's bill.
    void bill(const char* table, const char* id, const char* item, const char* revenue,
              double amount, const char* refNum, int day, const char* location) {
        tdb_.db().execute(
            QStringLiteral("INSERT INTO Billing.%1 (IDNum, ItemID, RevenueID, Quantity, Amount, "
                           "RefNum, TransDate, LocationID, Description) VALUES (?, ?, ?, 1, ?, "
                           "?, ?, ?, ?)")
                .arg(QLatin1String(table)),
            {id, item, revenue, amount, refNum, QDateTime(QDate(2014, 3, day), QTime(9, 0)),
             location, QStringLiteral("Item %1").arg(QLatin1String(item))});
    }

    // The number of the bill line of that charge slip.
    int lineOf(const char* table, const char* refNum) {
        return tdb_.db()
            .scalar(QStringLiteral("SELECT LineNo FROM Billing.%1 WHERE RefNum = ?")
                        .arg(QLatin1String(table)),
                    {refNum})
            .toInt();
    }

    // A line of the statement of account on its bill line, as a computation's save writes it.
    void statementLine(const char* id, const char* item, const char* revenue, const char* position,
                       int lineNo, double amount, double share) {
        tdb_.db().execute(
            "INSERT INTO Davrelon.tbMedSOA (IDNum, UserID, PHICAmount, Code, Description, "
            "RevenueID, Position, LineNo, Amount, PatientAmount, IsPackage) VALUES (?, 'EMP1', "
            "?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {id, share, item, QStringLiteral("Item %1").arg(QLatin1String(item)), revenue, position,
             lineNo, amount, amount - share});
    }

    std::vector<printing_test::CapturedPage> show(int kind, int type, const char* id) {
        return printing_test::showViewerKind(dialogs_,
                                             [kind, type, id](printing::frmView& v) {
                                                 v.setWhatReport(kind);
                                                 v.setReportType(type);
                                                 v.setIdNum(id);
                                                 v.setUserID("EMP1");
                                             })
            .pages;
    }

    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

// Metformin on two days, its statement lines stored in the reverse of the bill's order, each on
// its bill line: the line of slip MET-A (1,106.00) has 829.50 of the insurer, that of MET-B
// (2,212.00) 1,659.00.
TEST_P(ItemOnTwoLines, TheChargesStatementPrintsEachLinesOwnShare) {
    REQUIRE_BACKEND(tdb_);
    const struct {
        const char* what;
        const char* table;
        const char* id;
        const char* fill;
    } bills[] = {
        {"an in-patient's bill", "tbBillDailyBill", "1001", "Davre_ChargesPatient"},
        {"an out-patient's bill", "tbBillOPDailyOut", "2002B", "Davre_ChargesPatientOP"},
    };
    for (const auto& b : bills) {
        SCOPED_TRACE(b.what);
        tdb_.db().execute("DELETE FROM Davrelon.tbMedSOA");
        bill(b.table, b.id, "MET", "PH", 2212, "MET-B", 3, "20");
        bill(b.table, b.id, "MET", "PH", 1106, "MET-A", 4, "20");
        statementLine(b.id, "MET", "PH", "2", lineOf(b.table, "MET-B"), 2212, 1659);
        statementLine(b.id, "MET", "PH", "2", lineOf(b.table, "MET-A"), 1106, 829.5);
        tdb_.db().call("Davre_ChargesClearTable", {b.id, "EMP1"});
        tdb_.db().call(b.fill, {b.id, "EMP1"});
        const std::vector<printing_test::CapturedPage> pages = show(1, 0, b.id);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
        // date, slip, description, quantity, charge, discount, insurer, balance
        EXPECT_EQ(printing_test::drawnRowOf(pages, "MET-A").toStdString(),
                  "03/04/2014 MET-A Item MET 1 1,106.00 0.00 829.50 276.50");
        EXPECT_EQ(printing_test::drawnRowOf(pages, "MET-B").toStdString(),
                  "03/03/2014 MET-B Item MET 1 2,212.00 0.00 1,659.00 553.00");
    }
}

// Gloves of the central supply on two lines, one charged at the pharmacy (drugs and medicines)
// and billed after the other (X-ray, laboratory and others): each line's share, 100.00 and
// 40.00, is on the line of its own category, and both on the central supply's line where the
// layout is by revenue centre. The claim's other shares: the amoxicillin's 300.50 of its
// statement line, drugs and medicines.
TEST_P(ItemOnTwoLines, EachSummarizedLayoutPutsEachLinesShareOnItsOwnLine) {
    REQUIRE_BACKEND(tdb_);
    tdb_.db().execute(
        "INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName) VALUES ('CS', 'CENTRAL "
        "SUPPLY')");
    bill("tbBillDailyBill", "1001", "GLV", "CS", 300, "GLV-A", 2, "");
    bill("tbBillDailyBill", "1001", "GLV", "CS", 500, "GLV-B", 3, "20");
    statementLine("1001", "GLV", "CS", "2", lineOf("tbBillDailyBill", "GLV-B"), 500, 100);
    statementLine("1001", "GLV", "CS", "3", lineOf("tbBillDailyBill", "GLV-A"), 300, 40);
    for (int type = 1; type <= 13; ++type) {
        SCOPED_TRACE(testing::Message() << "report type " << type);
        const std::vector<printing_test::CapturedPage> pages = show(58, type, "1001");
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
        const bool byCategory = type >= 8;
        const std::vector<std::pair<QString, QString>> lines =
            byCategory ? std::vector<std::pair<QString, QString>>{{"Drugs and Medicines", "400.50"},
                                                                  {"X-ray, Laboratory and Others",
                                                                   "40.00"}}
                       : std::vector<std::pair<QString, QString>>{{"CENTRAL SUPPLY", "140.00"},
                                                                  {"PHARMACY", "300.50"}};
        for (const auto& [label, share] : lines) {
            const QStringList row = printing_test::drawnRowOf(pages, label).split(' ');
            EXPECT_TRUE(row.contains(share))
                << label.toStdString() << ": " << row.join(' ').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ItemOnTwoLines,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
