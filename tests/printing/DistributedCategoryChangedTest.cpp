// A distributed claim computed again with a category's insurer amount changed (a figure typed
// into its cell, another case type or case rate), saved through Slashing and without it, in each
// era's computation window, in-patient and out-patient, on both engines: each category whose
// amount changed has its claimed lines' shares spread again in proportion to their charges (the
// statement's rule where nothing is distributed), adding up to the stored amount; every other
// category keeps its distribution line by line; the clerk is told each category spread again with
// its amount before and now; the stored statement, the charges statement ("Print &Charges") and
// the summarized statement print the computation's figure of each category. So with the third
// slashing window, and where billing lowered a line below its share before a save through
// Slashing left the category's insurer amount as it was.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLocale>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../computing/EraWindows.h"
#include "EngineSupport.h"
#include "ViewerKindCheck.h"
#include "computation/StatementParts.h"
#include "data/RecordSet.h"
#include "ui/Instances.h"

namespace distributed_category_changed {

using namespace window_steps;

QString money(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

qint64 cents(double v) {
    return std::llround(v * 100);
}

// The categories a distribution spreads: their Position, the name the clerk reads, the revenue
// centre of their bill lines here.
struct Category {
    const char* position;
    const char* name;
    const char* revenue;
};
const Category kCategories[] = {{"2", "drugs and medicines", "PH"},
                                {"3", "X-ray, laboratory and others", "LB"}};

// What changes the computation before it is saved again: a figure typed, another case type, or
// billing lowering the drug line with the larger share below that share (the drugs' insurer
// amount kept where what is left claimed of them still covers it).
enum class Change { TypedDrugs, CaseType, BillLowered };
// How it is saved: through the Slashing step, or without one.
enum class Route { ThroughSlashing, WithoutSlashing };

struct ChangeCase {
    const char* what;
    Change change;
    Route route;
};
const ChangeCase kChangeCases[] = {
    {"drugs typed, saved through Slashing", Change::TypedDrugs, Route::ThroughSlashing},
    {"drugs typed, saved without Slashing", Change::TypedDrugs, Route::WithoutSlashing},
    {"case type changed, saved through Slashing", Change::CaseType, Route::ThroughSlashing},
    {"case type changed, saved without Slashing", Change::CaseType, Route::WithoutSlashing},
};
const ChangeCase kLoweredCases[] = {
    {"a drug line lowered by billing, saved through Slashing", Change::BillLowered,
     Route::ThroughSlashing},
    {"a drug line lowered by billing, saved without Slashing", Change::BillLowered,
     Route::WithoutSlashing},
};

// A claimed line of the claim: its number, category, charge and stored share.
struct ClaimedLine {
    int lineNo;
    QString position;
    double amount;
    double share;
};

class DistributedCategoryChanged : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSlashing = true;
        state::settings().blnAllowDistributeSlashing = true;
        state::settings().strSlashingForm = "1";
        state::hospital().blnAllowUserVerification = false;
        if (db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedType").toInt() == 0) {
            insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        }
        // A second line of drugs and of others beside the era's paracetamol and blood count.
        if (era().outPatient) {
            insertVisitBill(db(), era().idNum, "AMX", "PH", 750.25);
            insertVisitBill(db(), era().idNum, "XRY", "LB", 500);
        } else {
            insertBill(db(), era().idNum, "AMX", "PH", 750.25);
            insertBill(db(), era().idNum, "XRY", "LB", 500);
        }
        db().execute(QStringLiteral("UPDATE %1 SET Description = 'bill line ' || ItemID WHERE "
                                    "IDNum = ?")
                         .arg(billTable()),
                     {id()});
    }
    QString id() const { return QString::fromLatin1(era().idNum); }
    const char* billTable() const {
        return era().outPatient ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill";
    }
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }
    // Whether the case type (the case rate in the case-rate windows) sets the insurer amounts of
    // drugs and others in the era's window: not in the package window, whose amounts follow its
    // package and days, nor in the oldest rules' out-patient window.
    bool caseTypeSetsTheAmounts() const {
        const QString window = QString::fromLatin1(era().window);
        return caseRates() || window == QLatin1String("frmMedComputation") ||
               window == QLatin1String("frmMedComputationOPNew");
    }

    // The slashing window of the hospital's slashing form.
    static const char* slashingWindow() {
        const QString& form = state::settings().strSlashingForm;
        return form == QLatin1String("2")   ? "frmSlashingNew"
               : form == QLatin1String("3") ? "frmNewSlashing"
                                            : "frmSlashing";
    }

    // Slashing opened to the clerk where it is not open yet (the era's first steps, a case type,
    // the cataract question answered No); whether it is open.
    bool slashingOpened(QDialog& d) {
        if (!buttonOf(d, "cmdSlashing").isEnabled()) {
            era().first(d, messages);
        }
        for (const char* option : {"optIntensive", "optCataract(1)"}) {
            auto* button = d.findChild<QRadioButton*>(option);
            if (!buttonOf(d, "cmdSlashing").isEnabled() && button != nullptr &&
                button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        return buttonOf(d, "cmdSlashing").isEnabled();
    }

    // Computed through the slashing (nothing slashed; a computed claim without it where the
    // window opens none) and saved; then distributed as a clerk may: in each category the first
    // claimed line takes all but 10.00 of the category's insurer amount and the last line 10.00
    // (not in proportion to their charges), the statement following the distribution.
    void computedAndDistributed() {
        const bool computed =
            db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?", {id()})
                .toInt() > 0;
        ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            if (!computed) {
                ASSERT_TRUE(slashingOpened(d));
            }
            if (buttonOf(d, "cmdSlashing").isEnabled()) {
                slashNothing(dialogs, d, slashingWindow());
            }
            era().first(d, messages);
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        }));
        ui::Instances::unloadAll();
        const std::map<QString, qint64> amounts = storedAmounts();
        for (const Category& c : kCategories) {
            const QString position = QString::fromLatin1(c.position);
            std::vector<ClaimedLine> lines;
            for (const ClaimedLine& l : claimedLines()) {
                if (l.position == position) {
                    lines.push_back(l);
                }
            }
            ASSERT_EQ(lines.size(), 2u) << c.name;
            ASSERT_GT(amounts.at(position), 1000) << c.name;
            const double whole = static_cast<double>(amounts.at(position)) / 100.0;
            for (const auto& [line, share] : {std::pair{lines.front().lineNo, whole - 10},
                                              std::pair{lines.back().lineNo, 10.0}}) {
                db().execute(
                    "UPDATE Davrelon.Davre_Compensable SET isDistribute = 1, PHICAmount "
                    "= ? WHERE IDNum = ? AND LineNo = ?",
                    {share, id(), line});
            }
        }
        db().call("Davrelon..Davre_SavePHICSOANew", {id(), "E100"});
        messages.clear();
    }

    // The stored insurer amount of each category, in centavos, by Position.
    std::map<QString, qint64> storedAmounts() {
        const data::RecordSet rs = db().open(
            "SELECT MedDrug, MedOthers FROM Davrelon.tbMedActual WHERE IDNum = ?", {id()});
        EXPECT_EQ(rs.recordCount(), 1);
        std::map<QString, qint64> amounts;
        for (int c = 0; rs.recordCount() == 1 && c < 2; ++c) {
            amounts[QString::fromLatin1(kCategories[c].position)] = cents(rs.at(0, c).toDouble());
        }
        return amounts;
    }
    // The claim's claimed compensable lines, by number.
    std::vector<ClaimedLine> claimedLines() {
        const data::RecordSet rs = db().open(
            "SELECT LineNo, Position, Amount, COALESCE(PHICAmount, 0) FROM "
            "Davrelon.Davre_Compensable WHERE IDNum = ? AND isCompensable = 0 ORDER BY "
            "LineNo",
            {id()});
        std::vector<ClaimedLine> lines;
        for (int r = 0; r < rs.recordCount(); ++r) {
            lines.push_back({rs.at(r, 0).toInt(), rs.at(r, 1).toString().trimmed(),
                             rs.at(r, 2).toDouble(), rs.at(r, 3).toDouble()});
        }
        return lines;
    }

    // Billing lowers the drug line with the larger share below that share, by less than the
    // other drug line's charge, so that what is left claimed of the drugs still covers their
    // insurer amount.
    void billLowersADrugLine() {
        std::vector<ClaimedLine> drugs;
        for (const ClaimedLine& l : claimedLines()) {
            if (l.position == QLatin1String("2")) {
                drugs.push_back(l);
            }
        }
        ASSERT_EQ(drugs.size(), 2u);
        std::sort(drugs.begin(), drugs.end(),
                  [](const ClaimedLine& a, const ClaimedLine& b) { return a.share > b.share; });
        const double lowered = drugs.front().share - drugs.back().amount + 100;
        ASSERT_GT(lowered, 0);
        ASSERT_LT(lowered, drugs.front().share);
        ASSERT_GT(drugs.back().amount, 110);
        db().execute(QStringLiteral("UPDATE %1 SET Amount = ? WHERE IDNum = ? AND LineNo = ?")
                         .arg(billTable()),
                     {lowered, id(), drugs.front().lineNo});
    }

    // The computation changed as the case says.
    void change(QDialog& d, Change how) {
        if (how == Change::BillLowered) {
            return;  // billing's, before the window opened
        }
        if (how == Change::TypedDrugs) {
            const int row = era().outPatient ? 1 : 2;
            const double shown = QLocale(QLocale::English).toDouble(cell(d, row, 2));
            typeInCell(grid(d), row, 2, QString::number(shown - 700, 'f', 2));
            return;
        }
        if (caseRates()) {
            era().then(d, messages);  // another case rate
            return;
        }
        // The other case type than the one stored, computed anew.
        const bool intensive =
            db().scalar("SELECT CaseType FROM Davrelon.tbMedActual WHERE IDNum = ?", {id()})
                .toString()
                .trimmed() == QLatin1String("I");
        auto* other = d.findChild<QRadioButton*>(intensive ? "optOrdinary" : "optIntensive");
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->isEnabled());
        if (!other->isChecked()) {
            messages.answer(ui::vbYes);
            QTest::mouseClick(other, Qt::LeftButton);
        }
    }

    void changedAndSaved(const ChangeCase& c);

    // The charges statement the window's "Print &Charges" shows: the insurer's share printed on
    // the line of that item.
    double printedShare(const std::vector<printing_test::CapturedPage>& pages,
                        const QString& item) {
        const QList<QStringList> lines =
            printing_test::figureLinesOf(pages, QStringLiteral("bill line %1").arg(item));
        EXPECT_EQ(lines.size(), 1) << item.toStdString();
        if (lines.size() != 1 || lines[0].size() != 4) {
            ADD_FAILURE() << item.toStdString();
            return -1;
        }
        // Amount, discount, the insurer's share, the balance.
        return QLocale(QLocale::English).toDouble(lines[0][2]);
    }
};

