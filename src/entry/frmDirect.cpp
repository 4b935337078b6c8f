/*
 * Runs the direct claim window: it fills the entries for one patient, checks them, stores the
 * claim and prints the claim form or a waiver from it. Opening builds the grids first and then
 * loads from the stored claim, else from an admission, else from an out-patient visit, else as a
 * new claim. Saving and both prints go through storeClaim(), which accepts pending edits, refuses
 * an incomplete claim and writes it under the versions read at opening. After a store the window
 * carries the claim's number and advanced versions, so a later save or print continues from it.
 * The claim record is a shared component, used by both the load and the save.
 */
#include "entry/frmDirect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

#include "claims/ClaimCheck.h"
#include "claims/ClaimMoments.h"
#include "claims/DirectFiler.h"
#include "claims/Form2Format.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/SaveFailure.h"
#include "entry/EntryOpening.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/DateBoxesAccept.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace entry {

void buildDirect(frmDirect& w);

namespace {

// The waiver dates are written to the list as text and parsed back from it, so both directions
// must use this one format.
const QString directDateFormat = QStringLiteral("MM/dd/yyyy");

}  // namespace

frmDirect::frmDirect(QWidget* parent) : ClaimEntryWindow(parent) {
    // Must come first: the connections below dereference the controls this creates.
    buildDirect(*this);
    closingQuestion_ = QStringLiteral("Are you sure to exit?");
    doctorFeeRule_ = false;
    chargesComputePatientClaim_ = false;
    connect(commandBar.cmdSave, &QPushButton::clicked, this, &frmDirect::cmdSave_Click);
    connect(commandBar.cmdPrintClaim, &QPushButton::clicked, this, &frmDirect::cmdPrintClaim_Click);
    connect(cmdWaiver, &QPushButton::clicked, this, &frmDirect::cmdWaiver_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDirect::cmdPrint_Click);
    connect(cmdPrintWaiver, &QPushButton::clicked, this, &frmDirect::cmdPrintWaiver_Click);
    connect(Command3, &QPushButton::clicked, fraPrint, &QWidget::hide);
    connect(cmdClose, &QPushButton::clicked, fraWaiver, &QWidget::hide);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDirect::cmdDelete_Click);
    // toggled fires for the option switched off as well as for the one switched on. Acting only on
    // the latter runs the waiver load once for each change.
    for (int i = 0; i < 4; ++i)
        connect(optWaiver[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optWaiver_Click(i);
        });
    connect(patientPanel.cmbType, &QComboBox::currentIndexChanged, this,
            [this] { cmbType_Click(); });
    // clicked reports the clerk's own choice only, so LoadUpdateTBDots() can check an option
    // without running this slot.
    connect(optTBDotsYes, &QRadioButton::clicked, this, &frmDirect::optTBDots_Click);
    connect(optTBDotsNo, &QRadioButton::clicked, this, &frmDirect::optTBDots_Click);
    connect(patientPanel.UpDownAgeArrow[0], &QToolButton::clicked, this,
            [this] { UpDownAge_Change(true); });
    connect(patientPanel.UpDownAgeArrow[1], &QToolButton::clicked, this,
            [this] { UpDownAge_Change(false); });
    // Unlike clicked, toggled also fires when a load checks an option, so optRel_Click() runs
    // while a stored claim is being shown too.
    for (QRadioButton* o : patientPanel.optRel)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optRel_Click();
        });
    // Lets eventFilter() see Enter in the date box, which is how a waiver date gets into the list.
    dtTransaction->installEventFilter(this);
    // Every key taken; what is no amount is refused when the edit ends, never dropped key by key.
    ui::makeAmountBox(txtAmount, QStringLiteral("The waiver's amount"));
    connectMemberKeys({.patientZipMovesOn = true});
    connectShared();
}

// ---- Opening

