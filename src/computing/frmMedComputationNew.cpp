/*
 * Builds, fills and lays out the in-patient computation window that works with one package and one
 * charges grid. The constructor only creates and wires the controls; Form_Load then resets the
 * flags and reads the header, packages, member type, charges and case type in that order, because
 * the later loaders read the admission number the header puts in lblPatInfo[3]. Signals of the
 * days box and the case type buttons are blocked during that reading, and ChangeCaseType
 * afterwards applies the result once. setCommands then settles which commands are open, with later
 * rules overriding earlier ones, and Form_Activate asks the confinement limit questions. strIdNum
 * must hold the visit number before Form_Load runs.
 */
#include "computing/frmMedComputationNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "computation/BeforeCaseRatesLayout.h"
#include "computation/CasePackageList.h"
#include "computation/CaseRateChecks.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/LateSubmission.h"
#include "computation/PackageBeforeCaseRates.h"
#include "computing/DoctorFeePanel.h"
#include "computing/InsurerCellCovers.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/GridSource.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Calculator.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace computing {

namespace {

// The designed width of the grids, in twips.
constexpr int kBeforeCrGridWidth = 6405;
// What the designed window heights give to the title bar and borders, in twips: the window of
// 9060 twips without notices has a client area of 8295.
constexpr int kBeforeCrNonClientTwips = 9060 - 8295;

}  // namespace

// No patient data is read here: strIdNum is used only by Form_Load and by handlers that run after
// a click, so the window can be built before a patient is known.
frmMedComputationNew::frmMedComputationNew(QWidget* parent) : ComputationWindow(parent) {
    layOutWindow(QStringLiteral("frmMedComputationNew"), QStringLiteral("Automatic Computation"),
                 [this](QVBoxLayout* root, QVBoxLayout* footer) { buildLayout(root, footer); });
}

// The order of the parts sets their order on screen, and the wiring comes last because it connects
// controls which the build steps before it create.
void frmMedComputationNew::buildLayout(QVBoxLayout* root, QVBoxLayout* footer) {
    topButtons = buildTopButtons();
    cmdMedItems = topButtons.medItems;
    root->addLayout(topButtons.row);

    QGroupBox* header = buildPatientFrame(lblPatInfo);
    root->addWidget(header);
    auto* notices = buildNoticeBands();
    notices->setDirection(QBoxLayout::TopToBottom);
    root->addLayout(notices);
    cmdDetails = commandButton(this, "cmdDetails", QStringLiteral("Details"));
    // Stays hidden until applyLayout shows it together with the notice of a near confinement.
    cmdDetails->setVisible(false);
    root->addWidget(cmdDetails, 0, Qt::AlignLeft);

    root->addWidget(buildBenefitsList());
    // Each click turns the list's present visibility round, so no separate flag has to be kept in
    // step with it.
    connect(cmdDetails, &QPushButton::clicked, this,
            [this] { fraBenefitsLeft->setVisible(!fraBenefitsLeft->isVisible()); });

    buildOptions(root);

    auto* computation =
        named(new QGroupBox(QStringLiteral("&Computation"), this), QStringLiteral("Frame2"));
    geCompute = named(new outside::EntryGrid(computation), QStringLiteral("geCompute"));
    geCompute->setMinimumHeight(150);
    (new QVBoxLayout(computation))->addWidget(geCompute);
    // Only created here; setCommands switches the covers on when the site takes server amounts and
    // a package other than "1" is held.
    packageCovers = new InsurerCellCovers(*geCompute, 4);
    root->addWidget(computation);

    buildDoctors(root);
    buildCommands(footer);
    wireOptions();
    // The lambda captures the window and not the number, so the other window opens for whatever
    // strIdNum holds at the time of the click.
    connect(topButtons.dx, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(DiagnosisWindow, strIdNum); }); });
    connect(topButtons.op, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(ProceduresWindow, strIdNum); }); });
    connect(cmdMedItems, &QPushButton::clicked, this, &frmMedComputationNew::cmdMedItems_Click);
}