// The claim computed and distributed, changed as `c` says and saved again; then each
// category's lines, the clerk's words and every statement.
void DistributedCategoryChanged::changedAndSaved(const ChangeCase& c) {
    SCOPED_TRACE(c.what);
    if (c.change == Change::CaseType && !caseTypeSetsTheAmounts()) {
        return;
    }
    // Computed and distributed through the first slashing window, saved again through the
    // hospital's.
    const QString form = state::settings().strSlashingForm;
    state::settings().strSlashingForm = "1";
    computedAndDistributed();
    state::settings().strSlashingForm = form;
    if (HasFatalFailure()) {
        return;
    }
    const std::map<QString, qint64> before = storedAmounts();
    const std::vector<ClaimedLine> linesBefore = claimedLines();
    bool slashed = true;
    if (c.change == Change::BillLowered) {
        billLowersADrugLine();
        if (HasFatalFailure()) {
            return;
        }
    }
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum,
                                [&](QDialog& d) {
                                    if (c.route == Route::ThroughSlashing) {
                                        slashed = slashingOpened(d);
                                        if (!slashed) {
                                            messages.answer(ui::vbYes);
                                            click(d, "cmdCancel");
                                            return;
                                        }
                                        slashNothing(dialogs, d, slashingWindow());
                                    }
                                    era().first(d, messages);
                                    change(d, c.change);
                                    click(d, "cmdSave");
                                    EXPECT_FALSE(d.isVisible())
                                        << messages.texts().join(" / ").toStdString();
                                }) ||
                !slashed);
    ui::Instances::unloadAll();
    if (!slashed) {
        return;  // the era's window saves a computed claim again without a slashing step
    }
    const std::map<QString, qint64> after = storedAmounts();
    const std::vector<ClaimedLine> lines = claimedLines();
    const QString told = messages.texts().join("\n");
    bool anySpread = false;
    for (const Category& category : kCategories) {
        SCOPED_TRACE(category.name);
        const QString position = QString::fromLatin1(category.position);
        std::vector<const ClaimedLine*> of;
        std::vector<double> charges;
        for (const ClaimedLine& l : lines) {
            if (l.position == position) {
                of.push_back(&l);
                charges.push_back(l.amount);
            }
        }
        ASSERT_EQ(of.size(), 2u);
        qint64 shares = 0;
        for (const ClaimedLine* l : of) {
            shares += cents(l->share);
        }
        EXPECT_EQ(shares, after.at(position)) << "the lines' shares add up to the amount";
        const QString named = QStringLiteral("%1: PhilHealth %2 before, %3 now")
                                  .arg(QLatin1String(category.name),
                                       money(static_cast<double>(before.at(position)) / 100),
                                       money(static_cast<double>(after.at(position)) / 100));
        // The shares as billing left them (none above its line's claimed amount now): where
        // they no longer add up to the amount, the category is spread again all the same.
        qint64 kept = 0;
        for (const ClaimedLine* l : of) {
            const auto was =
                std::find_if(linesBefore.begin(), linesBefore.end(),
                             [&](const ClaimedLine& b) { return b.lineNo == l->lineNo; });
            kept += was == linesBefore.end() ? 0 : std::min(cents(was->share), cents(l->amount));
        }
        if (after.at(position) != before.at(position) || kept != after.at(position)) {
            anySpread = true;
            const std::vector<double> parts =
                computation::statementParts(static_cast<double>(after.at(position)) / 100, charges);
            for (std::size_t i = 0; i < of.size(); ++i) {
                EXPECT_EQ(cents(of[i]->share), cents(parts[i])) << "line " << of[i]->lineNo;
            }
            EXPECT_TRUE(told.contains(named)) << told.toStdString();
        } else {
            for (const ClaimedLine* l : of) {
                const auto was =
                    std::find_if(linesBefore.begin(), linesBefore.end(),
                                 [&](const ClaimedLine& b) { return b.lineNo == l->lineNo; });
                ASSERT_NE(was, linesBefore.end());
                EXPECT_EQ(cents(l->share), cents(was->share)) << "line " << l->lineNo;
            }
            EXPECT_FALSE(told.contains(QLatin1String(category.name))) << told.toStdString();
        }
        // The stored statement and the summarized statement.
        EXPECT_EQ(cents(db().scalar("SELECT COALESCE(SUM(PHICAmount), 0) FROM "
                                    "Davrelon.tbMedSOA WHERE IDNum = ? AND COALESCE(IsPackage, "
                                    "0) = 0 AND Position = ?",
                                    {id(), position})
                            .toDouble()),
                  after.at(position))
            << "the stored statement";
        db().call("sp_QOLT_LoadSOA", {id(), "", "Y", "E100"});
        EXPECT_EQ(cents(db().scalar("SELECT COALESCE(SUM(PHIC1st + PHIC2nd), 0) FROM "
                                    "Billing.tbBillSOAWork WHERE IDNum = ? AND UserID = 'E100' "
                                    "AND RevenueID = ?",
                                    {id(), category.revenue})
                            .toDouble()),
                  after.at(position))
            << "the summarized statement";
    }
    EXPECT_TRUE(anySpread) << "the change moved no category";
    // The charges statement: each line the share stored on it.
    messages.clear();
    const std::vector<printing_test::CapturedPage> pages =
        printing_test::chargesStatementOf(dialogs, messages, era().window, era().idNum);
    ui::Instances::unloadAll();
    ASSERT_FALSE(pages.empty()) << "nothing printed";
    const data::RecordSet items = db().open(
        "SELECT Code, COALESCE(PHICAmount, 0) FROM Davrelon.Davre_Compensable WHERE IDNum = ? "
        "AND isCompensable = 0 AND Position IN ('2', '3')",
        {id()});
    for (int r = 0; r < items.recordCount(); ++r) {
        const QString item = items.at(r, 0).toString().trimmed();
        EXPECT_EQ(cents(printedShare(pages, item)), cents(items.at(r, 1).toDouble()))
            << item.toStdString();
    }
    messages.clear();
}