// Five final diagnoses; the charges grid with its rows unlocked but the total; ten doctor rows.
void frmDirect::buildGrids() {
    buildNumberedDiagnosisGrid(6, 5, 100);

    buildChargesGrid();
    chargesTab.geCharges->SetRowLocked(1, false);
    chargesTab.geCharges->setTextMatrix(6, 0, QStringLiteral("TOTAL"));

    doctorsTab.geDoctors->setCols(8);
    // One row more than there are doctors, for the headings; the doctors sit in rows 1 to
    // DirectDoctorRows, each labelled with its fixed role.
    doctorsTab.geDoctors->setRows(claims::DirectDoctorRows + 1);
    doctorsTab.geDoctors->setFixedRows(1);
    doctorsTab.geDoctors->setFixedCols(1);
    doctorsTab.geDoctors->setFormatString(QStringLiteral(
        "<Category |<Code |<Doctor's Name |>Actual |>Davrelon |>Patient |<Services Performed "
        "|<Date Performed"));
    for (int r = 1; r <= claims::DirectDoctorRows; ++r)
        doctorsTab.geDoctors->setTextMatrix(r, 0, claims::directDoctorLabel(r));
    // A tenth of the grid, rounded, is the unit for the columns. At the minimum of 14000 the unit
    // is 1400, giving 2800 for the category, 5325 for the name and 8400 for the services, so the
    // columns together are wider than the grid.
    const int gridWidth = std::max(doctorsTab.geDoctors->Width(), 14000);
    const int w = static_cast<int>(gridWidth / 10.0 + 0.5);
    const int widths[] = {2 * w, w, 4 * w - 275, w, w, w, gridWidth - 2 * w - 2 * w, 0};
    for (int c = 0; c < 8; ++c)
        doctorsTab.geDoctors->setColWidth(c, widths[c]);
    doctorsTab.geDoctors->SetLookupColumn(1, 1);
    doctorsTab.geDoctors->SetColumnMaxLength(1, 4);
    doctorsTab.geDoctors->SetColumnKind(1, 1);
    doctorsTab.geDoctors->SetColumnLocked(2, true);
    checkDoctorFees();
    doctorsTab.geDoctors->SetColumnMaxLength(6, 90);
    doctorsTab.geDoctors->SetColumnKind(6, 1);
    // The date performed has zero width and is locked: it is not seen or typed, but the cell still
    // holds the date a stored claim put there.
    doctorsTab.geDoctors->SetColumnMaxLength(7, 10);
    doctorsTab.geDoctors->SetColumnLocked(7, true);
}

// The order matters. The grids are built before a load writes into their cells, and the claim is
// loaded before the TB-DOTS answer and the transmittal category, which build on what it has shown.
// A waiver option is set early because it decides which waiver fields are visible.
void frmDirect::Form_Load() {
    blnToEmployerNumber = false;
    blnToEmployerName = false;
    blnFirstTabFocus = true;
    commandBar.lblStatus->clear();
    blnSaved = false;
    buildGrids();
    optWaiver[0]->setChecked(true);
    // Checking an option that is already checked emits no toggled, so the handler is called
    // directly to make sure the waiver fields match.
    optWaiver_Click(0);
    LoadMemberInfo();
    // Sets the member number's caption and the transmittal frame for the type now shown, even if
    // no index change has signalled it.
    cmbType_Click();
    diagnosisTab.cmdMedDiag->setEnabled(GetDiagnosis(IdNum()));
    // Read before the claim is: a save elsewhere while it loads refuses this window's save.
    readOpenedVersions();
    if (IdNum() != QLatin1String("NEW")) {
        LoadInfo(IdNum());
        LoadAdmDavrelonType();
        LoadUpdateTBDots(QStringLiteral("A"));
        if (state::site().claimKeepsTransmittalCategory) {
            // The member type passed here is the one on screen, so LoadInfo() must have selected
            // the claim's type by now.
            Davre_GetTransmittalCategory(IdNum().trimmed(),
                                         patientPanel.cmbType->currentText().trimmed());
            memberTab.fraTrans->show();
        }
    } else {
        showNewClaim();
    }
    // Setting the index a tab widget already has signals nothing, so when the first tab is current
    // its click handling is run by hand.
    if (stMed->currentIndex() == 0)
        stMed_Click(0);
    else
        stMed->setCurrentIndex(0);
    if (state::site().form2PaymentOptionsShown) {
        doctorsTab.ZOPH[0]->show();
        doctorsTab.ZOPH[1]->show();
    }
    // Settles the pending layout, so that the window is placed by its final size.
    if (layout() != nullptr)
        layout()->activate();
    placeTopCentred();
}

void frmDirect::showNewClaim() {
    // The leading space is for display only: claimInput() trims it, and the number reaches the
    // save as "NEW".
    patientPanel.txtPatInfo[0]->setText(QStringLiteral(" NEW"));
    patientPanel.txtPatInfo[1]->setText(QStringLiteral(" NEW"));
    // The clock is read once, so admission and discharge show exactly the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    patientPanel.dtpAdm->setDate(now.date());
    patientPanel.dtpDcr->setDate(now.date());
    patientPanel.dpAdmTime->setTime(now.time());
    patientPanel.dpDcrTime->setTime(now.time());
}

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// for the change and then put back. The first argument is an array of count buttons; a lone button
// is passed by its address with a count of 1.
void frmDirect::clearOptions(QRadioButton* const* options, int count) {
    for (int i = 0; i < count; ++i) {
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(false);
        options[i]->setAutoExclusive(true);
    }
}