void frmMedComputationNew::buildOptions(QVBoxLayout* root) {
    memoRow = new QHBoxLayout;
    QHBoxLayout* memo = memoRow;
    chkCM = named(new QCheckBox(QStringLiteral("Credit Memo"), this), QStringLiteral("chkCM"));
    fraCM = named(new QGroupBox(this), QStringLiteral("fraCM"));
    txtCM = named(new QLineEdit(fraCM), QStringLiteral("txtCM"));
    (new QHBoxLayout(fraCM))->addWidget(txtCM);
    memo->addWidget(chkCM);
    memo->addWidget(fraCM);
    memo->addWidget(buildProcessingFrame(QStringLiteral("Frame5"), blnCaseTypeApplied));
    memo->addStretch(1);
    root->addLayout(memo);

    auto* options = new QHBoxLayout;
    options->addWidget(buildCaseTypeOptions(QStringLiteral("Case Type")));
    options->addWidget(buildHospitalClaimFrame(true));

    auto* days =
        named(new QGroupBox(QStringLiteral("Confinement"), this), QStringLiteral("fraCompute(1)"));
    auto* dl = new QHBoxLayout(days);
    txtDays = named(new QLineEdit(QStringLiteral("1"), days), QStringLiteral("txtDays"));
    txtDays->setMaxLength(3);  // the days of a confinement: three digits at most
    auto* up = named(new QToolButton(days), QStringLiteral("UpDown(up)"));
    auto* down = named(new QToolButton(days), QStringLiteral("UpDown(down)"));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    dl->addWidget(txtDays);
    dl->addWidget(up);
    dl->addWidget(down);
    dl->addWidget(named(new QLabel(QStringLiteral("days"), days), QStringLiteral("Label1(5)")));
    options->addWidget(days);
    connect(up, &QToolButton::clicked, this, [this] {
        // Val reads text without a number as 0, so an emptied box steps up to 1. The cast drops a
        // fraction before adding: 2.7 becomes 3.
        txtDays->setText(QString::number(static_cast<qint64>(ui::Val(txtDays->text())) + 1));
    });
    connect(down, &QToolButton::clicked, this, [this] {
        const auto value = static_cast<qint64>(ui::Val(txtDays->text()));
        // The arrow stops at one day: 2 goes down to 1, while 1, 0 or an empty box stays as it is.
        if (value >= 2) {
            txtDays->setText(QString::number(value - 1));
        }
    });

    options->addWidget(buildMemberTypeFrame());

    options->addWidget(buildOperationFrame(false));
    root->addLayout(options);

    // The package line.
    auto* package = named(new QGroupBox(this), QStringLiteral("fraCompute(3)"));
    auto* kl = new QHBoxLayout(package);
    lblCaseRates =
        named(new QLabel(QStringLiteral("Case Rate"), package), QStringLiteral("lblCaseRates"));
    lblZBenefits =
        named(new QLabel(QStringLiteral("Z-Benefit"), package), QStringLiteral("lblZBenefits"));
    cmbPackage = named(new QComboBox(package), QStringLiteral("cmbPackage"));
    // The chosen package is kept as text in these four holders. loadPackages fills them, and
    // setCommands reads the ID from here and not from the list's position, so a code that changes
    // the package must keep the holders in step.
    cmbPackageID = hiddenHolder(package, QStringLiteral("cmbPackageID"));
    cmbPackageSlashing = hiddenHolder(package, QStringLiteral("cmbPackageSlashing"));
    txtTotalPackageAmount = hiddenHolder(package, QStringLiteral("txtTotalPackageAmount"));
    cmbzbenefit = hiddenHolder(package, QStringLiteral("cmbzbenefit"));
    // Index 0 is yes and 1 is no, as setCommands relies on. Both buttons have the package box as
    // parent, which is what makes Qt treat them as one exclusive pair.
    optCataract[0] =
        named(new QRadioButton(QStringLiteral("Yes"), package), QStringLiteral("optCataract(0)"));
    optCataract[1] =
        named(new QRadioButton(QStringLiteral("No"), package), QStringLiteral("optCataract(1)"));
    optCataract[1]->setChecked(true);
    cmdManual = commandButton(package, "cmdManual", QStringLiteral("Manual &Allocation"));
    // Opened by setCommands only, at a site that allocates by hand and for a package that does not
    // allow slashing.
    cmdManual->setEnabled(false);
    kl->addWidget(lblCaseRates);
    kl->addWidget(
        named(new QLabel(QStringLiteral("/"), package), QStringLiteral("lblCaseRate(1)")));
    kl->addWidget(lblZBenefits);
    kl->addWidget(cmbPackage, 1);
    kl->addWidget(new QLabel(QStringLiteral("Cataract:"), package));
    kl->addWidget(optCataract[0]);
    kl->addWidget(optCataract[1]);
    kl->addWidget(cmdManual);
    for (QLineEdit* holder :
         {cmbPackageID, cmbPackageSlashing, txtTotalPackageAmount, cmbzbenefit}) {
        kl->addWidget(holder);
    }
    root->addWidget(package);
}

