/*
 * Builds and runs the automatic computation window for out-patient visits that carry a single
 * package. The constructor lays out the widgets, Form_Load fills them for the visit in strIdNum,
 * and Form_Activate asks about used days before it ends the loading state. The charges grid, the
 * package fields and the saved flags are shared by these steps, so their order matters: the header
 * comes before visitNumber() is used, the charges before their totals, and the commands last. Work
 * common to the computation windows is left to the base class ComputationWindow.
 */
#include "computing/frmMedComputationOPNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "computation/CasePackageList.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/LateSubmission.h"
#include "computation/OutPatientBeforeCaseRates.h"
#include "computing/DoctorFeePanel.h"
#include "computing/InsurerCellCovers.h"
#include "computing/OutPatientWindowParts.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/GridSource.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Calculator.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace computing {

frmMedComputationOPNew::frmMedComputationOPNew(QWidget* parent) : ComputationWindow(parent) {
    // The shared routine takes the layout as a callback and supplies the body and the footer that
    // buildLayout fills.
    layOutWindow(QStringLiteral("frmMedComputationOPNew"),
                 QStringLiteral("Automatic Computation (Out-Patient)"),
                 [this](QVBoxLayout* root, QVBoxLayout* footer) { buildLayout(root, footer); });
}

void frmMedComputationOPNew::buildLayout(QVBoxLayout* root, QVBoxLayout* footer) {
    topButtons = buildTopButtons();
    // The button belongs to the top row but is also kept as a member, because it is connected
    // below under that name.
    cmdMedItems = topButtons.medItems;
    root->addLayout(topButtons.row);

    auto* header = named(new QGroupBox(QStringLiteral("&Patient Information"), this),
                         QStringLiteral("Frame1"));
    auto* hl = new QGridLayout(header);
    // The order of the pairs is the index order of lblPatInfo, which other methods rely on: entry
    // 2 is the number visitNumber() returns and entry 3 the date placeNotices compares.
    const std::pair<const char*, const char*> captions[5] = {{"Label1(0)", "Name"},
                                                             {"Label1(4)", "Account #"},
                                                             {"Label1(3)", "Adm. #"},
                                                             {"Label1(1)", "Registered"},
                                                             {"Label5", "Age"}};
    for (int i = 0; i < 5; ++i) {
        lblPatInfo[static_cast<std::size_t>(i)] =
            named(new QLabel(header), QStringLiteral("lblPatInfo(%1)").arg(i));
        // Three caption and value pairs go on a row. Entry 4 lands on row 1, with its caption in
        // column 2 and its value in column 3.
        hl->addWidget(named(new QLabel(QString::fromLatin1(captions[i].second), header),
                            QString::fromLatin1(captions[i].first)),
                      i / 3, (i % 3) * 2);
        hl->addWidget(lblPatInfo[static_cast<std::size_t>(i)], i / 3, (i % 3) * 2 + 1);
    }
    cmbzbenefit = hiddenHolder(header, QStringLiteral("cmbzbenefit"));
    root->addWidget(header);
    connect(topButtons.dx, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(DiagnosisWindow, strIdNum); }); });
    connect(topButtons.op, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(ProceduresWindow, strIdNum); }); });
    connect(cmdMedItems, &QPushButton::clicked, this, &frmMedComputationOPNew::cmdMedItems_Click);

    buildOptions(root);
    buildGrids(root);
    buildCommands(footer);
    // Comes last, when the options, the grids and the command buttons have been built and can be
    // connected.
    wireCommands();
}