// Looks in three places, and the first that knows the number wins: the stored claim, the
// admission, the out-patient visit. A number none of them knows is shown as a new claim. What the
// previous load kept is dropped before the search starts.
void frmDirect::LoadInfo(const QString& stridnum) {
    kept_ = {};
    confinedShown_.reset();
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Load(stridnum, &found);
    // Remembers whether the number had a stored claim, as opposed to being filled from a
    // registration or left as new.
    claimStored_ = found;
    if (found) {
        loadStoredDirectClaim(claim);
        return;
    }
    outside::PatientStore& patients = state::ensure(outside::components().objPatientStore);
    // A successful open leaves the visit in the shared patient store, and loadRegistration() reads
    // it from there. It must therefore follow directly, with the flag naming the object that was
    // opened.
    if (patients.clsAdmission().OpenAdmission(stridnum)) {
        loadRegistration(true);
        return;
    }
    if (patients.clsOutPatient().OpenOutPatient(stridnum)) {
        loadRegistration(false);
        return;
    }
    showNewClaim();
}

// Shows a stored claim from top to bottom: patient, member, days, diagnoses, charges, doctors.
// Some steps need earlier ones: the days are counted from the dates already shown, and the member
// type is read from the claim before the member's own record is loaded.
void frmDirect::loadStoredDirectClaim(outside::ClaimRecord& claim) {
    patientPanel.txtPatInfo[0]->setText(claim.IdNum());
    patientPanel.txtPatInfo[1]->setText(claim.HospitalNumber());
    patientPanel.dtpAdm->setDate(claim.AdmissionDate().date());
    patientPanel.dpAdmTime->setTime(claim.AdmissionDate().time());
    const QString discharge = claim.DischargeDate();
    // "01/01/1900" is the stored text for no discharge. A wholly numeric number is treated as an
    // admission's claim; any other number takes the second branch even without a discharge.
    const bool recorded = discharge != QLatin1String("01/01/1900");
    if (!recorded && claims::isWhollyNumeric(claim.IdNum().trimmed())) {
        // An admission's claim saved while the patient was confined keeps no discharge until
        // the clerk gives one.
        patientPanel.dtpDcr->setDate(claim.AdmissionDate().date());
        markNoDischarge();
    } else {
        // Any other without one ends when it began; the clerk types the time here, so a stored
        // discharge before the admission shows as stored and the save refuses it until he
        // corrects it. The date box keeps its time: an admission's discharge is stored with it.
        showInPatientDischarge(claims::storedDischargeShown(
            claim.AdmissionDate(), recorded ? ui::CDate(discharge) : QDateTime(),
            dischargeTimeTypable(false)));
    }
    patientPanel.txtPatInfo[2]->setText(claim.LastName());
    patientPanel.txtPatInfo[8]->setText(claim.FirstName());
    patientPanel.txtPatInfo[9]->setText(claim.MiddleName());
    patientPanel.txtPatInfo[3]->setText(claim.HouseStreet());
    patientPanel.txtPatInfo[4]->setText(claim.Barangay());
    patientPanel.txtPatInfo[5]->setText(claim.ZipCode());
    patientPanel.txtPatInfo[6]->setText(claim.Province());
    // The claim's own code; one the list has no entry for (0 among them) selects nothing and
    // stays the claim's.
    showMemberType(claim.Member().MemberType());
    showSex(claim.Sex());
    // All four are cleared first, so a stored relationship that matches no entry leaves none
    // chosen. Option positions follow the array: "S" is option 1, "C" option 2 and "P" option 3.
    clearOptions(patientPanel.optRel.data(), 4);
    const QString relationships[] = {QString(), QStringLiteral("S"), QStringLiteral("C"),
                                     QStringLiteral("P")};
    for (int i = 0; i < 4; ++i) {
        if (claim.Relationship() == relationships[i])
            patientPanel.optRel[i]->setChecked(true);
    }
    patientPanel.fraCondition->setEnabled(true);
    showCondition(claim.Condition());
    clearOptions(patientPanel.optCase.data(), 4);
    // The first letter selects the option: "A" gives 0 and "C" gives 2. It must lie between A and
    // D, as there are four options; an empty string leaves them all clear.
    const QString caption = GetCaseString(claim.CaseType());
    if (!caption.isEmpty())
        patientPanel.optCase[caption.at(0).unicode() - 'A']->setChecked(true);
    (claim.PTB() ? patientPanel.optPTBYes : patientPanel.optPTBNo)->setChecked(true);
    patientPanel.txtPatInfo[7]->setText(claim.Age());

    // The member is looked up by the number the claim carries. With no number, or one that is not
    // found, the member boxes are emptied rather than left with earlier text.
    const QString memberNumber = claim.Member().MemberNumber();
    bool memberFound = false;
    // Loads into the same member object the type was read from above, so keep that read ahead of
    // this call.
    if (!memberNumber.isEmpty())
        claim.Member().Load(memberNumber, &memberFound);
    if (memberFound) {
        showMember(claim.Member(), false, false);
    } else {
        memberTab.txtMemNumber->clear();
        for (int i = 0; i <= 6; ++i)
            memberTab.txtMember[i]->clear();
        memberTab.txtEmplrNumber->clear();
    }
    // A stored count is used only if the setting allows edited days and the count is above zero.
    // Otherwise the days are the difference of the two dates shown: March 1 to March 4 gives 3,
    // and the same day gives 0.
    const int stored = state::settings().blnAllowEditPatientDays ? LoadPatientDays(IdNum()) : 0;
    setDays(stored > 0 ? stored
                       : static_cast<int>(
                             patientPanel.dtpAdm->date().daysTo(patientPanel.dtpDcr->date())));

    diagnosisTab.txtAdmDx->setText(claim.Diagnoses().AdmittingDiagnosis());
    const outside::DiagnosisList& dx = claim.Diagnoses().FinalDiagnoses();
    // Items and grid rows both count from 1, and the grid has room for five. A sixth diagnosis is
    // not shown.
    for (int i = 1; i <= dx.Count() && i <= 5; ++i) {
        diagnosisTab.geDx->setTextMatrix(i, 1, dx.Item(i).Description());
        diagnosisTab.geDx->setTextMatrix(i, 2, dx.Item(i).ICDCode());
    }
    outside::ChargeAmounts& amounts = claim.Charges().ClaimAmounts();
    bool charged = false;
    amounts.Load(IdNum(), &charged);
    if (charged) {
        using V = outside::ChargeValues;
        // Columns 1 to 3 are the shares in this order, and rows 1 to 5 are the charge categories
        // by enum value less one. Reordering either enum user or the grid's rows would put amounts
        // under the wrong label.
        const V::Share shares[] = {V::Actual, V::Hospital, V::Patient};
        for (int c = 1; c <= 3; ++c) {
            for (int r = 1; r <= 5; ++r)
                chargesTab.geCharges->setTextMatrix(
                    r, c,
                    ui::Format(amounts.at(shares[c - 1], static_cast<V::Category>(r - 1)),
                               ui::AmountTextFormat));
        }
    }
    // Runs after the cells are filled, and also when no charges were found, so the TOTAL row
    // matches the rows above it.
    chargesTab.geCharges->TotalColumn(1, 6, 3);

    // Doctors by their fixed rows; a role with more doctors than rows names the others.
    QStringList notShown;
    const std::pair<outside::DoctorList*, claims::DoctorRole> lists[] = {
        {&claim.Doctors().Physicians(), claims::DoctorRole::Physician},
        {&claim.Doctors().Surgeons(), claims::DoctorRole::Surgeon},
        {&claim.Doctors().Anesthesiologists(), claims::DoctorRole::Anesthesiologist}};
    // Each role has its own fixed rows. directDoctorRow() turns the role and the position in its
    // list into a grid row, and gives nothing once the role's rows are used up.
    for (const auto& [list, role] : lists) {
        for (int k = 1; k <= list->Count(); ++k) {
            const outside::DoctorRow& d = list->Item(k);
            const std::optional<int> row = claims::directDoctorRow(role, k);
            if (!row) {
                if (!d.Code().isEmpty())
                    notShown << d.Name();
                continue;
            }
            // The code cell is written even when it is empty. A doctor without a code has the rest
            // of the row left untouched.
            doctorsTab.geDoctors->setTextMatrix(*row, 1, d.Code());
            if (d.Code().isEmpty())
                continue;
            doctorsTab.geDoctors->setTextMatrix(*row, 2, d.Name());
            doctorsTab.geDoctors->setTextMatrix(*row, 3,
                                                claims::directFeeText(d.ActualPF().toDouble()));
            doctorsTab.geDoctors->setTextMatrix(*row, 4,
                                                claims::directFeeText(d.DavrelonPF().toDouble()));
            doctorsTab.geDoctors->setTextMatrix(*row, 5,
                                                claims::directFeeText(d.PatientPF().toDouble()));
            doctorsTab.geDoctors->setTextMatrix(*row, 6, d.ServicesPerformed());
            doctorsTab.geDoctors->setTextMatrix(*row, 7,
                                                d.DatePerformed().toString(directDateFormat));
        }
    }
    // Doctors that found no row are named in the status line, so the clerk knows the grid is not
    // the full list.
    if (!notShown.isEmpty())
        commandBar.lblStatus->setText(QStringLiteral("Not shown (no row left): ") +
                                      notShown.join(QStringLiteral("; ")));
}