void frmMedComputationNew::buildDoctors(QVBoxLayout* root) {
    // The frame has to come first, since the key handler below connects to the doctor grid.
    buildDoctorFrame(root, true, std::nullopt);
    DoctorFeePanel::Rules rules = doctorRulesBeforeCaseRates();
    ruleInPatientRoles(rules);
    // The rules are moved into the panel on the next line, so every change to them must be made
    // before that.
    rules.afterRoleMenu = [this](int row) { afterRoleMenu(row); };
    startDoctorPanel(std::move(rules));
    connect(geDoctor, &outside::EntryGrid::KeyPress, this, [this](int& key) {
        // 13 is the carriage return sent by the Enter key. The key is passed by reference but left
        // unchanged, so the grid still handles it.
        if (key == 13) {
            guarded([this] { doctors->fillZeroActualOnEnter(geDoctor->Row()); });
        }
    });
    connect(cmdRUV, &QPushButton::clicked, this, [this] { guarded([this] { cmdRUV_Click(); }); });
}

void frmMedComputationNew::buildCommands(QVBoxLayout* footer) {
    chkLate = commandBox("chkLate", QStringLiteral("&Late Submission"));
    chkRecompute = commandBox("ChkRecompute", QStringLiteral("&Refresh"));
    chkPackage = commandBox("chkPackage", QStringLiteral("&Package"));
    // Starts disabled because it depends on the PTB answer, which is known only when setCommands
    // has read the saved flags.
    chkPackage->setEnabled(false);
    chkMaximize = commandBox("chkMaximize", QStringLiteral("Maximize"));
    chkMaximize->setVisible(false);
    // The Edit menu's items stand for the keys F2, F4, F3 and F1.
    layOutCommandGrid(footer, {chkLate, chkRecompute, chkPackage, chkMaximize}, true,
                      QStringLiteral("Part 3 And 4"), false);
    // Wired after the command grid is laid out, as the buttons must exist by then.
    wireCommandButtons(this);
    followRefreshBox(false);
}

// ---- The opening

