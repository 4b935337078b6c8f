// The opening and the activation checks of the out-patient case-rate computation window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "claims/Era.h"
#include "computation/ComputationLookups.h"
#include "computation/LateSubmission.h"
#include "computation/OutPatientComputation.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"
#include "computing/OutPatientWindowParts.h"
#include "computing/frmMedComputationOPACR.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

// Two decimals and no thousands separator, so an empty share shows as 0.00 and 1234.5 as 1234.50.
const QString kOpAmount = QStringLiteral("########0.00");

// The record is fetched again at each call and handed out by reference, so nothing about the visit
// is cached in this window.
outside::PatientVisit& visit() {
    return openedOutPatientVisit();
}

}  // namespace

// Runs the opening as one fixed sequence. The flags are reset first, and the header is loaded
// before the case rates, the member type and the late submission, because those steps take the
// visit number from lblPatInfo[2]. The commands are set near the end, since they depend on the
// case type and the case rate found on the way.
void frmMedComputationOPACR::Form_Load() {
    openComputationVersion();
    const state::Settings& g = state::settings();
    const QString id = admission();
    // 1. The state of a new showing.
    blnSavedEntry = false;
    // Form_Activate and SaveComputation turn this on just before they close the window, so a new
    // showing has to start with it off.
    blnCloseWithoutAsking = false;
    blnRefreshSlashed = false;
    blnSkipActivateCheck = false;
    blnSaveFailed = false;
    chkCM->setChecked(false);
    blnCreditMemoFromOpening = false;
    blnSavedAmountsLoaded = true;
    blnCheckAnnualDays = true;
    // Stays on until loadCaseType has shown a stored credit memo or Form_Activate has run to its
    // end, whichever comes first.
    blnOpening = true;
    // A successful save closes the window by default. The two report prints clear this flag, and
    // SaveComputation sets it again.
    blnCloseAfterSave = true;
    // 2. The package grid.
    if (g.blnAllowSplitCaseRate) {
        // The headings also fix the column numbers that loadCharges writes to: 1 is the actual
        // amount, 2 the first case, 3 the second case and 4 the patient's part.
        layOutOutPatientGrid(
            *geCompute_Package, 8,
            QStringLiteral("<Category |>Actual HB |>1st Case |>2nd Case |>Patient "), 4);
    }
    // 3. Slashing work rows of a visit not yet computed.
    prepareSlashingOnOpening(QStringLiteral("13"), chkRecompute,
                             {cmdSlashing, cmdDistribute, chkRecompute});
    // 4.-6. The charge work rows, the charges grid and the header.
    showProgress(QStringLiteral("Loading Automatic Computation..."));
    auto& claim = state::ensure(outside::components().objClaimRecord);
    // The charges are gathered under this user's code before loadCharges, further down, puts them
    // in the grid.
    claim.Computation().GatherCharges(strIdNum, userCode());
    layOutOutPatientGrid(*geCompute, 5,
                         QStringLiteral("<Category |>Actual HB |>Davrelon |>Patient |>Actual"), 3);
    // Locks row 4. Rows 1 to 3 are the ones whose claimable amounts loadCharges collects.
    geCompute->SetRowLocked(4, true);
    loadHeader();
    // 7.-9. Case rates, member type, late submission.
    loadPackages();
    loadMemberTypes();
    const int memberType = mdlMembers::GetMemberType(lblPatInfo[2]->text().trimmed());
    // Member types count from 1 and the list from 0, so type 1 selects entry 0. With five entries,
    // type 5 selects entry 4, while 0 or 6 leaves nothing selected. The list must be filled first,
    // because its count is the upper limit.
    cmbType->setCurrentIndex(memberType >= 1 && memberType <= cmbType->count() ? memberType - 1
                                                                               : -1);
    loadLateSubmission(lblPatInfo[2]->text().trimmed());
    // 10.-12. The charges.
    loadCharges();
    // 13.-15. Case type and credit memo, recompute right, case-type amounts.
    loadCaseType();
    cmdRecompute->setEnabled(modTemp::HasMenuRight(QStringLiteral("211")));
    showProgress(QString());
    // The visit's RVS code and points (its stored computation's, else the automatic ones),
    // before the case type applies the schedule: its O.R. rate is the band that holds the
    // points.
    if (!showOwnRVS()) {
        showOutPatientRUV(strIdNum, *lblRVS, *lblRUV, *lblAmt);
    }
    ChangeCaseType(false);
    // 16. Doctors.
    doctors->layOut(g.blnAllowUpdateDoctorPF);
    // The panel is laid out before the visit's doctors are loaded into it, and the setting for
    // updating doctors' fees shapes that layout.
    doctors->load(id);
    // 17.-28. Flags, commands and the days of the year.
    setFlags();
    setCommands();
    loadDays();
    cmdSave->setEnabled(!modTemp::HasActualCharges(id));
}

