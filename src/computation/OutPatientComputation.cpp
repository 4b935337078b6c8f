/*
 * Carries the rules of the out-patient computation: the yearly day limits, the grids of charges
 * and packages, the split between two case rates, the doctors' fees and the choice of packages,
 * slashing window and report. The grid functions change the caller's rows in place and treat the
 * last row as the total of those above it. Amounts travel as cell texts, so they are read, worked
 * out and formatted again at each step. Functions given a database only read from it; saving and
 * showing are left to the caller, who gets plans, optional messages and step values back.
 */
#include "computation/OutPatientComputation.h"

#include <algorithm>

#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSave.h"
#include "data/CaseRatePackages.h"
#include "data/Db.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {
constexpr int DialysisDaysLimit = 90;
constexpr int VisitDaysLimit = 45;
constexpr int NearVisitDays = 90;

QString outPatientTwoDecimals(double value) {
    return ui::Format(value, QStringLiteral("########0.00"));
}
}  // namespace

int annualDaysLimit(bool hemodialysis) {
    return hemodialysis ? DialysisDaysLimit : VisitDaysLimit;
}

int availableDays(double consumed, bool hemodialysis) {
    // A part of a day is dropped and an overdrawn year gives 0: with a limit of 45, 40.5 days
    // consumed leave 4, and 50 leave 0.
    const double left = annualDaysLimit(hemodialysis) - consumed;
    return left >= 0 ? static_cast<int>(left) : 0;
}

std::optional<QString> annualDaysWarning(double consumed, bool hemodialysis) {
    const int limit = annualDaysLimit(hemodialysis);
    // The limit itself does not warn: 45 days of 45 pass, 46 warn. pickerDaysQuestion differs on
    // purpose of its test, asking from exactly 45 on.
    if (consumed <= limit) {
        return std::nullopt;
    }
    return QStringLiteral(
               "Warning:Patient already consumed the maximum of %1 days in a year for "
               "PhilHealth.\nDo you wish to continue?")
        .arg(limit);
}

std::optional<QString> pickerDaysQuestion(double consumed, bool hemodialysis) {
    const int limit = annualDaysLimit(hemodialysis);
    if (consumed < limit) {
        return std::nullopt;
    }
    return QStringLiteral(
               "Patient has already consumed %1 days allowable for PhilHealth Claims, "
               "Do you want to proceed?")
        .arg(limit);
}

BillingDateCheck checkBillingDate(bool rowFound, const QVariant& billingDate,
                                  const QVariant& serverDate) {
    // Without a billing row the check fails with no message, so a caller has to look at the flag
    // and not just at the text.
    if (!rowFound) {
        return {false, {}};
    }
    const QString late = lateBillMessage(billingDate, ui::CDate(serverDate));
    return {late.isEmpty(), late};
}

int outPatientFilingMode(bool allowLateSubmission, bool late, bool hospitalClaims) {
    // Lateness is tested first: a late bill at a hospital allowing late submission gets mode 2
    // even when hospitalClaims would give 1.
    if (allowLateSubmission && late) {
        return 2;
    }
    return hospitalClaims ? 1 : 2;
}

NoticeBands noticeBands(bool otherHospital, bool otherVisit, int daysSinceOtherVisit,
                        bool within90Days) {
    const NoticeBands otherHospitalOnly{NoticeLayout::OtherHospital, false, 9820};
    const NoticeBands nearVisit{NoticeLayout::Within90Days, true, 9840};
    // The case with both facts comes first because the two tests below each look at one alone. An
    // other visit 91 days away counts as not near, which leaves the other hospital's notice by
    // itself; at 90 days both show.
    if (otherHospital && otherVisit) {
        return daysSinceOtherVisit > NearVisitDays ? otherHospitalOnly
                                                   : NoticeBands{NoticeLayout::Both, true, 10360};
    }
    if (otherVisit) {
        return daysSinceOtherVisit <= NearVisitDays ? nearVisit : NoticeBands{};
    }
    if (otherHospital) {
        return otherHospitalOnly;
    }
    // within90Days is consulted last, when there is neither another hospital nor another visit; a
    // far visit therefore shows no near notice even if this flag is set.
    return within90Days ? nearVisit : NoticeBands{};
}