void frmMedComputationNew::Form_Load() {
    openComputationVersion();
    const state::Settings& g = state::settings();
    // Each opening starts from a clean state.
    blnLoading = true;
    // Lets Form_Activate run the confinement limit questions and the late submission check for
    // this opening.
    blnCheckOnActivate = true;
    blnSavedComputationLoaded = false;
    blnNoExitPrompt = false;
    blnSavedEntry = false;
    blnUnloadAfterSave = true;
    blnRefreshSlashed = false;
    blnCaseTypeApplied = false;
    blnSkipCaseTypeQuestion = false;
    blnCreditMemoFromOpening = false;
    // The doctors' amounts go back to their empty state, so a row without a doctor cannot carry a
    // figure over from the patient opened before.
    dblCM = {};
    dblLoadedActualPF = {};
    dblFilledActualPF = {};
    strSavedCaseType.clear();
    const QString id = strIdNum.trimmed();
    // An emergency-room visit (a visit number ending in a letter, with an ER number) computed
    // here where the hospital computes such visits as confinements.
    blnERComputation = state::site().emergencyVisitComputedAsInPatient && !id.isEmpty() &&
                       !id.back().isDigit() && modTemp::GetERTag(id) == QLatin1String("W/ ER");
    setWindowTitle(blnERComputation ? QStringLiteral("Automatic Computation (ER-Patient)")
                                    : QStringLiteral("Automatic Computation"));

    prepareSlashingOnOpening(QStringLiteral("1"), nullptr, {cmdSlashing, chkRecompute});
    showProgress(QStringLiteral("Loading Automatic Computation..."));
    // Eight columns, of which the last two get no width below and so hold values out of sight; six
    // rows are the heading and five category rows.
    geCompute->setCols(8);
    geCompute->setRows(6);
    geCompute->setFormatString(
        QStringLiteral("<Category |>Actual HB |>Davrelon |>Patient |>Actual |>Refund"));
    for (int r = 1; r <= 5; ++r) {
        geCompute->setTextMatrix(r, 0, chargeCategoryTitles()[r - 1]);
    }
    // The width is shared in sixths, two for the category and one for each of columns 1 to 4. At
    // the designed 6405 twips the integer division gives 1067, so the category column takes 2134.
    // A narrower grid is still reckoned at 6405.
    const int column = std::max(geCompute->Width(), kBeforeCrGridWidth) / 6;
    geCompute->setColWidth(0, 2 * column);
    for (int c = 1; c <= 4; ++c) {
        geCompute->setColWidth(c, column);
    }
    makeChargeAmountColumns(*geCompute, 3);
    geCompute->setColWidth(6, 0);
    geCompute->setColWidth(7, 0);
    // Columns 1 and 4 hold the actual amounts that loadCharges writes from code, so they are
    // closed to typing, as is the fifth row.
    geCompute->SetColumnLocked(1, true);
    geCompute->SetColumnLocked(4, true);
    geCompute->SetRowLocked(5, true);
    for (int c = 2; c <= 5; ++c) {
        geCompute->SetColumnMaxLength(c, 12);
    }
    {
        // The opening applies the case type once its days, packages, charges and saved case
        // type are all in (no question while it fills the window).
        const QSignalBlocker days(txtDays);
        const QSignalBlocker a(optOrdinary), b(optIntensive), c(optCatastrophic), d(optD);
        // Must come first: it fills lblPatInfo[3], from which the packages, the member type and
        // the late submission are looked up, and the days that the case type is later applied
        // with.
        loadHeader();
        loadPackages();

        loadMemberTypes();
        // Member types count from 1 and list positions from 0, so type 3 selects position 2. A
        // type of 0 would give -1, which leaves a combo box without a selection.
        cmbType->setCurrentIndex(mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()) - 1);
        loadLateSubmission(lblPatInfo[3]->text());
        showProgress(QStringLiteral("Computing Actual Charges..."));
        loadCharges();
        // Runs while the case type buttons are still blocked; their handlers would otherwise apply
        // each selection as it is made.
        loadCaseType();
    }
    showProgress(QString());
    doctors->layOut(g.blnAllowUpdateDoctorPF);
    LoadAutomaticRUV(id);
    // Takes the place of the blocked signals: the blockers end with the block above, and the case
    // type is applied once here with all its inputs loaded.
    ChangeCaseType(false);
    cmdManual->setVisible(state::site().caseRatesAllocatedByHand);
    doctors->load(strIdNum);
    // Remembers each doctor's actual fee as loaded, with grid row 1 stored at position 0. The loop
    // ends at the shorter of grid and array, and a row with an empty first column keeps the reset
    // value.
    for (int r = 1; r < geDoctor->Rows() && r <= static_cast<int>(dblLoadedActualPF.size()); ++r) {
        if (!geDoctor->TextMatrix(r, 0).isEmpty()) {
            dblLoadedActualPF[static_cast<std::size_t>(r - 1)] =
                ui::Val(geDoctor->TextMatrix(r, 2));
        }
    }
    // Has to follow the loading, since it reads the case type, the package ID and the admission
    // number from the controls.
    setCommands();
    placeTopButtons();
    if (!state::site().computationShowsCreditMemo) {
        // The last two frames are not held as members and are found by object name. The results
        // are used at once, so a renamed frame must be renamed here as well.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 chkCM, fraCM, findChild<QWidget*>(QStringLiteral("Frame5")),
                 findChild<QWidget*>(QStringLiteral("fraOperation"))}) {
            w->setVisible(false);
        }
    }
}