void frmMedComputationOPNew::buildOptions(QVBoxLayout* root) {
    memoRow = new QHBoxLayout;
    QHBoxLayout* memo = memoRow;
    fraCM = named(new QGroupBox(this), QStringLiteral("fraCM"));
    auto* ml = new QHBoxLayout(fraCM);
    chkCM = named(new QCheckBox(QStringLiteral("Credit Memo"), fraCM), QStringLiteral("chkCM"));
    txtCM = named(new QLineEdit(fraCM), QStringLiteral("txtCM"));
    ml->addWidget(chkCM);
    ml->addWidget(txtCM);
    fraProcessing = buildProcessingFrame(QStringLiteral("Frame6"), blnComputedInBilling);
    memo->addWidget(fraCM);
    memo->addWidget(fraProcessing);
    memo->addStretch(1);
    root->addLayout(memo);

    auto* options = new QHBoxLayout;
    options->addWidget(buildCaseTypeOptions(QStringLiteral("Case &Type")));
    options->addWidget(buildMemberTypeFrame());
    options->addWidget(buildHospitalClaimFrame(true));
    Frame5 = named(new QGroupBox(QStringLiteral("Cataract "), this), QStringLiteral("Frame5"));
    auto* kl = new QVBoxLayout(Frame5);
    // Button 0 is yes and button 1 no. setCommands uses the same indexes when it shows the saved
    // flag.
    optCataract[0] =
        named(new QRadioButton(QStringLiteral("Yes"), Frame5), QStringLiteral("optCataract(0)"));
    optCataract[1] =
        named(new QRadioButton(QStringLiteral("No"), Frame5), QStringLiteral("optCataract(1)"));
    optCataract[1]->setChecked(true);
    kl->addWidget(optCataract[0]);
    kl->addWidget(optCataract[1]);
    // The frame starts hidden, yet its buttons still receive the saved cataract flag in
    // setCommands.
    Frame5->setVisible(false);
    options->addWidget(Frame5);
    root->addLayout(options);

    root->addWidget(buildBenefitsList());

    auto* package = named(new QGroupBox(this), QStringLiteral("fraCompute(3)"));
    auto* gl = new QHBoxLayout(package);
    lblCaseRates =
        named(new QLabel(QStringLiteral("Case Rate"), package), QStringLiteral("lblCaseRates"));
    lblZBenefits =
        named(new QLabel(QStringLiteral("Z-Benefit"), package), QStringLiteral("lblZBenefits"));
    cmbPackage = named(new QComboBox(package), QStringLiteral("cmbPackage"));
    // Starts at "1", the id that setCommands treats as needing no cover over the insurer's cells.
    cmbPackageID = hiddenHolder(package, QStringLiteral("cmbPackageID"), QStringLiteral("1"));
    cmbPackageSlashing = hiddenHolder(package, QStringLiteral("cmbPackageSlashing"));
    txtTotalPackageAmount = hiddenHolder(package, QStringLiteral("txtTotalPackageAmount"));
    cmdManual = commandButton(package, "cmdManual", QStringLiteral("Manual &Allocation"));
    // Off until setCommands finds a site that allocates by hand and a package without slashing.
    cmdManual->setEnabled(false);
    gl->addWidget(lblCaseRates);
    gl->addWidget(
        named(new QLabel(QStringLiteral("/"), package), QStringLiteral("lblCaseRate(0)")));
    gl->addWidget(lblZBenefits);
    gl->addWidget(cmbPackage, 1);
    gl->addWidget(cmdManual);
    for (QLineEdit* holder : {cmbPackageID, cmbPackageSlashing, txtTotalPackageAmount}) {
        gl->addWidget(holder);
    }
    root->addWidget(package);

    auto* notices = buildNoticeBands();
    notices->setDirection(QBoxLayout::TopToBottom);
    root->addLayout(notices);
    cmdDetails = commandButton(this, "cmdDetails", QStringLiteral("Details"));
    // placeNotices shows this button together with the notice of near visits; each click then
    // opens or folds the benefits frame.
    cmdDetails->setVisible(false);
    root->addWidget(cmdDetails, 0, Qt::AlignLeft);
    connect(cmdDetails, &QPushButton::clicked, this,
            [this] { fraBenefitsLeft->setVisible(!fraBenefitsLeft->isVisible()); });
}

