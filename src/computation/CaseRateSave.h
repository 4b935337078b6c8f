#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "computation/BillReading.h"
#include "computation/BillSeen.h"
#include "computation/ComputationSave.h"
#include "state/SiteProfile.h"

namespace data {
class Db;
}

namespace computation {

class SlashingWorkBefore;

// Where a case-rate computation is saved from, and the hospital's settings the save follows.
// The in-patient window saves four categories (room and board first); the out-patient window
// passes its three with a room-and-board of 0.
struct CaseRateSavePolicy {
    state::SiteProfile site;
    bool allowSplitCaseRate = false;
    bool allowMaximize = false;
    bool allowSlashing = false;
    // The hospital's setting that distributes the whole case rate, above the charges too: the
    // save stores the case rate's shares as spread.
    bool distributeWholeCaseRate = false;
    QString slashingForm;
    // The out-patient window's save: its computation row is written as the claim record's
    // out-patient save writes it (no room and board, patient kind 2), the package copy also
    // keeps the case rates, no operation type is written, the statement of account follows
    // the slashing setting alone and no unpaid bill is asked about.
    bool outPatient = false;
    // The era of the claim. Before case rates the claim has one package: the flags write its
    // package ID alone; no case-rate amounts are written, nor the package copies of the
    // computation, of the statement of account or of the doctors' fees (whatever
    // allowSplitCaseRate says). The oldest rules (admissions before the benefit schedule of
    // 5 April 2009): the computation row carries four zero refunds (23 or 21 values
    // in-patient), the row's flags are Hosp Claim, Maximize and (out-patient) cataract alone; no
    // package copies, case-rate amounts, credit memo, operation type or clearing of the doctors;
    // the out-patient quality objective comes after the member type; the doctors' bill lines
    // removed are the 'MF' ones; the unpaid-bill check looks up the account number among the
    // company accounts.
    enum class Era { CaseRate, BeforeCaseRates, Oldest };
    Era era = Era::CaseRate;
};

// One doctor row of the doctors' grid as the save sends it (cell texts as shown).
struct DoctorFeeRow {
    QString code;
    QString actual;
    QString philHealth;
    QString firstCase;
    QString secondCase;
    QString role;  // the doctor type of the grid's role column
    // The doctor's name as the grid shows it, for the refusals that name him ("": his code).
    QString name = {};
};

// Everything the window shows that its save writes.
struct CaseRateSaveInput {
    QString idNum;           // the admission number, trimmed
    QString recordIdNumber;  // the patient record's numbers (the out-patient record's for an
    QString recordHospNum;   // emergency-room case)
    bool emergencyRoomCase = false;
    QString employeeCode;

    // The charges grid's category rows (room and board, drugs, others, O.R.): cell texts.
    std::array<QString, 4> actual, insurer, patient;
    QString insurerTotal;  // the TOTAL row's insurer cell
    // The package grid's rows.
    std::array<QString, 4> packageActual, packageFirst, packageSecond, packagePatient;

    bool hospitalClaims = true;  // "Hosp Claim": Yes
    int submissionCode = 1;      // 2 late
    double ruvPoints = 0.0;
    QString rvsCaption;  // as shown (the "No" path sends it untrimmed)
    bool maximize = false;
    bool cataract = false;
    QString packageId1 = QStringLiteral("1");
    QString packageId2 = QStringLiteral("1");
    int firstMultiplier = 1;
    int secondMultiplier = 1;
    QString firstICDRVS, secondICDRVS;
    QString firstCaseAmount, secondCaseAmount;
    bool packageTicked = false;
    bool refreshTicked = false;