void frmMedComputationOPACR::loadHeader() {
    loadOutPatientHeader(lblPatInfo, admission());
}

void frmMedComputationOPACR::loadPackages() {
    data::Db& db = data::connection();
    const QString header = lblPatInfo[2]->text().trimmed();
    // The saved multipliers go in first, because LoadPackageInfo and LoadPackageShares price their
    // packages with the first and second multiplier. Index 0 is the first case and index 1 the
    // second. Where none is saved, the current multiplier is left alone.
    for (int i = 0; i < 2; ++i) {
        if (const std::optional<int> m = computation::savedMultiplier(db, header, i)) {
            setProcMultiplier(i, *m);
        }
    }
    // Each list is filled before its package is loaded, since the loader moves that list to the
    // package's entry. The first case also comes before the second, whose fee total adds the first
    // one's fee.
    LoadPackageList(0);
    LoadPackageInfo(QString::number(mdlMembers::GetPackageID(header)));
    LoadPackageList(1);
    LoadPackageShares(QString::number(mdlMembers::GetSecondaryPackageID(header)));
    // The second case rate is opened for choice when the first holds an id other than "1".
    if (cmbPackageID[0]->text() != QLatin1String("1")) {
        cmbpackage[1]->setEnabled(true);
        cmdLookPackage[1]->setEnabled(true);
    }
}

void frmMedComputationOPACR::LoadPackageInfo(const QString& packageId) {
    // Passes false and the first multiplier to price the package as a first case;
    // LoadPackageShares passes true and the second multiplier.
    const auto package =
        computation::casePackageAmounts(data::connection(), packageId, false, intFirstMultiplier);
    if (!package) {
        // setCommands compares this label with the same word to learn whether a case rate is
        // chosen, so the two texts must stay identical.
        lblCaseRates[0]->setText(QStringLiteral("NONE"));
        return;
    }
    movePackageList(0, package->packageId);
    cmbPackageID[0]->setText(package->packageId);
    lblCaseRates[0]->setText(package->name);
    cmbPackageSlashing[0]->setText(package->allowSlashing);
    // These fields hold the plain number as text, because LoadPackageShares reads the fee back
    // with ui::Val. The labels below get the display format instead.
    txtTotalPackageAmount[0]->setText(ui::CStr(package->hospital).trimmed());
    txtPF[0]->setText(ui::CStr(package->pf).trimmed());
    lblPackageAmount->setText(ui::Format(package->hospital, ui::AmountDisplayFormat));
    lblPF->setText(ui::Format(package->pf, ui::AmountDisplayFormat));
}

void frmMedComputationOPACR::LoadPackageShares(const QString& packageId) {
    const auto package =
        computation::casePackageAmounts(data::connection(), packageId, true, intSecondMultiplier);
    if (!package) {
        // A missing second package changes this name and nothing else; the totals shown by
        // LoadPackageInfo for the first case remain on screen.
        lblCaseRates[1]->setText(QStringLiteral("NONE"));
        return;
    }
    movePackageList(1, package->packageId);
    cmbPackageID[1]->setText(package->packageId);
    lblCaseRates[1]->setText(package->name);
    cmbPackageSlashing[1]->setText(package->allowSlashing);
    txtTotalPackageAmount[1]->setText(ui::CStr(package->hospital).trimmed());
    txtPF[1]->setText(ui::CStr(package->pf).trimmed());
    showTotalPackageAmount();
    // Replaces the first case's fee with the sum of both: fees of 1200 and 600 show as 1800. This
    // relies on LoadPackageInfo having run before.
    lblPF->setText(
        ui::Format(ui::Val(txtPF[0]->text()) + ui::Val(txtPF[1]->text()), ui::AmountDisplayFormat));
}