QString packageIdOfPicker(const QString& packageIdLessOne) {
    // The picker's number is one below the package number: "4" gives "5", and an empty text reads
    // as 0 and gives "1". Str puts a blank before a number that is not negative, hence the trim.
    return ui::Str(ui::Val(packageIdLessOne) + 1).trimmed();
}

namespace {
QString gridAmount(double value) {
    return ui::Format(value, QStringLiteral("######0.00"));
}
}  // namespace

void recomputeOutPatientCharges(OutPatientCharges& rows, int currentRow, bool caseRateChosen,
                                bool patientAutomatic) {
    // This copy has to precede the sums, so that the total of the actual column includes the new
    // value. A current row outside the grid, such as -1, is passed over.
    if (caseRateChosen && currentRow >= 0 && currentRow < static_cast<int>(rows.size())) {
        ChargeRowCells& current = rows[static_cast<std::size_t>(currentRow)];
        current.actual = current.insurer;
    }
    ChargeRowCells& total = rows.back();
    for (QString ChargeRowCells::*column :
         {&ChargeRowCells::insurer, &ChargeRowCells::patient, &ChargeRowCells::actual}) {
        double sum = 0;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            // The running sum goes through its two-decimal text at each addition, so fractions
            // below a cent never build up: three cells of 0.004 total 0.00, where a plain sum
            // would show 0.01.
            sum = cellValue(gridAmount(sum + cellValue(rows[i].*column)));
        }
        total.*column = gridAmount(sum);
    }
    if (patientAutomatic) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            // The result is not held at zero: actualHB 500.00 with an insurer's share of 600.00
            // gives the patient -100.00.
            rows[i].patient = gridAmount(cellValue(rows[i].actualHB) - cellValue(rows[i].insurer));
        }
    }
}

void recomputeOutPatientPackage(OutPatientPackageRows& rows, bool patientAutomatic) {
    PackageRowCells& total = rows.back();
    for (QString PackageRowCells::*column : {&PackageRowCells::first, &PackageRowCells::second}) {
        double sum = 0;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            sum = cellValue(gridAmount(sum + cellValue(rows[i].*column)));
        }
        total.*column = gridAmount(sum);
    }
    if (patientAutomatic) {
        // Unlike the charges grid, this loop takes in the total row, whose patient cell comes from
        // the totals just written; it has to stay after the sums.
        for (PackageRowCells& row : rows) {
            row.patient =
                gridAmount(cellValue(row.actualHB) - cellValue(row.first) - cellValue(row.second));
        }
    }
}

void clearOutPatientInsurerShare(OutPatientCharges& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The total row keeps its insurer and actual texts here; recomputeOutPatientCharges is
        // what sums those columns again. The patient cell, in contrast, takes over actualHB in the
        // total row too.
        if (i + 1 < rows.size()) {
            rows[i].insurer = QStringLiteral("0.00");
            rows[i].actual = QStringLiteral("0.00");
        }
        rows[i].patient = rows[i].actualHB;
    }
}

PickedCaseRateEffects pickedCaseRateEffects(const state::SiteProfile& site, bool afterBenefitsDate,
                                            const QString& packageId, bool distributeWhole,
                                            double cfAmount) {
    const bool allocatingSite = site.caseRatesAllocatedByHand;
    PickedCaseRateEffects out;
    if (afterBenefitsDate) {
        // Number 1 is the entry for no package. Any other number locks the case type, since the
        // case rate then decides the amounts.
        if (packageId.trimmed() != QLatin1String("1")) {
            out.caseTypeEnabled = false;
            out.insurer =
                allocatingSite && !distributeWhole ? InsurerStep::Clear : InsurerStep::Spread;
        } else {
            // Without a package the insurer step stays at its default unless there is a CF amount
            // to allocate by hand; distributing the whole amount also prevents the clearing.
            if (allocatingSite && cfAmount > 0 && !distributeWhole) {
                out.insurer = InsurerStep::Clear;
            }
            out.caseTypeEnabled = true;
        }
    }
    // These switches apply whatever the benefits date. Where amounts are allocated by hand, saving
    // is open at once only if the whole amount is distributed; in the other case the manual
    // allocation is offered with saving off.
    if (allocatingSite) {
        out.slashing = false;
        out.manualAllocation = true;
        out.save = distributeWhole;
        out.print34 = false;
    } else if (!site.caseRatePickLeavesCommands) {
        // With caseRatePickLeavesCommands set, the optionals stay empty and the caller has no
        // button to change.
        out.slashing = false;
        out.print34 = true;
        out.save = true;
    }
    return out;
}