    QString caseType;  // O, I, C, D
    bool creditMemo = false;
    // The credit memo was ticked by the opening from the stored one and not touched since: the
    // save keeps the stored memo as it is (neither rewritten nor deleted).
    bool creditMemoKept = false;
    QString creditMemoNumber;
    std::array<double, 4> creditMemoAmounts{};
    QString operationType;  // "1", "2", "3" or ""
    int memberType = 0;     // list position + 1, 0 for none
    bool late = false;
    std::vector<DoctorFeeRow> doctors;
    QString totalActualPF, firstPF, secondPF;
    // The claim's slashing work as it stood before the window's slashing since it opened or last
    // stored the computation (none without one): a slashing that changed nothing keeps the
    // distribution of the insurer's amounts (SlashingWorkBefore::keepDistribution).
    const SlashingWorkBefore* slashingBefore = nullptr;
    // Where given, what the save tells the clerk once stored: each distributed category whose
    // lines' shares were spread again, with its insurer amount before and now
    // (spreadCategoriesAgain).
    QString* distributionNotice = nullptr;
    // Where given, what the save applied of billing's changes to the claim's lines since it was
    // computed (applyBillReading): the lines dropped, changed or added.
    BillReading* billChanges = nullptr;
    // Where given, what the save tells the clerk once stored: each category whose insurer amount
    // was above what is left claimed of its charges, and what it stored instead.
    QString* insurerNotice = nullptr;
    // The claim's bill as the window read it when it opened the claim: the save stores nothing
    // when billing changed it since, or the claim was purged (refuseChangedBill). None: not
    // checked.
    const BillSeen* billSeen = nullptr;
};

// The log text of a save: "Computed!" for a first computation; a recomputation by the same
// employee says whether the slashed items were refreshed; another employee's names the encoder
// ("Recompute from the last computation of <name>!").
QString computedLogText(bool computedBefore, bool sameEncoder, bool refreshTicked,
                        const QString& encoderName);

// A cell's amount as the server receives it: plain decimal text without grouping or trailing
// zeros ("1,250.50" -> "1250.5", "0.00" -> "0"). A text that is no number throws.
QString amountArg(const QString& cellText);
// The same for a box or grid cell the clerk may see empty: an empty text is 0. A grid
// category with no limit (an O.R. limit no band holds, a member type without rates) shows an
// empty insurer's cell, and the save stores it as no share.
QString amountOrZero(const QString& cellText);

// Is the admission's account endorsed by billing (an invoice number and no adjustment
// permission); no registration row counts as not endorsed.
bool isEndorsed(data::Db& db, const QString& idNum);

// Has the insurer's amount been distributed over the claim's compensable lines (the first of its
// claimed lines of drugs, others or O.R. is marked so).
bool isDistributed(data::Db& db, const QString& idNum);

// The first value of the computation that no save keeps, as the clerk's message naming the
// field ("" when every value can be kept): a grid amount that is no amount, has more than two
// decimals or is negative where a negative means nothing (the patient's share may be), a case
// rate's amount or fee that is no amount or negative, a code or credit memo number with a
// control character or longer than its box, a role on two doctors' rows (the role menu gives a
// role to one row).
QString computationValueRefusal(const CaseRateSaveInput& in);

// The guards of a save, asked before anyone is asked to approve it: a value no save keeps
// (computationValueRefusal) or doctor rows the doctors' fee rule refuses (doctorRowsRefusal: a
// role's insurer share above its Actual fee, a doctor's roles above his bill line, the case-rate
// era's doctors above its case rates' professional fee), or a grid that leaves a paid role of the
// claim form without its doctor (computationPaidRoleRefusal) thrown as data::ValueRefused; Endorsed
// for an account billing has endorsed, UnpaidBill when the hospital does not claim and the bill is
// open (the in-patient save only), Saved when the save may go on. Writes nothing; an amount cell
// the save would write that is no number throws as the save would.
SaveOutcome caseRateSaveRefusal(data::Db& db, const CaseRateSavePolicy& policy,
                                const CaseRateSaveInput& in);

// The case-rate era's save as a policy of saveComputation (it refers to both values, which
// outlive it).
ComputationSavePolicy caseRateSavePolicy(const CaseRateSavePolicy& policy,
                                         const CaseRateSaveInput& in);

// Saves the computation of one claim: the guards (endorsed account, and with the hospital not
// claiming an unpaid bill) first, a refusal writing nothing; then in one transaction
// the log row, the computation row (and its package copy), its flags, packages and case-rate
// amounts, the case type, credit memo, operation and member types, the late-submission mark,
// the statement of account and compensable items, the account's adjustment flag and the
// doctors' fees (each claim-form row's patient share kept whole, the doctors' order
// kept, a fee the first case's part while the claim has one case rate). Any failure rolls
// everything back and passes on.
SaveOutcome saveCaseRateComputation(data::Db& db, const CaseRateSavePolicy& policy,
                                    const CaseRateSaveInput& in);

// Writes the program's version into the saved computation ("major.minor.revision").
void stampAppVersion(data::Db& db, const QString& idNum, const QString& version);

}  // namespace computation