void frmMedComputationOPACR::loadCharges() {
    showProgress(QStringLiteral("Computing Actual Charges..."));
    loadOutPatientCharges(*geCompute, strIdNum);
    QStringList claimable;
    // The claimable amounts are copied before RecomputeCharges works on the grid, so a new package
    // split starts from the figures as they were loaded. Grid rows count from 1 and the list from
    // 0, hence the r - 1 further down.
    for (int r = 1; r <= 3; ++r) {
        claimable << geCompute->TextMatrix(r, 4);
    }
    RecomputeCharges();
    if (state::settings().blnAllowSplitCaseRate) {
        // The actual amounts are taken after RecomputeCharges, row 4 included, so both grids show
        // the same figures in this column.
        for (int r = 1; r <= 4; ++r) {
            geCompute_Package->setTextMatrix(
                r, 1, ui::Format(ui::Val(geCompute->TextMatrix(r, 1)), kOpAmount));
        }
        // A saved computation shows the shares it stored; a new one starts from none.
        if (!loadSavedPackageShares(*geCompute_Package, strIdNum, false)) {
            // With nothing stored, both case shares become 0.00 and the patient carries the whole
            // claimable amount: a claimable 500.00 gives 0.00, 0.00 and 500.00. The patient cell
            // of row 4 is not filled here; RecomputePackageCharges runs next.
            for (int r = 1; r <= 4; ++r) {
                geCompute_Package->setTextMatrix(r, 2, ui::Format(0.0, kOpAmount));
                geCompute_Package->setTextMatrix(r, 3, ui::Format(0.0, kOpAmount));
            }
            for (int r = 1; r <= 3; ++r) {
                geCompute_Package->setTextMatrix(r, 4, claimable[r - 1]);
            }
        }
        // Runs for stored and new shares alike, once the columns are filled.
        RecomputePackageCharges();
    }
}

void frmMedComputationOPACR::loadCaseType() {
    // No value and an empty text differ here: no value ends the step with the credit memo frame
    // untouched, while an empty text disables the frame.
    const std::optional<QString> memo = loadMemberCaseType();
    if (!memo) {
        return;
    }
    // A saved credit memo ticks its box without the question (the opening's one tick).
    fraCM->setEnabled(!memo->isEmpty());
    if (showStoredCreditMemo(*memo)) {
        // The opening's own tick is used up at this point, so the flag ends here without waiting
        // for Form_Activate.
        blnOpening = false;
    }
}

// The saved hospital-claim, maximize and cataract flags, and the codes of the saved case rates.
void frmMedComputationOPACR::GetPTB() {
    // Both flags are cleared first, so a visit without a saved computation does not take them over
    // from an earlier one.
    blnMaximize = false;
    blnCataract = false;
    QString ptb;
    const auto saved = computation::savedComputationFlags(data::connection(), admission());
    if (saved) {
        ptb = saved->ptb;
        blnMaximize = saved->maximize;
        blnCataract = saved->cataract;
    }
    takeSavedCaseRateCodes(saved);
    // A saved "N" selects button 0. Anything else, including no saved computation, selects button
    // 1, which saveInput reads back as a hospital claim.
    optPTB[ptb == QLatin1String("N") ? 0 : 1]->setChecked(true);
    chkMaximize->setChecked(blnMaximize);
    // Button 0 means yes and button 1 no; saveInput relies on the same order.
    optCataract[blnCataract ? 0 : 1]->setChecked(true);
}