std::array<double, 3> issueCreditMemo(OutPatientCharges& rows) {
    std::array<double, 3> kept{};
    // The insurer's first three amounts are kept and moved to the actual column before the next
    // loop sets the insurer column to zero; the other way round they would be lost. The grid needs
    // at least three rows.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i] = ui::Val(rows[i].insurer);
        rows[i].actual = ui::Str(kept[i]).trimmed();
    }
    double actualTotal = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].insurer = QStringLiteral("0.00");
        rows[i].patient = rows[i].actualHB;
        if (i + 1 < rows.size()) {
            actualTotal += cellValue(rows[i].actualHB);
        }
    }
    ChargeRowCells& total = rows.back();
    // The loop above gave the total row its former actualHB as the patient's amount, so the
    // patient cell is copied again once the new sum is in place.
    total.actualHB = outPatientTwoDecimals(actualTotal);
    total.patient = total.actualHB;
    return kept;
}

int operatingRoomRateIndex(const QString& caseType) {
    const qsizetype i = QStringLiteral("OICD").indexOf(caseType.trimmed());
    // The index is the letter's place in "OICD" plus one, so "C" gives 3. The size test is needed
    // because an empty text is found at place 0 and "IC" at place 1. Whatever is not one of the
    // four letters falls back to 1, where oldestCaseNumber gives 0.
    return caseType.trimmed().size() == 1 && i >= 0 ? static_cast<int>(i) + 1 : 1;
}

namespace {
// A cell read with thousands separators accepted, empty as 0.
double groupedValue(const QString& text) {
    return text.trimmed().isEmpty() ? 0.0 : cellValue(text);
}
QString amountText(double value) {
    return ui::Format(value, ui::AmountTextFormat);
}
}  // namespace

void applyOutPatientScheduleRow(ChargeRowCells& row, const std::optional<QString>& limit) {
    // Without a limit the insurer's present text stays and is still held to the actual amount
    // below.
    if (limit) {
        row.insurer = *limit;
    }
    // The share never exceeds the actual amount: a limit of 1500 against an actual of 1200 comes
    // down to 1200, while a limit of 1000 stays. An empty actual cell compares as 0 and empties a
    // positive share instead of writing a zero.
    if (groupedValue(row.actual) < groupedValue(row.insurer)) {
        row.insurer =
            row.actual.trimmed().isEmpty() ? QString() : amountText(groupedValue(row.actual));
    }
    row.patient = amountText(ui::Val(row.actualHB) - ui::Val(row.insurer));
}

void applyOutPatientSchedule(OutPatientCharges& rows,
                             const std::optional<OutPatientSchedule>& schedule) {
    // The first three rows are taken as drugs, others and operating room, in that order. Without a
    // schedule each one still passes through the row rule, so its share is capped and its patient
    // amount refreshed.
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<QString> limit;
        if (schedule) {
            limit = i == 0   ? amountText(schedule->drugs)
                    : i == 1 ? amountText(schedule->others)
                             : schedule->operatingRoom;
        }
        applyOutPatientScheduleRow(rows[i], limit);
    }
}

QString slashedInsurerAmount(const QString& actual, double ceiling) {
    const double claimable = groupedValue(actual);
    // The lesser of the two: "1,200.00" under a ceiling of 1000 gives 1000, under 1500 gives 1200.
    // Unlike the schedule row, an empty actual amount is formatted as 0.
    return amountText(ceiling >= claimable ? claimable : ceiling);
}

