/*
 * Decides what the window for out-patient visits before case rates offers, enables, warns of and
 * places. Apart from the package query, each function works from its arguments alone and keeps
 * nothing between calls, so the order of calls is free. Choices come back as steps and switches
 * for the caller to carry out.
 */
#include "computation/OutPatientBeforeCaseRates.h"

#include "computation/CaseRateSpread.h"
#include "data/Db.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

std::vector<PackageEntry> outPatientPackageList(data::Db& db) {
    // packageEntries takes PF off Amount, so both read 0 when null and the subtraction always has
    // two numbers.
    return packageEntries(
        db.open(QStringLiteral("SELECT PackageID, Package, COALESCE(Amount, 0) AS Amount, "
                               "COALESCE(PF, 0) AS PF, IsAllowSlashing, isZBenefit FROM "
                               "Davrelon.tbMedPackage WHERE Status = 1 OR PackageID = 1 ORDER BY "
                               "PackageID LIMIT 5000")));
}

QStringList outPatientPackageColumn(const std::optional<PackageCategoryAmounts>& package) {
    const QString format = QStringLiteral("########0.00");
    if (!package) {
        return {ui::Format(0.0, format), ui::Format(0.0, format), ui::Format(0.0, format)};
    }
    // Three cells for five amounts: room and board 500, drugs 300 and doctors' part 200 come out
    // together as "1000.00" in the first.
    return {ui::Format(package->roomBoard + package->drugs + package->pf, format),
            ui::Format(package->others, format), ui::Format(package->operatingRoom, format)};
}

PackageChoiceEffects packageChoiceEffects(const state::SiteProfile& site, bool afterBenefitsDate,
                                          bool packageChosen, bool allowsSlashing,
                                          double cfAmount) {
    PackageChoiceEffects out;
    if (afterBenefitsDate) {
        out.caseTypeEnabled = !packageChosen;
        if (packageChosen) {
            out.grid =
                site.caseRatesAllocatedByHand ? PackageGridStep::Clear : PackageGridStep::Spread;
        } else {
            out.grid = site.caseRatesAllocatedByHand && cfAmount > 0
                           ? PackageGridStep::ClearThenSaved
                           : PackageGridStep::Saved;
        }
    }
    // The buttons are set whatever the benefits date; that date governs just the case type and the
    // grid.
    if (site.caseRatesAllocatedByHand) {
        out.slashing = allowsSlashing;
        out.manualAllocation = !allowsSlashing;
        out.save = false;
        out.print34 = false;
    } else if (!site.computationShowsCreditMemo) {
        out.slashing = allowsSlashing;
        out.print34 = !allowsSlashing;
        out.save = !allowsSlashing;
    }
    return out;
}

double outPatientAllocatable(const QString& billedTotal, const QString& packageAmount) {
    return allocatableAmount(AllocationPolicy{false}, packageAmount, QStringLiteral("0"),
                             billedTotal, QString());
}

namespace {

QString opDaysWarningText(int limit, const char* insurer) {
    return QStringLiteral(
               "Warning:Patient already consumed the maximum of %1 days in a year for "
               "%2.\nDo you wish to continue?")
        .arg(limit)
        .arg(QString::fromLatin1(insurer));
}

}  // namespace

std::optional<QString> owwaDaysWarning(int days) {
    if (days < 45) {
        return std::nullopt;
    }
    return opDaysWarningText(45, "OWWA");
}

std::optional<QString> hemodialysisDaysWarning(int days) {
    // The 90 test has to come first, as 95 days would also pass the 45 test: 95 gives the 90-day
    // text, 60 the 45-day text, 44 none.
    if (days >= 90) {
        return opDaysWarningText(90, "PhilHealth");
    }
    if (days >= 45) {
        return opDaysWarningText(45, "PhilHealth");
    }
    return std::nullopt;
}

OutPatientNoticeLayout outPatientNoticeLayout(bool otherVisit, int daysDiffer, bool otherHospital) {
    const bool near = otherVisit && daysDiffer <= 90;
    if (near && otherHospital) {
        // The values follow the field order of OutPatientNoticeLayout, so moving a field there
        // shifts each of these rows. Here both notices show, at 3420 and 3960, and push the
        // computation frame down to 4420.
        return {10360, 3420, 3960, 4420, 6460, 8440, 8935, 8935, 8740, true};
    }
    if (otherHospital) {
        return {9820, 9930, 3420, 3960, 6000, 7980, 8475, 8505, 8280, false};
    }
    if (near) {
        // 9480 equals BelowWindow, which is enough for otherHospitalNoticeShown to be false.
        return {9820, 3420, 9480, 3960, 6000, 7980, 8475, 8505, 8280, true};
    }
    return {9240, 9930, 9480, 3420, 5460, 7440, 7935, 7935, 7740, false};
}

}  // namespace computation