void frmMedComputationNew::loadHeader() {
    const QString id = strIdNum.trimmed();
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    // The emergency visit is read first and the admission after it, so an admission that opens
    // replaces the header and hospital number. The opened record also stays in the store, where
    // applyLayout reads it through computedVisit without opening it again.
    if (blnERComputation) {
        outside::PatientVisit& er = store.clsOutPatient();
        if (er.OpenOutPatient(strIdNum)) {
            fillHeader(er, false);
            strHospNum = er.HospitalNumber();
        }
    }
    outside::PatientVisit& visit = store.clsAdmission();
    if (!visit.OpenAdmission(id)) {
        return;  // an emergency-room visit keeps the header of its visit
    }
    fillHeader(visit, true);
    strHospNum = visit.HospitalNumber();
}

// The patient frame from the opened record: name, admission date and number, the account where
// the record has one, age, discharge and the days (at most 45) to it or to today.
void frmMedComputationNew::fillHeader(const outside::PatientVisit& visit, bool withAccount) {
    const QString id = strIdNum.trimmed();
    const auto& p = visit.Patient();
    // The labels are filled with a leading space, so code that needs the bare value, as
    // loadPackages does for the admission number, trims it first.
    lblPatInfo[0]->setText(QStringLiteral(" ") + p.LastName().trimmed() + QStringLiteral(", ") +
                           p.FirstName().trimmed() + QStringLiteral(" ") +
                           p.MiddleName().trimmed());
    const QDate admitted = visit.AdmissionDate().date();
    // A record without an admission date leaves the label as it was and does not print the zero
    // date.
    if (admitted > ui::ZeroDate) {
        lblPatInfo[1]->setText(QStringLiteral(" ") + ui::Format(admitted, ui::ClaimDateFormat));
    }
    lblPatInfo[3]->setText(QStringLiteral(" ") + visit.IDNumber());
    if (withAccount) {
        lblPatInfo[4]->setText(QStringLiteral(" ") + visit.Account());
    }
    lblPatInfo[5]->setText(modTemp::GetAgeAtDate(modTemp::GetBirthDate(visit.HospitalNumber())));
    const QString discharged = mdlMembers::GetValidDischargeDate(id);
    // A confined patient's days run to today, read as they are counted.
    QDate end = data::connection().serverNow().date();
    // An empty discharge date means the patient is still confined, and the server's date stands as
    // the end.
    if (!discharged.isEmpty()) {
        lblPatInfo[2]->setText(QStringLiteral(" ") + discharged);
        end = ui::DateValue(discharged);
    }
    // Counts the days between the dates, not both ends: admitted on the 1st and discharged on the
    // 5th gives 4, and the same day gives 0. A stay of 60 days is entered as 45.
    txtDays->setText(QString::number(std::min<qint64>(45, admitted.daysTo(end))));
}

// The choice must match the record loadHeader opened, or the notices would be asked for another
// visit's numbers.
outside::PatientVisit& frmMedComputationNew::computedVisit() const {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    return blnERComputation ? store.clsOutPatient() : store.clsAdmission();
}

void frmMedComputationNew::loadPackages() {
    // The entries are kept beside the list in the same order, so a position in the combo box is
    // also a position in packages.
    packages = computation::casePackageList(data::connection(), false, true);
    // Clearing, filling and selecting would each signal a change; blocked, they cannot pass for a
    // pick by the user.
    const QSignalBlocker block(cmbPackage);
    cmbPackage->clear();
    for (const computation::PackageEntry& p : packages) {
        cmbPackage->addItem(p.name);
    }
    // The claim's package, "1" (none) when it has none.
    const QString saved =
        QString::number(mdlMembers::GetPackageID(lblPatInfo[3]->text().trimmed()));
    // Stays -1, no selection, when the claim's package is not in the list. The loop runs to the
    // end, so of entries with the same ID the last is selected.
    int at = -1;
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].packageId == saved) {
            at = static_cast<int>(i);
        }
    }
    cmbPackage->setCurrentIndex(at);
    // The ID is held even when the list has no such entry, so the holder and not the list tells
    // which package the claim has.
    cmbPackageID->setText(saved.isEmpty() ? QStringLiteral("1") : saved);
    // Only an active package supplies the slashing permission, amount and Z-benefit; without one,
    // the ID alone is filled here.
    if (const auto active = computation::activePackage(data::connection(), saved)) {
        cmbPackageID->setText(active->packageId);
        cmbPackageSlashing->setText(active->allowSlashing);
        txtTotalPackageAmount->setText(ui::CStr(active->hospitalAmount));
        cmbzbenefit->setText(active->zBenefit);
    }
}