// Divides each category's insurer share between the first and the second case rate. The insurer
// list sets the number of categories; an actual amount missing from the other list reads as an
// empty cell.
OutPatientSplit SplitOutPatientCaseRate(const QStringList& actual, const QStringList& insurer,
                                        const CaseRateAmounts& amounts, bool hasSecond,
                                        bool distributeWhole, const state::SiteProfile& site) {
    double actualTotal = 0;
    std::vector<double> shares;
    ui::Money insurerTotal;
    for (qsizetype i = 0; i < insurer.size(); ++i) {
        actualTotal += cellValue(actual.value(i));
        shares.push_back(cellValue(insurer[i]));
        insurerTotal += ui::Money(shares.back());
    }
    OutPatientSplit out;
    // A bill equal to the case-rate amount is not below it.
    const bool billBelow = ui::Money(actualTotal) < amounts.roomBoard;
    // Besides having nothing to divide, this branch keeps the divisor further down from being
    // zero: past it, `whole` is either a positive case-rate amount or an insurer's total that is
    // not 0.
    if (amounts.roomBoard <= ui::Money() ||
        (!distributeWhole && !billBelow && insurerTotal == ui::Money())) {
        for (qsizetype i = 0; i < insurer.size(); ++i) {
            out.first << QStringLiteral("0.00");
            out.second << QStringLiteral("0.00");
        }
    } else if (distributeWhole && !hasSecond) {
        // With no second case rate there is no proportion to find, so each share goes whole to the
        // first column.
        for (const double share : shares) {
            out.first << outPatientTwoDecimals(share);
            out.second << QStringLiteral("0");
        }
    } else {
        // The shares in the proportion of the case rates' parts of the case-rate amount where it
        // is distributed whole or the bill is below it, else of the insurer's total (each case
        // rate its whole part as far as the shares reach).
        const ui::Money whole = distributeWhole || billBelow ? amounts.roomBoard : insurerTotal;
        if (std::optional<SplitColumns> columns = splitColumnsBetweenCaseRates(
                shares, amounts.firstRoomBoard, amounts.secondRoomBoard, whole)) {
            out.first = columns->first;
            out.second = columns->second;
        } else {
            // A credit among the shares: each category split on its own.
            const double w = whole.toDouble();
            for (const double share : shares) {
                // A share of 200 in a whole of 1000, with parts of 700 and 300, gives 140.00 and
                // 60.00; a credit of -200 gives -140.00 and -60.00. Each cell is rounded by
                // itself.
                out.first << outPatientTwoDecimals(share / w * amounts.firstRoomBoard.toDouble());
                out.second << outPatientTwoDecimals(share / w * amounts.secondRoomBoard.toDouble());
            }
        }
    }
    if (usesServerCategoryAmounts(site)) {
        const QStringList categories = ServerCategoryColumn(amounts, false);
        // Only the first column is replaced, and only as far as both lists reach; the second keeps
        // its computed part.
        for (qsizetype i = 0; i < out.first.size() && i < categories.size(); ++i) {
            out.first[i] = categories[i];
        }
    }
    // The patient's column comes last because it must rest on the final first column, after any
    // replacement by the server's amounts.
    for (qsizetype i = 0; i < out.first.size(); ++i) {
        out.patient << patientShare(actual.value(i), out.first[i], out.second[i]);
    }
    return out;
}

// Sets the insurer's fee of the surgeon and anesthesiologist rows from the relative units. With
// 100 points at 40 the surgeon's amount is 4000 and the anesthesiologist's 1200.
void ComputeOutPatientDoctorPFByRVU(std::vector<DoctorFeeCells>& rows, double ruvPoints, double pcf,
                                    const state::SiteProfile& site) {
    const double surgeonAmount = ruvPoints * pcf;
    const double anesthesiaAmount = surgeonAmount * 0.3;
    // Surgeon rows draw on the 16000 and anesthesiologist rows on the 5000. Both run down as the
    // loop goes, so the order of the rows decides who is served first.
    double pool = 16000;
    double limit = 5000;
    for (DoctorFeeCells& row : rows) {
        const bool surgeon = row.role == QLatin1String("S");
        // Only the exact roles "S" and "A" with a doctor's name take part; a role such as "S2"
        // keeps its fee cell.
        if ((!surgeon && row.role != QLatin1String("A")) || row.name.isEmpty()) {
            continue;
        }
        const double amount = surgeon ? surgeonAmount : anesthesiaAmount;
        double& left = surgeon ? pool : limit;
        const double actual = ui::Val(row.actual);
        if (actual <= 0) {
            // Without an actual fee the amount is capped at what is left: 20000 against an
            // untouched 16000 gives 16000.00.
            row.philHealth = outPatientTwoDecimals(std::min(amount, left));
            continue;
        }
        // A fee kept as typed, or one already above what is left, stays as it is and draws
        // nothing.
        if (site.doctorFeesKeptAsTyped || ui::Val(row.philHealth) > left) {
            continue;
        }
        // The insurer pays no more than the doctor charged: an actual fee of 3000 against an
        // amount of 4000 gives 3000 and leaves 13000 of the 16000 for later surgeon rows.
        if (actual < amount) {
            row.philHealth = row.actual;
            left -= actual;
            continue;
        }
        // Where the fees are ruled by days the cell keeps its fee, yet the computed amount is
        // still drawn from what is left.
        if (!site.doctorFeesRuledByDays) {
            row.philHealth = ui::Format(amount, QStringLiteral("##########0.00"));
        }
        left -= amount;
    }
}

