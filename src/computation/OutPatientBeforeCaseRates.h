#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "computation/CasePackageList.h"
#include "computation/PackageBeforeCaseRates.h"
#include "state/SiteProfile.h"

namespace data {
class Db;
}

// The out-patient computation of visits before case rates: its package list, the package's own
// category amounts, the amount the manual allocation may hand out, the warnings on the days of
// the year and where the window puts its parts by the patient's earlier visits.
namespace computation {

// The packages an out-patient visit before case rates may take: every active package (case
// rates too) and the no-package entry 1 whatever its status, by package number.
std::vector<PackageEntry> outPatientPackageList(data::Db& db);

// The insurer's and Actual cells of drugs, others and O.R. where the hospital writes the
// package's own amounts ("########0.00"): drugs with room and board and the doctors' part,
// others, O.R.; "0.00" each without a package.
QStringList outPatientPackageColumn(const std::optional<PackageCategoryAmounts>& package);

// What choosing a package does (the visit registered after the benefits implementation date:
// `afterBenefitsDate`): a package locks the case type and its amount is spread, or at a hospital
// allocating by hand the insurer's share is cleared; no package frees the case type, shows the
// saved amounts and, allocating by hand with a "CF" charge, clears first. The buttons follow the
// package's slashing flag by site (a hospital showing the credit memo leaves them alone).
enum class PackageGridStep { None, Spread, Clear, ClearThenSaved, Saved };
struct PackageChoiceEffects {
    PackageGridStep grid = PackageGridStep::None;
    std::optional<bool> caseTypeEnabled;
    std::optional<bool> slashing, manualAllocation, save, print34;
};
PackageChoiceEffects packageChoiceEffects(const state::SiteProfile& site, bool afterBenefitsDate,
                                          bool packageChosen, bool allowsSlashing, double cfAmount);

// What the manual allocation may hand out: the billed total when it is below the package's
// amount, else the package's amount.
double outPatientAllocatable(const QString& billedTotal, const QString& packageAmount);

// The warnings of each activation on the days of the year: the OWWA days from 45 on; for a
// hemodialysis patient the PhilHealth days, 90 from 90 on, else 45 from 45 on. Each reads
// "Warning:Patient already consumed the maximum of <L> days in a year for <insurer>." and, on
// a new line, "Do you wish to continue?".
std::optional<QString> owwaDaysWarning(int days);
std::optional<QString> hemodialysisDaysWarning(int days);

// Where the window puts its parts, in twips, by whether the patient has another computed visit
// (`otherVisit`, `daysDiffer` days apart: 90 or fewer is near) and a confinement in another
// hospital. A notice not shown lies below the visible area (at 9480 or more); the benefits list
// is loaded when the near notice is shown.
struct OutPatientNoticeLayout {
    int height = 0;
    int nearNotice = 0;           // Picture1
    int otherHospitalNotice = 0;  // Picture2
    int computationFrame = 0;     // Frame2
    int doctorsFrame = 0;         // Frame3
    int firstButtonRow = 0;
    int secondButtonRow = 0;
    int chargesButton = 0;
    int recomputeBox = 0;
    bool benefitsList = false;

    bool nearNoticeShown() const { return nearNotice < BelowWindow; }
    bool otherHospitalNoticeShown() const { return otherHospitalNotice < BelowWindow; }
    static constexpr int BelowWindow = 9480;
};
OutPatientNoticeLayout outPatientNoticeLayout(bool otherVisit, int daysDiffer, bool otherHospital);

}  // namespace computation