void frmMedComputationNew::loadCharges() {
    const QString id = strIdNum.trimmed();
    auto& claim = state::ensure(outside::components().objClaimRecord);
    // The charges are gathered before they are totalled, since the computation below works for the
    // same admission and user.
    claim.Computation().GatherCharges(id, userCode());
    bool found = false;
    // Patient kind 1 a confinement, 2 an emergency-room visit.
    claim.Computation().ComputeActualCharges(id, userCode(), blnERComputation ? 2 : 1, &found);
    // A confinement without computed charges leaves the grid untouched. An emergency visit goes
    // on, and then gets column 4 only, because column 1 is written just when charges were found.
    if (!found && !blnERComputation) {
        return;
    }
    const outside::ClaimComputation& c = claim.Computation();
    // The order is that of grid rows 1 to 4: room, drugs, others and operating room. Changing it
    // would put amounts under the wrong category.
    const ui::Money amounts[4] = {c.ActualRoomBoard(), c.ActualDrugs(), c.ActualOthers(),
                                  c.ActualOR()};
    for (int r = 1; r <= 4; ++r) {
        if (found) {
            geCompute->setTextMatrix(r, 1,
                                     ui::Format(amounts[r - 1], QStringLiteral("########0.00")));
        }
        geCompute->setTextMatrix(r, 4,
                                 modTemp::GetTempActualTotal(id, QString::number(r)).toString());
    }
    // Called once by hand after all four rows are in, so the dependent figures are worked out from
    // a complete grid.
    geCompute_CellChanged();
}

void frmMedComputationNew::loadCaseType() {
    // Only a starting choice: a saved case type or the letter found below replaces it.
    if (!state::site().caseTypeStartsUnchosen) {
        optOrdinary->setChecked(true);
    }
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetMemberCaseType"), {strIdNum});
    if (rs.recordCount() == 0) {
        const data::RecordSet letter = data::connection().call(
            QStringLiteral("Davrelon..Davre_GetCaseType"), {strIdNum.trimmed()});
        // The letters A, B, C and D stand at the same positions as O, I, C and D in the next
        // string. "B" is found at 1 and so selects "I"; no record, or a letter outside the four,
        // gives -1 and keeps the starting choice.
        const qsizetype at =
            letter.recordCount() == 0
                ? -1
                : QStringLiteral("ABCD").indexOf(letter.text(QStringLiteral("CaseType")));
        if (at >= 0) {
            selectCaseType(QStringLiteral("OICD").mid(at, 1));
        }
        // Nothing was saved, so strSavedCaseType stays empty as Form_Load cleared it, and there is
        // no memo or operation type to show.
        return;
    }
    strSavedCaseType = rs.text(QStringLiteral("CaseType")).trimmed();
    selectCaseType(strSavedCaseType);
    // Ticked while loading: no question, and the stored memo stays as it is.
    if (showStoredCreditMemo(rs.text(QStringLiteral("CMNumber")))) {
        // Ends the loading state before Form_Activate does, so ChangeCaseType and setCommands
        // already run with the flag off for a claim that has a memo.
        blnLoading = false;
    } else {
        // With no stored memo the number box stays closed.
        fraCM->setEnabled(false);
    }
    selectOperationType(rs.text(QStringLiteral("OperationType")));
}