std::optional<QString> fixedRoleFee(const QString& role, const state::SiteProfile& site,
                                    const QString& ruvLabel) {
    if (!site.doctorFeesRuledByDays) {
        return std::nullopt;
    }
    // One day: the physician's fixed fee is the day's 250.
    return ruleFeeOfRole(role, QStringLiteral("1"), ruvLabel.trimmed());
}

// Empty means the role may go on the row. An empty role passes at once, which also keeps the look
// at its first letter below from reading an empty text.
std::optional<QString> roleRefusal(const QStringList& roles, int row, const QString& role) {
    static const QString firstRoles = QStringLiteral("PSCA");
    static const QStringList names{QStringLiteral("Physician"), QStringLiteral("Surgeon"),
                                   QStringLiteral("Cardiologist"),
                                   QStringLiteral("Anesthesiologist")};
    if (role.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype which = firstRoles.indexOf(role.front());
    if (role.size() == 1) {
        // Every first role refuses a second row with the same words.
        return IsRoleTaken(roles, role, row) ? std::optional(QStringLiteral("This item is "
                                                                            "already tag!"))
                                             : std::nullopt;
    }
    // Rows count from 1, so this looks at the very row being changed: one that holds "S" cannot
    // turn into "S2", as that would free the surgeon's first slot. Other roles give -1 and go on
    // to chooseRole.
    if (which >= 0 && roles.value(row - 1) == role.left(1)) {
        return names[which] + QStringLiteral(" is still available!");
    }
    const RoleChoice choice = chooseRole(roles, row, role);
    return choice.assign ? std::nullopt : std::optional(choice.message);
}

QString ruvAmountCaption(const QString& ruvLabel, double pcf) {
    const double points = ui::Val(ruvLabel.trimmed());
    // A label that does not begin with a number reads as 0 and leaves the caption empty. 100
    // points at 40 show "4,000.00".
    if (points == 0) {
        return {};
    }
    return ui::Format(points * pcf, QStringLiteral("#,###,###,##0.00"));
}

std::optional<int> savedMultiplier(data::Db& db, const QString& idNum, int index) {
    const data::RecordSet rs =
        db.open(index == 0 ? QStringLiteral("SELECT COALESCE(FirstMultiplier, 1) AS M FROM "
                                            "Davrelon.tbMedActual WHERE IDNum = ?")
                           : QStringLiteral("SELECT COALESCE(SecondMultiplier, 1) AS M FROM "
                                            "Davrelon.tbMedActual WHERE IDNum = ?"),
                {idNum.trimmed()});
    // No saved row gives an empty result, so the caller can tell it from a saved multiplier of 1.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    const int value = ui::CInt(rs.value(QStringLiteral("M")));
    // A null already reads 1 in the query, and a stored 0 is raised to 1 here, since multiplying
    // by 0 would wipe out a package's amounts.
    return value == 0 ? 1 : value;
}

std::vector<PackageEntry> casePackageList(data::Db& db, bool second, bool beforeCaseRates) {
    // beforeCaseRates outranks `second`. In its query a null isACR has to read 0: compared
    // directly with 1 it would give null, and the package would drop out of the list.
    return packageEntries(db.open(
        beforeCaseRates
            ? QStringLiteral("SELECT PackageID, Package, COALESCE(Amount, 0) AS Amount, "
                             "COALESCE(PF, 0) AS PF, IsAllowSlashing, isZBenefit FROM "
                             "Davrelon.tbMedPackage WHERE (Status = 1 AND COALESCE(isACR, "
                             "0) <> 1) OR PackageID = 1 ORDER BY PackageID LIMIT 5000")
        : second ? QStringLiteral("SELECT PackageID, Package, Amount, PF, IsAllowSlashing, "
                                  "isZBenefit FROM Davrelon.tbMedPackage WHERE Status = 1 AND "
                                  "isACR = 1 AND isallowsecondcr = 1 ORDER BY PackageID LIMIT 5000")
                 : QStringLiteral("SELECT PackageID, Package, Amount, PF, IsAllowSlashing, "
                                  "isZBenefit FROM Davrelon.tbMedPackage WHERE Status = 1 AND "
                                  "isACR = 1 ORDER BY PackageID LIMIT 5000")));
}

bool allowsSlashing(const QString& flag) {
    const QString t = flag.trimmed();
    // The flag may arrive as a word or as a number: "True", "1" and "-1" allow slashing; "False",
    // "0" and an empty text do not.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           (!t.isEmpty() && ui::Val(t) != 0);
}

std::vector<PackageEntry> packageEntries(data::RecordSet rs) {
    std::vector<PackageEntry> out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString id = rs.text(QStringLiteral("PackageID"));
        // A missing number or a null name becomes "1", the no-package entry, while a name that is
        // merely empty stays empty. The last value is the amount without the doctors' part: 10000
        // with a PF of 3000 gives 7000.
        out.push_back(
            {id.isEmpty() ? QStringLiteral("1") : id,
             rs.value(QStringLiteral("Package")).isNull() ? QStringLiteral("1")
                                                          : rs.text(QStringLiteral("Package")),
             rs.text(QStringLiteral("IsAllowSlashing")), rs.text(QStringLiteral("isZBenefit")),
             rs.toDouble(QStringLiteral("Amount")) - rs.toDouble(QStringLiteral("PF"))});
    }
    return out;
}