// A claim not stored yet, from the admission or the out-patient visit just opened: case "A",
// no condition and no PTB answer chosen for the clerk.
void frmDirect::loadRegistration(bool admission) {
    outside::PatientStore& patients = state::ensure(outside::components().objPatientStore);
    const outside::PatientVisit& v = admission ? patients.clsAdmission() : patients.clsOutPatient();
    showRegisteredPatient(v);
    showRegisteredDischarge();
    // An option left over from an earlier claim would pass for the clerk's answer. Cleared,
    // condition and PTB have to be chosen before directRefused() lets the claim through.
    clearOptions(patientPanel.optCondition.data(), 2);
    patientPanel.optCase[0]->setChecked(true);
    clearOptions(&patientPanel.optPTBYes, 1);
    clearOptions(&patientPanel.optPTBNo, 1);
    showRegisteredMember(v);
    // Only an admission supplies an admitting diagnosis here; for an out-patient visit the box is
    // not touched.
    if (admission)
        diagnosisTab.txtAdmDx->setText(v.History().AdmittingDiagnosis());
}

// ---- The claim's own columns

void frmDirect::LoadUpdateTBDots(const QString& mode) {
    // The save and the prints write the flag with the claim (saveDirectClaim).
    if (mode != QLatin1String("A"))
        return;
    // Three outcomes: yes, no, or nothing stored. The last leaves the options and the tab as they
    // are.
    const std::optional<bool> flag = claims::readTBDotsFlag(data::connection(), IdNum());
    if (!flag)
        return;
    (*flag ? optTBDotsYes : optTBDotsNo)->setChecked(true);
    // The tab is switched off here as well, because checking an option in code does not run
    // optTBDots_Click().
    stMed->setTabEnabled(4, false);
}

