// A case rate on a claim whose slashing left one of its lines unclaimed, in the case-rate
// computation windows, in-patient and out-patient, on both engines: a drug line slashed (the
// slashing window's Space) before the case rate is picked or, in-patient, after it, and the
// computation saved. No category's insurer share is above what the slashing left claimed of it,
// no patient's share is below 0, the stored statement puts no line's share above its amount, and
// the charges statement ("Print &Charges") prints each claimed line within its amount, the
// slashed line with no share, the shares adding up to the computation's. A line slashed under the
// case rate and claimed back in Slashing again gives its share back: the saved shares are the
// case rate's spread as its pick showed it, a figure the clerk typed kept. A line billing deleted
// after the computation was stored is claimed no more once the computation is saved again,
// through Slashing or without it: the computation, the stored statement and both printed
// statements agree on what is left.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLocale>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "../computing/CaseRateClaimFixture.h"
#include "EngineSupport.h"
#include "ViewerKindCheck.h"
#include "data/RecordSet.h"
#include "ui/Instances.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

// The claim of a case-rate window (CaseRateClaimTest), billed room and board 4,000 (in-patient
// only), paracetamol 3,000 and amoxicillin 3,000 (the pharmacy's drugs) and a blood count 2,000.
class SlashedCaseRateShares : public CaseRateClaimTest {
  protected:
    void SetUp() override {
        CaseRateClaimTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        int n = 0;
        for (const auto& [item, revenue, amount] :
             {std::tuple{"RM", "RA", 4000}, std::tuple{"PAR", "PH", 3000},
              std::tuple{"AMX", "PH", 3000}, std::tuple{"CBC", "LB", 2000}}) {
            if (outPatient() && QLatin1String(revenue) == QLatin1String("RA")) {
                continue;
            }
            ++n;
            testing_support::insertRow(
                db(), outPatient() ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill",
                {{"IDNum", id()},
                 {"ItemID", item},
                 {"RevenueID", revenue},
                 {"Quantity", 1},
                 {"Amount", amount},
                 {"RefNum", QStringLiteral("CS%1").arg(n)},
                 {"TransDate", QDateTime(QDate(2024, 3, 10), QTime(8 + n, 0))},
                 {"LocationID", QLatin1String(revenue) == QLatin1String("PH") ? "20" : "1"},
                 {"Description", QStringLiteral("bill line %1").arg(item)}});
        }
    }

