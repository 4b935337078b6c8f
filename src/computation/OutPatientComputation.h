#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "computation/CasePackageList.h"
#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationStore.h"
#include "computation/DoctorFeeGrid.h"
#include "state/SiteProfile.h"

namespace data {
class Db;
}

// The out-patient halves of the case-rate computation: the visit's yearly benefit days, its
// billing-date check, the notice bands of the window, the package choice's helpers, the credit
// memo and the split of the insurer's share between two case rates. The in-patient rules they
// share live beside them (CaseRateSpread.h).
namespace computation {

// ---- Yearly benefit days

// The days a visit may claim in a year: 90 for a hemodialysis visit, 45 for any other.
int annualDaysLimit(bool hemodialysis);

// The days left, shown beside the days consumed: the limit less the days consumed when that is
// 0 or more, else 0.
int availableDays(double consumed, bool hemodialysis);

// The warning each activation gives when the days consumed are above the limit (at the limit
// none): "Warning:Patient already consumed the maximum of <L> days in a year for PhilHealth."
// and, on a new line, "Do you wish to continue?".
std::optional<QString> annualDaysWarning(double consumed, bool hemodialysis);

// The question before the case-rate picker opens, from the limit on: "Patient has already
// consumed <L> days allowable for PhilHealth Claims, Do you want to proceed?".
std::optional<QString> pickerDaysQuestion(double consumed, bool hemodialysis);

// ---- Billing date

// Whether the visit's bill was closed in time, from the row of the billing-date look-up:
// no row is late without a message; an empty billing date is on time; a server date later than
// the billing date is late with "Patient's bill was closed last <date>. Please make sure that
// LATE SUBMISSION option is checked."; otherwise on time.
struct BillingDateCheck {
    bool onTime = false;
    QString message;  // empty: no message
};
BillingDateCheck checkBillingDate(bool rowFound, const QVariant& billingDate,
                                  const QVariant& serverDate);

// ---- Save

// The filing mode the visit's computation is saved with: 2 for a late submission the hospital
// allows, else 1 when the hospital claims and 2 when it does not.
int outPatientFilingMode(bool allowLateSubmission, bool late, bool hospitalClaims);

// ---- Notice bands

// Which notice bands the window shows and how tall it becomes: "other hospital" 9820, "both"
// 10360, "90 days" 9840; none keeps the designed height. `loadBenefits`: the benefits list is
// loaded with it.
enum class NoticeLayout { None, OtherHospital, Both, Within90Days };
struct NoticeBands {
    NoticeLayout layout = NoticeLayout::None;
    bool loadBenefits = false;
    int windowHeight = 0;  // twips; 0 for the designed height
};
NoticeBands noticeBands(bool otherHospital, bool otherVisit, int daysSinceOtherVisit,
                        bool within90Days);

// ---- Package choice

// The package ID the picker's answer stands for: the picker passes the package ID less 1, the
// window keeps its leading number plus 1 as plain text ("34" -> "35").
QString packageIdOfPicker(const QString& packageIdLessOne);

// What taking a case rate from the picker does to the window: the insurer's share spread or
// cleared, the case-type options locked while a package is chosen (visits after the benefits
// date only), and the buttons by site (nothing: the button keeps its state).
enum class InsurerStep { None, Spread, Clear };
struct PickedCaseRateEffects {
    InsurerStep insurer = InsurerStep::None;
    std::optional<bool> caseTypeEnabled;
    std::optional<bool> slashing, manualAllocation, save, print34;
};
PickedCaseRateEffects pickedCaseRateEffects(const state::SiteProfile& site, bool afterBenefitsDate,
                                            const QString& packageId, bool distributeWhole,
                                            double cfAmount);

// The list position of the cataract package among the first case rates.
inline constexpr int CataractPackagePosition = 6;

// ---- Credit memo

// One row of the out-patient charges grid (cell texts): Actual HB, the insurer's share,
// the patient's share and the claimable amount.
struct ChargeRowCells {
    QString actualHB, insurer, patient, actual;
};
// The three category rows and the total row.
using OutPatientCharges = std::array<ChargeRowCells, 4>;

// Brings the charges grid back into balance after a change: with a case rate chosen the
// insurer text of the current row (0-based, the total row included) is first copied into its
// Actual cell; the total row holds the sums of the insurer, Patient and Actual cells (cell
// values, "######0.00"), formed before the Patient cells; with automatic Patient computation
// each category's Patient cell is Actual HB less the insurer's share.
void recomputeOutPatientCharges(OutPatientCharges& rows, int currentRow, bool caseRateChosen,
                                bool patientAutomatic);

// One row of the out-patient package grid (cell texts), the three categories then the total.
struct PackageRowCells {
    QString actualHB, first, second, patient;
};
using OutPatientPackageRows = std::array<PackageRowCells, 4>;

// The package grid's recomputation: the total row holds the sums of both case columns; with
// automatic Patient computation every row's Patient cell, the total row's too, is Actual HB less
// both case columns.
void recomputeOutPatientPackage(OutPatientPackageRows& rows, bool patientAutomatic);

// Issues a credit memo on the grid: the insurer's shares of the categories (their leading
// numbers) are kept and written into their Actual cells as plain numbers; every insurer cell
// becomes "0.00", every Patient cell the Actual HB text, and the total row holds the totals of
// Actual HB, insurer and Patient. Returns the kept drugs, others and O.R. amounts.
std::array<double, 3> issueCreditMemo(OutPatientCharges& rows);

// Clears the insurer's share for an allocation by hand: the insurer and Actual cells of the
// three categories "0.00", every Patient cell (the total row's too) its Actual HB text.
void clearOutPatientInsurerShare(OutPatientCharges& rows);

// ---- Benefit schedule

// The schedule's amounts for the visit: the drugs and others ceilings and the O.R. cell text
// (the case type's O.R. rate, or the rate of the RUV's band; "" when no band holds it).
struct OutPatientSchedule {
    double drugs = 0;
    double others = 0;
    QString operatingRoom;
};

// The position of a case type's O.R. rate among the schedule's four (O 1, I 2, C 3, D 4).
int operatingRoomRateIndex(const QString& caseType);

// One category row of the schedule: its insurer cell `limit` where there is one, lowered to its
// Actual amount when that is smaller (both read with thousands separators, empty as 0; an empty
// Actual leaves the insurer cell empty), then its Patient cell as Actual HB less the insurer's
// share (leading numbers).
void applyOutPatientScheduleRow(ChargeRowCells& row, const std::optional<QString>& limit);

// Each of the three category rows by applyOutPatientScheduleRow, with the schedule's amount as
// its limit when a case type is chosen (`schedule` set), else none.
void applyOutPatientSchedule(OutPatientCharges& rows,
                             const std::optional<OutPatientSchedule>& schedule);

// After slashing: the drugs or others insurer cell from its ceiling and the lowered Actual
// amount: the Actual amount when the ceiling reaches it, else the ceiling ("#########0.00").
QString slashedInsurerAmount(const QString& actual, double ceiling);

// ---- Split between two case rates

// The out-patient split of the insurer's share of each category between the first and second
// case rate (A the case-rate amount, F and S its parts, I a row's insurer share read as a cell
// value, grouped text included), first rule that applies:
// 1. A not above 0: "0.00" both;
// 2. whole distribution with a second case rate: the shares in the proportion F : S of A;
// 3. whole distribution, no second case rate: I, and "0";
// 4. otherwise, an actual total below A: the shares in the proportion F : S of A;
// 5. otherwise: the shares in the proportion F : S of the insurer total, so that each case
//    rate's column is its whole part as far as the shares reach ("0.00" both when the insurer
//    total is 0).
// The proportions place the cents per case rate, as the in-patient split does
// (splitColumnsBetweenCaseRates): each case rate's column is its part of the shares (exactly its
// case rate where the shares are the case rates, never above it while they are within them) and
// each category's two parts add up to its share; shares with a credit among them are split
// category by category (I / A x F, or I / insurer total x F, and the same with S).
// Amounts as "########0.00". Where the package grid takes the server's
// amounts (packageGridTakesServerAmounts) the first column then takes the drugs, others and O.R.
// amounts of the case rates as plain numbers. `patient` is each row's Actual HB less both.
struct OutPatientSplit {
    QStringList first, second, patient;
};
OutPatientSplit SplitOutPatientCaseRate(const QStringList& actual, const QStringList& insurer,
                                        const CaseRateAmounts& amounts, bool hasSecond,
                                        bool distributeWhole, const state::SiteProfile& site);

// ---- Doctors' fees

// The insurer's fees of the surgeon ("S") and anesthesiologist ("A") rows that name a doctor,
// from the relative value amount F = RUV points x the hospital's PCF (FA = 0.3 F for the
// anesthesiologist): a row with an actual fee whose insurer's fee is within the surgeons' pool
// of 16,000 (the anesthesiologist's limit of 5,000) gets its actual fee when below F (the pool
// falling by it), else F (a hospital ruling fees by days keeps its fee; the pool falls by F);
// where typed fees are kept such a row is left alone. A row without an actual fee gets the smaller
// of F and the pool (FA and the limit). Second doctors and other roles are never changed.
void ComputeOutPatientDoctorPFByRVU(std::vector<DoctorFeeCells>& rows, double ruvPoints, double pcf,
                                    const state::SiteProfile& site);

// The fixed fee a hospital ruling fees by days (doctorFeesRuledByDays) writes when a role is
// chosen ("0.00" format): physician 250,
// surgeon the RUV points rounded to a whole number (halves to even) x 40, anesthesiologist
// that x 40 x 0.3; nothing for other roles or sites.
std::optional<QString> fixedRoleFee(const QString& role, const state::SiteProfile& site,
                                    const QString& ruvLabel);

// Why the role menu refuses a role on `row` (1-based; `roles` the Spec column of the data
// rows): a first role another row holds, "This item is already tag!"; a second role on the
// first role's own row, without the first role on another row or already on another row,
// "<Role> is still available!". Nothing when the role may be set ("" always may).
std::optional<QString> roleRefusal(const QStringList& roles, int row, const QString& role);

// The relative value amount shown beside the RUV points: "" for 0 or blank, else the points x
// the hospital's PCF as "#,###,###,##0.00".
QString ruvAmountCaption(const QString& ruvLabel, double pcf);

// ---- Packages of the visit

// The repetition multiplier saved with the visit's computation for case rate `index` (0 the
// first, 1 the second): null and 0 read as 1; nothing when the visit has no computation row.
std::optional<int> savedMultiplier(data::Db& db, const QString& idNum, int index);

// A chosen package's amounts for the visit: the first case rate's hospital amount (Amount less
// PF) and fee, each times the multiplier; the second case rate's shares at the package's
// percentages (of the room-and-board amount or of the fee when 100, else of the amount) times
// its multiplier. Nothing for a package that is not a case rate.
struct PackageAmounts {
    QString packageId;
    QString name;
    QString allowSlashing;
    double hospital = 0;
    double pf = 0;
};
std::optional<PackageAmounts> casePackageAmounts(data::Db& db, const QString& packageId,
                                                 bool second, int multiplier);

// ---- Slashing and printing

// The slashing window the hospital's setting opens and what goes before it: form "2" the new
// window (work rows other than the pharmacy's deleted when Recompute is ticked; no member type
// sent as "-1"); form "3" the newest (nothing deleted); any other form the first window (every
// work row of the visit deleted for a first computation or with Recompute ticked). Forms other
// than "2" select the first member type when none is chosen (sent as "0").
struct OutPatientSlashingPlan {
    QString window;
    WorkRowDeletion deletion = WorkRowDeletion::None;
    QString medType;  // the 0-based member-type position as text
    bool selectFirstMemberType = false;
};
OutPatientSlashingPlan planSlashing(const QString& slashingForm, bool recomputeTicked,
                                    bool computedBefore, int memberTypeIndex);

// Has the clerk slashing work rows for the visit.
bool hasPendingSlashing(data::Db& db, const QString& idNum, const QString& employeeCode);

// The report of Parts 2 and 3 of a computed visit: kind 2, except where Parts 3 and 4 follow the
// distribution, with the distribution of slashed items on and the visit distributed: kind 61, or
// kind 2 sub-kind 1 for package "4".
ReportChoice outPatientPart34Report(bool allowDistributeSlashing, bool distributed,
                                    const state::SiteProfile& site, const QString& firstPackageId);

// A total the viewer prints: "###,###,##0.00", "" for 0.
QString viewerTotal(double total);

// ---- Other visits

// Has the patient a discharged out-patient visit with saved insurer amounts (drugs, others and
// O.R. above 0) registered in the year of `registered` or on or after the day 90 days before
// this visit's registration (this visit counts too).
bool hasOtherComputedVisit(data::Db& db, const QString& hospNum, const QString& idNum,
                           const QDate& registered);

}  // namespace computation