void frmMedComputationOPACR::setFlags() {
    const state::Settings& g = state::settings();
    // 17. Slashing.
    if (g.blnAllowSlashing) {
        // Where slashing is allowed, these commands wait until a case type is chosen and
        // CheckCompensable agrees. This block can turn buttons on but not off, and setCommands
        // decides the print button again afterwards.
        if (!GetCase().isEmpty() && CheckCompensable()) {
            cmdSave->setEnabled(true);
            cmdPrint34->setEnabled(true);
            cmdDistribute->setEnabled(true);
        }
        if (!mdlMembers::IsPTBStatusBlank(lblPatInfo[2]->text().trimmed())) {
            chkPTB->setEnabled(true);
        }
    } else {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
    // 18. Totals and the automatic relative units.
    RecomputeCharges();
    LoadAutomaticRUV(strIdNum);
    // 19.-21. Manual allocation at the sites that allocate by hand; saved flags; Distribute.
    Frame7->setVisible(state::site().caseRatesAllocatedByHand);
    GetPTB();
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
}

void frmMedComputationOPACR::setCommands() {
    const state::Settings& g = state::settings();
    const QString id = admission();
    // 22.-23. The buttons of a chosen case rate.
    const bool chosen = lblCaseRates[0]->text() != QLatin1String("NONE");
    lockCaseTypeUnderPackage();
    if (state::site().caseRatesAllocatedByHand) {
        LoadSavedCategoryAmounts(id);
        // At sites that allocate by hand, slashing is off whether or not a case rate is chosen.
        // Elsewhere it is the opposite of the print button: with a case rate one can print,
        // without one slash.
        cmdSlashing->setEnabled(false);
        cmdPrint34->setEnabled(chosen);
    } else {
        cmdPrint34->setEnabled(chosen);
        cmdSlashing->setEnabled(!chosen);
    }
    // 24. An allocation by hand starts from an empty insurer's column.
    if (!IsComputationSaved(id) && modTemp::GetCFAmount(id) > 0 && !g.blnDistributeWholeCaseRate) {
        // All three conditions must hold, so the amounts of a saved computation are left as they
        // were loaded.
        ClearInsurerShare();
    }
    // 25. The credit memo and processing, where the hospital shows them.
    if (!state::site().computationShowsCreditMemo) {
        chkCM->setVisible(false);
        fraCM->setVisible(false);
        Frame6->setVisible(false);
    }
    // 26. Manual allocation under the case-rate terms.
    const QDate admitted = ui::DateValue(mdlMembers::GetAdmDate(id));
    const bool terms = claims::ruleDaysOf(admitted, claims::ruleDatesOf(g)).underCaseRateTerms;
    // Outside the case-rate terms, manual allocation is open at once. An admission under those
    // terms opens it when a case rate is chosen.
    cmdManual->setEnabled(!terms || chosen);
}

void frmMedComputationOPACR::loadDays() {
    outside::PatientVisit& v = visit();
    const QString consumed = mdlMembers::GetConsumedDays(
        v.HospitalNumber(), mdlMembers::IsPHICMemberCategory(admission()), admission());
    // Form_Activate reads the consumed days back from this field for its warning, so it has to be
    // filled before the window is activated.
    txtConsumed->setText(consumed);
    txtAvailable->setText(
        QString::number(computation::availableDays(ui::Val(consumed), hemodialysis())));
}

// ---- Activation

void frmMedComputationOPACR::Form_Activate() {
    if (blnCheckAnnualDays) {
        // No warning means the days are within what the rule accepts, and no question is asked.
        // Hemodialysis visits are judged by their own variant of the rule.
        if (const auto warning =
                computation::annualDaysWarning(ui::Val(txtConsumed->text()), hemodialysis())) {
            if (ui::MsgBox(*warning, ui::vbYesNo + ui::vbInformation, QStringLiteral("Warning")) !=
                ui::vbYes) {
                // Set before close(), so that the refusal just given is not followed by a second
                // question. The early return also skips the late-submission recheck and leaves
                // blnOpening on.
                blnCloseWithoutAsking = true;
                close();
                return;
            }
        }
        recheckLateAndUnits(blnSkipActivateCheck);
    }
    blnOpening = false;
}

bool frmMedComputationOPACR::ComputeOK() {
    return outPatientBillOnTime(admission());
}

// The notice bands: a visit in another hospital, another computed visit within 90 days.
void frmMedComputationOPACR::placeNotices() {
    outside::PatientVisit& v = visit();
    const QString id = admission();
    // The date compared is the one shown in lblPatInfo[3], so the header must be loaded before the
    // notices are placed.
    const bool other =
        computation::hasOtherComputedVisit(data::connection(), v.HospitalNumber(), v.IDNumber(),
                                           ui::DateValue(lblPatInfo[3]->text().trimmed()));
    int days = 0;
    if (other) {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Davrelon..Davre_GetOPConfinedDaysDiffer"),
                                    {v.HospitalNumber(), strIdNum});
        // No row counts as 0 days. The procedure is called just when another computed visit
        // exists.
        days = rs.recordCount() > 0 ? rs.toInt(QStringLiteral("DaysDiffer")) : 0;
    }
    const bool otherHospital = mdlMembers::IsConfinedInOtherHospital(id);
    // The 90-day notice is considered when neither of the other two cases applies; the short
    // circuit also spares its lookup.
    const bool within90 = !other && !otherHospital && mdlMembers::IsConfinedWithin90Days(id);
    const computation::NoticeBands bands =
        computation::noticeBands(otherHospital, other, days, within90);
    using computation::NoticeLayout;
    // The layout Both shows the two bands together, and each of the other two named layouts shows
    // one of them.
    Picture1->setVisible(bands.layout == NoticeLayout::Both ||
                         bands.layout == NoticeLayout::Within90Days);
    Picture2->setVisible(bands.layout == NoticeLayout::Both ||
                         bands.layout == NoticeLayout::OtherHospital);
    setProperty("noticeHeight", bands.windowHeight);
}

}  // namespace computing