    // Slashing: the items activated, the paracetamol tagged as not claimed (Space), Exit.
    void slashTheParacetamol(QDialog& d) {
        ASSERT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        slashItem(dialogs, d, "PAR");
    }
    // The stored computation: the insurer's and the patient's share of each category.
    std::vector<std::pair<double, double>> storedShares() {
        const data::RecordSet rs = db().open(
            "SELECT MedRoomBoard, PatRoomBoard, MedDrug, PatDrug, MedOthers, PatOthers, MedOR, "
            "PatOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
            {id()});
        std::vector<std::pair<double, double>> shares;
        for (int c = 0; rs.recordCount() == 1 && c < 4; ++c) {
            shares.emplace_back(rs.at(0, 2 * c).toDouble(), rs.at(0, 2 * c + 1).toDouble());
        }
        return shares;
    }
    // The insurer's share of each category row the window shows.
    std::vector<double> shownShares(QDialog& d) {
        std::vector<double> shares;
        for (int r = 1; r <= categories(); ++r) {
            shares.push_back(cell(d, r, 2).toDouble());
        }
        return shares;
    }
    // A figure the clerk types into the insurer's cell of a category row.
    struct TypedFigure {
        int row;
        const char* text;
    };
    // The case rate picked, `typed` typed into its cell, Slashing opened under the case rate
    // (the cataract option "Yes", then "No"): the paracetamol slashed takes the drugs' share
    // down within what is claimed of them (3,000); claimed back (Space on it in Slashing again),
    // every share is the case rate's spread as the pick showed it, the typed figure kept; then
    // saved, the stored shares are the same.
    void expectClaimedBack(const std::optional<TypedFigure>& typed) {
        std::vector<double> expected;
        ASSERT_TRUE(open([&](QDialog& d) {
            pickCode(dialogs, d, 0, "A91");
            expected = shownShares(d);
            ASSERT_NEAR(expected[1], 3500.0, 0.005) << "the drugs' share of the spread";
            if (typed) {
                typeInCell(grid(d), typed->row, 2, QString::fromLatin1(typed->text));
                expected[static_cast<std::size_t>(typed->row - 1)] =
                    QString::fromLatin1(typed->text).toDouble();
            }
            clickInView(d, "optCataract(0)");
            clickInView(d, "optCataract(1)");
            slashTheParacetamol(d);
            const std::vector<double> slashed = shownShares(d);
            EXPECT_LE(slashed[1], 3000.0) << "the drugs' share within what is claimed";
            if (typed) {
                EXPECT_EQ(cell(d, typed->row, 2).toDouble(),
                          expected[static_cast<std::size_t>(typed->row - 1)]);
            }
            slashTheParacetamol(d);
            EXPECT_EQ(shownShares(d), expected) << "claimed back";
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        }));
        EXPECT_EQ(
            db().scalar("SELECT isCompensable FROM Davrelon.Davre_Compensable WHERE IDNum = ? "
                        "AND Code = 'PAR'",
                        {id()})
                .toInt(),
            0)
            << "the paracetamol claimed";
        const std::vector<std::pair<double, double>> shares = storedShares();
        ASSERT_EQ(shares.size(), 4u) << "nothing stored";
        for (size_t c = 0; c < expected.size(); ++c) {
            SCOPED_TRACE(c + 1);
            EXPECT_NEAR(shares[c].first, expected[c], 0.005);
            EXPECT_GE(shares[c].second, 0.0);
        }
    }
    // The stored computation against what is left claimed of each category, the paracetamol
    // slashed or deleted: room and board, drugs (the amoxicillin), others, O.R.; no insurer's
    // share above it, no patient's share below 0. Within the bill claimed (9,000 in-patient,
    // 5,000 out-patient) the case rate is paid whole, up to what is claimed: answers that total.
    double storedWithinWhatIsClaimed() {
        const double claimed[] = {outPatient() ? 0.0 : 4000.0, 3000, 2000, 0};
        const std::vector<std::pair<double, double>> shares = storedShares();
        EXPECT_EQ(shares.size(), 4u) << "nothing stored";
        double total = 0;
        for (size_t c = 0; c < shares.size(); ++c) {
            SCOPED_TRACE(c + 1);
            EXPECT_LE(shares[c].first, claimed[c]);
            EXPECT_GE(shares[c].second, 0.0);
            total += shares[c].first;
        }
        EXPECT_NEAR(total, outPatient() ? 5000.0 : 7000.0, 0.005);
        return total;
    }
    // What the save stored and the charges statement prints, the paracetamol slashed.
    void expectSharesWithinWhatIsClaimed() {
        EXPECT_EQ(
            db().scalar("SELECT isCompensable FROM Davrelon.Davre_Compensable WHERE IDNum = ? "
                        "AND Code = 'PAR'",
                        {id()})
                .toInt(),
            1);

        const double total = storedWithinWhatIsClaimed();
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ? AND "
                              "PHICAmount > Amount",
                              {id()})
                      .toInt(),
                  0);

        expectPrintedShares(total, Paracetamol::Slashed);
    }
    // What became of the paracetamol line by the time the charges statement is printed.
    enum class Paracetamol { Slashed, Deleted };
    // The charges statement the window's "Print &Charges" shows: each line the bill holds once,
    // its share within its amount and not below 0, the paracetamol's none (its line slashed) or
    // not printed (deleted from the bill); the shares add up to `total`.
    void expectPrintedShares(double total, Paracetamol paracetamol) {
        const std::vector<printing_test::CapturedPage> pages = printCharges();
        ASSERT_FALSE(pages.empty()) << "nothing printed";
        double printed = 0;
        for (const char* item : {"RM", "PAR", "AMX", "CBC"}) {
            if (outPatient() && QLatin1String(item) == QLatin1String("RM")) {
                continue;
            }
            SCOPED_TRACE(item);
            const bool paracetamolLine = QLatin1String(item) == QLatin1String("PAR");
            const QList<QStringList> lines =
                printing_test::figureLinesOf(pages, QStringLiteral("bill line %1").arg(item));
            if (paracetamolLine && paracetamol == Paracetamol::Deleted) {
                EXPECT_TRUE(lines.isEmpty()) << "the deleted line";
                continue;
            }
            ASSERT_EQ(lines.size(), 1);
            // Amount, discount, the insurer's share, the balance.
            ASSERT_EQ(lines[0].size(), 4) << lines[0].join(' ').toStdString();
            const double amount = QLocale(QLocale::English).toDouble(lines[0][0]);
            const double share = QLocale(QLocale::English).toDouble(lines[0][2]);
            EXPECT_LE(share, amount);
            EXPECT_GE(share, 0.0);
            if (paracetamolLine) {
                EXPECT_EQ(share, 0.0) << "the slashed line";
            }
            printed += share;
        }
        EXPECT_NEAR(printed, total, 0.005);
    }
    // A charge billing deleted after the case rate's computation was stored: the claim computed
    // with its items activated in Slashing (nothing slashed) and the case rate picked, its
    // statement lines stored with the case rate's spread; then billing deletes the paracetamol
    // line (3,000, a share of the drugs' spread on its statement line). Answers its number.
    int computedThenDeleted() {
        [&] {
            ASSERT_TRUE(open([&](QDialog& d) {
                slashNothing(dialogs, d);
                pickCode(dialogs, d, 0, "A91");
                click(d, "cmdSave");
                EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
            }));
        }();
        const char* bill = outPatient() ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill";
        const int deleted =
            db().scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE ItemID = 'PAR'").arg(bill))
                .toInt();
        EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ? AND LineNo "
                              "= ? AND PHICAmount > 0",
                              {id(), deleted})
                      .toInt(),
                  0)
            << "the statement line holds a share";
        db().execute(QStringLiteral("DELETE FROM %1 WHERE LineNo = ?").arg(bill), {deleted});
        return deleted;
    }
    // Computed again and saved: the deleted line is claimed nowhere (work rows, compensable
    // lines, statement lines), the clerk told where its stored share went, naming the line; no
    // category's insurer share above what is left claimed of it (the amoxicillin's 3,000 of the
    // drugs), no patient's share below 0, the case rate paid whole within the rest of the bill;
    // the statement's shares of each category add up to the computation's, and the charges
    // statement and the summarized statement print the computation's total.
    void expectNoLongerClaimed(int deleted) {
        EXPECT_EQ(tablesHoldingLine(db(), id(), deleted), QStringList());
        EXPECT_TRUE(messages.texts().join("\n").contains(
            QStringLiteral("line %1, PAR bill line PAR of 3,000.00: its PhilHealth share of ")
                .arg(deleted)))
            << messages.texts().join(" / ").toStdString();
        const double total = storedWithinWhatIsClaimed();
        const std::vector<std::pair<double, double>> shares = storedShares();
        for (size_t c = 0; c < shares.size(); ++c) {
            SCOPED_TRACE(c + 1);
            EXPECT_EQ(std::llround(db().scalar("SELECT COALESCE(SUM(PHICAmount), 0) FROM "
                                               "Davrelon.tbMedSOA WHERE IDNum = ? AND "
                                               "COALESCE(IsPackage, 0) = 0 AND Position = ?",
                                               {id(), QString::number(c + 1)})
                                       .toDouble() *
                                   100),
                      std::llround(shares[c].first * 100));
        }
        // The summarized statement's hospital shares, as its print reads them.
        db().call("sp_QOLT_LoadSOA_PHIC_SPLIT", {id(), "", "Y", "E100"});
        EXPECT_NEAR(db().scalar("SELECT COALESCE(SUM(PHIC1st + PHIC2nd), 0) FROM "
                                "Billing.tbBillSOAWork WHERE IDNum = ? AND UserID = 'E100' AND "
                                "RevenueID <> 'MD'",
                                {id()})
                        .toDouble(),
                    total, 0.005);
        expectPrintedShares(total, Paracetamol::Deleted);
    }
    // The charges statement the window's "Print &Charges" shows.
    std::vector<printing_test::CapturedPage> printCharges() {
        ui::Instances::unloadAll();
        messages.clear();
        return printing_test::chargesStatementOf(dialogs, messages, window(), id());
    }
};