void frmDirect::Davre_GetTransmittalCategory(const QString& idNum, const QString& memberType) {
    memberTab.fraTrans->show();
    memberTab.fraTrans->setTitle(patientPanel.cmbType->currentText() +
                                 QStringLiteral(" - Transmittal Category"));
    // The third option changes its meaning with the member type, so its caption is set before the
    // stored letter is turned into an option. Other types have no such frame.
    if (memberType == QLatin1String("SSS"))
        memberTab.optOptions[2]->setText(QStringLiteral("Self Employed"));
    else if (memberType == QLatin1String("GSIS"))
        memberTab.optOptions[2]->setText(QStringLiteral("Indigent"));
    else
        memberTab.fraTrans->hide();
    const std::optional<QString> letter = claims::readTransmittalLetter(data::connection(), idNum);
    clearOptions(memberTab.optOptions.data(), 3);
    // -1 stands for no stored letter, and the test below then leaves all three options clear.
    const int option = letter ? claims::directTransmittalOption(*letter) : -1;
    if (option >= 0)
        memberTab.optOptions[option]->setChecked(true);
}

// The letter depends on the option and the member type together, since the third option does not
// mean the same for SSS as for GSIS.
QString frmDirect::transmittalLetter() const {
    return claims::directTransmittalLetter(selectedOf(memberTab.optOptions),
                                           patientPanel.cmbType->currentText());
}

int frmDirect::LoadPatientDays(const QString& idNum) {
    return claims::readPatientDays(data::connection(), idNum);
}

// The first waiver option chosen of the first three, else the fourth.
int frmDirect::chosenWaiver() const {
    for (int i = 0; i < 3; ++i) {
        if (optWaiver[i]->isChecked())
            return i;
    }
    return 3;
}

void frmDirect::LoadWaiverData(const QString& idNum) {
    // The option decides the kind, and the kind's code selects which stored waiver is read. A
    // patient can thus show different values under each option.
    const int option = chosenWaiver();
    const claims::WaiverKind kind = claims::waiverKindOf(option);
    const std::optional<claims::WaiverData> w =
        claims::readWaiver(data::connection(), idNum, kind.code);
    // With nothing stored for this kind the boxes keep what they hold.
    if (!w)
        return;
    txtAmount->setText(w->amount);
    txtExaminations->setText(w->examinations);
    txtORNumber->setText(w->orNumber);
    // The date is shown only when it is valid and the kind is not "CO"; otherwise the date box
    // keeps its own.
    if (kind.code != QLatin1String("CO") && w->confinement.isValid())
        dtTransaction->setDate(w->confinement);
}