// Narrows the base window's test: without a chosen case type the answer is no, and the base is not
// asked at all.
bool frmMedComputationNew::clerksSlashingDone(const QString& admission) const {
    return !GetCase().isEmpty() && ComputationWindow::clerksSlashingDone(admission);
}

// The rules run from general to special and overwrite one another, so their order matters:
// slashing rights, then the saved cataract, then the site's allocation by hand, which has the last
// word on saving and printing.
void frmMedComputationNew::setCommands() {
    const state::Settings& g = state::settings();
    const QString id = strIdNum.trimmed();
    if (g.blnAllowSlashing) {
        // Where slashing is in use, Save and Part 3 and 4 are opened here only after the clerks'
        // slashing is done; a site can hold both back while still opening the distribution.
        if (clerksSlashingDone(lblPatInfo[3]->text())) {
            if (!state::site().part34NotFromOpening) {
                cmdSave->setEnabled(true);
                cmdPrint34->setEnabled(true);
            }
            cmdDistribute->setEnabled(true);
        }
    } else {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
    const std::optional<computation::SavedFlags> saved =
        computation::savedComputationFlags(data::connection(), id);
    // Without a saved computation both flags are false and the second PTB button is checked, which
    // in turn disables the package box.
    blnMaximize = saved && saved->maximize;
    blnCataract = saved && saved->cataract;
    ((saved && saved->ptb == QLatin1String("N")) ? optPTB[0] : optPTB[1])->setChecked(true);
    chkPackage->setEnabled(optPTB[0]->isChecked());
    chkMaximize->setChecked(blnMaximize);
    // A computation stored with a package opens as its pick left it; the cataract follows.
    lockAsPackagePicked();
    // Set after the package lock, so that the stored answer is the one left standing.
    optCataract[blnCataract ? 0 : 1]->setChecked(true);
    // A cataract claim needs no slashing first: saving and printing are opened and slashing is
    // closed, whatever was set above.
    if (blnCataract) {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
        cmdSlashing->setEnabled(false);
    }
    chkMaximize->setVisible(g.blnAllowMaximize);
    chkPackage->setVisible(state::site().computationOffersPackageBox);
    // For users who may distribute, the distribute button is shown and the tentative print is
    // hidden.
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
    cmdRecompute->setEnabled(modTemp::HasMenuRight(QStringLiteral("211")));
    // "1" is the ID that stands for no package, so such claims keep their own amounts and stay
    // uncovered.
    if (state::site().packageGridTakesServerAmounts && cmbPackageID->text() != QLatin1String("1")) {
        packageCovers->cover(true);
        AllocatePackageAmounts();
    }
    if (state::site().caseRatesAllocatedByHand) {
        LoadSavedCategoryAmounts();
        // Slashing and manual allocation exclude each other: a package that allows slashing opens
        // the first, any other the second.
        const bool slashing = packageAllowsSlashing();
        cmdSlashing->setEnabled(slashing);
        cmdManual->setEnabled(!slashing);
        // Overrides whatever was opened above, even for a cataract claim, so saving and printing
        // are closed when the window opens at such a site.
        cmdSave->setEnabled(false);
        cmdPrint34->setEnabled(false);
    }
    // Applies to a claim not yet saved that already has a CF amount: the insurer's shares are
    // cleared outside the room row. A saved computation keeps its shares.
    if (!computation::computationSaved(data::connection(), id) && modTemp::GetCFAmount(id) > 0) {
        ClearNonRoomInsurerShares();
    }
}

// ---- Activation, keys and closing

void frmMedComputationNew::Form_Activate() {
    // The limit is checked twice, once for each insurer in the list, with the flag true for the
    // first only. 45 days or more ask the question and 44 do not, so a patient at both limits is
    // asked twice.
    if (blnCheckOnActivate) {
        const char* limits[2] = {"OWWA", "PhilHealth"};
        for (int i = 0; i < 2; ++i) {
            const int days = modTemp::GetPatientConfinementDays(strHospNum, QString(), i == 0);
            if (days >= 45 &&
                ui::MsgBox(QStringLiteral("Warning:Patient already consumed the maximum of 45 days "
                                          "in a year for %1.\nDo you wish to continue?")
                               .arg(QString::fromLatin1(limits[i])),
                           ui::vbYesNo + ui::vbInformation,
                           QStringLiteral("Warning")) != ui::vbYes) {
                // "No" closes the window, and the activation stops here.
                blnNoExitPrompt = true;
                // The flag is also dropped so that another activation during the closing does not
                // repeat the questions.
                blnCheckOnActivate = false;
                close();
                return;
            }
        }
        // Late submission is ticked when ComputeOK answers no; a saved computation, or one made in
        // billing, keeps the tick it was loaded with.
        if (!blnSavedComputationLoaded && !blnComputedInBilling) {
            chkLate->setChecked(!ComputeOK());
        }
        if (!lblRVS->text().trimmed().isEmpty()) {
            LoadAutomaticRUV(strIdNum);
        }
    }
    // Comes after the check above on purpose of order: a memo number ticks late submission
    // whatever ComputeOK answered.
    if (!txtCM->text().isEmpty()) {
        chkLate->setEnabled(true);
        chkLate->setChecked(true);
    }
    // Cleared last, so that the ticks set above still count as loading; on the "No" path this line
    // is not reached.
    blnLoading = false;
}

bool frmMedComputationNew::Form_QueryUnload() {
    // The prompt is skipped when the flag is set, as after a "No" to the limit question; otherwise
    // the user's answer decides whether the window closes.
    return blnNoExitPrompt || exitConfirmed();
}

void frmMedComputationNew::cmdCancel_Click() {
    close();
}

void frmMedComputationNew::placeNotices() {
    applyLayout();
}

// The notices of earlier confinements, asked again at each layout.
void frmMedComputationNew::applyLayout() {
    const outside::PatientVisit& visit = computedVisit();
    const bool otherConfinement = computation::hasOtherComputedConfinement(
        data::connection(), visit.HospitalNumber(), ui::DateValue(lblPatInfo[1]->text().trimmed()));
    const bool otherHospital = mdlMembers::IsConfinedInOtherHospital(strIdNum);
    // The server is asked for the distance in days only when there is another confinement;
    // otherwise 0 goes into the layout.
    const int daysDiffer =
        otherConfinement ? static_cast<int>(ui::Val(
                               data::connection()
                                   .call(QStringLiteral("Davrelon..Davre_GetConfinedDaysDiffer"),
                                         {visit.HospitalNumber(), visit.IDNumber()})
                                   .text(QStringLiteral("DaysDiffer"))))
                         : 0;
    const computation::BeforeCaseRatesLayout layout =
        computation::beforeCaseRatesLayout(otherConfinement, daysDiffer, otherHospital);
    // The window's height by its notices; the designed heights count the title bar and borders.
    resize(width(), std::min(ui::twipsToPixels(layout.height - kBeforeCrNonClientTwips),
                             ui::SmallScreenArea.height()));
    // The notice and its Details button are shown and hidden together, as the button opens the
    // list the notice refers to.
    Picture1->setVisible(layout.nearNoticeShown());
    cmdDetails->setVisible(layout.nearNoticeShown());
    Picture2->setVisible(layout.otherHospitalNoticeShown());
    if (layout.benefitsList) {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Davrelon..Davre_GetBenefitsList"),
                                    {visit.HospitalNumber(), visit.IDNumber()});
        // With no rows the grid keeps its present content and state, but still gets its headings
        // and widths below.
        if (rs.recordCount() > 0) {
            grdBenefits->setEnabled(true);
            data::setDataSource(*grdBenefits, rs);
        }
        grdBenefits->setFormatString(
            QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days"));
        const int widths[] = {1000, 2000, 1000, 1000, 1000, 1000, 500};
        // The seven widths belong to the seven headings above; a column added to one must be added
        // to the other.
        for (int c = 0; c < 7; ++c) {
            grdBenefits->setColWidth(c, widths[c]);
        }
    }
}

}  // namespace computing

// Stands outside the namespace, hence the qualified names, and returns the entry made for this
// window class.
DAVRELON_WINDOW(frmMedComputationNew) {
    return computing::computationWindowEntry<computing::frmMedComputationNew>();
}