void frmMedComputationOPNew::buildGrids(QVBoxLayout* root) {
    auto* computation =
        named(new QGroupBox(QStringLiteral("&Computation"), this), QStringLiteral("Frame2"));
    auto* cv = new QVBoxLayout(computation);
    geCompute = named(new outside::EntryGrid(computation), QStringLiteral("geCompute"));
    geCompute->setMinimumHeight(140);
    cv->addWidget(geCompute);
    // The covers work on the grid by reference, so the grid is created first. setCommands switches
    // them on or off by package.
    packageCovers = new InsurerCellCovers(*geCompute, 3);
    root->addWidget(computation);

    buildDoctorFrame(root, false, QStringLiteral("0"));
    DoctorFeePanel::Rules rules = doctorRulesBeforeCaseRates();
    // The doctor frame is built before this point, because lblRUV is dereferenced here and cmdRUV
    // is connected below.
    setOutPatientRoles(rules, *lblRUV);
    // The rules are moved into the panel, so they must be complete by now and must not be used
    // afterwards.
    startDoctorPanel(std::move(rules));
    connect(cmdRUV, &QPushButton::clicked, this, &frmMedComputationOPNew::cmdRUV_Click);
}

void frmMedComputationOPNew::buildCommands(QVBoxLayout* footer) {
    chkLate = commandBox("chkLate", QStringLiteral("&Late Submission"));
    chkRecompute = commandBox("chkRecompute", QStringLiteral("&Recompute"));
    chkMaximize = commandBox("chkMaximize", QStringLiteral("Maximize"));
    chkPTB = commandBox("chkPTB", QStringLiteral("&PTB"));
    chkPTB->setVisible(false);
    // setCommands enables this box when slashing is allowed and the visit's PTB status is not
    // blank.
    chkPTB->setEnabled(false);
    layOutCommandGrid(footer, {chkLate, chkRecompute, chkMaximize, chkPTB}, false,
                      QStringLiteral("Part 3 and 4"), true);
}

// ---- The opening

void frmMedComputationOPNew::Form_Load() {
    openComputationVersion();
    const state::Settings& g = state::settings();
    // 1. The state of a new showing (nothing of an earlier visit is kept).
    blnCloseWithoutPrompt = false;
    blnSavedEntry = false;
    blnRefreshSlashed = false;
    blnSaveFailed = false;
    // Remains on through the whole opening and is cleared at the end of Form_Activate, so a tick
    // set in between counts as loading.
    blnLoadingCM = true;
    chkCM->setChecked(false);
    blnCaseTypeChosen = false;
    blnFirstCaseType = true;
    blnCloseAfterSave = true;
    blnCreditMemoFromOpening = false;
    strSavedCaseType.clear();
    // Emptied because it is filled again only if the header loads; otherwise the previous visit's
    // number would reach the day checks in Form_Activate.
    strHospitalNumber.clear();
    dblCM = {};
    // 2. Slashing work rows of a visit not yet computed.
    prepareSlashingOnOpening(QStringLiteral("13"), chkRecompute,
                             {cmdSlashing, cmdDistribute, chkRecompute});
    // 3.-6. The charge work rows, the charges grid and the header.
    showProgress(QStringLiteral("Loading Automatic Computation..."));
    // The charges are gathered for this user before loadOutPatientCharges fills the grid further
    // down.
    state::ensure(outside::components().objClaimRecord)
        .Computation()
        .GatherCharges(strIdNum, userCode());
    layOutOutPatientGrid(*geCompute, 5,
                         QStringLiteral("<Category |>Actual HB |>Davrelon |>Patient |>Actual"), 3);
    geCompute->SetRowLocked(4, true);
    // From here on visitNumber() has a value, since it reads the header's labels. The packages,
    // the member type and the late submission all depend on it.
    if (loadOutPatientHeader(lblPatInfo, strIdNum)) {
        strHospitalNumber = openedOutPatientVisit().HospitalNumber();
    }
    // 7.-8. Packages.
    loadPackages();
    // The visit's RVS code and points (its stored computation's, else the automatic ones),
    // before the case type applies the schedule: its O.R. rate is the band that holds the
    // points.
    if (!showOwnRVS()) {
        showOutPatientRUV(strIdNum, *lblRVS, *lblRUV, *lblAmt);
    }
    // 9.-10. Member type.
    {
        // Filling and selecting would otherwise signal changes of the member type. The blocker
        // ends with this block, and ChangeCaseType is then called once on purpose.
        const QSignalBlocker block(cmbType);
        loadMemberTypes();
        const int memberType = mdlMembers::GetMemberType(visitNumber());
        // Types count from 1 and entries from 0, so type 3 selects entry 2. A type outside the
        // list, such as 0, leaves the box without a selection.
        cmbType->setCurrentIndex(memberType >= 1 && memberType <= cmbType->count() ? memberType - 1
                                                                                   : -1);
    }
    ChangeCaseType(false);
    // 11. Late submission.
    loadLateSubmission(visitNumber());
    // 12.-15. The charges and their totals.
    showProgress(QStringLiteral("Computing Actual Charges..."));
    loadOutPatientCharges(*geCompute, strIdNum);
    // The totals follow the load directly, so the case type is applied to a grid that already adds
    // up.
    RecomputeCharges();
    // 16.-20. Case type and credit memo, recompute right, case-type amounts.
    loadCaseType();
    cmdRecompute->setEnabled(modTemp::HasMenuRight(QStringLiteral("211")));
    showProgress(QString());
    // Applied a second time, because loadCaseType may just have set the case type and the amounts
    // depend on it.
    ChangeCaseType(false);
    // 21.-22. Doctors.
    doctors->layOut(g.blnAllowUpdateDoctorPF);
    doctors->load(strIdNum);
    // 23.-34. Commands, relative units, flags, packages by site, credit memo by site.
    setCommands();
}