// The paracetamol slashed, then the case rate picked.
TEST_P(SlashedCaseRateShares, SlashedThenPicked) {
    ASSERT_TRUE(open([&](QDialog& d) {
        slashTheParacetamol(d);
        pickCode(dialogs, d, 0, "A91");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    expectSharesWithinWhatIsClaimed();
}

// The slashing under a case rate: the in-patient window only (the visit's window opens no
// Slashing once a case rate is picked).
class SlashedUnderCaseRate : public SlashedCaseRateShares {};

// The case rate picked, then the paracetamol slashed: the cataract option "Yes", then "No",
// opens Slashing under the case rate.
TEST_P(SlashedUnderCaseRate, PickedThenSlashed) {
    ASSERT_TRUE(open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        clickInView(d, "optCataract(0)");
        clickInView(d, "optCataract(1)");
        slashTheParacetamol(d);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    expectSharesWithinWhatIsClaimed();
}

// The case rate picked, the paracetamol slashed under it, then claimed back: its share is back;
// a figure typed into the others' cell stays through both slashings.
TEST_P(SlashedUnderCaseRate, ClaimedBack) {
    expectClaimedBack(std::nullopt);
}
TEST_P(SlashedUnderCaseRate, ClaimedBackKeepsATypedFigure) {
    expectClaimedBack(TypedFigure{3, "1000"});
}

// Computed again without a slashing step: the case rate picked again, and saved.
TEST_P(SlashedCaseRateShares, AChargeDeletedFromTheBillIsNoLongerClaimed) {
    const int deleted = computedThenDeleted();
    ASSERT_TRUE(open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    expectNoLongerClaimed(deleted);
}

// Computed again through Slashing under the case rate (the cataract option "Yes", then "No";
// the items activated, Exit), and saved.
TEST_P(SlashedUnderCaseRate, AChargeDeletedFromTheBillIsNoLongerClaimedThroughTheSlashing) {
    const int deleted = computedThenDeleted();
    ASSERT_TRUE(open([&](QDialog& d) {
        clickInView(d, "optCataract(0)");
        clickInView(d, "optCataract(1)");
        slashNothing(dialogs, d);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    expectNoLongerClaimed(deleted);
}

INSTANTIATE_TEST_SUITE_P(Windows, SlashedCaseRateShares,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Bool()),
                         caseRateClaimName);
INSTANTIATE_TEST_SUITE_P(Windows, SlashedUnderCaseRate,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Values(false)),
                         caseRateClaimName);

}  // namespace