std::optional<PackageAmounts> casePackageAmounts(data::Db& db, const QString& packageId,
                                                 bool second, int multiplier) {
    const QString id = packageId.trimmed();
    // An empty or non-numeric number ends here, before CLng has to convert it for the query.
    if (!ui::IsNumeric(QVariant(id))) {
        return std::nullopt;
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT PackageID, COALESCE(Package, '1') AS Package, COALESCE(Amount, 0) "
                       "AS Amount, COALESCE(PF, 0) AS PF, COALESCE(MedRoomBoard, 0) AS "
                       "MedRoomBoard, COALESCE(HCIPercentage, 0) AS HCIPercentage, "
                       "COALESCE(PFPercentage, 0) AS PFPercentage, IsAllowSlashing FROM "
                       "Davrelon.tbMedPackage WHERE PackageID = ? AND isACR = 1"),
        {ui::CLng(QVariant(id))});
    // The query asks for isACR = 1, so a package that exists but is no case rate also ends here
    // with no amounts.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    const double amount = rs.toDouble(QStringLiteral("Amount"));
    const double pf = rs.toDouble(QStringLiteral("PF"));
    double hospital = amount - pf;
    double fee = pf;
    // For a second case rate both parts are replaced together by shares drawn from the same row;
    // mixing them with the first case rate's parts would break the pair.
    if (second) {
        const data::packages::SecondCaseRateShares shares =
            data::packages::secondCaseRateShares(rs);
        hospital = shares.hospital;
        fee = shares.pf;
    }
    // The multiplier applies to both parts alike: 10000 with a PF of 3000, taken twice, gives
    // 14000 for the hospital and 6000 in fees.
    return PackageAmounts{rs.text(QStringLiteral("PackageID")), rs.text(QStringLiteral("Package")),
                          rs.text(QStringLiteral("IsAllowSlashing")), hospital * multiplier,
                          fee * multiplier};
}