QString frmMedComputationOPNew::visitNumber() const {
    // Taken from the header label, so it is empty until loadOutPatientHeader has filled that
    // label.
    return lblPatInfo[2]->text().trimmed();
}

void frmMedComputationOPNew::loadPackages() {
    packages = computation::outPatientPackageList(data::connection());
    // Lasts to the end of the method, so neither filling the list nor selecting the saved package
    // acts like a choice by the user.
    const QSignalBlocker block(cmbPackage);
    cmbPackage->clear();
    // Names are added in the order of packages, so a list index is also the index of the entry
    // behind it. The search below depends on that.
    for (const computation::PackageEntry& p : packages) {
        cmbPackage->addItem(p.name);
    }
    cmbPackage->setCurrentIndex(-1);
    // The visit's package: an active one is shown with its amounts.
    const QString saved = QString::number(mdlMembers::GetPackageID(visitNumber()));
    const auto active = computation::activePackage(data::connection(), saved);
    // A package that is no longer active leaves the list without a selection and the package
    // fields as they were.
    if (!active) {
        return;
    }
    // Compares ids, not names. If the active package is not in the list, nothing is selected, but
    // its id and amounts are still taken over below.
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].packageId == active->packageId) {
            cmbPackage->setCurrentIndex(static_cast<int>(i));
        }
    }
    cmbPackageID->setText(active->packageId);
    cmbPackageSlashing->setText(active->allowSlashing);
    txtTotalPackageAmount->setText(ui::CStr(active->hospitalAmount).trimmed());
    cmbzbenefit->setText(active->zBenefit);
}

void frmMedComputationOPNew::loadCaseType() {
    const std::optional<QString> memo = loadMemberCaseType();
    // No value ends the step here. An empty memo goes on and disables the credit memo frame.
    if (!memo) {
        return;
    }
    if (memo->isEmpty()) {
        fraCM->setEnabled(false);
        return;
    }
    // Ticked while loading: no question, and the stored memo stays as it is.
    chkCM->setChecked(true);
    // Called directly, because setChecked() does not emit clicked().
    chkCM_Click();
    // The stored text goes in after the handler has run, so nothing the handler does to the field
    // can replace it.
    txtCM->setText(*memo);
    blnCreditMemoFromOpening = true;
}

