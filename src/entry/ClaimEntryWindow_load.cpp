/*
 * Prepares the entry window for an admission or visit and fills it from a stored claim or, when
 * there is none, from the registration. The opening first runs the database procedures for the
 * claim and builds the grids. loadClaimOrAdmission then asks the shared claim record for the claim
 * and calls loadStoredClaim or loadNewClaim, and endOpeningBeforeCaseRates finishes the display
 * from the values read. opened_ holds entries read beside the claim record, so it has to be filled
 * before the methods that use it. The claim and patient records are shared components, and several
 * methods rely on an earlier step having opened them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeEdit>

#include "claims/ClaimCheck.h"
#include "claims/ClaimCodes.h"
#include "claims/ClaimLoad.h"
#include "claims/ClaimMoments.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/ReportedLookups.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The opening of the case-rate entry window and the loading of the claim.
// The opening's shared steps and the loading of a stored claim or a new one.
namespace entry {

namespace {

QString newClaimFee(ui::Money value) {
    return ui::Format(value, QStringLiteral("########0.00"));
}

}  // namespace

void ClaimEntryWindow::prepareClaimWork() {
    data::Db& db = data::connection();
    // The trimmed number serves only the test of its last character; the procedures receive the
    // number as IdNum gives it.
    const QString id = IdNum().trimmed();
    const QString encoder = mdlMembers::GetEncoderUserID(IdNum());
    db.call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {IdNum(), encoder});
    // The charges are computed afresh: an admission number ending in a digit is an in-patient's.
    const bool inPatient = !id.isEmpty() && id.back().isDigit();
    // A number such as "1234" is computed as an in-patient's, while "1234B" or an empty number
    // takes the out-patient procedure.
    db.call(inPatient ? QStringLiteral("Davrelon..Davre_AutoComputeCharges")
                      : QStringLiteral("Davrelon..Davre_AutoComputeChargesOP"),
            {IdNum(), encoder});
    // Read after both procedures, so whatever they change is already counted in the versions kept
    // for this opening.
    readOpenedVersions();
}

void ClaimEntryWindow::readOpenedVersions() {
    data::Db& db = data::connection();
    // The claim and its doctors have separate version numbers, so a change to one can be told from
    // a change to the other.
    openedVersion_ = data::rowVersions::read(db, data::rowVersions::Table::Claim, IdNum()).number;
    openedDoctorsVersion_ =
        data::rowVersions::read(db, data::rowVersions::Table::Doctors, IdNum()).number;
}

void ClaimEntryWindow::beginOpeningBeforeCaseRates(int diagnosisRows, int numbered) {
    // Comes first so that the temporary table and the computed charges exist before anything is
    // read for display.
    prepareClaimWork();
    blnSaved = false;
    // A hop flag left over from earlier work would pull the caret away at its next arrival on the
    // employer's button or address.
    blnToEmployerNumber = false;
    blnToEmployerName = false;
    // Makes the first tab change or tab bar focus leave the caret alone; whichever comes first
    // clears the flag.
    blnFirstTabFocus = true;
    blnCodesFromHistory_ = false;
    commandBar.lblStatus->clear();
    // diagnosisRows counts the header row, while numbered is the last row that receives a number.
    buildNumberedDiagnosisGrid(diagnosisRows, numbered, 250);
    buildChargesGrid();
}

void ClaimEntryWindow::endOpeningBeforeCaseRates() {
    {
        // The tick shown at opening writes nothing.
        const QSignalBlocker quiet(patientPanel.chkFiled);
        patientPanel.chkFiled->setChecked(modTemp::IsClaimFiled(IdNum()));
    }
    // opened_ must have been filled by loadClaimCodes before this, or the footer would be blank.
    chargesTab.txtFooter->setText(opened_.footer);
    LoadAdmDavrelonType();
    {
        // The opening's choice of the first tab moves no focus; only its frame takes input.
        const QSignalBlocker quiet(stMed);
        // With the signals blocked stMed_Click does not run, so the loop below has to enable the
        // first frame and disable the others itself. blnFirstTabFocus also stays set for the real
        // first focus.
        stMed->setCurrentIndex(0);
    }
    for (QWidget* frame : frmMain) {
        frame->setEnabled(frame == frmMain[0]);
    }
    if (!state::settings().blnAllowCashMeds) {
        patientPanel.chkCashMeds->hide();
    }
}

bool ClaimEntryWindow::showOnLinePhase() {
    // Without the phase nothing on the window is changed, and the caller learns that from the
    // false result.
    if (!state::hospital().blnActivatePhase1_2)
        return false;
    commandBar.chkprintTrackingNumberForm2->setChecked(true);
    // The tick is set and locked, so the tracking number cannot be switched off while the phase is
    // active.
    commandBar.chkprintTrackingNumberForm2->setEnabled(false);
    commandBar.cmdPrintClaim->hide();
    commandBar.cmdChkMDR->show();
    memberTab.lblTrackingNumber->show();
    return true;
}

bool ClaimEntryWindow::chooseTransmittalCategory(const QString& type) {
    memberTab.fraTrans->setTitle(type + QStringLiteral(" - Transmittal Category"));
    // The title keeps the type as given, but the comparison ignores surrounding blanks. A type
    // other than SSS or GSIS leaves the third caption as it was.
    const QString trimmed = type.trimmed();
    if (trimmed == QLatin1String("SSS")) {
        memberTab.optOptions[2]->setText(QStringLiteral("Self Employed"));
    } else if (trimmed == QLatin1String("GSIS")) {
        memberTab.optOptions[2]->setText(QStringLiteral("Indigent"));
    }
    using claims::TransCategory;
    // The category comes from opened_, so the claim's codes must be loaded first. False means that
    // no button was checked here, which leaves the decision to the caller.
    switch (opened_.member.category) {
        case TransCategory::Employed:
            memberTab.optOptions[0]->setChecked(true);
            return true;
        case TransCategory::Pensioner:
            memberTab.optOptions[1]->setChecked(true);
            return true;
        case TransCategory::Third:
            memberTab.optOptions[2]->setChecked(true);
            return true;
        default:
            return false;
    }
}

void ClaimEntryWindow::placeTopCentred() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    // The whole screen counts, including the space of a task bar. On a screen 1920 wide starting
    // at x 0, a window 1000 wide goes to x 460 at the top edge.
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y());
}

void ClaimEntryWindow::buildNumberedDiagnosisGrid(int rows, int numbered, int descriptionLength) {
    diagnosisTab.geDx->setCols(3);
    diagnosisTab.geDx->setRows(rows);
    diagnosisTab.geDx->setFixedRows(1);
    diagnosisTab.geDx->setFixedCols(1);
    diagnosisTab.geDx->setFormatString(QStringLiteral("<No. |<Final Diagnosis |<ICD-10 Code"));
    // The lower limit applies when the grid has no useful width yet. At 12000 the description gets
    // 9900, which with 500 and 1500 for the other columns makes 11900 and leaves 100 spare.
    const int width = std::max(diagnosisTab.geDx->Width(), 12000);
    diagnosisTab.geDx->setColWidth(0, 500);
    diagnosisTab.geDx->setColWidth(1, width - 2100);
    diagnosisTab.geDx->setColWidth(2, 1500);
    // Row 0 is the header, so the numbers start in row 1. Rows after numbered keep an empty first
    // cell.
    for (int r = 1; r <= numbered; ++r)
        diagnosisTab.geDx->setTextMatrix(r, 0, QString::number(r));
    diagnosisTab.geDx->SetColumnKind(1, 0);
    // The length limit is the caller's; the opening passes 250 for the description, while the code
    // is limited to 20 here.
    diagnosisTab.geDx->SetColumnMaxLength(1, descriptionLength);
    diagnosisTab.geDx->SetColumnMaxLength(2, 20);
}

void ClaimEntryWindow::buildChargesGrid() {
    chargesTab.geCharges->setCols(4);
    // Row 0 is the header, rows 1 to 5 hold the categories and row 6 the total.
    chargesTab.geCharges->setRows(7);
    chargesTab.geCharges->setFixedRows(1);
    chargesTab.geCharges->setFixedCols(1);
    chargesTab.geCharges->setFormatString(
        QStringLiteral("<Category |>Actual Charges|>Hospital Claim|>Patient Claim"));
    const char* captions[] = {"a. Room and Board", "b. Drugs & Medicines", "c. Xray/Lab/Others",
                              "d. O.R. Fee",
                              "e. Meds bought & Lab performed outside hosp. during conf'nt"};
    for (int r = 1; r <= 5; ++r)
        chargesTab.geCharges->setTextMatrix(r, 0, QLatin1String(captions[r - 1]));
    // Taken before the widths below are set, because the caption column is derived from the
    // original width of column 1.
    const int before = chargesTab.geCharges->ColWidth(1);
    const int width = std::max(chargesTab.geCharges->Width(), 9000);
    // Adding 0.5 before the cast rounds to the nearest whole number: 9000 / 7 is 1285.7 and gives
    // 1286, so column 1 becomes 1336.
    const int amount = static_cast<int>(width / 7.0 + 0.5);
    chargesTab.geCharges->setColWidth(2, amount);
    chargesTab.geCharges->setColWidth(3, amount);
    chargesTab.geCharges->setColWidth(1, amount + 50);
    // An original width of 960 gives 3665; one of 700 would give 2625 and is raised to 3000.
    chargesTab.geCharges->setColWidth(0, std::max(4 * before - 175, 3000));
    for (int c = 1; c <= 3; ++c) {
        // The check captures c by value, so each column keeps its own number after the loop has
        // ended.
        chargesTab.geCharges->SetColumnKind(c, 2);
        // A charge below 0 (but the patient's) is refused when the edit ends, not at the save.
        chargesTab.geCharges->SetColumnCheck(c, [c](int row, const QString& text) {
            return claims::claimChargeRefusal(row, c, text);
        });
    }
    chargesTab.geCharges->setChargesGridStyle(true);
    // A number with a letter in it, such as "1234B", cannot have a room and board charge typed in
    // row 1.
    if (!claims::isWhollyNumeric(IdNum().trimmed()))
        chargesTab.geCharges->SetRowLocked(1, true);
    // The last row is the total, which TotalColumn computes, so it is closed to typing.
    chargesTab.geCharges->SetRowLocked(chargesTab.geCharges->Rows() - 1, true);
}

void ClaimEntryWindow::DoctorsGrid_Init() {
    // The era's rules decide the number of rows and their labels. Both come from the same shape,
    // which keeps them in step with the rows that loadStoredClaim asks for.
    const claims::DoctorGrid shape = claims::rulesOf(era()).doctorGrid;
    doctorsTab.geDoctors->setCols(8);
    doctorsTab.geDoctors->setRows(claims::doctorGridRows(shape));
    doctorsTab.geDoctors->setFixedRows(1);
    doctorsTab.geDoctors->setFixedCols(1);
    doctorsTab.geDoctors->setScrollBars(3);
    doctorsTab.geDoctors->setLookupGridStyle(0);
    doctorsTab.geDoctors->setFormatString(QStringLiteral(
        "<Category |<Code |<Doctor's Name |>Actual |>Davrelon |>Patient |<Services Performed "
        "|<Date Performed"));
    // The row count includes the header, so the labels run from 1 to one less than the count.
    for (int r = 1; r < claims::doctorGridRows(shape); ++r)
        doctorsTab.geDoctors->setTextMatrix(r, 0, claims::doctorSlotLabel(r, shape));
    const int gridWidth = std::max(doctorsTab.geDoctors->Width(), 14000);
    const int w = static_cast<int>(gridWidth / 10.0 + 0.5);
    // At a width of 14000, w is 1400 and the columns get 2800, 1400, 5325, 1400, 1400, 1400 and
    // 8400, with 2800 for the date when it is shown. That is more than the grid's width. A date
    // column of width 0 stays in the grid, so the column numbers do not depend on the setting.
    const int widths[] = {
        2 * w, w, 4 * w - 275,       w,
        w,     w, gridWidth - 4 * w, state::settings().blnAllowShowPerformedDate ? 2 * w : 0};
    for (int c = 0; c < 8; ++c)
        doctorsTab.geDoctors->setColWidth(c, widths[c]);
    doctorsTab.geDoctors->setLookupGridStyle(0);
    doctorsTab.geDoctors->SetLookupColumn(1, 1);
    doctorsTab.geDoctors->SetColumnMaxLength(1, 10);
    doctorsTab.geDoctors->SetColumnKind(1, 1);
    // The name is not typed; the clerk enters the code in column 1.
    doctorsTab.geDoctors->SetColumnLocked(2, true);
    checkDoctorFees();
    doctorsTab.geDoctors->SetColumnMaxLength(6, 500);
    doctorsTab.geDoctors->SetColumnKind(6, 1);
    doctorsTab.geDoctors->SetColumnMaxLength(7, 10);
    // The same setting that gives the date column no width also locks it, so a hidden cell cannot
    // be edited.
    doctorsTab.geDoctors->SetColumnLocked(7, !state::settings().blnAllowShowPerformedDate);
}

void ClaimEntryWindow::checkDoctorFees() {
    outside::EntryGrid* grid = doctorsTab.geDoctors;
    for (const claims::ClaimDoctorFee fee :
         {claims::ClaimDoctorFee::Actual, claims::ClaimDoctorFee::Insurer,
          claims::ClaimDoctorFee::Patient}) {
        // The enum value is used directly as the column number, so the values must agree with the
        // Actual, Davrelon and Patient columns of the header.
        const int col = static_cast<int>(fee);
        grid->SetColumnKind(col, outside::EntryGrid::Amount);
        // The row's label is read when the check runs, not when it is installed, so the refusal
        // names the row as it is shown at that moment. The captured grid pointer stays valid
        // because the grid itself holds the check.
        grid->SetColumnCheck(col, [grid, fee](int row, const QString& text) {
            return claims::claimDoctorFeeRefusal(
                fee, claims::claimRowName(grid->TextMatrix(row, 0), row), text);
        });
    }
}

void ClaimEntryWindow::LoadMemberInfo() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    // The list is filled once; a later call only returns it to the first entry.
    if (patientPanel.cmbType->count() == 0) {
        const outside::MemberTypeList& types = catalogue.MemberTypes();
        // The catalogue counts from 1, so its item 1 becomes entry 0 of the box.
        for (int i = 1; i <= types.Count(); ++i)
            patientPanel.cmbType->addItem(types.Item(i).Description());
    }
    if (patientPanel.cmbType->count() > 0) {
        patientPanel.cmbType->setCurrentIndex(0);
        patientPanel.cmbType->setEditText(patientPanel.cmbType->itemText(0));
    }
}

void ClaimEntryWindow::LoadMemberType() {
    const data::RecordSet rs = claims::readStoredMemberType(data::connection(), IdNum());
    if (rs.recordCount() == 0)
        return;
    // The list must be filled before the code is shown, because showMemberType uses its length to
    // find the entry. It also replaces the first entry that LoadMemberInfo has just selected.
    LoadMemberInfo();
    // A code the list does not have (0 or none among them) selects nothing and stays the
    // claim's.
    showMemberType(rs.text(QStringLiteral("MemberType")));
}

// The member's boxes from the member record. A member the clerk looked up shows the place of
// the zip code as the zip-code records know it; a loaded claim shows the member's province.
void ClaimEntryWindow::showMember(const outside::ClaimMember& m, bool placeFromZip,
                                  bool withoutDashes) {
    const QString number = m.MemberNumber();
    // The dashes are removed from a copy, so "12-34" is shown as "1234" while number stays as the
    // record gave it.
    memberTab.txtMemNumber->setText(withoutDashes ? QString(number).remove(QLatin1Char('-'))
                                                  : number);
    memberTab.txtMember[0]->setText(m.LastName());
    memberTab.txtMember[7]->setText(m.FirstName());
    memberTab.txtMember[8]->setText(m.MiddleName());
    memberTab.txtMember[1]->setText(m.HouseStreet());
    memberTab.txtMember[2]->setText(m.Barangay());
    memberTab.txtMember[3]->setText(m.ZipCode());
    if (!placeFromZip) {
        memberTab.txtMember[4]->setText(m.Province());
    } else {
        outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
        // The province is read only after a successful search, since it belongs to the record that
        // the search found.
        if (zips.FindZipCode(m.ZipCode()))
            memberTab.txtMember[4]->setText(zips.Province());
    }
    memberTab.txtEmplrNumber->setText(m.Employer().EmployerNumber());
    memberTab.txtMember[5]->setText(m.Employer().Name());
    memberTab.txtMember[6]->setText(m.Employer().Address());
    memberTab.dtpBday->setDate(m.BirthDate());
}

void ClaimEntryWindow::setDays(int days) {
    patientPanel.txtDays->setText(QString::number(days));
}

void ClaimEntryWindow::showMemberType(const QString& code) {
    // The code is kept apart from the list, so one without an entry is still known when nothing is
    // selected.
    kept_.memberType = code.trimmed();
    patientPanel.cmbType->setCurrentIndex(
        claims::memberTypeOption(code, patientPanel.cmbType->count()));
}

void ClaimEntryWindow::showInPatientDischarge(const QDateTime& discharge) {
    patientPanel.dtpDcr->setDate(discharge.date());
    patientPanel.dpDcrTime->setTime(discharge.time());
    // The loaded time is remembered beside the picker, where the clerk may later change it.
    dischargeTimeOfDate_ = discharge.time();
}

void ClaimEntryWindow::showStillConfined() {
    // Order matters: the pickers must show the present moment before markNoDischarge records what
    // they show.
    showInPatientDischarge(QDateTime::currentDateTime());
    markNoDischarge();
}

void ClaimEntryWindow::markNoDischarge() {
    // The values are read back from the pickers, not taken from the clock, so the later comparison
    // is not upset by a date or time that a picker holds differently.
    confinedShown_ = std::pair{patientPanel.dtpDcr->date(), patientPanel.dpDcrTime->time()};
}

bool ClaimEntryWindow::stillConfined() const {
    // The patient counts as confined while both pickers still show the recorded pair. Changing the
    // date or the time ends that, and without a recorded pair the answer is false.
    return confinedShown_ && *confinedShown_ == std::pair{patientPanel.dtpDcr->date(),
                                                          patientPanel.dpDcrTime->time()};
}

// The charges' cells that hold an amount, then the total row.
void ClaimEntryWindow::showCharges(const claims::CellTexts& charges) {
    // An empty text leaves the cell as it is. An amount already in the grid therefore survives,
    // unlike in cmdBillCharges_Click, which copies empty texts too.
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString text = charges.at(r, c);
            if (!text.isEmpty())
                chargesTab.geCharges->setTextMatrix(r, c, text);
        }
    }
    // Totals are taken once the cells are filled; code that writes amounts later has to call this
    // again, as cmdBillCharges_Click does.
    chargesTab.geCharges->TotalColumn(1, 6, 3);
}

void ClaimEntryWindow::showChargesNotice(const claims::StoredChargesNotice& notice) {
    // The filed charges are kept only when they differ. Otherwise billCharges_ is emptied, which
    // is how cmdBillCharges_Click recognises that there is nothing to take over.
    billCharges_ = notice.differs ? notice.filed : claims::CellTexts();
    chargesTab.lblChargesNotice->setText(notice.message);
    // The message shows whenever there is one, but the button only when the charges differ. An
    // empty notice hides both, which is how loadClaimOrAdmission clears the previous claim's
    // notice.
    chargesTab.lblChargesNotice->setVisible(!notice.message.isEmpty());
    chargesTab.cmdBillCharges->setVisible(notice.differs);
    chargesTab.cmdBillCharges->setEnabled(notice.differs);
}

void ClaimEntryWindow::cmdBillCharges_Click() {
    if (billCharges_.rowCount() == 0)
        return;
    // Empty cells are copied as well, so an amount that the bill does not have disappears from the
    // grid.
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 3; ++c)
            chargesTab.geCharges->setTextMatrix(r, c, billCharges_.at(r, c));
    }
    chargesTab.geCharges->TotalColumn(1, 6, 3);
    // The offer is spent after one use. Nothing has been stored at this point; the amounts are
    // only in the grid.
    billCharges_ = {};
    chargesTab.cmdBillCharges->setEnabled(false);
    chargesTab.lblChargesNotice->setText(
        QStringLiteral("The bill's charges are in the grid; Save stores them."));
}

// The stored claim's entries on the patient, member, employer, diagnoses, doctors and charges
// tabs; the discharge weighed against the one the admission registered.
void ClaimEntryWindow::loadStoredClaim(bool inPatient) {
    // loadClaimOrAdmission has already loaded this shared record and filled opened_; the code
    // below depends on both. The grids must have been set up too.
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    const claims::ClaimInput in = claims::claimOfRecord(data::connection(), IdNum(), claim,
                                                        claims::rulesOf(era()).doctorGrid);
    const claims::ClaimPatient& p = in.patient;
    state::Settings& settings = state::settings();
    patientPanel.txtPatInfo[0]->setText(p.idNum);
    patientPanel.txtPatInfo[1]->setText(p.hospNum);
    const QDateTime admitted(p.admissionDate, p.admissionTime);
    patientPanel.dtpAdm->setDate(p.admissionDate);
    if (inPatient) {
        const QString registered = mdlMembers::GetDischargeDate(IdNum());
        const QDateTime stored = p.storedDischarge;
        // The registered date is converted only when it is not empty. Say the patient was admitted
        // on 3 May, the stored discharge is 5 May and the registered one 6 May: the first two
        // branches do not apply, and the site's setting decides between 5 May when it is on and 6
        // May when it is off.
        if (!registered.isEmpty() && ui::CDate(registered) == stored) {
            showInPatientDischarge(stored);
        } else if (stored < admitted) {
            // A claim without a discharge (or one before the admission): the registered one,
            // none while the patient is still confined.
            if (registered.isEmpty())
                showStillConfined();
            else
                showInPatientDischarge(ui::CDate(registered));
        } else if (state::site().entryShowsStoredDischarge || registered.isEmpty()) {
            // A still-confined patient keeps the stored discharge (no registered one to show).
            showInPatientDischarge(stored);
        } else {
            showInPatientDischarge(ui::CDate(registered));
        }
        patientPanel.dpAdmTime->setTime(p.admissionTime);
    } else {
        patientPanel.dpAdmTime->setTime(p.admissionTime);
        // A visit stored at exactly 12:00 has its time looked up again, and an empty answer leaves
        // 12:00. This must happen before the discharge is worked out, which uses the time now in
        // the picker.
        if (patientPanel.dpAdmTime->time() == QTime(12, 0)) {
            const QString time = mdlMembers::GetAdmissionTime(IdNum());
            if (!time.isEmpty())
                patientPanel.dpAdmTime->setTime(
                    QTime::fromString(time, QStringLiteral("HH:mm:ss")));
        }
        // A visit's claim without a discharge ends when it began, and so does one stored before
        // its admission where the clerk cannot type the time (the save would refuse it).
        const QDateTime discharge = claims::storedDischargeShown(
            QDateTime(p.admissionDate, patientPanel.dpAdmTime->time()),
            p.dischargeRecorded ? QDateTime(p.dischargeDate, p.dischargeTime) : QDateTime(),
            dischargeTimeTypable(false));
        // The picker shows what storedDischargeShown decided, which can differ from the stored
        // discharge.
        patientPanel.dtpDcr->setDate(discharge.date());
        patientPanel.dpDcrTime->setTime(discharge.time());
    }
    // Has to follow the setting of both dates. From 3 May to 5 May the difference is 2; the rules
    // then weigh it against the stored days, the setting for editing them and the kind of patient.
    setDays(claims::confinementDaysShown(
        patientPanel.dtpAdm->date().daysTo(patientPanel.dtpDcr->date()), opened_.patient.storedDays,
        settings.blnAllowEditPatientDays, inPatient, claims::rulesOf(era()).daysShown));

    patientPanel.txtPatInfo[2]->setText(p.lastName);
    patientPanel.txtPatInfo[8]->setText(p.firstName);
    patientPanel.txtPatInfo[9]->setText(p.middleName);
    patientPanel.txtPatInfo[3]->setText(p.houseStreet);
    patientPanel.txtPatInfo[4]->setText(p.barangay);
    patientPanel.txtPatInfo[5]->setText(p.zipCode);
    patientPanel.txtPatInfo[6]->setText(p.province);
    showMemberType(in.kept.memberType.toString());
    showSex(p.sex);
    // The position in the list is the button's index: empty is Self, "S" Spouse, "C" Child and "P"
    // Parent. Another letter gives -1 and leaves the buttons alone.
    const int rel = QStringList{"", "S", "C", "P"}.indexOf(p.relationship);
    if (rel >= 0)
        patientPanel.optRel[rel]->setChecked(true);
    if (!inPatient)
        patientPanel.fraCondition->setEnabled(true);
    showCondition(p.condition);
    const int caseOption = claims::caseOption(p.caseType);
    if (caseOption >= 0)
        patientPanel.optCase[caseOption]->setChecked(true);
    (p.ptb ? patientPanel.optPTBYes : patientPanel.optPTBNo)->setChecked(true);
    patientPanel.txtPatInfo[7]->setText(p.age);

    // Member and employer (empty when the member records do not know the claim's member).
    const claims::ClaimMemberInput& m = in.member;
    memberTab.txtMemNumber->setText(claims::withoutDashes(m.memberNumber));
    const QString memberBoxes[] = {m.lastName, m.houseStreet,  m.barangay,       m.zipCode,
                                   m.province, m.employerName, m.employerAddress};
    // The order of memberBoxes follows the box indexes 0 to 6. First and middle name are boxes 7
    // and 8 and are set separately below.
    for (int i = 0; i < 7; ++i)
        memberTab.txtMember[i]->setText(memberBoxes[i]);
    memberTab.txtEmplrNumber->setText(m.employerNumber);
    // Without a member number the first name, middle name and birth date are not written, while
    // boxes 0 to 6 still receive their texts.
    if (!m.memberNumber.isEmpty()) {
        memberTab.txtMember[7]->setText(m.firstName);
        memberTab.txtMember[8]->setText(m.middleName);
        memberTab.dtpBday->setDate(m.birthDate);
    }

    // Diagnoses: the medical records' history first where it is shown, the stored rows over it.
    diagnosisTab.txtAdmDx->setText(in.admittingDiagnosis);
    // The history has to be fetched before the stored rows are written, so that the stored rows
    // win where both have an entry.
    if (inPatient && state::site().inPatientHistoryOnOpening)
        GetPatientHistory();
    // A visit falls back on the history only when the claim has no diagnosis rows at all, neither
    // shown nor left out.
    if (!inPatient && in.storedDiagnosisRows.isEmpty() && in.diagnosesNotShown == 0)
        GetPatientHistory();
    for (const int row : in.storedDiagnosisRows) {
        // A grid shorter than the claim's rows grows to show them (and so keeps them on a save).
        if (row >= diagnosisTab.geDx->Rows())
            diagnosisTab.geDx->setRows(row + 1);
        // The second condition fits the loop to the window's grid: with three columns only 1 and 2
        // are written, and a wider one takes up to column 9.
        for (int c = 1; c <= 9 && c < diagnosisTab.geDx->Cols(); ++c) {
            const QString text = in.diagnoses.at(row, c);
            // Description and code are written even when empty, so text from the history does not
            // remain in a stored row. The further columns are written only when they have a text.
            if (c <= 2 || !text.isEmpty())
                diagnosisTab.geDx->setTextMatrix(row, c, text);
        }
    }
    if (in.diagnosesNotShown > 0)
        commandBar.lblStatus->setText(
            QStringLiteral("%1 further final diagnoses are not shown.").arg(in.diagnosesNotShown));

    if (settings.blnAllowCashMeds)
        patientPanel.chkCashMeds->setChecked(opened_.cashMedicines);
    showCharges(in.charges);
    // The notice needs both sides: the charges held in the claim record and the database, from
    // which it is worked out whether the bill differs.
    showChargesNotice(claims::storedChargesNotice(data::connection(), IdNum(), claim.Charges()));

    // Physicians, surgeons, anesthesiologists and cardiologists.
    for (int r = 1; r < in.doctors.rowCount(); ++r) {
        // Empty texts are skipped, so what DoctorsGrid_Init put in the grid stays. Column 0 with
        // the row labels is not touched.
        for (int c = 1; c <= 7; ++c) {
            const QString text = in.doctors.at(r, c);
            if (!text.isEmpty())
                doctorsTab.geDoctors->setTextMatrix(r, c, text);
        }
    }
    // A claim that keeps no cardiologists shows the ones of the admission's doctor list.
    if (claims::rulesOf(era()).doctorGrid == claims::DoctorGrid::FourPerNumber &&
        !in.cardiologistsKept)
        placeDoctors(data::connection().call(QStringLiteral("Davre_ListActualDoctor"), {IdNum()}),
                     false, DoctorList::CardiologistsOnly);
}

// The entries kept beside the claim record, read through the claim core for a stored claim and
// for one not stored yet alike; the hospital number is the one the opening shows.
void ClaimEntryWindow::loadClaimCodes(const QString& hospNum) {
    // Emptied before the read, so a failed read cannot leave the previous claim's entries behind.
    opened_ = {};
    try {
        claims::loadClaimCodes(data::connection(), IdNum(), hospNum, hospitalRules(), claimStored_,
                               opened_);
    } catch (const data::DbError& e) {
        // The error is shown and not passed on; the opening continues with whatever opened_ holds
        // by then.
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void ClaimEntryWindow::LoadAdmDavrelonType() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetAdmDavrelonType"), {IdNum().trimmed()});
    // When the procedure returns no row, both boxes are emptied, so the type of an earlier
    // admission does not stay on view.
    memberTab.txtMedCode->setText(rs.recordCount() > 0 ? rs.text(QStringLiteral("code"))
                                                       : QString());
    memberTab.txtMedDescription->setText(
        rs.recordCount() > 0 ? rs.text(QStringLiteral("Description")) : QString());
}

// The admission's or visit's number, patient, address, sex and admission day and time; no
// relationship chosen.
void ClaimEntryWindow::showRegisteredPatient(const outside::PatientVisit& visit) {
    patientPanel.txtPatInfo[0]->setText(visit.IDNumber());
    patientPanel.txtPatInfo[1]->setText(visit.HospitalNumber());
    const QDateTime admitted = visit.AdmissionDate();
    patientPanel.dtpAdm->setDate(admitted.date());
    patientPanel.dpAdmTime->setTime(admitted.time());
    const outside::PatientPerson& p = visit.Patient();
    patientPanel.txtPatInfo[2]->setText(p.LastName());
    patientPanel.txtPatInfo[8]->setText(p.FirstName());
    patientPanel.txtPatInfo[9]->setText(p.MiddleName());
    patientPanel.txtPatInfo[3]->setText(p.Address().HouseStreet());
    patientPanel.txtPatInfo[4]->setText(p.Address().Barangay());
    patientPanel.txtPatInfo[5]->setText(p.Address().ZipCode());
    patientPanel.txtPatInfo[6]->setText(p.Address().Province());
    showSex(p.Sex());
    for (QRadioButton* o : patientPanel.optRel) {
        // An auto-exclusive radio button that is checked refuses to be unchecked, so the exclusion
        // is lifted for the moment of clearing and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// The registered discharge, else (still confined) now, in the pickers; the date is not the
// clerk's to change.
void ClaimEntryWindow::showRegisteredDischarge() {
    const QString discharged = mdlMembers::GetDischargeDate(IdNum());
    if (discharged.isEmpty())
        showStillConfined();
    else
        showInPatientDischarge(ui::CDate(discharged));
    // Overrides what loadClaimOrAdmission allowed for the date from the site's profile. The time
    // picker keeps that setting.
    patientPanel.dtpDcr->setEnabled(false);
}

// The patient's age, the admission's membership type and the member of the registration's
// SSS/GSIS number (the member boxes emptied when there is none).
void ClaimEntryWindow::showRegisteredMember(const outside::PatientVisit& visit) {
    const outside::PatientPerson& p = visit.Patient();
    patientPanel.txtPatInfo[7]->setText(p.Age());
    const int type = mdlMembers::GetMemberType(IdNum());
    // Types count from 1 and entries from 0, so type 1 selects entry 0. A type of 0, or one beyond
    // the list, selects nothing; the list must therefore be filled before this runs.
    patientPanel.cmbType->setCurrentIndex(
        type >= 1 && type <= patientPanel.cmbType->count() ? type - 1 : -1);
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    bool member = false;
    // An empty number is not looked up; member stays false and the boxes are emptied below.
    if (!p.SSSGSIS().isEmpty())
        claim.Member().Load(p.SSSGSIS(), &member);
    if (member) {
        showMember(claim.Member());
    } else {
        for (int i = 0; i <= 6; ++i)
            memberTab.txtMember[i]->clear();
    }
}

void ClaimEntryWindow::loadNewClaim(bool inPatient) {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    outside::PatientVisit& visit = inPatient ? store.clsAdmission() : store.clsOutPatient();
    bool found = false;
    if (inPatient) {
        visit.OpenAdmission(IdNum());
        // The two ways of opening report differently: an admission is asked afterwards with Found,
        // while an out-patient visit returns the answer.
        found = visit.Found();
    } else {
        found = visit.OpenOutPatient(IdNum());
    }
    // Without a registration the rest of the window is left unfilled. loadClaimOrAdmission still
    // goes on to load the codes.
    if (!found)
        return;
    showRegisteredPatient(visit);
    if (inPatient) {
        showRegisteredDischarge();
        // A new claim has no stored days to weigh, so the plain difference is shown: from 3 May to
        // 5 May gives 2.
        setDays(static_cast<int>(patientPanel.dtpAdm->date().daysTo(patientPanel.dtpDcr->date())));
    } else {
        patientPanel.dtpDcr->setDate(visit.AdmissionDate().date());
        patientPanel.dtpDcr->setEnabled(false);
        // The emergency room's discharge time, else the visit ends when it began (never
        // before).
        patientPanel.dpDcrTime->setTime(!modTemp::GetERTag(IdNum()).isEmpty()
                                            ? visit.DischargeDate().time()
                                            : visit.AdmissionDate().time());
    }
    if (inPatient) {
        patientPanel.optCondition[visit.Condition() == QLatin1String("4") ? 1 : 0]->setChecked(
            true);
    } else {
        // A new visit's claim is fixed at Discharged. loadStoredClaim enables the frame again once
        // such a claim has been stored.
        patientPanel.fraCondition->setEnabled(false);
        patientPanel.optCondition[0]->setChecked(true);
    }
    // The case type of the computation row, "O" when the claim was never computed.
    const int caseOption = claims::caseOption(GetCaseType().trimmed());
    if (caseOption >= 0)
        patientPanel.optCase[caseOption]->setChecked(true);
    // A flag other than "N" is a Yes, as the computation windows show it.
    (newClaimShowsPtb(strPTB_.trimmed()) ? patientPanel.optPTBYes : patientPanel.optPTBNo)
        ->setChecked(true);
    showRegisteredMember(visit);
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    // A visit has no admitting diagnosis to show, so its box is emptied; the hemodialysis step
    // below may still fill it.
    diagnosisTab.txtAdmDx->setText(inPatient ? visit.History().AdmittingDiagnosis() : QString());
    GetPatientHistory();
    // A hemodialysis visit starts with the era's diagnosis of it, over what the records gave.
    const claims::EraRules& rules = claims::rulesOf(era());
    const QString hemodialysis = QLatin1String(rules.hemodialysisDiagnosis);
    if (!hemodialysis.isEmpty() && modTemp::IsHemodialysisOutPatient(IdNum().trimmed())) {
        // Has to come after GetPatientHistory, because it replaces whatever the history put in the
        // first row. An era without a hemodialysis diagnosis skips the step.
        diagnosisTab.geDx->setTextMatrix(1, 1, hemodialysis);
        diagnosisTab.geDx->setTextMatrix(1, 2, QLatin1String(rules.hemodialysisCode));
        diagnosisTab.txtAdmDx->setText(hemodialysis);
    }
    showCharges(claims::chargesOf(claim, IdNum(), false));
    // showRegisteredPatient has cleared the relationship, so without a stored one no button is
    // checked. Reading it earlier would lose the choice again.
    if (const auto relationship = mdlMembers::LoadRelationship(IdNum().trimmed(), QString())) {
        const int rel = claims::relationshipOption(*relationship);
        patientPanel.optRel[rel]->setChecked(true);
    }
    // In-patients without a doctor list are served from the admission opened at the top of this
    // method, so loadDoctors must not run before that.
    loadDoctors(inPatient);
}

void ClaimEntryWindow::loadDoctors(bool inPatient) {
    const data::RecordSet list =
        data::connection().call(QStringLiteral("Davre_ListActualDoctor"), {IdNum()});
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    if (list.recordCount() == 0) {
        // A visit without listed doctors leaves the grid empty; only an admission has a
        // substitute.
        if (!inPatient)
            return;
        // The attending doctor of the admission stands for the doctors.
        const outside::PatientVisit& visit = store.clsAdmission();
        const QString code = visit.AttendingDoctor1().code();
        if (code.isEmpty())
            return;
        doctorsTab.geDoctors->setTextMatrix(1, 1, code);
        doctorsTab.geDoctors->setTextMatrix(1, 2, visit.AttendingDoctor1().CompleteName());
        // The whole fee starts as the patient's share: a fee of 1500 is shown as 1500.00 actual,
        // 0.00 Davrelon and 1500.00 patient.
        const ui::Money actual = modTemp::GetDoctorPF(IdNum(), code, 1);
        doctorsTab.geDoctors->setTextMatrix(1, 5, newClaimFee(actual));
        doctorsTab.geDoctors->setTextMatrix(1, 4, newClaimFee(ui::Money(0)));
        doctorsTab.geDoctors->setTextMatrix(1, 3, newClaimFee(actual));
        if (state::site().outPatientDoctorServiceShowsVisitDates) {
            // ZeroDate in the visit's discharge means there is none, and the period then ends
            // today. Otherwise the end is the registered discharge date.
            const QDate end = visit.DischargeDate().date() == ui::ZeroDate
                                  ? QDate::currentDate()
                                  : ui::CDate(mdlMembers::GetDischargeDate(IdNum())).date();
            doctorsTab.geDoctors->setTextMatrix(
                1, 6,
                ui::Format(visit.AdmissionDate().date(), ui::ClaimDateFormat) + QLatin1Char('-') +
                    ui::Format(end, ui::ClaimDateFormat));
        } else {
            doctorsTab.geDoctors->setTextMatrix(1, 6, QStringLiteral("Daily Visit"));
        }
        return;
    }
    // With a list at hand the admission's attending doctor is not used. The kind of list passed on
    // follows the kind of patient.
    placeDoctors(list, inPatient, inPatient ? DoctorList::Admission : DoctorList::Visit);
}

bool ClaimEntryWindow::newClaimShowsPtb(const QString& flag) const {
    // An empty flag and "N" are a No, and another text such as "Y" is a Yes. The caller removes
    // blanks first, since " N" would count as a Yes.
    return !flag.isEmpty() && flag != QLatin1String("N");
}

bool ClaimEntryWindow::dischargeTimeTypable(bool inPatient) const {
    // One rule serves both the enabling of the time picker and the choice of the discharge shown
    // for a stored visit, so the two cannot disagree.
    const state::SiteProfile& site = state::site();
    return inPatient ? site.inPatientDischargeEditable : site.outPatientDischargeTimeEditable;
}

// The date and time pickers for the patient kind, then the stored claim, or a new one from the
// admission or visit, with the codes kept beside it; true when the claim was stored.
bool ClaimEntryWindow::loadClaimOrAdmission(const QString& stridnum) {
    const state::SiteProfile& site = state::site();
    // Here a final capital "B" marks a visit: "1234B" is an out-patient's number and "1234" an
    // in-patient's. Trailing blanks do not matter.
    const bool inPatient = !stridnum.trimmed().endsWith(QLatin1Char('B'));
    if (inPatient) {
        patientPanel.dtpAdm->setEnabled(false);
        patientPanel.dpAdmTime->setEnabled(site.inPatientAdmissionTimeEditable);
        patientPanel.dtpDcr->setEnabled(site.inPatientDischargeEditable);
    } else {
        patientPanel.dtpAdm->setEnabled(true);
        patientPanel.dpAdmTime->setEnabled(true);
        patientPanel.dtpDcr->setEnabled(true);
    }
    patientPanel.dpDcrTime->setEnabled(dischargeTimeTypable(inPatient));
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Load(IdNum(), &found);
    // Set before loadClaimCodes, which passes it on to the claim core to tell a stored claim from
    // a new one.
    claimStored_ = found;
    // The values of the previous claim are cleared before either load, because loading fills them
    // again: showMemberType writes into kept_, and the discharge methods set the two fields below.
    kept_ = {};
    showChargesNotice({});
    dischargeTimeOfDate_ = QTime(0, 0);
    confinedShown_.reset();
    if (found) {
        // The codes come first for a stored claim, because loadStoredClaim reads the stored days
        // and the cash medicines tick from opened_.
        loadClaimCodes(claim.HospitalNumber());
        loadStoredClaim(inPatient);
    } else {
        // For a new claim the order is reversed: the hospital number for the codes is taken from
        // the box that loadNewClaim fills.
        loadNewClaim(inPatient);
        loadClaimCodes(patientPanel.txtPatInfo[1]->text());
    }
    diagnosisTab.txtRVS->setText(opened_.rvs);
    // A new claim leaves the illness code box as it is, while the RVS box is written in both
    // cases.
    if (found)
        diagnosisTab.txtIllnessCode->setText(opened_.illnessCode);
    return found;
}

}  // namespace entry