// The kind decides whether the date controls and the examinations field are visible, and then the
// stored values of that kind are read. A failed read is shown and leaves the option chosen, with
// the fields already arranged.
void frmDirect::optWaiver_Click(int index) {
    const claims::WaiverKind kind = claims::waiverKindOf(index);
    for (QWidget* c : {static_cast<QWidget*>(lblTransaction), static_cast<QWidget*>(dtTransaction),
                       static_cast<QWidget*>(lstTransDates), static_cast<QWidget*>(cmdDelete)})
        c->setVisible(kind.datesShown);
    lblExams->setVisible(kind.examinationsShown);
    txtExaminations->setVisible(kind.examinationsShown);
    try {
        LoadWaiverData(IdNum());
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

// ---- Member type, TB-DOTS options and tabs

void frmDirect::cmbType_Click() {
    memberTab.lblMemNum->setText(patientPanel.cmbType->currentText() + QStringLiteral(" #"));
    if (!state::site().claimKeepsTransmittalCategory)
        return;
    memberTab.fraTrans->show();
    memberTab.fraTrans->setTitle(patientPanel.cmbType->currentText() +
                                 QStringLiteral(" - Transmittal Category"));
    if (patientPanel.cmbType->currentText() == QLatin1String("SSS"))
        memberTab.optOptions[2]->setText(QStringLiteral("Self Employed"));
    else if (patientPanel.cmbType->currentText() == QLatin1String("GSIS"))
        memberTab.optOptions[2]->setText(QStringLiteral("Indigent"));
    else
        memberTab.fraTrans->hide();
}

// Either answer switches the TB DOTS tab off for the rest of the opening (shown greyed).
void frmDirect::optTBDots_Click() {
    if (!optTBDotsYes->isChecked())
        optTBDotsNo->setChecked(true);
    stMed->setTabEnabled(4, false);
}

// ---- Waiver dates and keys

QList<QDate> frmDirect::transactionDates() const {
    QList<QDate> dates;
    for (int i = 0; i < lstTransDates->count(); ++i)
        dates << QDate::fromString(lstTransDates->item(i)->text(), directDateFormat);
    return dates;
}

void frmDirect::cmdDelete_Click() {
    // Runs from the last row to the first, because removing a row shifts those after it. With rows
    // 1 and 2 ticked, going forward would remove row 1 and then step over the old row 2.
    // takeItem() gives up ownership, hence the delete.
    for (int i = lstTransDates->count() - 1; i >= 0; --i) {
        if (lstTransDates->item(i)->checkState() == Qt::Checked)
            delete lstTransDates->takeItem(i);
    }
}

// Enter in the transaction date box adds the date to the list and is consumed, so the dialog does
// not take it as a button press. Everything else goes to the base class.
bool frmDirect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return ClaimEntryWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == dtTransaction && enter) {
        // The date typed so far counts first; while the box says why it refused one, the date it
        // kept is not listed.
        if (!ui::dateBoxAccepts(dtTransaction))
            return true;
        // Dates are listed in the order they are entered, and the same date entered twice makes
        // two entries.
        auto* item = new QListWidgetItem(dtTransaction->date().toString(directDateFormat));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows its check box only once it has a check state, so it is set explicitly.
        item->setCheckState(Qt::Unchecked);
        lstTransDates->addItem(item);
        return true;
    }
    return ClaimEntryWindow::eventFilter(watched, event);
}

// ---- Save and print

claims::ClaimInput frmDirect::claimInput() {
    claims::ClaimInput in;
    fillSharedInput(in);
    in.patient.idNum = patientPanel.txtPatInfo[0]->text().trimmed();
    in.patient.hospNum = patientPanel.txtPatInfo[1]->text().trimmed();
    in.patient.relationshipChosen = selectedOf(patientPanel.optRel) >= 0;
    in.patient.ptbChosen =
        patientPanel.optPTBYes->isChecked() || patientPanel.optPTBNo->isChecked();
    return in;
}