void frmMedComputationOPNew::setCommands() {
    // Later steps override earlier ones, so the order decides the final state of the buttons. At a
    // site that allocates by hand, for instance, Save may be enabled by the slashing step or the
    // cataract step and is still off at the end.
    const state::Settings& g = state::settings();
    const state::SiteProfile& site = state::site();
    const QString id = strIdNum.trimmed();
    // 23. Slashing.
    if (g.blnAllowSlashing) {
        // Both a case type and pending slashing rows of this user are needed. Otherwise the three
        // buttons keep the state they had.
        if (!GetCase().isEmpty() &&
            computation::hasPendingSlashing(data::connection(), visitNumber(), userCode())) {
            cmdSave->setEnabled(true);
            cmdPrint34->setEnabled(true);
            cmdDistribute->setEnabled(true);
        }
        if (!mdlMembers::IsPTBStatusBlank(visitNumber())) {
            chkPTB->setEnabled(true);
        }
    } else {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
    // 24.-26. Totals, the automatic relative units, manual allocation by site.
    RecomputeCharges();
    LoadAutomaticRUV(strIdNum);
    cmdManual->setVisible(site.caseRatesAllocatedByHand);
    // 27.-29. The saved flags.
    const std::optional<computation::SavedFlags> saved =
        computation::savedComputationFlags(data::connection(), id);
    // Without a saved computation both flags become false, so nothing is carried over from the
    // visit shown before.
    blnMaximize = saved && saved->maximize;
    blnCataract = saved && saved->cataract;
    // Button 0 stands for a saved "N"; any other value, or nothing saved, selects button 1.
    optPTB[(saved && saved->ptb == QLatin1String("N")) ? 0 : 1]->setChecked(true);
    chkMaximize->setChecked(blnMaximize);
    // A computation stored with a package opens as its pick left it; the cataract follows.
    lockAsPackagePicked();
    optCataract[blnCataract ? 0 : 1]->setChecked(true);
    // A saved cataract case can be saved and printed without slashing, so this comes after the
    // slashing step and overrides it.
    if (blnCataract) {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
        cmdSlashing->setEnabled(false);
    }
    // 30. Distribute in place of the tentative print.
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
    // 31.-32. The package's own amounts; the amounts allocated by hand.
    if (site.packageGridTakesServerAmounts) {
        // The id "1" leaves the cells uncovered; any other package covers them before its amounts
        // are allocated.
        packageCovers->cover(cmbPackageID->text() != QLatin1String("1"));
        AllocatePackageAmounts();
    }
    if (site.caseRatesAllocatedByHand) {
        LoadSavedCategoryAmounts(id);
        const bool slashing = packageAllowsSlashing();
        // Slashing and manual allocation exclude each other: a package that allows slashing
        // enables the first button and disables the second, and the reverse.
        cmdSlashing->setEnabled(slashing);
        cmdManual->setEnabled(!slashing);
        // Turns off what the earlier steps may have enabled, so at these sites the window opens
        // with neither saving nor printing available.
        cmdSave->setEnabled(false);
        cmdPrint34->setEnabled(false);
    }
    // 33. A visit with a "CF" charge and no computation starts from an empty insurer's column.
    if (!computationSaved(id) && modTemp::GetCFAmount(id) > 0) {
        // Comes after the package and hand-allocated amounts, so the insurer's column is cleared
        // last.
        ClearInsurerShare();
    }
    // 34. The credit memo and processing, where the hospital shows them, with the top buttons in
    // their row.
    if (!site.computationShowsCreditMemo) {
        for (QWidget* w : std::initializer_list<QWidget*>{chkCM, fraCM, fraProcessing}) {
            w->setVisible(false);
        }
    }
    placeTopButtons();
}

// ---- Activation, layout, keys and closing

void frmMedComputationOPNew::Form_Activate() {
    // No warning counts as consent and shows no message. With a warning, just the answer Yes goes
    // on.
    const auto continued = [this](const std::optional<QString>& warning) {
        return !warning || ui::MsgBox(*warning, ui::vbYesNo + ui::vbInformation,
                                      QStringLiteral("Warning")) == ui::vbYes;
    };
    bool go = continued(computation::owwaDaysWarning(
        modTemp::GetPatientConfinementDays(strHospitalNumber, QString(), true)));
    // The hemodialysis question is asked after the first one was passed, and for hemodialysis
    // patients. One refusal is therefore enough, and no second message appears.
    if (go && mdlMembers::IsHemodialysisPatient(strIdNum.trimmed())) {
        go = continued(computation::hemodialysisDaysWarning(
            modTemp::GetPatientConfinementDays(strHospitalNumber, QString(), false)));
    }
    if (!go) {
        // "No" closes the window, and the activation stops here.
        blnCloseWithoutPrompt = true;
        // The flag set above makes Form_QueryUnload agree at once, so the user is not asked to
        // confirm the exit as well.
        close();
        return;
    }
    recheckLateAndUnits(blnCaseTypeChosen);
    // Reached when the window stays open; a refusal returns earlier with the loading state still
    // on.
    blnLoadingCM = false;
}

bool frmMedComputationOPNew::ComputeOK() {
    return outPatientBillOnTime(strIdNum);
}

// The notice bands of earlier visits and other hospitals, with the benefits list of the near
// ones.
void frmMedComputationOPNew::placeNotices() {
    const outside::PatientVisit& visit = openedOutPatientVisit();
    data::Db& db = data::connection();
    // Compares against the registration date in the header, so lblPatInfo[3] must be filled by
    // now.
    const bool otherVisit =
        computation::hasOtherComputedVisit(db, visit.HospitalNumber(), visit.IDNumber(),
                                           ui::DateValue(lblPatInfo[3]->text().trimmed()));
    int daysDiffer = 0;
    if (otherVisit) {
        const data::RecordSet days =
            db.call(QStringLiteral("Davrelon..Davre_GetOPConfinedDaysDiffer"),
                    {visit.HospitalNumber(), strIdNum});
        // An empty result counts as a difference of 0 days, the same value as when there is no
        // other visit.
        daysDiffer = days.recordCount() > 0 ? days.toInt(QStringLiteral("DaysDiffer")) : 0;
    }
    const computation::OutPatientNoticeLayout layout = computation::outPatientNoticeLayout(
        otherVisit, daysDiffer, mdlMembers::IsConfinedInOtherHospital(strIdNum));
    Picture1->setVisible(layout.nearNoticeShown());
    // The details button follows the near-visit notice, since it opens the benefits list of those
    // visits.
    cmdDetails->setVisible(layout.nearNoticeShown());
    Picture2->setVisible(layout.otherHospitalNoticeShown());
    setProperty("noticeHeight", layout.height);
    // Without a list in the layout, the query is spared and the grid stays as it is.
    if (!layout.benefitsList) {
        return;
    }
    const data::RecordSet rs = db.call(QStringLiteral("Davrelon..Davre_GetBenefitsListOP"),
                                       {visit.HospitalNumber(), strIdNum});
    // With no rows the grid is not bound, but the headings and widths below are still applied.
    if (rs.recordCount() > 0) {
        data::setDataSource(*grdBenefits, rs);
    }
    // Set after the data source, so these headings stand whatever the binding put there.
    grdBenefits->setFormatString(
        QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days    |<Type"));
    // One width for each of the eight headings, in the same order; a new column needs an entry
    // here and a higher loop limit.
    const int widths[] = {1000, 2000, 1000, 1000, 1000, 1000, 1000, 1500};
    for (int c = 0; c < 8; ++c) {
        grdBenefits->setColWidth(c, widths[c]);
    }
}

bool frmMedComputationOPNew::Form_QueryUnload() {
    // True lets the window close. The flag is tested first, so a refusal in Form_Activate skips
    // the exit question.
    return blnCloseWithoutPrompt || exitConfirmed();
}

void frmMedComputationOPNew::cmdCancel_Click() {
    // Leaves blnCloseWithoutPrompt as it is, so a cancelled window can still be asked about its
    // exit.
    close();
}

bool frmMedComputationOPNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == cmbType) {
        return true;  // the member type is chosen with the mouse only
    }
    // The click is consumed here and opens the question about removing the relative units; the
    // label does not see it.
    if (event->type() == QEvent::MouseButtonPress && watched == lblRVS) {
        askToRemoveRUV();
        return true;
    }
    // Events not handled above go to the base class, whose own key and mouse handling would
    // otherwise be lost.
    return ComputationWindow::eventFilter(watched, event);
}

}  // namespace computing

// Stands outside the namespace, hence the full names, and ties the window's name to the shared
// entry for computation windows.
DAVRELON_WINDOW(frmMedComputationOPNew) {
    return computing::computationWindowEntry<computing::frmMedComputationOPNew>();
}