TEST_P(DistributedCategoryChanged, ACategoryChangedIsSpreadAgainAndEveryStatementPrintsIt) {
    for (const ChangeCase& c : kChangeCases) {
        changedAndSaved(c);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// With the third slashing window (which keeps no distribution of its own), a category changed
// is spread again all the same, and every statement prints the computation's figure.
TEST_P(DistributedCategoryChanged, WithTheThirdSlashingFormACategoryChangedIsSpreadAgain) {
    state::settings().strSlashingForm = "3";
    for (const ChangeCase& c : kChangeCases) {
        changedAndSaved(c);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Billing lowered a drug line below its share before the computation was saved again: the
// drugs' lines are spread again over their insurer amount, though the amount stays, through
// Slashing (whose activation applied billing's change before the save) and without it, with each
// slashing window.
TEST_P(DistributedCategoryChanged, ALineBillingLoweredBelowItsShareIsSpreadAgain) {
    for (const char* form : {"1", "3"}) {
        SCOPED_TRACE(std::string("slashing form ") + form);
        state::settings().strSlashingForm = form;
        for (const ChangeCase& c : kLoweredCases) {
            changedAndSaved(c);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

DAVRELON_EVERY_ERA(DistributedCategoryChanged);

}  // namespace distributed_category_changed