// The first missing entry of the claim (patient, member, diagnosis) shown, its label red and
// the caret on it; true when there is one. Read once every edit in progress was kept
// (storeClaim).
bool frmDirect::directRefused(const claims::ClaimInput& input) {
    const QList<claims::Refusal> refusals = claims::checkDirectClaim(input);
    using claims::ClaimField;
    // Finds a frame by its object name, so the names in the table below must match those given
    // when the window is built.
    const auto frameNamed = [this](const char* name) {
        return findChild<QGroupBox*>(QString::fromLatin1(name));
    };
    // Where each refusal points: the tab, the entry that takes the caret, the label made red.
    struct Place {
        ClaimField field;
        int tab;
        QWidget* entry;
        QWidget* label;
    };
    // Tab -1 means the entry is on the patient panel, outside the tabs, and no tab has to be
    // brought forward. The order of this table does not matter; the order of the refusals decides
    // which one is shown.
    const Place places[] = {
        {ClaimField::HospitalNumber, -1, patientPanel.txtPatInfo[1],
         buddyLabel(patientPanel.txtPatInfo[1])},
        {ClaimField::PatientLastName, -1, patientPanel.txtPatInfo[2],
         buddyLabel(patientPanel.txtPatInfo[2])},
        {ClaimField::PatientSex, -1, patientPanel.optPatMale, patientPanel.fraPatSex},
        {ClaimField::PatientAge, -1, patientPanel.txtPatInfo[7],
         buddyLabel(patientPanel.txtPatInfo[7])},
        {ClaimField::Relationship, -1, patientPanel.optRel[0], frameNamed("fraRelationship")},
        {ClaimField::Condition, -1, patientPanel.optCondition[0], patientPanel.fraCondition},
        {ClaimField::CaseType, -1, patientPanel.optCase[0], patientPanel.fraCase},
        {ClaimField::Ptb, -1, patientPanel.optPTBYes, frameNamed("fraPTB")},
        {ClaimField::MemberNumber, 0, memberTab.txtMemNumber, memberTab.lblMemNum},
        {ClaimField::FinalDiagnosis, 1, diagnosisTab.geDx, frameNamed("fraDx")},
    };
    // Every label is reset before the new result is marked, so an entry that has been corrected
    // loses its red even when another is still refused.
    for (const Place& place : places)
        setRed(place.label, false);
    if (refusals.isEmpty())
        return false;
    // Only the first refusal is shown; the next one appears at the next attempt. If the member
    // number and the final diagnosis are both missing and the number comes first, tab 0 opens with
    // its label red.
    const claims::Refusal& refusal = refusals.first();
    for (const Place& place : places) {
        if (place.field != refusal.field)
            continue;
        if (place.tab >= 0)
            stMed->setCurrentIndex(place.tab);
        setRed(place.label, true);
        // The message blocks until it is closed, and only then is the focus set, so the caret ends
        // up on the entry.
        ui::MsgBox(refusal.message);
        if (place.entry != nullptr)
            place.entry->setFocus();
        return true;
    }
    // Reached when a refusal has no place in the table: the message is still shown and the claim
    // is still refused.
    ui::MsgBox(refusal.message);
    return true;
}

// Finds the label whose buddy is the field, or returns null when no label names it.
QLabel* frmDirect::buddyLabel(QWidget* field) const {
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy() == field)
            return label;
    }
    return nullptr;
}

// The one way into the database for saving and printing. It returns true only when the claim was
// written, and callers must stop on false, since the clerk has already been told why. The three
// flags say whether to mark the claim filed, and whether to send the patient days and the
// transmittal letter.
bool frmDirect::storeClaim(bool markFiled, bool withPatientDays, bool withTransmittal) {
    // An edit in progress of a box or a grid checked and kept before the entries are read.
    if (!editsAccepted())
        return false;
    claims::DirectSaveRequest request;
    request.input = claimInput();
    if (directRefused(request.input))
        return false;
    // Kept so that a failed save can put the line back; it may be naming doctors that found no
    // row.
    const QString status = commandBar.lblStatus->text();
    ui::HourGlass wait;
    commandBar.lblStatus->setText(QStringLiteral("Saving Entries..."));
    request.employeeCode = data::employeeCode();
    request.tbDots = optTBDotsYes->isChecked();
    // Both the caller's flag and the setting must allow it. Otherwise the request's patient days
    // stay at their default.
    if (withPatientDays && state::settings().blnAllowEditPatientDays)
        request.patientDays = patientPanel.txtDays->text();
    if (withTransmittal && state::site().claimKeepsTransmittalCategory)
        request.transmittalLetter = transmittalLetter();
    request.markFiled = markFiled;
    // The number and version as of opening, for the claim and separately for its doctors, let the
    // save detect a change made elsewhere in the meantime.
    request.opened = data::rowVersions::Opened{IdNum(), openedVersion_};
    request.openedDoctors = data::rowVersions::Opened{IdNum(), openedDoctorsVersion_};
    outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
    QString id;
    try {
        id = claims::saveDirectClaim(data::connection(), request, record);
    } catch (const std::exception& e) {
        // A value no claim keeps, or another workstation's save of the claim or of its doctors
        // since it was opened, is said in the clerk's words; nothing written, the entries kept.
        commandBar.lblStatus->setText(status);
        ui::showSaveFailure(e);
        return false;
    }
    // A new claim's number: the later saves and prints of this window address it, from the
    // versions this save stamped.
    patientPanel.txtPatInfo[0]->setText(id);
    setIdNum(id);
    // Advanced only after a successful save. If the claim was opened at version 7, the next save
    // or print from this window sends 8 and is not taken for a conflict with its own earlier save.
    ++openedVersion_;
    ++openedDoctorsVersion_;
    commandBar.lblStatus->clear();
    return true;
}

