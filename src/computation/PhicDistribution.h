#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "computation/BillReading.h"
#include "computation/BillSeen.h"
#include "computation/CaseRateChecks.h"
#include "computation/ClaimStatement.h"
#include "ui/values/Money.h"

namespace data {
class Db;
class RecordSet;
}  // namespace data

namespace state {
struct SiteProfile;
}

namespace computation {

// One item of the distribution grid: its category ("2" drugs, "3" X-ray, laboratory and others,
// "4" O.R., another not distributed), its amount and its insurer share, as the cells hold them.
struct PhicItem {
    QString category;
    QString amount;
    QString share;
};

// The insurer amounts of a claim's categories (tbMedActual MedDrug, MedOthers, MedOR).
struct PhicAmounts {
    ui::Money drugs;
    ui::Money others;
    ui::Money operatingRoom;

    // The amount of a category, nothing for one that is not distributed.
    ui::Money* of(const QString& category);
    std::optional<ui::Money> of(const QString& category) const;
};

// Spreads each category's remaining amount over its items in order: an item takes its whole
// amount (its text unchanged) while the remainder allows, the first that does not fit the
// remainder ("######0.00"), every later one 0.00. A line of a negative amount takes 0.00 and
// leaves the remainder as it is. The remainders go down by what was given.
void distributePhic(std::vector<PhicItem>& items, PhicAmounts& remaining);

// A share cell as a number; a cell without a number counts 0.
ui::Money phicShareValue(const QString& text);
// The sum of the shares of a category's items.
ui::Money phicCategoryShares(const std::vector<PhicItem>& items, const QString& category);
// Whether the shown shares may be saved. With every category chosen (`chosenCategory` "") they
// are, whatever is left of a category staying undistributed; so they are before a share was
// entered by hand since the items were loaded (`shareEntered` false: the automatic distribution
// gives an item at most its amount, and a category whose items add up to less than its amount
// keeps the rest). With one category chosen and a share entered, only when that category's
// shares add up to its whole amount, to the centavo.
bool phicSharesMayBeSaved(const QString& chosenCategory, bool shareEntered,
                          const std::vector<PhicItem>& items, const PhicAmounts& totals);
// The text a share is saved as: its leading number in its shortest form.
double phicSavedShare(const QString& text);

// The two layouts of the distribution window: the one the computation windows open, and the
// older one reached by its name only.
enum class PhicLayout { Newer, Older };

// The report kind that prints Parts 3 and 4 from the distribution: kind 2 unless the hospital
// distributes the slashed amounts; then the newborn package gives the new-born kind 2 and any
// other kind 61 where Parts 3 and 4 follow the newborn package and the distribution; in the
// newer layout kind 2 where the distribution prints the plain layout; else kind 61 once
// distributed.
ReportChoice phicPart34Report(PhicLayout layout, bool allowDistributeSlashing,
                              const state::SiteProfile& site, int packageId, bool distributed);

// Why a share may not be stored on its line, in the clerk's words ("" when it may): a share
// above the line's amount. `row`: the line's row in the grid.
QString phicShareRefusal(int row, const QString& amountText, const QString& shareText);

// What the distribution tells the clerk of the bill lines billing changed since the claim was
// computed (billChangesMessage's words): at the opening, that the window lists only the lines the
// bill holds, at their amounts now; after a save (`saved`), that the lines the bill no longer
// holds took no share. "" when billing changed nothing.
QString phicBillChangesMessage(const BillReading& reading, bool saved);

// A share to save: the line's number (its bill line, Davre_Compensable.LineNo) and its share.
struct PhicShare {
    int lineNo = 0;
    double share = 0.0;
};

// The versions a distribution window read when it opened the claim: the computation's (the
// amounts it distributes) and the distribution's own (the lines' shares, versioned together).
struct PhicOpened {
    qint64 computation = 0;
    qint64 distribution = 0;
    // The claim's bill as the window showed it: a save refuses when billing changed it since.
    BillSeen bill;
};

// The distribution of a claim on the server.
class PhicDistributionWork {
  public:
    // `statement`: the settings the claim's statement of account follows (ClaimStatement.h).
    PhicDistributionWork(data::Db& db, QString idNum, StatementSettings statement = {})
        : db_(db), idNum_(std::move(idNum)), statement_(std::move(statement)) {}

    // The claim read against its bill as it stands now (readClaimAgainstBill): nothing written.
    BillReading billReading() const;
    // The claimed lines of a category ("" with mode "1": every one) the bill holds, as `reading`
    // gives them: a line the bill no longer holds or holds at no amount left out, a line billing
    // changed at its item, quantity and claimed amount now, its share at most that amount.
    data::RecordSet items(const QString& category, const QString& mode,
                          const BillReading& reading) const;
    // The same, the claim read against its bill now.
    data::RecordSet items(const QString& category, const QString& mode) const;
    // The insurer amounts of the computed claim, nothing when it is not computed.
    std::optional<PhicAmounts> amounts() const;
    // The versions as the window opens the claim.
    PhicOpened opened() const;
    // The shares of the claimed lines, each on its own line, then the insurer statement of
    // account again by its one rule (writeStatement), in one transaction. Before any share is
    // stored the claim's lines are brought to the bill as it stands now (applyBillReading): a
    // line the bill no longer holds or holds at no amount takes no share and no statement line.
    // Refused with nothing written (data::RowChanged) when the computation or the distribution
    // was saved since `opened`, and (data::ValueRefused, phicShareRefusal's words, the row
    // counted in `shares`' order) when a share is above its line's amount now; the
    // distribution's version moves on (`opened` follows it). Answers what was applied.
    BillReading save(const std::vector<PhicShare>& shares, const QString& user, PhicOpened& opened);
    // The claim's deduction and professional fees as the claim-form printing reads them.
    data::RecordSet insurerTotals() const;

  private:
    data::Db& db_;
    QString idNum_;
    StatementSettings statement_;
};

}  // namespace computation