OutPatientSlashingPlan planSlashing(const QString& slashingForm, bool recomputeTicked,
                                    bool computedBefore, int memberTypeIndex) {
    OutPatientSlashingPlan plan;
    // Form "2" returns early with rules of its own: it deletes only on a ticked recompute, spares
    // the pharmacy rows, and passes the member type index on unchanged, even a negative one.
    if (slashingForm == QLatin1String("2")) {
        plan.window = QStringLiteral("frmSlashingNew");
        plan.deletion = recomputeTicked ? WorkRowDeletion::ExceptPharmacy : WorkRowDeletion::None;
        plan.medType = QString::number(memberTypeIndex);
        return plan;
    }
    if (slashingForm == QLatin1String("3")) {
        plan.window = QStringLiteral("frmNewSlashing");
    } else {
        plan.window = QStringLiteral("frmSlashing");
        // A first computation or a ticked recompute starts from no work rows; opening a computed
        // visit again without the tick keeps them.
        if (!computedBefore || recomputeTicked) {
            plan.deletion = WorkRowDeletion::All;
        }
    }
    // A negative index means no member type is chosen: the plan asks for the first one to be
    // selected and passes "0", so that the two agree.
    plan.selectFirstMemberType = memberTypeIndex < 0;
    plan.medType = QString::number(std::max(memberTypeIndex, 0));
    return plan;
}

bool hasPendingSlashing(data::Db& db, const QString& idNum, const QString& employeeCode) {
    // Both the visit and the employee must match, so rows another employee left for the same visit
    // do not count. One row is enough for the answer.
    return db.open(QStringLiteral("SELECT IDNum FROM Davrelon.Davre_DumpCompensable WHERE IDNum "
                                  "= ? AND UserID = ? LIMIT 1"),
                   {idNum.trimmed(), employeeCode})
               .recordCount() > 0;
}

ReportChoice outPatientPart34Report(bool allowDistributeSlashing, bool distributed,
                                    const state::SiteProfile& site, const QString& firstPackageId) {
    // All three conditions must hold before the package has a say; failing any of them, the report
    // is the fixed one whatever the package.
    if (!allowDistributeSlashing || !distributed || !site.part34ByNewbornAndDistribution) {
        return {2, 0};
    }
    return choosePart34Report(true, true, site, false, firstPackageId);
}

QString viewerTotal(double total) {
    // A total of exactly 0 shows as an empty cell.
    return total == 0 ? QString() : ui::Format(total, ui::AmountDisplayFormat);
}

bool hasOtherComputedVisit(data::Db& db, const QString& hospNum, const QString& idNum,
                           const QDate& registered) {
    const data::RecordSet visit = db.open(
        QStringLiteral("SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {idNum});
    const QDateTime thisVisit =
        visit.recordCount() == 0 ? QDateTime() : visit.toDateTime(QStringLiteral("AdmDate"));
    // Without this visit's row only the year counts: a bound far in the future stands in.
    const QDateTime nearFrom = thisVisit.isValid()
                                   ? QDateTime(thisVisit.date().addDays(-NearVisitDays), QTime())
                                   : QDateTime(QDate(9999, 12, 31), QTime());
    // Without a registration date the year 9000 stands in, so the year range matches no real visit
    // and only the 90-day bound can.
    const QDate firstDay =
        registered.isValid() ? QDate(registered.year(), 1, 1) : QDate(9000, 1, 1);
    // The year range ends before the first day of the next year, so times late on 31 December
    // still count. Visits without a discharge date are left out, and so is a row with a null among
    // its three amounts, as the sum is then null and not above 0.
    const QVariant count = db.scalar(
        QStringLiteral("SELECT COUNT(A.HospNum) FROM Patient_Data.tbOutPatient A JOIN "
                       "Davrelon.tbMedActual C ON C.IDNum = A.IDNum WHERE C.MedDrug + C.MedOthers "
                       "+ C.MedOR > 0 AND A.HospNum = ? AND A.DcrDate IS NOT NULL AND "
                       "((A.AdmDate >= ? AND A.AdmDate < ?) OR A.AdmDate >= ?)"),
        {hospNum, QDateTime(firstDay, QTime()), QDateTime(firstDay.addYears(1), QTime()),
         nearFrom});
    return ui::CDbl(count) >= 1;
}

}  // namespace computation