void frmDirect::cmdSave_Click() {
    // Stores without marking the claim filed, and includes the days and the transmittal letter. On
    // a refusal or failure the window stays open with its entries.
    if (!storeClaim(false, true, true))
        return;
    blnSaved = true;
    // The qualified call runs QDialog's own accept() and passes by any override.
    QDialog::accept();
}

// Only opens the print choices; nothing is stored until cmdPrint_Click(). The print and waiver
// frames hide each other, so at most one is opened at a time.
void frmDirect::cmdPrintClaim_Click() {
    fraWaiver->hide();
    fraPrint->show();
}

void frmDirect::cmdWaiver_Click() {
    fraPrint->hide();
    fraWaiver->show();
}

void frmDirect::cmdPrint_Click() {
    // Marks the claim filed and sends the transmittal letter, but not the patient days. Nothing is
    // printed unless the claim was stored.
    if (!storeClaim(true, false, true))
        return;
    // Only a committed print stops the closing question.
    blnSaved = true;
    commandBar.lblStatus->setText(QStringLiteral("Generating Form II..."));
    const bool prePrinted = OptPrint[0]->isChecked();
    claims::Form2Options options;
    // Read after the store, because a new claim receives its number there.
    options.idNum = patientPanel.txtPatInfo[0]->text().trimmed();
    // The form's format follows from two answers: whether pre-printed paper is used and whether
    // TB-DOTS applies.
    options.format = claims::directForm2Format(prePrinted, optTBDotsYes->isChecked()).code;
    options.hideDoctor = false;
    options.printedForm = prePrinted;
    options.maternityPackage = false;
    options.payTo = doctorsTab.optDC[0]->isChecked() ? QStringLiteral("Pay to the Doctor")
                                                     : QStringLiteral("Pay to the Chief");
    options.payService =
        doctorsTab.optPS[0]->isChecked() ? QStringLiteral("Pay") : QStringLiteral("Service");
    options.transactionDates = claims::joinTransactionDates(transactionDates());
    form2Print_(options);
    commandBar.lblStatus->clear();
}

void frmDirect::cmdPrintWaiver_Click() {
    // The amount is checked first, so a refused amount stops before anything is written. The store
    // marks the claim filed, without the patient days or the transmittal letter.
    if (!ui::amountBoxAccepts(txtAmount) || !storeClaim(true, false, false))
        return;
    commandBar.lblStatus->setText(QStringLiteral("Loading Waiver..."));
    const int option = chosenWaiver();
    const claims::WaiverKind kind = claims::waiverKindOf(option);
    ui::WindowArgs args{{QStringLiteral("WhatReport"), 14},
                        {QStringLiteral("ReportType"), kind.reportType},
                        {QStringLiteral("WaiverType"), kind.code}};
    // The examinations are passed only for the kinds that show the field, so text left in the
    // hidden box does not reach the report.
    if (kind.examinationsShown)
        args.insert(QStringLiteral("ExamNameVarious"), txtExaminations->text());
    const QList<QDate> dates = transactionDates();
    // The number of sessions is the number of dates listed; an empty list gives "0".
    args.insert(QStringLiteral("Session"), QString::number(dates.size()));
    args.insert(QStringLiteral("IdNum"), IdNum());
    args.insert(QStringLiteral("isSingleOR"), optSingle[0]->isChecked());
    args.insert(QStringLiteral("AmountVariousOR"), claims::waiverAmount(txtAmount->text()));
    args.insert(QStringLiteral("RefNum"), txtORNumber->text().trimmed());
    // Set before the call below, which receives it with the option and the admission and discharge
    // dates to work out the report's date text.
    strWaiverDates = claims::joinTransactionDates(dates);
    args.insert(QStringLiteral("TransDate"),
                claims::waiverTransDate(option, patientPanel.dtpAdm->date(),
                                        patientPanel.dtpDcr->date(), strWaiverDates));
    try {
        ui::Windows::open(QStringLiteral("frmView3"), args);
    } catch (const std::exception& e) {
        // The claim is already stored by now, so a failure here concerns the report window only.
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
    commandBar.lblStatus->clear();
}

// ---- The window by name

DAVRELON_WINDOW(frmDirect) {
    // Pairs the function that opens the window by name with one that returns its shared instance
    // as a plain widget.
    return ui::WindowEntry{&openEntryWindow<frmDirect>,
                           [] { return static_cast<QWidget*>(&ui::Instances::get<frmDirect>()); }};
}

}  // namespace entry
